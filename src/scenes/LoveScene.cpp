#include "scenes/LoveScene.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/ProgramLoader.h"
#include "common/PictureFiles.h"
#include "common/Screen.h"
#include "common/WarmUpDrawing.h"
#include "effects/Backdrop.h"
#include "effects/FilterPass.h"
#include "effects/ScreenGradient.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/OverlayPlacement.h"
#include "scenes/RasterizerHandOver.h"
#include "scenes/SplitColors.h"

namespace {

// Pushes each grid point away from 30 moving centres and lifts it where they pass.
const char* const kGridVertexShader =
    "uniform float time;\n"
    "varying vec3 modelCoord;\n"
    "void main()\n"
    "{\n"
    "  vec3 p = gl_Vertex.xyz;\n"
    "  for (int j = 0; j < 30; j++) {\n"
    "    float fj = float(j);\n"
    "    float strength = 0.25 * cos(fj + 0.593 * time) + 0.25;\n"
    "    vec2 b = vec2(0.5 * cos(fj + time), 0.5 * sin(0.54312 * fj + 0.312654 * time));\n"
    "    float dx = b.x - p.x;\n"
    "    float dy = b.y - p.y;\n"
    "    float d = sqrt(dx * dx + dy * dy);\n"
    "    float w = exp(-25.0 * d) * strength * (cos(time) + 1.5);\n"
    "    p.z = p.z + 0.2 * w;\n"
    "    p.x = p.x - 10.0 * w * dx;\n"
    "    p.y = p.y - 10.0 * w * dy;\n"
    "  }\n"
    "  modelCoord = p;\n"
    "  gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * vec4(p, 1.0);\n"
    "}\n";

// Flat parts of the grid stay black, raised parts grow brighter.
const char* const kGridFragmentShader =
    "varying vec3 modelCoord;\n"
    "void main()\n"
    "{\n"
    "  float c = 4.0 * modelCoord.z;\n"
    "  gl_FragColor = vec4(c, c, c, 1.0);\n"
    "}\n";

// Points i = first .. first + 99 of the shared swirl; `shade` gives each point's colour.
template <typename Shade>
void DrawSwirl(int first, double t, Shade shade) {
  // Each coordinate is a sine or cosine of the index times 30, so the points stay within -30 to
  // 30. Only x depends on t, so each point slides sideways at a fixed y and z.
  glBegin(GL_POINTS);
  for (int i = first; i < first + 100; ++i) {
    // Called before the vertex because GL takes the current colour at glVertex. The value passed
    // lies between 0 and 1.
    shade(0.5 * std::cos(i + t) + 0.5);
    glVertex3f(static_cast<float>(30 * std::cos(0.4543 * i + 0.1 * t)),
               static_cast<float>(30 * std::sin(0.7652 * i)),
               static_cast<float>(30 * std::cos(0.5432 * i)));
  }
  glEnd();
}

}  // namespace

LoveScene::LoveScene() : gridColumns(1000), gridRows(150) {
  backdrop = new Backdrop(Pictures::kDirt);
  program = GLProgram::Create();
  filter = FilterPass::Create("shaders/splitcolors.frag", kScreenWidth, kScreenHeight);
  BuildProgramFromText(program, kGridVertexShader, kGridFragmentShader);

  GLint linked = 0;
  // The link result is only printed; the constructor carries on either way.
  glGetProgramiv(program->GetHandle(), GL_LINK_STATUS, &linked);
  std::printf("program is ok? %i", linked == GL_TRUE ? 1 : 0);

  loveOverlay = new Overlay(Pictures::kLove);
  love2Overlay = new Overlay(Pictures::kLove2);
}

void LoveScene::Draw(double t) {
  backdrop->Draw(t);

  glPointSize(20);
  glColor4f(0, 0, 0, 1);
  DrawSwirl(100, t, [](double) {});
  glPointSize(10);
  DrawSwirl(100, t, [](double b) {
    glColor4f(static_cast<float>(b), static_cast<float>(b), static_cast<float>(b), 1);
  });
  glPointSize(7);
  DrawSwirl(200, t, [](double b) { glColor4f(1, 1, 1, static_cast<float>(b)); });

  glPushMatrix();
  glScalef(4.5f, 4.5f, 4.5f);

  grid.resize(static_cast<size_t>(gridColumns) * gridRows, Point{0, 0, 0});
  for (int r = 0; r < gridRows; ++r)
    for (int c = 0; c < gridColumns; ++c)
      grid[r * gridColumns + c] = {static_cast<float>((c - 0.5 * gridColumns) / gridColumns),
                                   static_cast<float>((r - 0.5 * gridRows) / gridRows), 0};

  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);

  program->Start();
  program->SetUniform1f("time", static_cast<float>(t));

  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glLineWidth(3);
  // The grid goes to the rasterizer in bands of rows: binned whole, its 150,000 wide smooth
  // lines held about 30 MB more at the love letter's peak (the scene alone: 366 MB, in bands
  // of 10 rows 331 MB and 1.06 to 1.1 times the frame, of 20 rows 345 MB). Bands of 5 rows
  // add 3 MB at the scene's first frames rather than 9 to 11 (the run's peak once the city's
  // step was cut), at 0.95 to 1.04 times the frame of bands of 10.
  constexpr int kRowsPerBand = 5;
  const int firstRow = warmUpDrawing ? gridRows / 2 : 0;
  const int endRow = warmUpDrawing ? firstRow + 1 : gridRows;
  for (int band = firstRow; band < endRow; band += kRowsPerBand) {
    glBegin(GL_LINES);
    for (int r = band; r < std::min(endRow, band + kRowsPerBand); ++r) {
      const Point* row = &grid[r * gridColumns];
      for (int c = 0; c + 1 < gridColumns; ++c) {
        glVertex3f(row[c].x, row[c].y, row[c].z);
        glVertex3f(row[c + 1].x, row[c + 1].y, row[c + 1].z);
      }
    }
    glEnd();
    HandOverToRasterizer();
  }

  glLineWidth(1);
  program->Stop();
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glPopMatrix();

  filter->framebuffer->Unbind();

  filter->program->Start();
  SetSplitColorUniforms(*filter->program, 4, t);
  filter->Composite();

  const double c = 0.5 * std::cos(t) + 0.5;
  const double yA = -0.3 * c - 0.9;
  const double yB = -0.6 * c - 0.7;
  // The sixth and eighth copies coincide, so that one is blended over itself.
  const OverlayPlacement loves[] = {
      {0.2, 1.1, yA},     {0.2, -1.1, yA}, {0.3, 0.9, yA}, {0.3, -0.9, yA},
      {1.0, 0, -c - 0.4}, {0.6, -0.6, yB}, {0.6, 0.6, yB}, {0.6, -0.6, yB},
  };
  for (const OverlayPlacement& placement : loves) DrawOverlayAt(*loveOverlay, placement);

  if (t > 101) DrawOverlayAt(*love2Overlay, {1, 0, -(0.5 * std::cos(t + 0.2) + 0.5) - 0.4});

  if (t > 102.876) {
    const float veil = std::clamp(static_cast<float>(t - 102.876), 0.0f, 1.0f);
    ScreenGradient({{0, 0, 0, veil}, {0, 0, 0, veil}});
  }
}
