// The demo: opens the window, starts the music and draws the moment the music is at,
// frame after frame, until a key press or a quit event.

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <cstdio>

#include "assets/PicturePrefetch.h"
#include "common/FatalExit.h"
#include "common/Platform.h"
#include "common/Spectrum.h"
#include "runtime/StartTime.h"
#include "runtime/Timeline.h"
#include "runtime/WarmUp.h"
#include "runtime/Window.h"
#include "sound/Sound.h"

namespace {

void CheckSound(Sound::Result result) {
  if (result != Sound::OK) {
    TellFatalError(stdout, "FMOD error! (%d) %s\n", static_cast<int>(result),
                   Sound::ErrorString(result));
    ExitAfterFatalError();
  }
}

// True when the queue held a key press or a quit request.
bool DrainEvents() {
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) quit = true;
  return quit;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcess(argv);
  double startTime = ParseStartTime(argc, argv);
  // Decoding the pictures overlaps the window, sound and GL work of start-up.
  StartPicturePrefetch(ScenePictures());

  if (!OpenDemoWindow(WindowMode::Fullscreen)) ExitAfterFatalError();

  Sound::System* system = nullptr;
  CheckSound(Sound::SystemCreate(&system));
  uint32_t version = 0;
  CheckSound(system->GetVersion(&version));
  if (version < Sound::kRequiredVersion) {
    std::printf("Error!  You are using an old version of FMOD %08x.  This program requires %08x\n",
                version, Sound::kRequiredVersion);
    SDL_Quit();
    return 0;
  }
  CheckSound(system->Init(1, Sound::INIT_NORMAL, nullptr));
  Sound::Music* song = nullptr;
  CheckSound(system->CreateSound("song.ogg",
                                 Sound::MODE_2D | Sound::MODE_SOFTWARE | Sound::MODE_CREATESTREAM,
                                 nullptr, &song));

  CreateScenes();
  WarmUpScenes();
  FinishPicturePrefetch();

  Sound::Channel* channel = nullptr;
  CheckSound(system->PlaySound(Sound::CHANNEL_FREE, song, false, &channel));
  channel->SetPosition(StartTimeToMs(startTime), Sound::TIMEUNIT_MS);

  bool quit = false;
  while (!quit) {
    quit = DrainEvents();
    uint32_t position = 0;
    channel->GetPosition(&position, Sound::TIMEUNIT_MS);
    double demoTime = position / 1000.0;
    channel->GetSpectrum(Spectrum, kSpectrumValues, 0, Sound::WINDOW_TRIANGLE);
    RenderFrame(demoTime);
    SDL_GL_SwapBuffers();
  }

  channel->Stop();
  SDL_Quit();
  return 0;
}
