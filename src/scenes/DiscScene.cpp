#include "scenes/DiscScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "assets/ProgramLoader.h"
#include "common/CueSheet.h"
#include "common/Random.h"
#include "common/Screen.h"
#include "common/Spectrum.h"
#include "effects/DesignRing.h"
#include "effects/FilterPass.h"
#include "effects/ScreenGradient.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/Palette.h"
#include "scenes/RasterizerHandOver.h"

namespace {

constexpr int kRingCount = 44;
// Each half of a disc goes to the rasterizer as soon as it is drawn: binned whole, the
// discs held about 10 MB more from the scene's first frame on (the scene alone: 334 MB
// peak, in halves 328 MB at 1.13 to 1.18 times the frame against the discs binned whole;
// one hand-over per disc costs 1.06 to 1.1 times and saves 3 MB).
constexpr int kRingsPerHandOver = 22;

const Rgb kPalette[5] = {
    kLightBlue,
    {213 / 255.0f, 246 / 255.0f, 255 / 255.0f},
    kSageGreen,
    {77 / 255.0f, 77 / 255.0f, 77 / 255.0f},
    {22 / 255.0f, 22 / 255.0f, 22 / 255.0f},
};

struct PatternMark {
  double time;
  double pattern;
};
// The cage turns on the flips the music marks, and once more just before the city.
using Cue::kDiscFlips;
const PatternMark kMarks[] = {{kDiscFlips[0], 1}, {kDiscFlips[1], 1}, {kDiscFlips[2], 1},
                              {kDiscFlips[3], 1}, {kDiscFlips[4], 1}, {kDiscFlips[5], 1},
                              {kDiscFlips[6], 1}, {25.48, 1}};
constexpr int kMarkCount = sizeof kMarks / sizeof kMarks[0];

// The number of marks strictly before t: 0..8.
int MarksPassed(double t) {
  int k = 0;
  while (k < kMarkCount && kMarks[k].time < t) ++k;
  return k;
}

void LookFromCamera(double t) {
  const auto [sx, sy] = Cue::SwayingEye(t);
  // The view moves just after the second flip, and at the fifth and the seventh.
  if (t <= 14.326)
    gluLookAt(sx, sy, 1.5, 0, 0, 0, 0, 1, 0);
  else if (t <= kDiscFlips[4])
    gluLookAt(sx, sy - 1, 1.5, -0.2, 0, 0, 0, 1, 0);
  else if (t < kDiscFlips[6])
    gluLookAt(sx + 1, sy + 1, 1.5, 0.2, 0, 0, 0, 1, 0);
  else
    gluLookAt(sx - 1, sy + 1, 1.5, 0.2, 0, 0, 0, 1, 0);
}

// 5 levels x 7 radii of dashed circles, each dash fading from grey 0.3 to 0.1.
void DrawCage(double t, bool upright) {
  const float step = 0.06283185631036758f;
  if (upright) {
    glPushMatrix();
    glRotatef(90, 0, 0, 1);
  }
  glBegin(GL_LINES);
  for (int y = -2; y <= 2; ++y) {
    for (int r = 3; r <= 9; ++r) {
      const float phase = static_cast<float>(0.3 * t * std::cos(static_cast<float>(r * y)));
      for (int i = 1; i <= 99; i += 2) {
        const float a = static_cast<float>(i * static_cast<double>(step) + phase);
        const float b = static_cast<float>(i * static_cast<double>(step) + step + phase);
        glColor4f(0.3f, 0.3f, 0.3f, 1);
        glVertex3f(r * std::cos(a), static_cast<float>(y), r * std::sin(a));
        glColor4f(0.1f, 0.1f, 0.1f, 1);
        glVertex3f(r * std::cos(b), static_cast<float>(y), r * std::sin(b));
      }
    }
  }
  glEnd();
  if (upright) glPopMatrix();
}

}  // namespace

DiscScene::DiscScene()
    // The ring program is created before the pass's, as the start-up log shows them.
    : filter(nullptr), program(GLProgram::Create()) {
  filter = FilterPass::Create("shaders/glow.frag", kScreenWidth, kScreenHeight);
  BuildProgram(program, nullptr, "shaders/disc.frag");
  for (int n = 0; n < kRingCount; ++n) {
    DesignRing* ring = new DesignRing;
    ring->radius = DemoRand() / 32767.0 * 1.3;
    ring->bandRadius1 = ring->radius + 0.02;
    ring->bandRadius2 = ring->radius + 0.04;
    const Rgb& color = kPalette[DemoRand() % 5];
    ring->red = color.red;
    ring->green = color.green;
    ring->blue = color.blue;
    rings.push_back(ring);
  }
}

void DiscScene::Draw(double t) {
  float sum = 0;
  for (int b = 80; b <= 99; ++b) sum += Spectrum[b];
  const float level = 0.3f * sum;
  const double top = 0.7 + level;
  ScreenGradient(GradientColors{{0, 0, 0, 1}, {top, top, top, 1}});

  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glLoadIdentity();
  LookFromCamera(t);

  // Past the last mark every mark counts: the cage flips back and the last mark's
  // pattern applies, so the table is never read beyond its end.
  const int k = MarksPassed(t);
  DrawCage(t, k % 2 == 1);

  glEnable(GL_DEPTH_TEST);
  program->Start();
  program->SetUniform1f("time", static_cast<float>(t));
  program->SetUniform1i("pattern", static_cast<int>(kMarks[std::min(k, kMarkCount - 1)].pattern));

  const int n = static_cast<int>(rings.size());
  for (int i = 0; i < 3; ++i) {
    glPushMatrix();
    glTranslatef(static_cast<float>((i - 1) * 1.8), 0, 0);
    glRotatef(static_cast<float>((i + 0.2 * t - 1) * 90), 0, 1, 0);
    for (int j = 0; j < n; ++j) {
      glPushMatrix();
      glTranslatef(0, 0, static_cast<float>(0.05 * std::cos(j + 1.32 * t) + 0.3 * (j - n / 2) / n));
      glRotated(100 * t * static_cast<float>(std::cos(j)) + 40 * std::cos(t) + j, 0, 0, 1);
      const float s = static_cast<float>(0.8 + 0.5 * std::cos(t + std::cos(0.04321932 * i * j)));
      glScalef(s, s, s);
      rings[j]->Draw();
      glPopMatrix();
      if ((j + 1) % kRingsPerHandOver == 0) HandOverToRasterizer();
    }
    glPopMatrix();
  }

  glDisable(GL_DEPTH_TEST);
  program->Stop();
  glPopMatrix();

  filter->framebuffer->Unbind();
  filter->program->Start();
  filter->Composite();
}
