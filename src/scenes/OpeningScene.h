#pragma once
#include "scenes/Scene.h"

struct FilterPass;

// Breathing grid of soft white dots crossed by black diagonal bands, through a glow.
class OpeningScene : public Scene {
 public:
  OpeningScene();
  void Draw(double t) override;

  FilterPass* filter;  // owned
};
