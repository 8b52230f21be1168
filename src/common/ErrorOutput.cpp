/*
 * Forwards its variadic arguments to vfprintf once standard output has been flushed.
 */
#include "common/ErrorOutput.h"

#include <cstdarg>
#include <cstdio>

void PrintError(const char* format, ...) {
  std::fflush(stdout);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}
