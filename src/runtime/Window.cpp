#include "runtime/Window.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/FatalExit.h"
#include "common/Platform.h"
#include "gl/GLUtility.h"
#include "gl/GLWindowFramebuffer.h"
#include "runtime/WindowCover.h"

namespace {

void RequestGLAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// SDL 1.2 dereferences a null video device when the cursor, caption or GL attributes
// are set before video is up; the video mode then starts video itself.
bool VideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool SetMode(Uint32 flags, int samples) {
  if (VideoIsUp()) RequestGLAttributes(samples);
  return SDL_SetVideoMode(kScreenWidth, kScreenHeight, 0, flags) != nullptr;
}

// The classic library offers no full-screen mode smaller than the picture (a 1024 x 600
// screen); the same picture in a window still shows most of it.
bool FullScreenModeMissing(Uint32 flags) {
  if (!VideoIsUp() || !(flags & SDL_FULLSCREEN)) return false;
  SDL_Rect** modes = SDL_ListModes(nullptr, flags);
  if (modes == reinterpret_cast<SDL_Rect**>(-1)) return false;  // any size will do
  for (; modes && *modes; ++modes)
    if ((*modes)->w >= kScreenWidth && (*modes)->h >= kScreenHeight) return false;
  return true;
}

// The compatibility library over SDL 2 calls itself 1.2.50 or later.
bool LibrarySpeaksWayland() { return SDL_Linked_Version()->patch >= 50; }

// The classic library's X driver waits without end for the pointer before it shows a
// full-screen window. Another program's grab (a menu held open, another full-screen
// program) gets a few seconds; then the demo opens a window, which needs no grab.
constexpr Uint32 kPointerWaitMs = 3000;
bool PointerStaysHeld(Uint32 flags) {
  char driver[16] = "";
  if (!(flags & SDL_FULLSCREEN) || LibrarySpeaksWayland() || !VideoIsUp() ||
      !SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "x11") != 0)
    return false;
  for (Uint32 waited = 0; PointerHeldElsewhere(); waited += 100) {
    if (waited >= kPointerWaitMs) return true;
    SDL_Delay(100);
  }
  return false;
}

void SayWhatCannotBeOpened() {
  if (const char* display = DisplayName())
    std::fprintf(stderr, "Window: cannot open the display %s (%s)\n", display, SDL_GetError());
  else
    std::fprintf(stderr, "Window: cannot start the video driver %s (%s)\n",
                 std::getenv("SDL_VIDEODRIVER"), SDL_GetError());
}

// Centred, the screen shows the middle of the picture, where the scenes play.
void CentreTheWindow() {
  static char centred[] = "SDL_VIDEO_CENTERED=1";  // putenv keeps the text itself
  if (!std::getenv("SDL_VIDEO_CENTERED")) SDL_putenv(centred);
}

// Without an X display the classic library would fall back to a text-terminal driver.
bool OnlyWaylandWithoutWaylandLibrary() {
  return !std::getenv("DISPLAY") && std::getenv("WAYLAND_DISPLAY") &&
         !std::getenv("SDL_VIDEODRIVER") && !LibrarySpeaksWayland();
}

// GLEW loads the GL entry points first and then GLX's; on a Wayland (EGL) context the
// second step finds no GLX display, which the demo does not need.
bool LoadGLEntryPoints() {
  const GLenum glew = glewInit();
  if (glew == GLEW_OK || glew == GLEW_ERROR_NO_GLX_DISPLAY) return true;
  TellFatalError(stderr, "Window: glewInit failed: %s\n",
                 reinterpret_cast<const char*>(glewGetErrorString(glew)));
  return false;
}

// The window library's own GL calls may leave errors behind (the compatibility library's
// multisampled buffer on a driver without one); the toolkit must not read them as its own.
void DiscardPlatformErrors() {
  if (std::getenv("DRAVENKIT_GL_DEBUG"))
    GLUtility::CheckErrors("Window: left by the window library");
  else
    GLUtility::ClearErrors();
}

// Names the first GL capability the demo needs that the driver lacks, or null.
const char* MissingCapability() {
  if (!GLEW_VERSION_2_0) return "OpenGL 2.0";
  if (!GLEW_EXT_framebuffer_object) return "GL_EXT_framebuffer_object";
  if (!GLEW_ARB_texture_rectangle) return "GL_ARB_texture_rectangle";
  return nullptr;
}

// X servers under load refuse a connection now and then; a few more tries with a short,
// growing pause (about 1.5 s in all) ride that out. The compatibility library tries
// again only after the failed start is shut down, and then may report a failure as
// done, so success is read from SDL's state.
void StartVideoAgain() {
  for (Uint32 pause = 50; pause <= 800 && !VideoIsUp(); pause *= 2) {
    SDL_Delay(pause);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
}

// A display that closes a connection between the X library's check that it can write and
// its greeting (a server refusing under load) raises SIGPIPE, which would end the demo
// without a word. Ignored while the window opens, the write fails instead and the start
// counts as refused, which the retries above ride out.
class PipeSignalIgnored {
 public:
#ifdef SIGPIPE
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = sigaction(SIGPIPE, &ignore, &previous_) == 0;
  }
  ~PipeSignalIgnored() {
    if (saved_) sigaction(SIGPIPE, &previous_, nullptr);
  }

 private:
  struct sigaction previous_ {};
  bool saved_ = false;
#endif  // Windows has no SIGPIPE: a closed connection is an error there.
};

}  // namespace

WindowMode ViewerWindowMode() {
  const char* window = std::getenv("DRAVENKIT_WINDOW");
  return window && *window ? WindowMode::Windowed : WindowMode::Fullscreen;
}

bool OpenDemoWindow(WindowMode mode) {
  [[maybe_unused]] PipeSignalIgnored pipeSignalIgnored;  // empty on Windows
  if (OnlyWaylandWithoutWaylandLibrary()) {
    TellFatalError(stderr,
                   "Window: only a Wayland display is running and this SDL 1.2 cannot use "
                   "it; run the demo under an X server (Xwayland) or with libsdl1.2-compat\n");
    return false;
  }
  ChooseVideoDriver();
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
    std::printf("could not init sdl\n");
    std::fflush(stdout);
    // The video mode would start video itself, but only once; starting it here lets the
    // cursor, caption and GL attributes below, which need video, take effect.
    StartVideoAgain();
    if (!VideoIsUp()) SayWhatCannotBeOpened();
  }
  if (VideoIsUp()) {
    SDL_ShowCursor(SDL_DISABLE);
    SDL_WM_SetCaption(kWindowCaption, kWindowCaption);
  }

  Uint32 flags = SDL_OPENGL;
  if (mode == WindowMode::Fullscreen) flags |= SDL_FULLSCREEN | SDL_NOFRAME;
  if (PointerStaysHeld(flags)) {
    std::fprintf(stderr,
                 "Window: another program holds the pointer on the display %s, opening a "
                 "window instead\n",
                 DisplayName());
    flags = SDL_OPENGL;
    CentreTheWindow();
  }

  bool opened = SetMode(flags, 4);
  if (!opened && FullScreenModeMissing(flags)) {
    std::fprintf(stderr, "Window: no full-screen %dx%d mode (%s), opening a window instead\n",
                 kScreenWidth, kScreenHeight, SDL_GetError());
    flags = SDL_OPENGL;
    CentreTheWindow();
    opened = SetMode(flags, 4);
  }
  if (!opened && VideoIsUp()) {
    std::fprintf(stderr,
                 "Window: no multisampled GL context (%s), retrying without multisampling\n",
                 SDL_GetError());
    opened = SetMode(flags, 0);
  }
  if (!opened) {
    TellFatalError(stdout, "no opengl context\n");
    return false;
  }

  if (!LoadGLEntryPoints()) return false;
  if (const char* missing = MissingCapability()) {
    TellFatalError(stderr, "Window: the graphics driver lacks %s, which the demo needs\n", missing);
    return false;
  }
  LearnWindowFramebuffer();
  DiscardPlatformErrors();
  return true;
}

namespace {
void QueueQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}
}  // namespace

void QuitOnStopSignals() { HandOverStopSignals(QueueQuit); }

bool WindowSeen() { return (SDL_GetAppState() & SDL_APPACTIVE) != 0 && !WindowFullyCovered(); }
