#pragma once
// The demo's moments, in seconds of the music, for everything that must agree on them:
// the scene table, the scenes, the score, the frame tools, the bench and the tests. Whether
// a bound is strict or inclusive is the scene table's business.

#include <cmath>

namespace Cue {

// Scene windows, in the order they open.
inline constexpr double kTitleFrom = 6.511;  // the title comes in over the opening
inline constexpr double kOpeningUntil = 8.33;
inline constexpr double kDiscFrom = 9;       // the title's end
inline constexpr double kCityFrom = 25.514;  // the discs' end
inline constexpr double kWorkerFrom = 36.25;
inline constexpr double kCityUntil = 36.5;  // a quarter second after the worker scene begins
inline constexpr double kPointsFrom = 52.093;
inline constexpr double kCubeFrom = 66.974;
inline constexpr double kExplosionFrom = 81.8;
inline constexpr double kLoveFrom = 98.603;
inline constexpr double kEndFrom = 104.171;  // the end scene then lasts as long as the demo runs

// Beats inside the scenes that the score marks too.
// The disc scene's cage turns.
inline constexpr double kDiscFlips[] = {10.29, 14.32, 16.178, 18.034, 19.9, 21.758, 23.5};
inline constexpr double kWorkerBurst = 47;  // the sphere and then the figures explode
inline constexpr double kCredits = 118;     // the credits come up and stay

// The last moment a video export or a storyboard shows.
inline constexpr double kDemoEnd = 124;

// The shared camera: its eye sways at (kSwayX sin(kSwayXRate t), kSwayY cos(kSwayYRate t)),
// so a frame's time can be read back from where it looked from.
inline constexpr double kSwayX = 0.5, kSwayXRate = 0.4;
inline constexpr double kSwayY = 0.2, kSwayYRate = 0.2;
struct Eye {
  double x, y;
};
// Where the shared camera's eye is at t; it looks at the origin from z = 1.5.
inline Eye SwayingEye(double t) {
  return {kSwayX * std::sin(kSwayXRate * t), kSwayY * std::cos(kSwayYRate * t)};
}

// Reference moments beyond the one the scene table gives each scene: the city handing over
// to the worker scene, and the credits.
inline constexpr double kCityIntoWorker = 36.4;
inline constexpr double kCreditsShown = 120;

}  // namespace Cue
