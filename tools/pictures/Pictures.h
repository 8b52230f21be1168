#pragma once
// Every picture of the demo: where it goes, its size, and the routine that draws it.
#include <string>
#include <vector>

#include "Canvas.h"

struct PictureRecipe {
  std::string path;  // relative to the data folder
  int width, height;
  void (*draw)(Canvas&);
};

const std::vector<PictureRecipe>& AllPictures();

void DrawCity(Canvas& c);
void DrawMackerel(Canvas& c);
void DrawHallenbad(Canvas& c);
void DrawEnvMap(Canvas& c);
void DrawAbandoned(Canvas& c);
void DrawBlackPickle(Canvas& c);
void DrawShore(Canvas& c);
void DrawDirt(Canvas& c);
void DrawLove(Canvas& c);
void DrawLove2(Canvas& c);
void DrawCredits(Canvas& c);
void DrawLogo(Canvas& c);
