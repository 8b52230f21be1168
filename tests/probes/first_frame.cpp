// Starts up as the demo does, with or without the warm-up, draws one frame at T as the first
// and writes what the window shows (RGB rows) to OUT: the warm-up test holds the two to each
// other byte for byte. Run in the data folder.
//
//   first-frame T OUT [--warm-up]

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "FrameCapture.h"
#include "assets/PicturePrefetch.h"
#include "common/Screen.h"
#include "runtime/Timeline.h"
#include "runtime/WarmUp.h"
#include "runtime/Window.h"

int main(int argc, char** argv) {
  if (argc < 3 || (argc == 4 && std::strcmp(argv[3], "--warm-up") != 0) || argc > 4) return 2;
  StartPicturePrefetch(ScenePictures());
  if (!OpenDemoWindow(WindowMode::Windowed)) return 1;
  CreateScenes();
  const double t = std::atof(argv[1]);
  if (argc == 4) WarmUpScenes(t);
  FinishPicturePrefetch();
  RenderFrame(t);
  std::vector<unsigned char> rgb;
  ReadFrameRgb(kScreenWidth, kScreenHeight, rgb);
  std::ofstream(argv[2], std::ios::binary)
      .write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  SDL_Quit();
  return 0;
}
