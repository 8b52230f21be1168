// make-pictures DATA_DIR [NAME...]: draws the demo's pictures into DATA_DIR
// (all of them, or those whose path contains one of the NAMEs).
// make-pictures --cairo-version: prints the version of the cairo it draws with, which
// decides the last bit of a few antialiased pixels.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>

#include "Pictures.h"
#include "common/PictureFiles.h"

using namespace Pictures;

const std::vector<PictureRecipe>& AllPictures() {
  static const std::vector<PictureRecipe> pictures = {
      {kCity, 2048, 1024, DrawCity},           {kMackerel, 2048, 1024, DrawMackerel},
      {kHallenbad, 2048, 1024, DrawHallenbad}, {kEnvMap, 512, 256, DrawEnvMap},
      {kAbandoned, 2048, 1024, DrawAbandoned}, {kBlackPickle, 1024, 1024, DrawBlackPickle},
      {kShore, 2048, 1024, DrawShore},         {kDirt, 2048, 1024, DrawDirt},
      {kLove, 1024, 1024, DrawLove},           {kLove2, 1024, 1024, DrawLove2},
      {kCredits, 1024, 1024, DrawCredits},     {kLogo, 1024, 1024, DrawLogo},
  };
  return pictures;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR [NAME...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  if (dir == "--cairo-version") {
    std::printf("%s\n", cairo_version_string());
    return 0;
  }
  try {
    for (const PictureRecipe& p : AllPictures()) {
      bool wanted = argc == 2;
      for (int i = 2; i < argc; ++i) wanted = wanted || p.path.find(argv[i]) != std::string::npos;
      if (!wanted) continue;
      Canvas canvas(p.width, p.height);
      p.draw(canvas);
      canvas.SavePng(dir + "/" + p.path);
      std::printf("%s %dx%d\n", p.path.c_str(), p.width, p.height);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
