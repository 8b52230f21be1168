#include "common/FatalExit.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

void ExitAfterFatalError() {
  // The message comes out before the shutdown, whatever the shutdown writes.
  std::fflush(stdout);
  SDL_Quit();
  std::exit(1);
}
