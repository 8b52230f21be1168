#pragma once
#include "Sequencer.h"

namespace music {

// Length of the piece in seconds.
constexpr double kSongSeconds = 125.5;

// The tempo map that pins the scene changes of the picture to beats.
TempoMap SongTempo();
// Composes the whole piece onto the sequencer.
void ComposeSong(Sequencer& song);

}  // namespace music
