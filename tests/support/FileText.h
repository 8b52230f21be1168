#pragma once
// A file's bytes, as tests compare and search them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Everything in the file, byte for byte; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
