#pragma once
// The maker's program's arguments: [START-SECONDS] [--loop FROM UNTIL] [--fullscreen].

#include <optional>
#include <string>

#include "runtime/SceneTable.h"

struct MakerOptions {
  double start = 0;
  std::optional<SceneWindow> loop;  // from FROM up to, not including, UNTIL
  bool fullscreen = false;
  std::string error;  // what could not be read; empty when all was well
};

MakerOptions ParseMakerOptions(int argc, char** argv);

constexpr const char* kMakerUsage =
    "Usage: demo-maker [START-SECONDS] [--loop FROM UNTIL] [--fullscreen]\n";
