#pragma once
// What differs between Linux and Windows, each in one place with its reason.

#include <cstdio>

// Run first thing in main, before anything opens a file or starts a thread. From then on an
// exception nothing catches ends the process with one line and status 1. Linux: opens
// /dev/null on standard streams that are closed, re-executes the process once with huge
// pages for large allocations, and from then on SIGTERM and SIGINT end the process at
// once (every thread keeps them blocked; one of its own takes them). Windows: changes to
// the executable's folder, where the data lies; the demo reads everything relative to its
// working directory, and a shortcut or a command prompt may start it anywhere.
void PrepareProcess(char** argv);

// Linux: re-executes the process once, unless GLIBC_TUNABLES is set already, with the
// allocator settings the demo runs with (huge pages for large allocations, a fixed mmap
// threshold), for programs that draw the demo's frames and so should use the memory it
// does. PrepareProcess includes it. Windows: nothing.
void UseDemoMemorySettings(char** argv);

// From now on SIGTERM and SIGINT call `stop` (on another thread) instead of ending the
// process: for the main loop, which ends after its frame.
void HandOverStopSignals(void (*stop)());

// Names SDL's video driver where SDL's own choice would be wrong (see Platform.cpp).
void ChooseVideoDriver();

// The display SDL's video is to open, for messages: DISPLAY, else WAYLAND_DISPLAY; null
// when neither is set.
const char* DisplayName();

// Whether another program holds the pointer grabbed on the X display: the classic SDL 1.2
// waits for it without end before it shows a full-screen window.
bool PointerHeldElsewhere();

// Shows `line` where a user sees it when `stream` reaches no one: a program started from
// Windows' desktop has no standard streams, so it gets a message box. Elsewhere the line
// on the stream is what the user reads, and this does nothing.
void ShowWhereStreamIsUnread(std::FILE* stream, const char* line);

// Raises the calling thread's priority, as far as the process may, to the nice value
// `niceValue` (Windows: to its highest priority class level); false when refused.
bool RaiseThreadPriority(int niceValue);

// The C library's unseeded rand() as glibc has it, values 0..kCRandMax: Windows' own
// gives other values, and the scenes built from them would not be Linux's.
constexpr int kCRandMax = 2147483647;
int CRand();

// strtof in the "C" locale, whatever locale the process has set.
float StringToFloatInCLocale(const char* text);
