#include "Models.h"

Model MakeCube() {
  Surface cube;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    for (double sign : {1.0, -1.0}) {
      // t1 x t2 = normal, so the corners run counter-clockwise seen from outside.
      const Vec3 normal = axes[k] * sign, t1 = axes[(k + 1) % 3], t2 = axes[(k + 2) % 3] * sign;
      const int first = static_cast<int>(cube.vertices.size());
      for (Vec3 corner : {normal - t1 - t2, normal + t1 - t2, normal + t1 + t2, normal - t1 + t2}) {
        cube.vertices.push_back(corner);
      }
      cube.quads.push_back({first, first + 1, first + 2, first + 3});
    }
  }
  Model model;
  AddFlat(model, cube);
  return model;
}

Model MakeSphere() {
  // 48 meridians and 24 bands: round at 5 units, and a clean globe grid as a wireframe.
  Surface sphere = Ellipsoid({0, 0, 0}, {1, 1, 1}, 24, 48);
  sphere.normals = sphere.vertices;  // on a unit sphere the position is the normal
  Model model;
  AddSmooth(model, sphere);
  return model;
}
