// The maker's mode: the demo in a window, with keys to pause, seek, jump to a scene, loop
// and build the shaders again while it plays (MakerKeys.h). The music stays the clock.

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/PicturePrefetch.h"
#include "assets/ProgramReload.h"
#include "common/FatalExit.h"
#include "common/Platform.h"
#include "common/Spectrum.h"
#include "maker/MakerCaption.h"
#include "maker/MakerKeys.h"
#include "maker/MakerOptions.h"
#include "maker/ShaderWatch.h"
#include "maker/Transport.h"
#include "runtime/DemoStart.h"
#include "runtime/Timeline.h"
#include "runtime/Window.h"
#include "sound/Sound.h"

namespace {

// Builds the programs that use `files` again; what the caption should say of it.
std::string Reload(const std::vector<std::string>& files) {
  const auto start = std::chrono::steady_clock::now();
  // ReloadPrograms does the building; the clock around it gives the wall time that is printed with
  // the count.
  const ProgramReload reload = ReloadPrograms(files);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("Maker: %d program(s) built again in %.0f ms\n", reload.rebuilt, ms);
  std::fflush(stdout);
  std::string note;
  // Failed programs are joined by commas: for a and b the caption says "a, b did not build, last
  // good kept".
  for (const std::string& failed : reload.failed) {
    std::fprintf(stderr, "Maker: %s did not build; the last good program stays\n", failed.c_str());
    note += (note.empty() ? "" : ", ") + failed;
  }
  // The empty text after a clean build matters: main assigns it over the old note, so an earlier
  // failure leaves the caption.
  return note.empty() ? note : note + " did not build, last good kept";
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcess(argv);
  const MakerOptions options = ParseMakerOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "demo-maker: %s\n%s", options.error.c_str(), kMakerUsage);
    // Arguments that cannot be read end the program before a window or the sound is opened.
    return 2;
  }
  StartPicturePrefetch(ScenePictures());
  if (!OpenDemoWindow(options.fullscreen ? WindowMode::Fullscreen : WindowMode::Windowed))
    ExitAfterFatalError();
  SDL_ShowCursor(SDL_ENABLE);
  // SDL sends one key-down per press unless told to repeat; with this a held arrow key goes on
  // seeking.
  SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
  Sound::Channel* channel = StartSongAndScenes(options.start);
  // Null means the sound layer was too old: its message is printed and SDL shut down already, so
  // only the exit status is left.
  if (!channel) return 0;

  Transport transport(channel);
  // A start time outside the loop gives way to it, as Loop then seeks to the span's first
  // millisecond.
  transport.Loop(options.loop);
  ShaderWatch watch(ShaderFilesInUse());
  QuitOnStopSignals();
  std::string note, caption;
  for (bool quit = false; !quit;) {
    bool reloadAll = false;
    // The keys of one frame share this position, so Tab and L work from where the music was before
    // any of them was applied.
    const uint32_t before = transport.FrameMs();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type != SDL_KEYDOWN) continue;
      const KeyOutcome outcome = ApplyKey(event.key.keysym, transport, before);
      quit = quit || outcome == KeyOutcome::Quit;
      reloadAll = reloadAll || outcome == KeyOutcome::Reload;
    }
    // A reload key takes the files in use whether edited or not; otherwise only those the watch
    // saw change. With none, the note stays as it was.
    const std::vector<std::string> changed = reloadAll ? ShaderFilesInUse() : watch.Changed();
    if (!changed.empty()) note = Reload(changed);

    // Asked again after the keys, so that a seek or a new loop counts for this frame's picture and
    // caption.
    const uint32_t ms = transport.FrameMs();
    const double demoTime = ms / 1000.0;
    channel->GetSpectrum(Spectrum, kSpectrumValues, 0, Sound::WINDOW_TRIANGLE);
    RenderFrame(demoTime);
    SDL_GL_SwapBuffers();

    const std::string now =
        MakerCaption(ms, ActiveScenes(demoTime), transport.Paused(), transport.Looping(), note);
    // The caption has 0.01 s steps, so frames within the same hundredth, or while paused, leave
    // the window system alone.
    if (now != caption) SDL_WM_SetCaption(now.c_str(), kWindowCaption);
    caption = now;
  }

  channel->Stop();
  SDL_Quit();
  return 0;
}
