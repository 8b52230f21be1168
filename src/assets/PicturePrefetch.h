#pragma once
// Decodes the pictures a run loads on a second thread while the window opens and the
// scenes build, so that start-up overlaps file decoding with its GL work. Every decode
// of a listed picture runs on that one thread (the picture decoder's set-up is not
// thread safe); it is an SDL thread, so its error texts stay apart from the caller's.

#include <SDL/SDL.h>

#include <string>
#include <vector>

// Starts decoding `paths` in order on a background thread. Without a thread, nothing is
// prefetched and every picture is decoded when asked for. Call at most once before
// FinishPicturePrefetch.
void StartPicturePrefetch(const std::vector<std::string>& paths);

// The picture as tightly packed RGBA, or null with `error` set. Takes the prefetched
// result (waiting for it, and moving `path` to the front of the queue if needed), or
// decodes on the calling thread a picture that is not, or no longer, in the prefetch.
// The caller frees it.
SDL_Surface* DecodePicture(const std::string& path, std::string& error);

// Ends the prefetch: drops what is still queued, waits for the thread and frees every
// picture decoded but never asked for. Returns the listed paths never asked for.
std::vector<std::string> FinishPicturePrefetch();
