/*
 * Decodes listed pictures on one SDL thread and hands them out by path. A path moves from queue
 * through decoding to done, where DecodePicture takes it out; a path in none of the three is
 * decoded by the caller. FinishPicturePrefetch empties the queue, joins the thread and frees what
 * is left. The mutex guards those three members but not the prefetch pointer itself, so the public
 * functions must not race with one another.
 */
#include "assets/PicturePrefetch.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace {

// Masks that put the bytes of each pixel in memory as red, green, blue, alpha.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 kRed = 0xff000000, kGreen = 0x00ff0000, kBlue = 0x0000ff00, kAlpha = 0x000000ff;
#else
constexpr Uint32 kRed = 0x000000ff, kGreen = 0x0000ff00, kBlue = 0x00ff0000, kAlpha = 0xff000000;
#endif

bool IsPackedRGBA(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  // Padding at the end of rows also counts as another layout, since the result must be tightly
  // packed.
  return f->BytesPerPixel == 4 && f->Rmask == kRed && f->Gmask == kGreen && f->Bmask == kBlue &&
         f->Amask == kAlpha && surface->pitch == surface->w * 4;
}

struct Decoded {
  SDL_Surface* surface = nullptr;
  std::string error;
};

// The picture as tightly packed RGBA, converting any other layout.
Decoded DecodeRGBA(const std::string& path) {
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (!decoded) return {nullptr, IMG_GetError()};
  if (IsPackedRGBA(decoded)) return {decoded, ""};
  SDL_PixelFormat rgba{};
  rgba.BitsPerPixel = 32;
  rgba.BytesPerPixel = 4;
  rgba.Rmask = kRed;
  rgba.Gmask = kGreen;
  rgba.Bmask = kBlue;
  rgba.Amask = kAlpha;
  // Each shift counts the zero bits below its mask: 0x0000ff00 gives 8.
  for (Uint32 mask = kRed; !(mask & 1); mask >>= 1) ++rgba.Rshift;
  for (Uint32 mask = kGreen; !(mask & 1); mask >>= 1) ++rgba.Gshift;
  for (Uint32 mask = kBlue; !(mask & 1); mask >>= 1) ++rgba.Bshift;
  for (Uint32 mask = kAlpha; !(mask & 1); mask >>= 1) ++rgba.Ashift;
  rgba.alpha = SDL_ALPHA_OPAQUE;  // what pictures without an alpha channel get
  SDL_Surface* converted = SDL_ConvertSurface(decoded, &rgba, SDL_SWSURFACE);
  SDL_FreeSurface(decoded);
  if (!converted) return {nullptr, SDL_GetError()};
  return {converted, ""};
}

// Shared between the caller and the decoding thread.
struct Prefetch {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> queue;
  std::string decoding;  // the path being decoded now, if any
  // Owns its surfaces until they are taken. A failed decode is stored too, with a null surface, so
  // that a waiting caller still wakes.
  std::map<std::string, Decoded> done;
  SDL_Thread* thread = nullptr;
};

Prefetch* prefetch = nullptr;

// Runs until the queue is empty; later requests are decoded by their caller.
int DecodeQueue(void* data) {
  Prefetch* p = static_cast<Prefetch*>(data);
  std::unique_lock<std::mutex> lock(p->mutex);
  while (!p->queue.empty()) {
    std::string path = p->queue.front();
    p->queue.pop_front();
    // Set before unlocking, so a request for this path during the decode waits instead of decoding
    // it again.
    p->decoding = path;
    lock.unlock();
    Decoded result = DecodeRGBA(path);
    lock.lock();
    p->decoding.clear();
    p->done[path] = result;
    p->changed.notify_all();
  }
  return 0;
}

// The picture decoded on the calling thread.
SDL_Surface* DecodeHere(const std::string& path, std::string& error) {
  Decoded result = DecodeRGBA(path);
  error = result.error;
  return result.surface;
}

}  // namespace

void StartPicturePrefetch(const std::vector<std::string>& paths) {
  prefetch = new Prefetch;
  prefetch->queue.assign(paths.begin(), paths.end());
  prefetch->thread = SDL_CreateThread(DecodeQueue, prefetch);
  if (!prefetch->thread) {
    delete prefetch;
    prefetch = nullptr;
  }
}

SDL_Surface* DecodePicture(const std::string& path, std::string& error) {
  if (!prefetch) return DecodeHere(path, error);
  std::unique_lock<std::mutex> lock(prefetch->mutex);
  auto& queue = prefetch->queue;
  auto queued = std::find(queue.begin(), queue.end(), path);
  if (queued != queue.end()) {
    // Not decoded yet: make it the next one.
    queue.erase(queued);
    queue.push_front(path);
  } else if (!prefetch->done.count(path) && prefetch->decoding != path) {
    // A path asked for again also ends here, because the first request removed it from done.
    lock.unlock();
    return DecodeHere(path, error);
  }
  // Returns at once if the picture is done. The thread cannot end with the path still queued,
  // since it tests the queue under the same mutex.
  prefetch->changed.wait(lock, [&] { return prefetch->done.count(path) > 0; });
  Decoded result = prefetch->done[path];
  prefetch->done.erase(path);
  error = result.error;
  return result.surface;
}

std::vector<std::string> FinishPicturePrefetch() {
  if (!prefetch) return {};
  std::vector<std::string> unused;
  {
    std::lock_guard<std::mutex> lock(prefetch->mutex);
    unused.assign(prefetch->queue.begin(), prefetch->queue.end());
    prefetch->queue.clear();
  }
  // Waits without the mutex, which the thread needs to store the picture it is decoding; holding
  // it here would deadlock.
  SDL_WaitThread(prefetch->thread, nullptr);
  for (auto& [path, result] : prefetch->done) {
    unused.push_back(path);
    SDL_FreeSurface(result.surface);
  }
  std::sort(unused.begin(), unused.end());
  delete prefetch;
  prefetch = nullptr;
  return unused;
}
