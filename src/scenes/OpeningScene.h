#pragma once

struct FilterPass;

// Breathing grid of soft white dots crossed by black diagonal bands, through a glow.
class OpeningScene {
 public:
  OpeningScene();
  void Draw(double t);

  FilterPass* filter;  // owned
};
