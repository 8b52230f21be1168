#pragma once
// The end of the process after a fatal error, once its one line is written.

#include <cstdio>

// Writes the one line of a fatal error (printf format, newline included) to `stream` and
// keeps it for ExitAfterFatalError, or for the caller that ends the process through it.
void TellFatalError(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Flushes the streams, closes SDL (giving back a full-screen display mode when the
// window is open), shows the told line to a user who reads no stream (Platform.h) and
// exits with status 1.
[[noreturn]] void ExitAfterFatalError();
