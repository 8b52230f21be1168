#pragma once
// The export's chunk files, in a folder beside the output with a note of the settings
// they were made with. A chunk is written under a temporary name and renamed when it is
// whole, so a file under its final name is always a finished chunk: a stopped export
// leaves those for the next run of the same settings to reuse.

#include <string>

class ChunkStore {
 public:
  explicit ChunkStore(std::string folder) : dir(std::move(folder)) {}

  const std::string& Dir() const { return dir; }

  // Whether the folder holds chunks made under `identity` (ExportSettings::Identity).
  bool Holds(const std::string& identity) const;

  // Empties the folder (making it if need be) for chunks of `identity`. Returns false
  // after one line when it cannot.
  bool Reset(const std::string& identity) const;

  std::string FinishedPath(int chunk) const;
  std::string PartialPath(int chunk) const;
  bool Finished(int chunk) const;

  // Gives a chunk that is written whole its final name.
  bool Finish(int chunk) const;

  void Remove() const;

 private:
  std::string NotePath() const { return dir + "/settings"; }

  std::string dir;
};
