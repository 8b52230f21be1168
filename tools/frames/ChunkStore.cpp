/*
 * Keeps an export's chunk files and the note that identifies their settings in one folder. A
 * caller compares the note with Holds, starts afresh with Reset if it differs, and then moves each
 * chunk from its partial to its finished path with Finish.
 */
#include "ChunkStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ChunkName(int chunk, const char* suffix) {
  char name[48];
  std::snprintf(name, sizeof name, "/chunk-%05d.mp4%s", chunk, suffix);
  return name;
}

}  // namespace

bool ChunkStore::Holds(const std::string& identity) const {
  std::ifstream note(NotePath());
  const std::string text((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
  // A missing note reads as empty text, which cannot match because of the newline.
  return text == identity + "\n";
}

bool ChunkStore::Reset(const std::string& identity) const {
  std::error_code error;
  fs::remove_all(dir, error);
  fs::create_directories(dir, error);
  std::ofstream note(NotePath());
  note << identity << "\n";
  // Closing flushes the note, so the check below also catches a write that fails late.
  note.close();
  if (!note) {
    std::fprintf(stderr, "export-video: cannot write in %s\n", dir.c_str());
    return false;
  }
  return true;
}

std::string ChunkStore::FinishedPath(int chunk) const { return dir + ChunkName(chunk, ""); }

std::string ChunkStore::PartialPath(int chunk) const { return dir + ChunkName(chunk, ".partial"); }

bool ChunkStore::Finished(int chunk) const { return fs::exists(FinishedPath(chunk)); }

bool ChunkStore::Finish(int chunk) const {
  return std::rename(PartialPath(chunk).c_str(), FinishedPath(chunk).c_str()) == 0;
}

void ChunkStore::Remove() const {
  std::error_code error;
  fs::remove_all(dir, error);
}
