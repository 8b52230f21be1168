#pragma once
// ffmpeg as a child process. It runs in its own process group, so that Ctrl-C reaches
// only the export, which then ends ffmpeg's file properly.

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

bool FfmpegOnPath();

class Ffmpeg {
 public:
  // Starts "ffmpeg -hide_banner -loglevel error -y ARGS..." with a pipe on its
  // standard input. Returns false when it cannot be started.
  bool Start(const std::vector<std::string>& args);

  FILE* Input() const { return input; }

  // Closes the input and waits; returns ffmpeg's exit status (128 + signal if killed).
  int Finish();

 private:
  pid_t pid = -1;
  FILE* input = nullptr;
};

// Runs ffmpeg with nothing on its input to the end; returns its exit status.
int RunFfmpeg(const std::vector<std::string>& args);
