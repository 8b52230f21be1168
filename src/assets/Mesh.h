#pragma once
// Quad meshes read from the raw text format, drawn from two vertex buffers.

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

  // Copies positions and normals into two static vertex buffers.
  void Upload();
  // Draws every quad in one call, with whatever state the caller has set.
  void Draw() const;

  std::vector<float> positions;  // 3 floats per vertex, 4 vertices per quad
  std::vector<float> normals;    // same layout as positions
  GLuint positionBuffer = 0;
  GLuint normalBuffer = 0;
};

// Reads a raw mesh file; the caller owns the result. A file that cannot be opened or
// holds something other than numbers ends the process with status 1.
Mesh* LoadMesh(const std::string& path);
