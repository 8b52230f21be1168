/*
 * Goes through the list from ProgramsBuiltFromFiles to name the shader files in use and to rebuild
 * the programs that a set of changed files touches. A rebuild reads both stages, builds a separate
 * GLProgram from them and swaps it in as its last step. An empty path stands for a stage the
 * program was built without.
 */
#include "assets/ProgramReload.h"

#include <algorithm>
#include <memory>

#include "assets/ProgramFiles.h"
#include "assets/ProgramLoader.h"
#include "assets/TextFile.h"
#include "common/ErrorOutput.h"
#include "gl/GLProgram.h"

namespace {

// Paths are compared as plain strings, so `files` must spell them as ShaderFilesInUse returns
// them.
bool Uses(const ProgramFiles& built, const std::vector<std::string>& files) {
  for (const std::string* path : {&built.vertexPath, &built.fragmentPath})
    if (!path->empty() && std::find(files.begin(), files.end(), *path) != files.end()) return true;
  return false;
}

// The text of a stage, or false when it has a file that cannot be read now (an editor may
// be between writing and renaming it).
bool ReadStage(const std::string& path, std::string* text) {
  if (path.empty() || TryReadTextFile(path, text)) return true;
  PrintError("ProgramReload: cannot read %s, or it is too big\n", path.c_str());
  return false;
}

std::string Names(const ProgramFiles& built) {
  if (built.vertexPath.empty()) return built.fragmentPath;
  if (built.fragmentPath.empty()) return built.vertexPath;
  return built.vertexPath + " + " + built.fragmentPath;
}

bool Rebuild(const ProgramFiles& built) {
  std::string vertex, fragment;
  // Stops at the first unreadable stage, before any GL object is made.
  if (!ReadStage(built.vertexPath, &vertex) || !ReadStage(built.fragmentPath, &fragment))
    return false;
  std::unique_ptr<GLProgram> fresh(GLProgram::Create());
  // A null pointer marks an absent stage; an empty string would be a file without text.
  if (!fresh ||
      !BuildProgramFromText(fresh.get(), built.vertexPath.empty() ? nullptr : vertex.c_str(),
                            built.fragmentPath.empty() ? nullptr : fragment.c_str()))
    return false;
  built.program->Swap(*fresh);  // the old build goes with `fresh`
  return true;
}

}  // namespace

std::vector<std::string> ShaderFilesInUse() {
  std::vector<std::string> files;
  for (const ProgramFiles& built : ProgramsBuiltFromFiles())
    for (const std::string* path : {&built.vertexPath, &built.fragmentPath})
      if (!path->empty() && std::find(files.begin(), files.end(), *path) == files.end())
        files.push_back(*path);
  return files;
}

ProgramReload ReloadPrograms(const std::vector<std::string>& files) {
  ProgramReload reload;
  for (const ProgramFiles& built : ProgramsBuiltFromFiles()) {
    // An entry without a program counts neither as rebuilt nor as failed.
    if (!built.program || !Uses(built, files)) continue;
    if (Rebuild(built))
      ++reload.rebuilt;
    else
      reload.failed.push_back(Names(built));
  }
  return reload;
}
