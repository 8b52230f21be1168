/*
 * Both readers cut the text at its first NUL and share one size limit, but one ends the process on
 * failure where the other returns false.
 */
#include "assets/TextFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "assets/WholeFile.h"
#include "common/FatalExit.h"

namespace {
constexpr std::size_t kBufferSize = 10000;
}

std::string ReadTextFile(const std::string& path) {
  const std::string bytes = ReadWholeFile("ReadTextFile", path, kBufferSize);
  // ReadWholeFile stops at the limit, so a full 10000 bytes means that much or more; 9999 still
  // passes.
  if (bytes.size() == kBufferSize) {
    TellFatalError(stdout, "input file too big for io buffer\n");
    ExitAfterFatalError();
  }
  // The text ends at its first NUL.
  return std::string(bytes.c_str());
}

bool TryReadTextFile(const std::string& path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), {});
  if (!file.good() && !file.eof()) return false;  // missing, or a folder
  if (bytes.size() >= kBufferSize) return false;
  *text = bytes.c_str();
  return true;
}
