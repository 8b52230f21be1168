// make-pictures DATA_DIR [NAME...]: draws the demo's pictures into DATA_DIR
// (all of them, or those whose path contains one of the NAMEs).
// make-pictures --cairo-version: prints the version of the cairo it draws with, which
// decides the last bit of a few antialiased pixels.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>

#include "Pictures.h"

const std::vector<PictureRecipe>& AllPictures() {
  static const std::vector<PictureRecipe> pictures = {
      {"images/city-1.png", 2048, 1024, DrawCity},
      {"images/mackerel.png", 2048, 1024, DrawMackerel},
      {"images/hallenbad.png", 2048, 1024, DrawHallenbad},
      {"images/envmap.png", 512, 256, DrawEnvMap},
      {"images/abandoned.png", 2048, 1024, DrawAbandoned},
      {"images/blackpickle.png", 1024, 1024, DrawBlackPickle},
      {"images/shore.png", 2048, 1024, DrawShore},
      {"images/dirt.png", 2048, 1024, DrawDirt},
      {"images/love.png", 1024, 1024, DrawLove},
      {"images/love2.png", 1024, 1024, DrawLove2},
      {"images/credits.png", 1024, 1024, DrawCredits},
      {"dravenkit-quorvel-colored.png", 1024, 1024, DrawLogo},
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
