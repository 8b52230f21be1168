#pragma once
#include <vector>

#include "Surface.h"

// The demo's meshes, all made here from code: positions in model units, y up.
Model MakeCube();      // sides -1..1, flat normals
Model MakeSphere();    // radius 1, smooth normals
Model MakeWorker();    // a figure 1 unit tall, feet at y = 0, facing +z
Model MakeCreature();  // a creature 2 units long, head toward +z

struct MeshFile {
  const char* name;  // file name under models/
  Model (*make)();
};

inline const std::vector<MeshFile>& MeshFiles() {
  static const std::vector<MeshFile> files = {{"cube.raw", MakeCube},
                                              {"sphere.raw", MakeSphere},
                                              {"worker.raw", MakeWorker},
                                              {"spacecreature.raw", MakeCreature}};
  return files;
}
