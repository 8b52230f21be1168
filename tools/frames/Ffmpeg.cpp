#include "Ffmpeg.h"

#include <fcntl.h>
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
    from = to + 1;
  }
  return false;
}

bool Ffmpeg::Start(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    setpgid(0, 0);
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execvp("ffmpeg", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(pipeEnds[0]);
  input_ = fdopen(pipeEnds[1], "wb");
  return input_ != nullptr;
}

int Ffmpeg::Finish() {
  std::fclose(input_);
  input_ = nullptr;
  int status = 0;
  waitpid(pid_, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunFfmpeg(const std::vector<std::string>& args) {
  Ffmpeg ffmpeg;
  if (!ffmpeg.Start(args)) return 127;
  return ffmpeg.Finish();
}
