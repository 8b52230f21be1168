#pragma once
#include "scenes/Scene.h"

class Backdrop;

// The city picture over the whole screen, panning and pulsing (drawn under the creatures).
class CityScene : public Scene {
 public:
  CityScene();
  void Draw(double t) override;

  Backdrop* backdrop;
};
