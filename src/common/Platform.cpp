#include "common/Platform.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace {

// An exception nothing catches (memory that cannot be had, above all) would end the
// process by SIGABRT, without a word a user understands: one line and status 1, as
// every fatal error. Any thread may get here, so nothing is shut down on the way.
[[noreturn]] void EndOnUncaughtException() {
  static char line[256] = "Error: an unexpected failure ended the demo\n";
  try {
    if (std::exception_ptr uncaught = std::current_exception()) std::rethrow_exception(uncaught);
  } catch (const std::bad_alloc&) {
    std::snprintf(line, sizeof line, "Out of memory: the demo could not get the memory it needs\n");
  } catch (const std::exception& e) {
    std::snprintf(line, sizeof line, "Error: %s\n", e.what());
  } catch (...) {
  }
  std::fflush(stdout);
  std::fputs(line, stderr);
  std::fflush(stderr);
  ShowWhereStreamIsUnread(stderr, line);
  std::_Exit(1);
}

}  // namespace

#ifdef _WIN32

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <io.h>

void UseDemoMemorySettings(char**) {}

void PrepareProcess(char**) {
  std::set_terminate(EndOnUncaughtException);
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return;  // then the working directory has to do
  while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/') --length;
  path[length] = L'\0';
  SetCurrentDirectoryW(path);
}

// SDL's own handlers queue a quit event, which the main loop reads; start-up never waits
// on anything a signal should cut short.
void HandOverStopSignals(void (*)()) {}

// SDL's Windows driver is the only one it has, on the one desktop.
void ChooseVideoDriver() {}
const char* DisplayName() { return "the desktop"; }
bool PointerHeldElsewhere() { return false; }

void ShowWhereStreamIsUnread(std::FILE* stream, const char* line) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
      GetFileType(handle) != FILE_TYPE_UNKNOWN)
    return;
  MessageBoxA(nullptr, line, "dravenkit quorvel - error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool RaiseThreadPriority(int) {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0;
}

// glibc's additive generator: r[i] = r[i-31] + r[i-3] over 32 bits after a start from the
// seed 1 by the Lehmer step, the first 310 values thrown away; rand() is r[i] >> 1.
int CRand() {
  static std::array<uint32_t, 34> r = [] {
    std::array<uint32_t, 34> start{};
    start[0] = 1;
    for (int i = 1; i < 31; ++i)
      start[i] = static_cast<uint32_t>(16807LL * start[i - 1] % kCRandMax);
    for (int i = 31; i < 34; ++i) start[i] = start[i - 31];
    return start;
  }();
  static int i = 34;
  for (;;) {
    uint32_t& next = r[i % 34];
    next = r[(i + 3) % 34] + r[(i + 31) % 34];
    if (i++ >= 344) return static_cast<int>(next >> 1);
  }
}

// The process never sets a locale, so it stays in the "C" one (and MinGW's strtof is its
// own, correctly rounded parser).
float StringToFloatInCLocale(const char* text) { return std::strtof(text, nullptr); }

#else

#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// A standard stream closed at start would give its number to the next file opened, and
// whatever writes to the stream would write into that file (the sound layer, holding back
// the back ends' chatter, would even put another file in its place while a picture is
// read through it): /dev/null takes the numbers first. open() returns the lowest free one.
void KeepStandardStreamsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// The process is named after the file it executes, so the re-exec goes through the
// executable's own path: through /proc/self/exe, ps and pgrep would call it "exe".
void ExecuteSelfAgain(char** argv) {
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  self[length] = '\0';
  execv(self, argv);
}

// With less address space (ulimit -v) than this, the GL driver's own allocations fail
// inside it and end it by SIGSEGV (800000 KB: 3 runs of 3) or by Xlib's error exit of six
// lines (1000000 KB); from here on (runs at 1.2, 1.5, 2.0, 2.5 and 3.0 million KB) what
// fails first is mostly ours, which says so in one line, or the demo plays.
constexpr rlim_t kAddressSpaceFloorKb = 1200000;

char crashLine[160];

// Written from the signal handler, so only write and _exit.
void EndAfterCrashUnderLimit(int) {
  ssize_t written = write(STDERR_FILENO, crashLine, std::strlen(crashLine));
  (void)written;
  _exit(1);
}

// Under a limit, the libraries below the demo (the GL driver above all) crash where an
// allocation of theirs failed (at 2000000 KB one run in five), or abort; SDL's crash handler
// then hangs on the GL dispatch lock: one line and status 1 instead. Without a limit a
// crash stays a crash.
void CheckAddressSpace() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  const unsigned long kilobytes = static_cast<unsigned long>(limit.rlim_cur / 1024);
  if (kilobytes < kAddressSpaceFloorKb) {
    std::fprintf(stderr,
                 "Out of memory: the process may have %lu KB of address space (ulimit -v), "
                 "the demo needs %lu KB\n",
                 kilobytes, static_cast<unsigned long>(kAddressSpaceFloorKb));
    std::exit(1);
  }
  std::snprintf(crashLine, sizeof crashLine,
                "Out of memory: a library ran out of the %lu KB of address space the process "
                "may have (ulimit -v)\n",
                kilobytes);
  struct sigaction crash {};
  crash.sa_handler = EndAfterCrashUnderLimit;
  sigemptyset(&crash.sa_mask);
  sigaction(SIGSEGV, &crash, nullptr);
  sigaction(SIGBUS, &crash, nullptr);
  sigaction(SIGABRT, &crash, nullptr);  // "Unexpected error." and abort(), one run in eight
}

// Without a display named, the classic library would try its text-terminal drivers, and
// write their escapes to the terminal. A driver the user names that needs none (kmsdrm,
// fbcon) is left to try; the compatibility library names x11 itself once it has started.
// Said before any thread starts: the compatibility library's shutdown under a thread of
// its own just started ended the process by SIGSEGV.
void CheckDisplayNamed() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (DisplayName() ||
      (driver && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))
    return;
  std::fprintf(stderr, "Window: no display is set (DISPLAY is empty)\n");
  std::exit(1);
}

// Xlib's own handler of a request the X server refused writes six lines and exits; the
// window libraries pass it the errors they do not expect (the GL driver's context that
// could not be made for want of memory). One line, and the same exit.
int SayXErrorAndExit(Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fflush(stdout);
  std::fprintf(stderr, "Window: the X display %s refused a request (%s, request %d.%d)\n",
               DisplayString(display), text, error->request_code, error->minor_code);
  std::exit(1);
}

// Xlib's handler of a broken connection (the server gone, or no memory left to read its
// replies under ulimit -v) writes three lines; one names the display and the cause.
int SayXConnectionLostAndExit(Display* display) {
  const char* cause = std::strerror(errno);
  std::fflush(stdout);
  std::fprintf(stderr, "Window: the connection to the X display %s broke (%s)\n",
               DisplayString(display), cause);
  std::exit(1);
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

std::atomic<void (*)()> stopHandler{nullptr};

// SDL's own handlers only queue a quit event, which nothing reads before the main loop
// (a full-screen start waiting for the pointer never gets there): here a stop signal ends
// the process by that signal until the loop takes over.
void* WatchStopSignalsThread(void*) {
  sigset_t signals = StopSignals();
  for (;;) {
    int taken = 0;
    if (sigwait(&signals, &taken) != 0) continue;
    if (void (*handler)() = stopHandler.load()) {
      handler();
      continue;
    }
    signal(taken, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    raise(taken);
  }
  return nullptr;
}

// Blocked in this thread, and so in every thread it starts from now on, the stop signals
// reach only the watching thread.
void WatchStopSignals() {
  sigset_t signals = StopSignals();
  pthread_t watcher;
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  if (pthread_create(&watcher, nullptr, WatchStopSignalsThread, nullptr) != 0) {
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);  // then SDL's handlers as before
    return;
  }
  pthread_detach(watcher);
}

}  // namespace

// The driver touches texture storage page by page as it fills it; in huge pages that
// takes far fewer page faults (start-up measured 1.8 s -> 1.2 s of CPU time here).
// Blocks of 128 KiB and more are mapped, and given back when freed, all run long: glibc's
// own threshold rises to the size of each large block freed, and later blocks below it then
// come from the heap and stay resident after they are freed. The peak over a whole run was
// 361 MB, with the threshold fixed 345 MB.
// glibc reads these settings only when a process starts, hence one re-exec.
void UseDemoMemorySettings(char** argv) {
  if (std::getenv("GLIBC_TUNABLES")) return;
  setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=131072", 1);
  ExecuteSelfAgain(argv);  // if it fails, carry on as we are
  unsetenv("GLIBC_TUNABLES");
}

void PrepareProcess(char** argv) {
  KeepStandardStreamsOpen();
  std::set_terminate(EndOnUncaughtException);
  CheckAddressSpace();
  CheckDisplayNamed();
  XSetErrorHandler(SayXErrorAndExit);
  XSetIOErrorHandler(SayXConnectionLostAndExit);
  UseDemoMemorySettings(argv);
  WatchStopSignals();
}

void HandOverStopSignals(void (*stop)()) { stopHandler = stop; }

// With an X display named, a refused connection must fail the video start, to be
// retried, rather than fall through to SDL's text-terminal drivers.
void ChooseVideoDriver() {
  if (std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

const char* DisplayName() {
  if (const char* x = std::getenv("DISPLAY")) return x;
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) return wayland;
  return nullptr;
}

bool PointerHeldElsewhere() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;  // the video start will say why
  int grab = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                          GrabModeAsync, None, None, CurrentTime);
  if (grab == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XCloseDisplay(display);
  return grab == AlreadyGrabbed || grab == GrabFrozen;
}

void ShowWhereStreamIsUnread(std::FILE*, const char*) {}

static_assert(RAND_MAX == kCRandMax);
int CRand() { return std::rand(); }

bool RaiseThreadPriority(int niceValue) {
  return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), niceValue) == 0;
}

float StringToFloatInCLocale(const char* text) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return strtof_l(text, nullptr, classic);
}

#endif
