#pragma once
// The demo's pictures, relative to its working directory: read by the scenes, listed by
// the scene table for the prefetch, drawn by make-pictures.

namespace Pictures {

inline constexpr char kCity[] = "images/city-1.png";
inline constexpr char kMackerel[] = "images/mackerel.png";
inline constexpr char kHallenbad[] = "images/hallenbad.png";
inline constexpr char kEnvMap[] = "images/envmap.png";
inline constexpr char kAbandoned[] = "images/abandoned.png";
inline constexpr char kBlackPickle[] = "images/blackpickle.png";
inline constexpr char kShore[] = "images/shore.png";
inline constexpr char kDirt[] = "images/dirt.png";
inline constexpr char kLove[] = "images/love.png";
inline constexpr char kLove2[] = "images/love2.png";
inline constexpr char kCredits[] = "images/credits.png";
inline constexpr char kLogo[] = "dravenkit-quorvel-colored.png";  // beside the program

}  // namespace Pictures
