#pragma once
#include <cstdint>

// The start time in seconds: atof of the only argument, 0.0 with any other argument count.
double ParseStartTime(int argc, char** argv);

// Seconds to the millisecond position sent to the sound layer: truncated toward zero,
// then taken as an unsigned 32-bit count (a negative time wraps, as an unsigned cast does).
uint32_t StartTimeToMs(double seconds);
