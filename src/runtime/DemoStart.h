#pragma once
// Start-up after the window, as the demo does it: the sound system and the song, every
// scene, then the music from the start time.

namespace Sound {
class Channel;
}

// The music's channel, playing from `startTime` seconds (after ParseStartTime). A failing
// sound step ends the process ("FMOD error! (%d) %s"); a sound layer too old prints its line,
// shuts SDL down and gives null, and the caller then ends with status 0.
Sound::Channel* StartSongAndScenes(double startTime);
