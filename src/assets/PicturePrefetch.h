#pragma once
// Decodes pictures on a second thread while the window opens and the scenes build, so
// that start-up overlaps file decoding with its GL work. Every decode runs on that one
// thread once it is started (the picture decoder's set-up is not thread safe).

#include <SDL/SDL.h>

#include <string>
#include <vector>

// Starts decoding `paths` in order on a background thread. Call at most once.
void StartPicturePrefetch(const std::vector<std::string>& paths);

// The pictures a demo run loads: every PNG in images/ and in the working directory.
std::vector<std::string> DemoPictures();

// The picture as tightly packed RGBA, or null with `error` set. Takes the prefetched
// result (waiting for it, and moving `path` to the front of the queue if needed), or
// decodes on the calling thread when no prefetch was started. The caller frees it.
SDL_Surface* DecodePicture(const std::string& path, std::string& error);
