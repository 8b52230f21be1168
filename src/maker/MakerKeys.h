#pragma once
// What the maker's keys do.
//
//   Space               pause, play on
//   Left / Right        1 s back / on
//   Down, Page Down     10 s back;  Up, Page Up  10 s on
//   Home                the start
//   1 ... 9, 0          each scene's showcase moment, in table order
//   Tab / Shift+Tab     the next / the previous showcase moment
//   L                   loop the window of the scene on screen; again: play on
//   R, F5               build the shaders again from their files
//   Escape              end

#include <SDL/SDL.h>

#include "maker/Transport.h"

enum class KeyOutcome { Handled, Reload, Quit };

KeyOutcome ApplyKey(const SDL_keysym& key, Transport& transport, uint32_t frameMs);
