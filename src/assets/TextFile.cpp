#include "assets/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 10000;
}

std::string ReadTextFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) {
    std::fprintf(stderr, "ReadTextFile: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    std::exit(1);
  }
  char buffer[kBufferSize];
  const std::size_t count = std::fread(buffer, 1, kBufferSize, file);
  if (count == kBufferSize) {
    std::printf("input file too big for io buffer\n");
    std::exit(1);
  }
  buffer[count] = '\0';
  std::fclose(file);
  return std::string(buffer);
}
