#include "assets/PicturePrefetch.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Masks that put the bytes of each pixel in memory as red, green, blue, alpha.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 kRed = 0xff000000, kGreen = 0x00ff0000, kBlue = 0x0000ff00, kAlpha = 0x000000ff;
#else
constexpr Uint32 kRed = 0x000000ff, kGreen = 0x0000ff00, kBlue = 0x00ff0000, kAlpha = 0xff000000;
#endif

bool IsPackedRGBA(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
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

// Shared between the caller and the decoding thread. Never destroyed: the thread may
// still run while the process exits.
struct Prefetch {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> queue;
  std::string decoding;  // the path being decoded now, if any
  std::map<std::string, Decoded> done;
};

Prefetch* prefetch = nullptr;

void DecodeQueue(Prefetch* p) {
  std::unique_lock<std::mutex> lock(p->mutex);
  while (true) {
    p->changed.wait(lock, [p] { return !p->queue.empty(); });
    std::string path = p->queue.front();
    p->queue.pop_front();
    p->decoding = path;
    lock.unlock();
    Decoded result = DecodeRGBA(path);
    lock.lock();
    p->decoding.clear();
    p->done[path] = result;
    p->changed.notify_all();
  }
}

}  // namespace

void StartPicturePrefetch(const std::vector<std::string>& paths) {
  prefetch = new Prefetch;
  prefetch->queue.assign(paths.begin(), paths.end());
  std::thread(DecodeQueue, prefetch).detach();
}

std::vector<std::string> DemoPictures() {
  std::vector<std::string> paths;
  for (const char* folder : {"images", "."}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".png") continue;
      paths.push_back(entry.path().lexically_normal().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

SDL_Surface* DecodePicture(const std::string& path, std::string& error) {
  if (!prefetch) {
    Decoded result = DecodeRGBA(path);
    error = result.error;
    return result.surface;
  }
  std::unique_lock<std::mutex> lock(prefetch->mutex);
  if (!prefetch->done.count(path) && prefetch->decoding != path) {
    // Not decoded yet: make it the next one.
    auto& queue = prefetch->queue;
    auto queued = std::find(queue.begin(), queue.end(), path);
    if (queued != queue.end()) queue.erase(queued);
    queue.push_front(path);
    prefetch->changed.notify_all();
  }
  prefetch->changed.wait(lock, [&] { return prefetch->done.count(path) > 0; });
  Decoded result = prefetch->done[path];
  prefetch->done.erase(path);
  error = result.error;
  return result.surface;
}
