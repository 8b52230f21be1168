#pragma once
// Where in the scene table the maker's keys go: each scene's showcase moment, the scene on
// screen and its window.

#include <cstdint>
#include <vector>

#include "runtime/SceneTable.h"

// The showcase moments in table order, in milliseconds (the number keys 1 to 9, then 0).
std::vector<uint32_t> ShowcaseMoments();

// The next showcase moment after `ms` (`forward`) or the one before it, going round.
uint32_t NextShowcase(uint32_t ms, bool forward);

// The window of the scene on screen at `ms` (the one drawn last; between windows the next
// one), with the music's bounds where the table has none.
SceneWindow WindowOnScreen(uint32_t ms);

// The first and the last millisecond a span holds.
uint32_t FirstMs(const SceneWindow& window);
// Whether `ms` is beyond the end of the span.
bool PastEnd(const SceneWindow& window, uint32_t ms);
