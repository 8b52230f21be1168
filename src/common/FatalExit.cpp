#include "common/FatalExit.h"

#include <SDL/SDL.h>

#include <cstdarg>
#include <cstdlib>

#include "common/Platform.h"

namespace {
std::FILE* toldStream = nullptr;
char toldLine[512] = "";
}  // namespace

void TellFatalError(std::FILE* stream, const char* format, ...) {
  std::va_list arguments, copy;
  va_start(arguments, format);
  va_copy(copy, arguments);
  std::vfprintf(stream, format, arguments);
  std::fflush(stream);
  // The box shows at most the line's start; the stream gets it whole.
  std::vsnprintf(toldLine, sizeof toldLine, format, copy);
  va_end(copy);
  va_end(arguments);
  toldStream = stream;
}

void ExitAfterFatalError() {
  // The message comes out before the shutdown, whatever the shutdown writes.
  std::fflush(stdout);
  SDL_Quit();
  // After the shutdown, so that no full-screen window hides the box.
  if (toldStream) ShowWhereStreamIsUnread(toldStream, toldLine);
  std::exit(1);
}
