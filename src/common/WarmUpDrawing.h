#pragma once
// Set while the start-up warm-up draws every scene unseen (src/runtime/WarmUp.cpp). What
// the driver compiles for a draw follows the GL state, not how much is drawn, so draws of
// many like primitives send a few of them meanwhile: a mesh its first quad, the love
// letter's grid its middle row (the whole grid was 0.26 s of a 0.37 s warm-up).
inline bool warmUpDrawing = false;
