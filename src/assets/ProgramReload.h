#pragma once
// Builds the programs made from shader files again, from the files as they are now, while
// the demo runs: an edited shader shows without a restart.

#include <string>
#include <vector>

struct ProgramReload {
  int rebuilt = 0;                  // programs that took their new build
  std::vector<std::string> failed;  // the files of each program whose last good build stays
};

// The shader files the programs were built from, each once, in the order first used.
std::vector<std::string> ShaderFilesInUse();

// Builds again every program that uses one of `files`, each beside the one in use. The new
// build takes the old one's place (the program keeps its address) only when its files could
// be read, every shader compiled and it linked; otherwise the last good build stays, and the
// toolkit's messages (or one line saying which file could not be read) are on standard error.
// Needs the GL context, with no program in use.
ProgramReload ReloadPrograms(const std::vector<std::string>& files);
