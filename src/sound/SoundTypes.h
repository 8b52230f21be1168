#pragma once
// The sound layer's shared words: result codes, flags and sizes that every part of it and
// its callers use.

#include <cstdint>

namespace Sound {

// Result codes; 0 is success.
enum Result : int {
  OK = 0,
  ERR_INVALID_PARAM = 1,
  ERR_NOT_INITIALIZED = 2,
  ERR_ALREADY_INITIALIZED = 3,
  ERR_FILE_NOT_FOUND = 4,
  ERR_FILE_BAD = 5,
  ERR_FORMAT = 6,
  ERR_OUTPUT_INIT = 7,
  ERR_INVALID_HANDLE = 8,
  ERR_CHANNEL_BUSY = 9,
  ERR_MEMORY = 10,
};

const char* ErrorString(Result result);

// The layer's version word; the demo requires at least kRequiredVersion.
constexpr uint32_t kVersion = 0x00042000;
constexpr uint32_t kRequiredVersion = 0x00041800;

// Init flags.
constexpr uint32_t INIT_NORMAL = 0;

// Sound modes (the demo opens its music with MODE_2D | MODE_SOFTWARE | MODE_CREATESTREAM).
constexpr uint32_t MODE_2D = 0x08;
constexpr uint32_t MODE_SOFTWARE = 0x40;
constexpr uint32_t MODE_CREATESTREAM = 0x80;

constexpr int CHANNEL_FREE = -1;
constexpr uint32_t TIMEUNIT_MS = 1;

enum Window : int { WINDOW_RECT = 0, WINDOW_TRIANGLE = 1 };

// Number of spectrum values the layer can report (value k covers k * rate / 512 Hz).
constexpr int kSpectrumSize = 256;

}  // namespace Sound
