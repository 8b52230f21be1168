#pragma once
// One worker of the video export, in a process of its own with its own window and GL
// context: it renders the chunks the export hands it, each into a file of its own in
// the chunk store, and reports every frame and every finished chunk.

#include <signal.h>

#include "ChunkPlan.h"
#include "ExportSettings.h"

// What a worker tells the export, through one pipe that all workers share (each
// message is written whole).
struct WorkerReport {
  enum Kind : int { Opened, Frame, ChunkDone, Failed } kind;
  int worker;
  int chunk;
  long frames;  // ChunkDone: how many frames the chunk's file holds (fewer when stopped)
};

// The chunk length: every chunk starts with a key frame; two seconds keeps the steps
// of the progress small and the last chunks short.
inline long ChunkFrames(int fps) { return 2L * fps; }

// Opens the demo's window, reports Opened, then reads chunk numbers (int, -1 = stop) from `orders` and writes WorkerReports to
// `reports` until told to stop or `interrupted`, which ends the chunk at hand early.
// Returns the process's exit status.
int RunExportWorker(const ExportSettings& settings, const ChunkPlan& plan, int worker, int orders,
                    int reports, const volatile sig_atomic_t& interrupted);
