// Writes the demo's meshes into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "Models.h"
#include "Raw.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-meshes OUTPUT_DIR\n");
    return 2;
  }
  bool ok = true;
  for (const MeshFile& file : MeshFiles()) {
    const Model model = file.make();
    ok = WriteRaw(std::string(argv[1]) + "/" + file.name, model) && ok;
    std::printf("%s: %zu quads\n", file.name, model.size());
  }
  return ok ? 0 : 1;
}
