/*
 * Keeps one process-wide list that grows by an entry per call, duplicates included; growing it can
 * invalidate iterators a caller holds.
 */
#include "assets/ProgramFiles.h"

namespace {

std::vector<ProgramFiles>& Programs() {
  static std::vector<ProgramFiles> programs;
  return programs;
}

}  // namespace

void RememberProgramFiles(GLProgram* program, const char* vertexPath, const char* fragmentPath) {
  Programs().push_back({program, vertexPath ? vertexPath : "", fragmentPath ? fragmentPath : ""});
}

const std::vector<ProgramFiles>& ProgramsBuiltFromFiles() { return Programs(); }
