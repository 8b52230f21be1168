#pragma once
// For death tests of fatal errors: in the child, opens SDL (the timer alone, no display
// needed) and at exit says on standard error whether SDL was closed before the exit.

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

inline void ReportSDLStateAtExit() {
  SDL_Init(SDL_INIT_TIMER);
  std::atexit([] {
    std::fputs(SDL_WasInit(SDL_INIT_EVERYTHING) ? "SDL left open\n" : "SDL closed\n", stderr);
  });
}
