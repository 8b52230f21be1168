/*
 * Turns a model into text in memory, then writes that text to disk in one go, so both steps share
 * a single definition of the format.
 */
#include "Raw.h"

#include <cmath>
#include <cstdio>

namespace {

void AppendNumber(std::string& out, double value) {
  // Rounding noise such as 1e-17 or -0 would only make the file longer and noisier.
  if (std::fabs(value) < 5e-7) value = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  out += text;
}

void AppendVectors(std::string& out, const std::array<Vec3, 4>& vectors) {
  for (const Vec3& v : vectors) {
    for (double c : {v.x, v.y, v.z}) {
      // A space goes between numbers but not at the start of a line, which lets positions and
      // normals join into one row of 24 numbers.
      if (!out.empty() && out.back() != '\n') out += ' ';
      AppendNumber(out, c);
    }
  }
}

}  // namespace

std::string FormatRaw(const Model& model) {
  std::string out;
  for (const Quad& q : model) {
    AppendVectors(out, q.p);
    AppendVectors(out, q.n);
    out += '\n';
  }
  return out;
}

bool WriteRaw(const std::string& path, const Model& model) {
  const std::string text = FormatRaw(model);
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr;
  if (file) {
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes buffered data and can fail by itself; it comes first in the test so the file
    // is closed even after a short write.
    ok = std::fclose(file) == 0 && ok;
  }
  if (!ok) std::fprintf(stderr, "make-meshes: cannot write %s\n", path.c_str());
  return ok;
}
