/*
 * Forks the export's workers and drives them from a single loop over their shared report pipe.
 * Each worker also has an order pipe of its own; its Opened and ChunkDone reports are answered
 * with the next chunk, or with -1 to send it home. The loop ends when no process holds the report
 * pipe's write end, and then the workers are reaped.
 */
#include "WorkerPool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

void ShowProgress(long done, long total, double seconds) {
  const int width = 30;
  // With 60 of 240 frames done in 2 seconds, 7 of 30 marks are filled, the rate is 30 fps and 0:06
  // is left.
  int filled = static_cast<int>(width * done / total);
  double rate = seconds > 0 ? done / seconds : 0.0;
  long left = rate > 0 ? static_cast<long>((total - done) / rate) : 0;
  std::fprintf(stderr, "\r[%-*s] %ld/%ld frames  %5.1f fps  %ld:%02ld left ", width,
               std::string(filled, '#').c_str(), done, total, rate, left / 60, left % 60);
}

}  // namespace

bool WorkerPool::Start(int worker) {
  int orders[2];
  if (pipe2(orders, O_CLOEXEC) != 0) return false;
  pid_t pid = fork();
  if (pid == 0) {
    close(reports[0]);
    close(orders[1]);
    // The fork copies the write ends of earlier workers' order pipes. Kept open here, they would
    // stop those workers from seeing their pipe close.
    for (const Worker& other : workers) close(other.orders);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(RunExportWorker(settings, plan, worker, orders[0], reports[1], interrupted));
  }
  close(orders[0]);
  if (pid < 0) {
    close(orders[1]);
    return false;
  }
  // Workers are started in number order, so a worker's number is also its index here.
  workers.push_back({pid, orders[1]});
  return true;
}

void WorkerPool::Order(Worker& worker, int chunk) {
  if (worker.orders < 0) return;
  // After -1 or a failed write the pipe is closed and marked, so further orders to this worker do
  // nothing.
  if (write(worker.orders, &chunk, sizeof chunk) != sizeof chunk || chunk < 0) {
    close(worker.orders);
    worker.orders = -1;
  }
}

void WorkerPool::StopAll() {
  for (const Worker& worker : workers) kill(worker.pid, SIGINT);
}

ExportOutcome WorkerPool::Run() {
  ExportOutcome outcome;
  outcome.framesDone.assign(plan.Chunks(), 0);
  if (plan.Workers() == 0) return outcome;
  if (pipe2(reports, O_CLOEXEC) != 0 || !Start(0)) {
    outcome.failed = true;
    return outcome;
  }
  auto began = std::chrono::steady_clock::now();
  long done = 0;
  bool stopping = false;
  WorkerReport report;
  // Ends when the last worker has closed its end of the report pipe.
  while (true) {
    // Our own write end stays open until every worker has been started.
    if (static_cast<int>(workers.size()) == plan.Workers() || stopping) {
      if (reports[1] >= 0) close(reports[1]);
      reports[1] = -1;
    }
    if (read(reports[0], &report, sizeof report) != sizeof report) break;
    // Workers are separate processes, so the stop is passed on to each as a signal, once.
    if (interrupted && !stopping) StopAll();
    stopping = stopping || interrupted;
    switch (report.kind) {
      case WorkerReport::Opened:
        // X servers refuse some connections opened at the same moment: one at a time.
        if (!stopping && static_cast<int>(workers.size()) < plan.Workers() &&
            !Start(static_cast<int>(workers.size())))
          stopping = outcome.failed = true;
        Order(workers[report.worker], stopping ? -1 : plan.Next(report.worker));
        break;
      case WorkerReport::Frame:
        ShowProgress(
            ++done, plan.FramesToRender(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        break;
      case WorkerReport::ChunkDone:
        outcome.framesDone[report.chunk] = report.frames;
        Order(workers[report.worker], stopping ? -1 : plan.Next(report.worker));
        break;
      case WorkerReport::Failed:
        outcome.failed = stopping = true;
        StopAll();
        break;
    }
  }
  std::fprintf(stderr, "\n");
  close(reports[0]);
  for (Worker& worker : workers) {
    Order(worker, -1);
    int status = 0;
    waitpid(worker.pid, &status, 0);
    // This also catches a worker that died without sending a Failed report.
    outcome.failed = outcome.failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  return outcome;
}
