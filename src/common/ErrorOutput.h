#pragma once
// Messages on standard error that keep their place among standard output's lines: what
// stdout holds is flushed first, so a log of both streams shows them in the order written.

// printf format, newline included.
void PrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));
