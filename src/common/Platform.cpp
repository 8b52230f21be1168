#include "common/Platform.h"

#ifdef _WIN32

#include <windows.h>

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
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN)
    return;
  MessageBoxA(nullptr, line, "dravenkit quorvel - error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool RaiseThreadPriority(int) {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0;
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
  if (std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
}

void ShowWhereStreamIsUnread(std::FILE*, const char*) {}

bool RaiseThreadPriority(int niceValue) {
  return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), niceValue) == 0;
}

float StringToFloatInCLocale(const char* text) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return strtof_l(text, nullptr, classic);
}

#endif
