#include "assets/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "assets/RawNumbers.h"
#include "assets/WholeFile.h"
#include "common/ErrorOutput.h"
#include "common/FatalExit.h"
#include "common/WarmUpDrawing.h"
#include "gl/GLProgram.h"

namespace {

constexpr std::size_t kNumbersPerCorner = 3;
constexpr std::size_t kCornersPerQuad = 4;
constexpr std::size_t kNumbersPerQuad = 2 * kCornersPerQuad * kNumbersPerCorner;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  TellFatalError(stderr, "LoadMesh: %s: %s\n", path.c_str(), reason.c_str());
  ExitAfterFatalError();
}

void UploadArray(GLuint& buffer, const std::vector<float>& values) {
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * values.size()),
               values.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Every corner's quad index, as the shaders' "face" attribute. Shaders cannot take it from
// gl_VertexID / 4: drivers that split a GL_QUADS draw into triangles or into pieces do
// not all number its vertices as given (softpipe starts again at 0 every 4096 vertices).
// Floats hold whole numbers exactly up to 2^24, far beyond our meshes.
std::vector<float> QuadIndices(std::size_t quads) {
  std::vector<float> faces;
  faces.reserve(quads * kCornersPerQuad);
  for (std::size_t q = 0; q < quads; ++q)
    faces.insert(faces.end(), kCornersPerQuad, static_cast<float>(q));
  return faces;
}

// Corner pairs of every quad's four sides, in drawing order around the quad.
std::vector<GLuint> QuadSides(std::size_t quads) {
  std::vector<GLuint> indices;
  indices.reserve(quads * 2 * kCornersPerQuad);
  for (std::size_t q = 0; q < quads; ++q) {
    const GLuint first = static_cast<GLuint>(q * kCornersPerQuad);
    for (GLuint corner = 0; corner < kCornersPerQuad; ++corner) {
      indices.push_back(first + corner);
      indices.push_back(first + (corner + 1) % kCornersPerQuad);
    }
  }
  return indices;
}

struct ParsedFile {
  std::string text;
  RawNumbers numbers;
};

std::map<std::string, ParsedFile>& ParsedFiles() {
  static std::map<std::string, ParsedFile> parsed;
  return parsed;
}

// The numbers of a mesh file, parsed once however many scenes load it (the space creature is
// loaded by three): a second load of the same text takes the first one's numbers.
const RawNumbers& ParsedNumbers(const std::string& path, const std::string& text) {
  ParsedFile& entry = ParsedFiles()[path];
  if (entry.text != text) {
    entry.numbers = ReadRawNumbers(text.data(), text.size());
    entry.text = text;
  }
  return entry.numbers;
}

}  // namespace

Mesh* LoadMesh(const std::string& path) {
  PrintError("loading mesh %s\n", path.c_str());
  Mesh* mesh = new Mesh();
  const std::string text = ReadWholeFile("LoadMesh", path, std::string::npos);
  const RawNumbers& numbers = ParsedNumbers(path, text);
  if (!numbers.ok) Fail(path, "not a number at byte " + std::to_string(numbers.errorOffset));

  const std::size_t leftOver = numbers.values.size() % kNumbersPerQuad;
  if (leftOver != 0) {
    // Counts go through to_string: MinGW's printf knows no %zu.
    PrintError("LoadMesh: %s: dropping an incomplete quad (%s numbers left over)\n", path.c_str(),
               std::to_string(leftOver).c_str());
  }
  const std::size_t quads = numbers.values.size() / kNumbersPerQuad;
  const std::size_t perArray = kCornersPerQuad * kNumbersPerCorner;
  mesh->positions.reserve(quads * perArray);
  mesh->normals.reserve(quads * perArray);
  for (std::size_t q = 0; q < quads; ++q) {
    const auto record = numbers.values.begin() + static_cast<std::ptrdiff_t>(q * kNumbersPerQuad);
    mesh->positions.insert(mesh->positions.end(), record, record + perArray);
    mesh->normals.insert(mesh->normals.end(), record + perArray, record + kNumbersPerQuad);
  }
  PrintError("done. %s vertices\n",
             std::to_string(mesh->positions.size() / kNumbersPerCorner).c_str());
  return mesh;
}

void ForgetParsedMeshFiles() { ParsedFiles().clear(); }

Mesh::~Mesh() {
  // A mesh that was never uploaded makes no GL call, so it can live without a context.
  if (positionBuffer) glDeleteBuffers(1, &positionBuffer);
  if (normalBuffer) glDeleteBuffers(1, &normalBuffer);
  if (faceBuffer) glDeleteBuffers(1, &faceBuffer);
  if (edgeBuffer) glDeleteBuffers(1, &edgeBuffer);
}

void Mesh::Upload() {
  UploadArray(positionBuffer, positions);
  UploadArray(normalBuffer, normals);
  const std::size_t quads = positions.size() / kNumbersPerCorner / kCornersPerQuad;
  UploadArray(faceBuffer, QuadIndices(quads));
  const std::vector<GLuint> sides = QuadSides(quads);
  glGenBuffers(1, &edgeBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLuint) * sides.size()),
               sides.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool Mesh::BindArrays() const {
  // Without buffers the pointers below would point into client memory at address 0.
  if (positions.size() < kNumbersPerCorner || positionBuffer == 0 || normalBuffer == 0 ||
      faceBuffer == 0)
    return false;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, positionBuffer);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, normalBuffer);
  glNormalPointer(GL_FLOAT, 0, nullptr);
  // Fixed-function drawing ignores generic attributes other than 0.
  glBindBuffer(GL_ARRAY_BUFFER, faceBuffer);
  glEnableVertexAttribArray(kFaceAttribute);
  glVertexAttribPointer(kFaceAttribute, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
  return true;
}

void Mesh::UnbindArrays() const {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableVertexAttribArray(kFaceAttribute);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

std::size_t Mesh::DrawnQuads() const {
  const std::size_t quads = positions.size() / kNumbersPerCorner / kCornersPerQuad;
  return warmUpDrawing ? std::min<std::size_t>(quads, 1) : quads;
}

void Mesh::Draw() const {
  if (!BindArrays()) return;
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(DrawnQuads() * kCornersPerQuad));
  UnbindArrays();
}

void Mesh::DrawEdges() const {
  if (edgeBuffer == 0 || !BindArrays()) return;
  const std::size_t quads = DrawnQuads();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeBuffer);
  glDrawElements(GL_LINES, static_cast<GLsizei>(quads * 2 * kCornersPerQuad), GL_UNSIGNED_INT,
                 nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  UnbindArrays();
}

float Mesh::Radius() const {
  float radius = 0;
  for (std::size_t i = 0; i + 2 < positions.size(); i += kNumbersPerCorner)
    radius = std::max(radius, std::hypot(positions[i], positions[i + 1], positions[i + 2]));
  return radius;
}
