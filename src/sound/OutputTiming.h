#pragma once
// How an output plays what it is handed, as far as the listener's clock needs to know.

namespace Sound {

struct OutputTiming {
  int rate = 1;           // output frames per second
  double runAhead = 0;    // seconds the clock may run past the last frame handed out
  int startFrames = 1;    // frames the output holds before it starts playing
  int latencyFrames = 0;  // frames the listener is behind the output's play head
  int warmUpFrames = 0;   // frames the output plays before music handed to it is heard whole
};

}  // namespace Sound
