#include "assets/WholeFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/FatalExit.h"

namespace {

[[noreturn]] void Fail(const char* reader, const char* what, const std::string& path, int error) {
  TellFatalError(stderr, "%s: cannot %s %s: %s\n", reader, what, path.c_str(),
                 std::strerror(error));
  ExitAfterFatalError();
}

}  // namespace

std::string ReadWholeFile(const char* reader, const std::string& path, std::size_t limit) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) Fail(reader, "open", path, errno);
  std::string bytes;
  // Knowing the size spares the copies of a growing buffer; only a plain file has one.
  struct stat status;
  if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
    bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), limit));
  char chunk[1 << 16];
  while (bytes.size() < limit) {
    const std::size_t count =
        std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file);
    if (count == 0) break;
    bytes.append(chunk, count);
  }
  // A folder opens, but reading it fails (EISDIR).
  if (std::ferror(file)) Fail(reader, "read", path, errno);
  std::fclose(file);
  return bytes;
}
