#pragma once
// Notices edits of the shader files the programs were built from, by their modification
// times: the same on every system, and cheap enough to ask ten times a second.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class ShaderWatch {
 public:
  explicit ShaderWatch(std::vector<std::string> files);

  // The files whose modification time changed since they were last looked at, looked at no
  // more than every 100 ms (an edit shows within that and a reload).
  std::vector<std::string> Changed();

 private:
  using Clock = std::chrono::steady_clock;
  static std::filesystem::file_time_type ModifiedAt(const std::string& file);

  std::vector<std::string> files;
  std::vector<std::filesystem::file_time_type> times;
  Clock::time_point lastLook;
};
