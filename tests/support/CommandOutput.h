#pragma once
// A shell command run to the end, with what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandOutput {
  int status;  // exit status, -1 when it did not exit normally
  std::string output;
};

// Runs a shell command, its standard error folded into the captured output.
inline CommandOutput Capture(const std::string& command) {
  CommandOutput result{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
