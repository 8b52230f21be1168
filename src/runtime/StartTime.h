#pragma once
#include <cstdint>

// The start time in seconds: atof of the only argument, 0.0 with any other argument count.
double ParseStartTime(int argc, char** argv);

// Seconds to the millisecond position sent to the sound layer, truncated toward zero.
// A time before the music (negative) or no time at all (NaN, infinite) starts at 0, with one
// line on standard error; a time beyond the 32-bit count is held at its top, so it can never
// wrap round into the music.
uint32_t StartTimeToMs(double seconds);
