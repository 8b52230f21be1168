#pragma once
#include <vector>

// The moments the warm-up draws: where each scene's window begins (the overlaps among them)
// and the last moment the bench times of it, by when everything it shows has come in.
std::vector<double> WarmUpMoments();

// Draws every scene at WarmUpMoments(), unseen, then the frame at `startTime` (where the
// music will start) whole and the window's resolve, and waits for the drawing to end:
// llvmpipe compiles each shader variant at its first draw, which on an empty shader cache
// made the first frame of a scene up to 6.8 times its median. Call after CreateScenes,
// before the music starts. Leaves every GL state and every scene as it found them, the
// window cleared.
void WarmUpScenes(double startTime);
