#pragma once
// A PulseAudio server of the test's own, with one null sink ("out") whose monitor a
// MonitorRecorder (HeardSong.h) can record.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

// A PulseAudio server with one null sink, in its own runtime folder, ended by its pid.
class PulseServer {
 public:
  PulseServer()
      : dir("sound-pulse"),
        socket(dir.path / "native"),
        server({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                "--load=module-null-sink sink_name=out rate=44100 channels=2 format=s16le",
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket.string()},
               dir.path, dir.path / "server.log",
               {"HOME=" + dir.path.string(), "XDG_RUNTIME_DIR=" + dir.path.string(),
                "PULSE_RUNTIME_PATH=" + dir.path.string()},
               true) {}

  std::string Address() const { return "unix:" + socket.string(); }
  bool WaitUntilReady() {
    std::string query = "pactl --server=" + Address() + " info >/dev/null 2>&1";
    return WaitFor(20, [&] { return std::system(query.c_str()) == 0; });
  }
  std::string Log() const { return server.Output(); }
  // Ends the server by `signal` and waits until it is gone.
  bool End(int signal) {
    server.Signal(signal);
    return server.WaitForExit(20) != -1;
  }

 private:
  TempDir dir;
  fs::path socket;
  ChildProcess server;
};

inline bool PulseInstalled() { return std::system("command -v pulseaudio >/dev/null 2>&1") == 0; }
