#pragma once
// The export's side of its workers: starts them, hands out the chunks of the plan,
// shows the progress of the whole and passes Ctrl-C on.

#include <signal.h>
#include <sys/types.h>

#include <vector>

#include "ChunkPlan.h"
#include "ExportWorker.h"

struct ExportOutcome {
  std::vector<long> framesDone;  // per chunk rendered in this run, once its file is closed
  bool failed = false;           // a worker could not render or encode
};

class WorkerPool {
 public:
  WorkerPool(const ExportSettings& exportSettings, ChunkPlan& chunkPlan,
             const volatile sig_atomic_t& interruptFlag)
      : settings(exportSettings), plan(chunkPlan), interrupted(interruptFlag) {}

  // Runs all workers to the end, showing the progress over the frames left to render.
  ExportOutcome Run();

 private:
  struct Worker {
    pid_t pid = -1;
    int orders = -1;  // our end of its order pipe
  };

  bool Start(int worker);
  void Order(Worker& worker, int chunk);
  void StopAll();

  const ExportSettings& settings;
  ChunkPlan& plan;
  const volatile sig_atomic_t& interrupted;
  int reports[2] = {-1, -1};
  std::vector<Worker> workers;
};
