#pragma once
// A scratch folder under /tmp, removed with everything in it when it goes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

class TempDir {
 public:
  // Throws when no folder can be made, so that no test writes anywhere else: gtest fails
  // the test whose fixture or body this is.
  explicit TempDir(const std::string& prefix = "test") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;  // a destructor must not throw
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (path / name).string(); }

  // Writes the bytes as they are (NULs included) and returns the file's path; fails the
  // calling test when the file cannot be written.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string file = File(name);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) ADD_FAILURE() << "cannot write " << file;
    return file;
  }

  std::filesystem::path path;
};
