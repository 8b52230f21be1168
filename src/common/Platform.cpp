#include "common/Platform.h"

#ifdef _WIN32

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <io.h>

void PrepareProcess(char**) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return;  // then the working directory has to do
  while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/') --length;
  path[length] = L'\0';
  SetCurrentDirectoryW(path);
}

// SDL's Windows driver is the only one it has.
void ChooseVideoDriver() {}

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

#include <locale.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

// The driver touches texture storage page by page as it fills it; in huge pages that
// takes far fewer page faults (start-up measured 1.8 s -> 1.2 s of CPU time here).
// glibc reads this setting only when a process starts, hence one re-exec.
void PrepareProcess(char** argv) {
  if (std::getenv("GLIBC_TUNABLES")) return;
  setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
  execv("/proc/self/exe", argv);  // if it fails, carry on as we are
  unsetenv("GLIBC_TUNABLES");
}

// With an X display named, a refused connection must fail the video start, to be
// retried, rather than fall through to SDL's text-terminal drivers.
void ChooseVideoDriver() {
  if (std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "x11", 1);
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
