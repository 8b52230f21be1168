/*
 * Remembers a modification time per file, with files and times sharing an index, and compares them
 * afresh on each look. The caller polls it every frame; the clock limits how often the disk is
 * asked.
 */
#include "maker/ShaderWatch.h"

#include <system_error>

namespace {

constexpr std::chrono::milliseconds kLookEvery(100);

}  // namespace

ShaderWatch::ShaderWatch(std::vector<std::string> watched)
    : files(std::move(watched)), lastLook(Clock::now()) {
  for (const std::string& file : files) times.push_back(ModifiedAt(file));
}

std::filesystem::file_time_type ShaderWatch::ModifiedAt(const std::string& file) {
  std::error_code error;  // a file being replaced may be missing for a moment
  std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
  // The minimum time stands for an unreadable file, so its return counts as a change.
  return error ? std::filesystem::file_time_type::min() : time;
}

std::vector<std::string> ShaderWatch::Changed() {
  std::vector<std::string> changed;
  const Clock::time_point now = Clock::now();
  // Too early a call loses nothing: the stored times stay, and the next look finds the edit.
  if (now - lastLook < kLookEvery) return changed;
  lastLook = now;
  for (size_t i = 0; i < files.size(); ++i) {
    std::filesystem::file_time_type time = ModifiedAt(files[i]);
    // Any difference counts, so an older copy put back is noticed too.
    if (time == times[i]) continue;
    times[i] = time;
    changed.push_back(files[i]);
  }
  return changed;
}
