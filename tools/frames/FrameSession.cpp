/*
 * Sets up everything a frame needs in a fixed order, then draws frames on request. Open must
 * succeed before Render, which fills the shared Spectrum array before drawing; Swap follows once
 * the caller has read the back buffer.
 */
#include "FrameSession.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "assets/PicturePrefetch.h"
#include "common/Spectrum.h"
#include "runtime/Timeline.h"
#include "runtime/Window.h"

FrameSession::~FrameSession() { SDL_Quit(); }

bool FrameSession::Open(const std::string& dataDir, bool withoutSong) {
  silent = withoutSong;
  if (!display.Ensure()) return false;
  // This has to come before the song is opened, since its name is relative to the data folder.
  if (chdir(dataDir.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter the data folder %s\n", dataDir.c_str());
    return false;
  }
  StartPicturePrefetch(ScenePictures());
  if (!OpenDemoWindow(WindowMode::Windowed)) return false;
  if (!silent && song.Open("song.ogg") != Sound::OK) {
    std::fprintf(stderr, "cannot read %s/song.ogg\n", dataDir.c_str());
    return false;
  }
  CreateScenes();
  FinishPicturePrefetch();
  return true;
}

void FrameSession::Render(double t) {
  if (silent) {
    std::fill(Spectrum, Spectrum + kSpectrumValues, 0.0f);
  } else {
    song.SpectrumAt(t, Spectrum, kSpectrumValues);
  }
  RenderFrame(t);
}

void FrameSession::Swap() { SDL_GL_SwapBuffers(); }
