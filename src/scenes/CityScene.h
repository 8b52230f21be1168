#pragma once

class Backdrop;

// The city picture over the whole screen, panning and pulsing (drawn under the creatures).
class CityScene {
 public:
  CityScene();
  void Draw(double t);

  Backdrop* backdrop;
};
