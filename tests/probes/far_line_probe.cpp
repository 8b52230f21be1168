// Does this GL draw lines whose ends project far outside the window? Black lines on white
// under the worker scene's projection, each running from in front of the eye past its
// side, so that the ends project tens of thousands of pixels off the window (or lie behind
// the eye). GL clips lines to the view volume, so each must show as a thin line across the
// window. Mesa 25 drops such lines (or fills large triangles instead): zink always,
// llvmpipe on a window without depth buffer, so the window has one, as the demo's has.
// Prints one line per case; exits 0 when all are drawn as lines, 1 when any is not, 2 when
// no GL window could be made.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Case {
  const char* name;
  float x, nearZ, farZ;  // a line along z at height 0.5, from farZ to nearZ
};

// The near plane is 0.1 away. Where a line meets it tells how far off the window its end
// lands: 3 to the side there is 17 window widths out, 12 to the side 67.
const Case kCases[] = {
    {"3 to the side, crossing the eye's plane", 3, 5, -20},
    {"12 to the side, crossing the eye's plane", 12, 5, -20},
    {"12 to the side, ending just past the near plane", 12, -0.11f, -20},
    {"12 to the side, ending beside the eye", 12, -0.05f, -20},
    {"-8 to the side, from far behind the eye", -8, 60, -20},
};

long DarkPixels() {
  std::vector<unsigned char> pixels(kWidth * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  long dark = 0;
  for (size_t i = 0; i < pixels.size(); i += 3) dark += pixels[i] < 128;
  return dark;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE,   8,  GLX_GREEN_SIZE,   8,   GLX_BLUE_SIZE,
                      8,        GLX_DEPTH_SIZE, 24, GLX_DOUBLEBUFFER, None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
  if (!visual) return 2;
  const Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes windowAttributes = {};
  windowAttributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  const Window window = XCreateWindow(display, root, 0, 0, kWidth, kHeight, 0, visual->depth,
                                      InputOutput, visual->visual, CWColormap, &windowAttributes);
  GLXContext context = glXCreateContext(display, visual, nullptr, True);
  if (!context || !glXMakeCurrent(display, window, context)) return 2;
  std::printf("%s\n", glGetString(GL_RENDERER));

  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  gluPerspective(90, 16.0 / 9.0, 0.1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(1, 1, 1, 1);
  glColor3f(0, 0, 0);
  int wrong = 0;
  for (const Case& c : kCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_LINES);
    glVertex3f(c.x, 0.5f, c.farZ);
    glVertex3f(c.x, 0.5f, c.nearZ);
    glEnd();
    // A one-pixel line crosses the window at most once along each axis.
    const long dark = DarkPixels();
    const bool right = dark > 0 && dark <= kWidth + kHeight;
    wrong += !right;
    std::printf("%s: %ld dark pixels%s\n", c.name, dark, right ? "" : " (wrong)");
  }
  std::fflush(stdout);
  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return wrong ? 1 : 0;
}
