/* A Windows program that plays a steady 441 Hz sine (100 frames a period) through SDL 1.2's
 * audio alone, none of the demo's sound layer, for the seconds given. It tells a dropout of
 * SDL's or Wine's from one of ours: recorded from the sound server, the sine must go on
 * without a break. Per callback it logs, to the file named, when it was called (ms since
 * the first), the bytes asked for and the thread's Windows priority; and once the Linux id
 * of the thread, to read the nice value Wine gave it. The first three seconds are silent, as
 * the demo's are while it builds its scenes: Wine's first second of sound has gaps of its own.
 * The fourth argument raises the callback thread: TIME_CRITICAL (Windows' call), NICE (the
 * Linux nice value -11 as well, through a system call), NICE_ALL (that, and Wine's own
 * sound threads too).
 * Usage: wine-tone.exe <seconds> <log> [samples] [TIME_CRITICAL | NICE | NICE_ALL] */
#include <SDL/SDL.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static FILE* logFile;
static LARGE_INTEGER frequency, first;
static long long frame;
static const long long kSilentFrames = 3 * 44100;
static const char* raise = "";

/* The calling thread's Linux id: Wine runs Windows threads as Linux threads, and a system
 * call made from one goes straight to the kernel. */
static long LinuxThreadId(void) {
  long id;
  __asm__ volatile("syscall" : "=a"(id) : "a"(186L) : "rcx", "r11", "memory");
  return id;
}

static long Syscall3(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
  return result;
}

/* setpriority(PRIO_PROCESS, thread, nice) */
static long SetNice(long thread, int nice) { return Syscall3(141, 0, thread, nice); }

/* Wine's threads that carry sound to the server, by their Linux names. */
static void RaiseWineSoundThreads(void) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("Z:\\proc\\self\\task\\*", &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    char path[MAX_PATH], name[64] = "";
    FILE* comm;
    snprintf(path, sizeof path, "Z:\\proc\\self\\task\\%s\\comm", found.cFileName);
    comm = fopen(path, "r");
    if (!comm) continue;
    if (fgets(name, sizeof name, comm) &&
        (strncmp(name, "wine_dsound", 11) == 0 || strncmp(name, "winepulse", 9) == 0 ||
         strncmp(name, "winmm", 5) == 0))
      fprintf(logFile, "raised %s %s -> %ld", found.cFileName, name,
              SetNice(atol(found.cFileName), -11));
    fclose(comm);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

static void Fill(void* unused, Uint8* stream, int bytes) {
  static int firstCall = 1;
  LARGE_INTEGER now;
  Sint16* out = (Sint16*)stream;
  int frames = bytes / 4, i;
  (void)unused;
  QueryPerformanceCounter(&now);
  if (firstCall) {
    first = now;
    if (*raise) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    fprintf(logFile, "thread %ld\n", LinuxThreadId());
    if (strncmp(raise, "NICE", 4) == 0) fprintf(logFile, "nice -> %ld\n", SetNice(0, -11));
    if (strcmp(raise, "NICE_ALL") == 0) RaiseWineSoundThreads();
    firstCall = 0;
  }
  fprintf(logFile, "%.3f %d %d\n", 1000.0 * (now.QuadPart - first.QuadPart) / frequency.QuadPart,
          bytes, GetThreadPriority(GetCurrentThread()));
  fflush(logFile);
  for (i = 0; i < frames; ++i, ++frame) {
    long long toneFrame = frame - kSilentFrames;
    Sint16 value =
        toneFrame < 0 ? 0 : (Sint16)lrint(16000.0 * sin(2 * M_PI * (toneFrame % 100) / 100.0));
    out[2 * i] = out[2 * i + 1] = value;
  }
}

int main(int argc, char** argv) {
  SDL_AudioSpec wanted;
  char driver[32] = "";
  if (argc < 3) {
    fprintf(stderr, "usage: wine-tone <seconds> <log> [samples] [TIME_CRITICAL]\n");
    return 2;
  }
  logFile = fopen(argv[2], "w");
  if (!logFile) return 2;
  if (argc > 4) raise = argv[4];
  QueryPerformanceFrequency(&frequency);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    fprintf(stderr, "wine-tone: %s\n", SDL_GetError());
    return 1;
  }
  memset(&wanted, 0, sizeof wanted);
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = (Uint16)(argc > 3 ? atoi(argv[3]) : 4096);
  wanted.callback = Fill;
  if (SDL_OpenAudio(&wanted, NULL) != 0) {
    fprintf(stderr, "wine-tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_AudioDriverName(driver, sizeof driver);
  fprintf(logFile, "driver %s samples %d\n", driver, wanted.samples);
  SDL_PauseAudio(0);
  SDL_Delay((Uint32)(1000 * atof(argv[1])));
  SDL_CloseAudio();
  SDL_Quit();
  fclose(logFile);
  return 0;
}
