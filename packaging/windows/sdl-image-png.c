/* IMG_Load over libpng, with the transformations SDL_image 1.2 applies to PNG pictures:
   palettes, grey levels and transparency keys expanded, 16 bits cut to 8, no gamma. */
#include <png.h>
#include <setjmp.h>
#include <stdio.h>

#include "SDL_image.h"

static void Fail(png_structp png, png_const_charp message) {
  SDL_SetError("PNG: %s", message);
  longjmp(png_jmpbuf(png), 1);
}

static SDL_Surface* Decode(FILE* file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, Fail, NULL);
  png_infop info = png ? png_create_info_struct(png) : NULL;
  SDL_Surface* volatile surface = NULL;
  png_bytep* volatile rows = NULL;
  if (!info) {
    SDL_SetError("PNG: out of memory");
    png_destroy_read_struct(&png, NULL, NULL);
    return NULL;
  }
  if (setjmp(png_jmpbuf(png))) {
    SDL_FreeSurface(surface);
    SDL_free(rows);
    png_destroy_read_struct(&png, &info, NULL);
    return NULL;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  /* Masks that put the bytes of each pixel in memory as red, green, blue, alpha. */
  surface = SDL_CreateRGBSurface(SDL_SWSURFACE, (int)width, (int)height, 32, 0x000000ff,
                                 0x0000ff00, 0x00ff0000, 0xff000000);
  rows = SDL_malloc(sizeof(png_bytep) * height);
  if (!surface || !rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = (png_bytep)surface->pixels + y * surface->pitch;
  png_read_image(png, rows);
  png_read_end(png, NULL);
  SDL_free(rows);
  png_destroy_read_struct(&png, &info, NULL);
  return surface;
}

SDL_Surface* IMG_Load(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) {
    SDL_SetError("Couldn't open %s", path);
    return NULL;
  }
  SDL_Surface* surface = Decode(file);
  fclose(file);
  return surface;
}
