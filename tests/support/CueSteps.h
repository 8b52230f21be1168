#pragma once
// The cue sheet for tests of what changes at a moment: a step either side of it.
#include "common/CueSheet.h"

constexpr double kMs = 0.001;
