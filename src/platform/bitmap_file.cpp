#include "platform/bitmap_file.h"

#include <SDL.h>

bool LoadBitmapFile(const std::string& path, Image& out, std::string& error) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) {
    error = SDL_GetError();
    return false;
  }
  // Whatever the file's depth and row order, SDL hands us its pixels in a
  // surface; converting to one known format keeps the rest simple.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  out = Image(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        size_t(y) * size_t(argb->pitch));
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < argb->w; ++x) dst[x] = OpaqueUnlessBlack(src[x]);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}
