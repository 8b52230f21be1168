#pragma once
// Quad meshes read from the raw text format, drawn from vertex buffers.

#include <GL/glew.h>

#include <string>
#include <vector>

class Mesh {
 public:
  Mesh() = default;
  // Deletes the vertex buffers, if uploaded.
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Copies positions and normals into two static vertex buffers, numbers every corner
  // with its quad's index in a third (the programs' attribute "face"), and puts the
  // quads' sides into an index buffer.
  void Upload();
  // Draws every quad in one call, with whatever state the caller has set. Both draws send
  // the first quad alone while warmUpDrawing is set.
  void Draw() const;
  // Draws the four sides of every quad as lines in one call. Quads drawn in polygon mode
  // GL_LINE are not the same everywhere: drivers that split them into triangles (zink)
  // draw the diagonals too.
  void DrawEdges() const;
  // The largest distance of a corner from the mesh's origin.
  float Radius() const;

  std::vector<float> positions;  // 3 floats per vertex, 4 vertices per quad
  std::vector<float> normals;    // same layout as positions
  GLuint positionBuffer = 0;
  GLuint normalBuffer = 0;
  GLuint faceBuffer = 0;  // one float per vertex: the index of its quad
  GLuint edgeBuffer = 0;  // two corner indices per side, four sides per quad

 private:
  // Sets up the vertex, normal and face arrays; false when there is nothing to draw.
  bool BindArrays() const;
  void UnbindArrays() const;
  std::size_t DrawnQuads() const;
};

// Reads a raw mesh file; the caller owns the result. A file that cannot be opened or
// holds something other than numbers ends the process with status 1.
Mesh* LoadMesh(const std::string& path);

// Drops the texts and numbers LoadMesh keeps so that a file loaded again is not parsed again
// (1.9 MB for the demo's meshes); a later load reads and parses its file anew.
void ForgetParsedMeshFiles();
