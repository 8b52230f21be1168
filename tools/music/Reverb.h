#pragma once
// A plate-like stereo reverb: parallel damped combs into series allpasses per side.
#include <cstddef>
#include <vector>

namespace music {

class Reverb {
 public:
  Reverb(double room, double trebleDamping);
  // Wet signal only, for a mono send.
  void Process(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  static float Run(Comb& c, float in, float feedback, float damping);
  static float Run(Allpass& a, float in);

  float feedback, damping;
  std::vector<Comb> combs[2];
  std::vector<Allpass> allpasses[2];
};

}  // namespace music
