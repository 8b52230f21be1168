/*
 * Caps the read at the buffer size and rejects a result that fills the cap, so the longest text it
 * can return is 9999 bytes.
 */
#include "assets/TextFile.h"

#include <cstdio>

#include "assets/WholeFile.h"
#include "common/FatalExit.h"

namespace {
constexpr std::size_t kBufferSize = 10000;
}

std::string ReadTextFile(const std::string& path) {
  const std::string bytes = ReadWholeFile("ReadTextFile", path, kBufferSize);
  if (bytes.size() == kBufferSize) {
    TellFatalError(stdout, "input file too big for io buffer\n");
    ExitAfterFatalError();
  }
  // The text ends at its first NUL.
  return std::string(bytes.c_str());
}
