// Writes the benchmark's floor: a copy of the demo's data folder in which every mesh is
// the 6-quad cube, every picture a 4 x 4 one and every shader the simplest valid one with
// the same uniforms and varyings. A scene's frame time on it is what the scene's own
// drawing costs on this renderer, without what our content adds.
//
//   make-floor-data SOURCE_DATA_DIR OUTPUT_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "assets/WholeFile.h"

namespace fs = std::filesystem;

namespace {

bool WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Keeps the directives and the uniform and varying declarations (so the scenes set the
// same names and vertex and fragment stages still link), and does the least in main.
std::string StandIn(const std::string& source, bool vertex) {
  static const std::regex directive(R"(^\s*#(version|extension)\b.*)");
  static const std::regex declaration(R"(^\s*(uniform|varying)\s+(\w+)\s+(\w+)[^;]*;)");
  std::string head, varyingWrites, firstSampler, samplerType;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, directive)) {
      head += m.str(0) + "\n";
    } else if (std::regex_search(line, m, declaration)) {
      head += m.str(1) + " " + m.str(2) + " " + m.str(3) + ";\n";
      if (m.str(1) == "varying") varyingWrites += "  " + m.str(3) + " = " + m.str(2) + "(0.0);\n";
      if (m.str(2).rfind("sampler", 0) == 0 && firstSampler.empty()) {
        firstSampler = m.str(3);
        samplerType = m.str(2);
      }
    }
  }
  std::string body;
  if (vertex) {
    body =
        "  gl_Position = ftransform();\n  gl_FrontColor = gl_Color;\n"
        "  gl_TexCoord[0] = gl_MultiTexCoord0;\n" +
        varyingWrites;
  } else if (samplerType == "sampler2DRect") {
    body = "  gl_FragColor = texture2DRect(" + firstSampler + ", gl_TexCoord[0].xy);\n";
  } else if (samplerType == "sampler2D") {
    body = "  gl_FragColor = texture2D(" + firstSampler + ", gl_TexCoord[0].xy);\n";
  } else {
    body = "  gl_FragColor = gl_Color;\n";
  }
  return head + "void main() {\n" + body + "}\n";
}

bool WriteFile(const fs::path& from, const fs::path& to, const std::string& cube) {
  const std::string ext = from.extension().string();
  if (ext == ".raw") return WriteAll(to, cube);
  if (ext == ".vert" || ext == ".frag")
    return WriteAll(
        to, StandIn(ReadWholeFile("make-floor-data", from, std::string::npos), ext == ".vert"));
  if (ext == ".png") {
    const std::vector<unsigned char> grey(4 * 4 * 4, 160);
    return WriteRgbaPng(to.string(), 4, 4, grey);
  }
  std::error_code error;
  fs::create_symlink(fs::absolute(from), to, error);  // the music and anything else as it is
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-floor-data SOURCE_DATA_DIR OUTPUT_DIR\n");
    return 2;
  }
  const fs::path source = argv[1], output = argv[2];
  // Ends the tool, naming the file, when there is no cube to stand in for the meshes.
  const std::string cube =
      ReadWholeFile("make-floor-data", source / "models" / "cube.raw", std::string::npos);
  bool ok = true;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    const fs::path to = output / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else if (!WriteFile(entry.path(), to, cube)) {
      std::fprintf(stderr, "make-floor-data: cannot write %s\n", to.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
