#include "scenes/WorkerScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/Mesh.h"
#include "assets/ProgramLoader.h"
#include "common/CueSheet.h"
#include "effects/DesignRing.h"
#include "effects/ScreenBounds.h"
#include "effects/ScreenGradient.h"
#include "gl/GLProgram.h"
#include "scenes/FadingBackdrop.h"
#include "scenes/OutlinedMesh.h"
#include "scenes/Palette.h"
#include "scenes/SpaceMotion.h"

namespace {

using Cue::kWorkerBurst;
using Cue::kWorkerFrom;
const double kBlackout = 51;

// The ring ornament's radii, drawn a second time 1.1 times as large.
const double kRingRadius = 1.5, kRingBand1 = 1.53, kRingBand2 = 1.55;
const float kRingGrowth = 1.1f;
// The sphere's scale 5.2 − 2·cos(m)^11 at its largest, and the figures' reach from their
// own origin: the beam, 14 long; their sideways swing 4·cos(t); their eye points, one
// from the axis and at most 2 up or down.
const double kLargestSphereScale = 7.2, kBeamLength = 14, kSwing = 4;
const double kFarthestEyePoint = std::sqrt(1.0 + 2 * 2);

// The scene's camera, from which the fly-in starts flyIn units further out.
void LookFromSceneCamera(double t, float flyIn) {
  gluLookAt(10 * std::cos(0.1 * t), 4, flyIn + 24, 10, 0, 0, 0, 1, 0);
}

}  // namespace

WorkerScene::WorkerScene() {
  std::fputs("loading space scene\n", stderr);
  workerMesh = LoadMesh("models/worker.raw");
  workerMesh->Upload();
  sphereMesh = LoadMesh("models/sphere.raw");
  sphereMesh->Upload();
  fadingBackdrop = new FadingBackdrop;
  ring = new DesignRing;
  program = LoadProgram("shaders/explode.vert", nullptr);
  shapesRadius = std::max(
      kLargestSphereScale * std::max<double>(sphereMesh->Radius(), kRingBand2 * kRingGrowth),
      std::max<double>(workerMesh->Radius(), kBeamLength) + kSwing + kFarthestEyePoint);
}

// Its opaque background hides all that was drawn before; that shows only through the depth
// it left, where the depth-tested sphere, rings and figures fall. Until the burst they
// stay within shapesRadius of the origin; bursting faces fly anywhere.
std::optional<ScreenRect> WorkerScene::SeenThrough(double t) const {
  if (t > kWorkerBurst) return std::nullopt;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  LookFromSceneCamera(t, TimingAt(t).flyIn);
  const std::optional<ScreenRect> shapes = ScreenBoundsOfBall(shapesRadius);
  glPopMatrix();
  return shapes;
}

// The backdrop's alpha is copied before the burst replaces the fade, so it stays within 0..1 while
// the fade grows. Half a second in, flyIn is (10 - 5) * 30 = 150 and both fades are 0.5; two
// seconds after the burst the fade is 3.
WorkerScene::Timing WorkerScene::TimingAt(double t) {
  const double u = t - kWorkerFrom;
  Timing timing;
  timing.flyIn = std::max(static_cast<float>((10 - 10 * u) * 30), 0.0f);
  timing.fade = std::clamp(static_cast<float>(u), 0.0f, 1.0f);
  timing.backdropAlpha = timing.fade;
  if (t > kWorkerBurst) timing.fade = static_cast<float>((t - kWorkerBurst) + 1);
  timing.black = t > kBlackout ? static_cast<float>(t - kBlackout) : 0.0f;
  return timing;
}

float WorkerScene::SphereExplosion(double t) {
  return t > kWorkerBurst ? static_cast<float>((t - kWorkerBurst) * (t - kWorkerBurst)) : 0.0f;
}

// Cubing gives a slower start than the sphere's square. Figure 10 bursts 1 s after the sphere and
// has the value 8 when the sphere, 3 s into its own burst, has 9.
float WorkerScene::FigureExplosion(double t, int i) {
  const double burst = kWorkerBurst + i / 10.0;
  if (t <= burst) return 0;
  return static_cast<float>(std::pow(static_cast<double>(static_cast<float>(t - burst)), 3));
}

void WorkerScene::Draw(double t) {
  ring->radius = kRingRadius;
  ring->bandRadius1 = kRingBand1;
  ring->bandRadius2 = kRingBand2;
  ring->red = ring->green = ring->blue = 0;

  const Timing timing = TimingAt(t);
  const float e = timing.fade;
  fadingBackdrop->alpha = timing.backdropAlpha;

  // 9/37 and 41/111 of the fade.
  ScreenGradient(GradientColors{{e * 0.24324324324324326, e * 0.36936936936936937, 0.4 * e, 1},
                                {0.1 * e, 0.1 * e, 0.1 * e, 1}});
  DrawCornerShapes(t);
  fadingBackdrop->Draw(t);

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  LookFromSceneCamera(t, timing.flyIn);
  DrawStreaks(e);
  DrawSphere(t);
  DrawWorkers(t);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);

  if (timing.black > 0) {
    // GL clamps the colour, so from 52 s on the screen is black.
    const double w = timing.black;
    ScreenGradient(GradientColors{{0, 0, 0, w}, {0, 0, 0, w}});
  }
}

// Grey corner brackets scrolling upward, under the frame's camera.
void WorkerScene::DrawCornerShapes(double t) {
  for (int n = 0; n < 25; ++n) {
    const int i = 2 * n;
    glPushMatrix();
    const float inner = static_cast<float>(0.4 * std::cos(t + 0.6542 * n) + 0.6);
    // One value, from 0.1 to 0.5, sets both size and grey. The scale precedes the translation, so
    // the position shrinks toward the origin with it.
    const float s = static_cast<float>(0.5 * inner);
    glScalef(s, s, s);
    glColor4f(s, s, s, 1);
    // Heights start 2 apart on a loop of 50, so the 25 shapes fill it evenly and each goes round
    // in 5 s. Shape 5 at t = 1 is at 20 - 25 = -5.
    glTranslatef(static_cast<float>(1.3 * std::cos(n) + 3.5),
                 static_cast<float>(std::fmod(i + 10 * t, 50) - 25), -2);
    glRotatef(static_cast<float>(90 * n + 45), 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(-1, 1);
    glVertex2f(-1, -1);
    glVertex2f(-0.5f, -1);
    glVertex2f(-0.5f, 1);
    glVertex2f(-0.5f, 1);
    glVertex2f(-0.5f, 0.5f);
    glVertex2f(1, 0.5f);
    glVertex2f(1, 1);
    glEnd();
    glPopMatrix();
  }
}

// Lines along the creature scene's helix; they flash grey during the fly-in.
void WorkerScene::DrawStreaks(float e) {
  // Zero at e = 0 and e = 1, and largest at 0.5, where l is 0.25 and each streak 2.9 long. After
  // the burst e passes 1 and l turns negative, which GL clamps to black.
  const float l = static_cast<float>(e * (1.0 - e));
  glBegin(GL_LINES);
  glColor4f(l, l, l, 1);
  for (int j = 0; j < 10000; ++j) {
    const HelixPoint p = HelixAt(j);
    glVertex3f(p.x, p.y, static_cast<float>(0.2 * j));
    glVertex3f(p.x, p.y, static_cast<float>(0.2 * j + 10 * l + 0.4));
  }
  glEnd();
}

void WorkerScene::DrawSphere(double t) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);
  glPushMatrix();

  // The size pulses with cos(t)^11 and freezes once the burst begins.
  const float m = std::min(static_cast<float>(t), static_cast<float>(kWorkerBurst));
  const float c = static_cast<float>(std::cos(static_cast<double>(m)));
  const float k =
      static_cast<float>(5.2 - 2 * static_cast<float>(std::pow(static_cast<double>(c), 11)));
  glRotatef(static_cast<float>(90 * t), 0, 1, 0);
  glScalef(k, k, k);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);

  const float q = SphereExplosion(t);
  program->Start();
  program->SetUniform1f("explosion", q);
  glColor4f(0.4f, 0.4f, 0.4f, 1);
  sphereMesh->Draw();
  program->Stop();

  glDisable(GL_LIGHTING);
  glColor3f(kLightBlue.red, kLightBlue.green, kLightBlue.blue);
  program->Start();
  program->SetUniform1f("explosion", q);
  sphereMesh->DrawEdges();
  program->Stop();

  glRotatef(static_cast<float>(90 * t), 0, 0, 1);
  ring->Draw();
  glScalef(kRingGrowth, kRingGrowth, kRingGrowth);
  ring->Draw();
  glPopMatrix();
}

// The program stays in use for the whole loop: solid, wire and beam of each figure all
// go through it with that figure's explosion value.
void WorkerScene::DrawWorkers(double t) {
  program->Start();
  const float h = static_cast<float>(4 * std::cos(t));
  for (int i = 0; i < 30; ++i) {
    program->SetUniform1f("explosion", FigureExplosion(t, i));

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glPushMatrix();
    const float c = static_cast<float>(std::cos(i));
    // The eye point lies on a unit circle around the y axis, so the line of sight is never
    // parallel to the up vector, which gluLookAt cannot handle. Heights run from -2 for i = 0 to
    // about 1.87 for i = 29.
    const float a = WeavePhase(t, c);
    // Used as a model transform: turns the figure so that it faces the origin from its eye point.
    gluLookAt(static_cast<float>(std::sin(static_cast<double>(a))),
              static_cast<float>((i - 15) / 30.0 * 4),
              static_cast<float>(std::cos(static_cast<double>(a))), 0, 0, 0, 0, 1, 0);
    glTranslatef(h, 0, 0);

    DrawOutlinedMesh(*workerMesh, 0.8f, 0.8f, 0.8f, 1);

    glLineWidth(2);
    const float phase =
        static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(0.9f)));
    // The beam shows for a ninth of every 0.9 the phase advances. Figure 0 has c = 1 and advances
    // 1.5 per second, so it fires every 0.6 s for about 0.07 s.
    if (phase < 0.1) {
      // Light blue at the far end, white at the figure.
      glBegin(GL_LINES);
      glColor3f(kLightBlue.red, kLightBlue.green, kLightBlue.blue);
      glVertex3f(-14, 0, 0);
      glColor4f(1, 1, 1, 1);
      glVertex3f(0, 0, 0);
      glEnd();
    }
    glLineWidth(1);
    glPopMatrix();
  }
  program->Stop();
}
