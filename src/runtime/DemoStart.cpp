/*
 * Brings up the sound system, builds and warms up the scenes, and only then starts the song, so
 * that slow start-up work does not use up music time. Sound failures end the process through
 * CheckSound; a version that is too old returns null instead.
 */
#include "runtime/DemoStart.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "assets/PicturePrefetch.h"
#include "common/FatalExit.h"
#include "runtime/StartTime.h"
#include "runtime/Timeline.h"
#include "runtime/WarmUp.h"
#include "sound/Sound.h"

namespace {

void CheckSound(Sound::Result result) {
  if (result != Sound::OK) {
    TellFatalError(stdout, "FMOD error! (%d) %s\n", static_cast<int>(result),
                   Sound::ErrorString(result));
    ExitAfterFatalError();
  }
}

}  // namespace

Sound::Channel* StartSongAndScenes(double startTime) {
  Sound::System* system = nullptr;
  CheckSound(Sound::SystemCreate(&system));
  uint32_t version = 0;
  CheckSound(system->GetVersion(&version));
  // Checked before Init, so an old sound layer is turned away before it is set up.
  if (version < Sound::kRequiredVersion) {
    std::printf("Error!  You are using an old version of FMOD %08x.  This program requires %08x\n",
                version, Sound::kRequiredVersion);
    SDL_Quit();
    return nullptr;
  }
  CheckSound(system->Init(1, Sound::INIT_NORMAL, nullptr));
  Sound::Music* song = nullptr;
  CheckSound(system->CreateSound("song.ogg",
                                 Sound::MODE_2D | Sound::MODE_SOFTWARE | Sound::MODE_CREATESTREAM,
                                 nullptr, &song));

  CreateScenes();
  // Needs the scenes built, since it draws them, ending with a whole frame at the start time.
  WarmUpScenes(startTime);
  FinishPicturePrefetch();

  Sound::Channel* channel = nullptr;
  CheckSound(system->PlaySound(Sound::CHANNEL_FREE, song, false, &channel));
  // The song starts at its beginning and is moved at once; a negative or non-finite start time
  // becomes 0.
  channel->SetPosition(StartTimeToMs(startTime), Sound::TIMEUNIT_MS);
  return channel;
}
