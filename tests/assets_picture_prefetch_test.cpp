// Pictures decoded ahead on the prefetch thread must come back exactly as a direct
// decode gives them, in whatever order the scenes ask for them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "TempDir.h"
#include "assets/PicturePrefetch.h"

namespace {

std::vector<unsigned char> Pixels(SDL_Surface* surface) {
  const unsigned char* p = static_cast<const unsigned char*>(surface->pixels);
  return {p, p + static_cast<size_t>(surface->w) * surface->h * 4};
}

TEST(PicturePrefetch, PrefetchedPicturesMatchDirectDecodesInAnyOrder) {
  const TempDir scratch("picture-prefetch");
  const std::string dir = scratch.path.string();
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) {
    std::vector<unsigned char> rgba(8 * 4 * 4);
    for (size_t j = 0; j < rgba.size(); ++j) rgba[j] = static_cast<unsigned char>(j * 7 + i * 31);
    paths.push_back(dir + "/p" + std::to_string(i) + ".png");
    ASSERT_TRUE(WriteRgbaPng(paths.back(), 8, 4, rgba));
  }
  const std::string unlisted = paths.back();
  paths.pop_back();

  // Before the prefetch starts, decodes run on the calling thread.
  std::vector<std::vector<unsigned char>> direct;
  std::string error;
  for (const std::string& path : paths) {
    SDL_Surface* surface = DecodePicture(path, error);
    ASSERT_NE(nullptr, surface) << error;
    direct.push_back(Pixels(surface));
    SDL_FreeSurface(surface);
  }

  // The main thread's own error text stays its own while the prefetch thread fails.
  SDL_SetError("the main thread's error");
  const std::string missing = dir + "/missing.png";
  StartPicturePrefetch({paths[0], missing, paths[1], paths[2], dir + "/p9.png"});
  for (int i : {2, 0}) {  // not the queue's order
    SDL_Surface* surface = DecodePicture(paths[i], error);
    ASSERT_NE(nullptr, surface) << error;
    EXPECT_EQ(direct[i], Pixels(surface)) << paths[i];
    SDL_FreeSurface(surface);
  }
  EXPECT_EQ(nullptr, DecodePicture(missing, error));
  EXPECT_NE(std::string::npos, error.find("missing.png")) << error;
  EXPECT_STREQ("the main thread's error", SDL_GetError());

  // Asking again, or for a picture that was never listed, decodes it afresh.
  for (const std::string& path : {paths[0], unlisted}) {
    SDL_Surface* surface = DecodePicture(path, error);
    EXPECT_NE(nullptr, surface) << path << ": " << error;
    SDL_FreeSurface(surface);
  }

  // The pictures never asked for are freed at the end, decoded or not.
  EXPECT_EQ((std::vector<std::string>{paths[1], dir + "/p9.png"}), FinishPicturePrefetch());
}

}  // namespace
