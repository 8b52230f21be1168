/*
 * Lays a gradient from transparent black to opaque white, then the panning picture over it at the
 * opacity held in alpha.
 */
#include "scenes/FadingBackdrop.h"

#include "assets/TextureLoader.h"
#include "common/PictureFiles.h"
#include "effects/PanningPicture.h"
#include "effects/ScreenGradient.h"

FadingBackdrop::FadingBackdrop() : texture(LoadTexture(Pictures::kMackerel)) {}

void FadingBackdrop::Draw(double t) {
  ScreenGradient(GradientColors{{0, 0, 0, 0}, {1, 1, 1, 1}});
  DrawPanningPicture(texture, t, static_cast<float>(alpha));
}
