#pragma once
// A scratch folder for reader tests, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

class TempFiles : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/assets-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  // Writes the bytes as they are (NULs included) and returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir;
};
