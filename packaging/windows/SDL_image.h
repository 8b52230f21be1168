/* The part of SDL_image 1.2's interface that the demo uses, for the Windows build:
   the archive serves no source of SDL_image 1.2 (see scripts/make-windows-libs.sh). */
#ifndef DEMO_SDL_IMAGE_PNG_H
#define DEMO_SDL_IMAGE_PNG_H

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes a PNG file into a new 32-bit surface whose bytes are red, green, blue, alpha
   (an opaque alpha when the picture has none); null, with SDL's error set, on failure. */
SDL_Surface* IMG_Load(const char* file);

#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif

#endif
