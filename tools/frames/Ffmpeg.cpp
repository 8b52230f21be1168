/*
 * Starts ffmpeg with a pipe as its standard input and collects its exit status. Start must succeed
 * before Input is written to, and one Finish must follow to close the pipe and reap the child.
 */
#include "Ffmpeg.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

bool FfmpegOnPath() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t from = 0;
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::string candidate = dirs.substr(from, to - from) + "/ffmpeg";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    // Steps past the colon; after the last entry this exceeds the length and ends the loop.
    from = to + 1;
  }
  return false;
}

bool Ffmpeg::Start(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  int pipeEnds[2];
  // Close-on-exec keeps the write end out of ffmpeg, which would otherwise hold its own input open
  // and never see its end. The dup2 copy on standard input does not carry the flag.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  // posix_spawn does not copy the page tables of a worker that holds a GL context of
  // some hundred megabytes, as fork would for every chunk.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  int failed = posix_spawnp(&pid, "ffmpeg", &actions, &attributes,
                            const_cast<char* const*>(argv.data()), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  if (failed) {
    close(pipeEnds[1]);
    return false;
  }
  input = fdopen(pipeEnds[1], "wb");
  return input != nullptr;
}

int Ffmpeg::Finish() {
  // The close must precede the wait: ffmpeg reads until its input ends.
  std::fclose(input);
  input = nullptr;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunFfmpeg(const std::vector<std::string>& args) {
  Ffmpeg ffmpeg;
  if (!ffmpeg.Start(args)) return 127;
  return ffmpeg.Finish();
}
