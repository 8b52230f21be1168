// Renders raw mesh files, read and drawn by the demo's own mesh code, from three directions
// into OUT_DIR/<name>.png: the top row lit grey with a black wireframe (as the scenes draw
// it), the bottom row lit only. Needs a display; run under xvfb-run.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "FrameCapture.h"
#include "Vec3.h"
#include "assets/Mesh.h"
#include "runtime/Window.h"

namespace {

constexpr int kTileWidth = kScreenWidth / 3;

void DrawView(const Mesh& mesh, Vec3 centre, double radius, double yaw, double pitch, bool wire) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30, kTileWidth / 360.0, 0.01, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The view is 30 degrees high, so a sphere touches its edges at radius / sin(15°); 5% is added
  // as a margin. Radius 1 gives a distance of about 4.06.
  const double distance = radius / std::sin(15 * kPi / 180) * 1.05;
  gluLookAt(0, 0, distance, 0, 0, 0, 0, 1, 0);
  // Vertices pass through these calls in reverse: the mesh is centred first, then turned by yaw,
  // then tilted by pitch, so it spins about its own middle.
  glRotated(pitch, 1, 0, 0);
  glRotated(yaw, 0, 1, 0);
  glTranslated(-centre.x, -centre.y, -centre.z);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glColor3f(0.5f, 0.5f, 0.5f);
  mesh.Draw();
  if (wire) {
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_LINE);
    // Pulls the lines slightly toward the viewer; at equal depth they would flicker in and out of
    // the faces just drawn.
    glPolygonOffset(-1, -5);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0, 0, 0);
    mesh.Draw();
    // The fill mode must come back, since the next view draws its faces first. Lighting is
    // switched on again by that view itself.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
  }
}

bool Render(const std::string& path, const std::string& outDir) {
  const std::unique_ptr<Mesh> owned(LoadMesh(path));
  Mesh& mesh = *owned;
  mesh.Upload();
  const std::vector<float>& p = mesh.positions;
  // The box starts at the first vertex, not at zero, so a mesh away from the origin is framed
  // tightly. The mesh needs at least one vertex.
  Vec3 lo{p[0], p[1], p[2]}, hi = lo;
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    lo = {std::min<double>(lo.x, p[i]), std::min<double>(lo.y, p[i + 1]),
          std::min<double>(lo.z, p[i + 2])};
    hi = {std::max<double>(hi.x, p[i]), std::max<double>(hi.y, p[i + 1]),
          std::max<double>(hi.z, p[i + 2])};
  }
  const Vec3 centre = (lo + hi) * 0.5;
  // Half the diagonal reaches every corner of the box, so the mesh fits whichever way it is
  // turned.
  const double radius = 0.5 * Length(hi - lo);
  glClearColor(0.85f, 0.88f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const double views[3][2] = {{0, 0}, {-30, 40}, {90, 0}};  // yaw, pitch
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Viewports count from the bottom of the window, so row 0 starts at y = 360 and ends up on
      // top.
      glViewport(col * kTileWidth, (1 - row) * 360, kTileWidth, 360);
      DrawView(mesh, centre, radius, views[col][0], views[col][1], row == 0);
    }
  }
  glViewport(0, 0, kScreenWidth, kScreenHeight);
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name. "models/cube.raw" gives
  // "cube".
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  return WriteFramePng(outDir + "/" + name + ".png", kScreenWidth, kScreenHeight);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mesh-preview OUT_DIR MESH.raw...\n");
    return 2;
  }
  if (!OpenDemoWindow(WindowMode::Windowed)) return 1;
  bool ok = true;
  // Render stands left of the && so that one failed mesh does not skip those after it.
  for (int i = 2; i < argc; ++i) ok = Render(argv[i], argv[1]) && ok;
  return ok ? 0 : 1;
}
