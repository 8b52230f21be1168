// The demo: opens the window, starts the music and draws the moment the music is at,
// frame after frame, until a key press or a quit event.

#include <GL/glew.h>
#include <SDL/SDL.h>

#include "assets/PicturePrefetch.h"
#include "common/FatalExit.h"
#include "common/Platform.h"
#include "common/Spectrum.h"
#include "runtime/DemoStart.h"
#include "runtime/StartTime.h"
#include "runtime/Timeline.h"
#include "runtime/Window.h"
#include "sound/Sound.h"

namespace {

// How often a window no one sees looks for the events that show it again.
constexpr Uint32 kUnseenPollMs = 20;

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

  if (!OpenDemoWindow(ViewerWindowMode())) ExitAfterFatalError();
  Sound::Channel* channel = StartSongAndScenes(startTime);
  if (!channel) return 0;

  QuitOnStopSignals();
  bool quit = false;
  while (!quit) {
    quit = DrainEvents();
    // A window no one can see is not drawn; the music and its clock go on.
    if (!quit && !WindowSeen()) {
      SDL_Delay(kUnseenPollMs);
      continue;
    }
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
