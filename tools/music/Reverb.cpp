/*
 * Turns one mono send sample into a left and a right wet sample. Each side feeds the input to its
 * combs in parallel, sums them and passes the sum through its allpasses in turn. The delay lines
 * keep their contents between calls, so samples must arrive in order and one instance serves one
 * stream.
 */
#include "Reverb.h"

namespace music {

namespace {
// Mutually prime delay lengths (samples at 44.1 kHz); the right side is a little longer
// so the two sides decorrelate into width.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpasses[] = {556, 441, 341, 225};
constexpr int kSpread = 23;
}  // namespace

Reverb::Reverb(double room, double trebleDamping)
    : feedback(float(0.7 + 0.28 * room)), damping(float(trebleDamping)) {
  for (int side = 0; side < 2; ++side) {
    for (int n : kCombs) combs[side].push_back(Comb{std::vector<float>(n + side * kSpread, 0.0f)});
    for (int n : kAllpasses)
      allpasses[side].push_back(Allpass{std::vector<float>(n + side * kSpread, 0.0f)});
  }
}

// The old sample is read before its slot is overwritten, so the delay equals the full line length;
// a damping of 0.35 keeps 35% of the previous filtered value.
float Reverb::Run(Comb& c, float in, float feedback, float damping) {
  const float out = c.line[c.pos];
  c.store = out * (1.0f - damping) + c.store * damping;
  c.line[c.pos] = in + c.store * feedback;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::Run(Allpass& a, float in) {
  const float delayed = a.line[a.pos];
  a.line[a.pos] = in + delayed * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return delayed - in;
}

void Reverb::Process(float in, float& left, float& right) {
  float* outs[2] = {&left, &right};
  for (int side = 0; side < 2; ++side) {
    float sum = 0.0f;
    for (Comb& c : combs[side]) sum += Run(c, in * 0.015f, feedback, damping);
    for (Allpass& a : allpasses[side]) sum = Run(a, sum);
    *outs[side] = sum;
  }
}

}  // namespace music
