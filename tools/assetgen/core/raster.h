// Raster: the 24-bit picture every image module hands to the writers, plus the
// two colours our art files give a meaning to. Header-only so the tests can
// use it without linking the generator.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assetgen {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// The game keys transparency on pure black, so black is never a colour.
constexpr Rgb kTransparent{0, 0, 0};
// The darkest tone opaque art may use; pure black that was meant to be opaque
// is moved here so it does not vanish in game.
constexpr Rgb kNearBlack{8, 8, 12};

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top

  Raster() = default;
  Raster(int w, int h, Rgb fill = kTransparent) : width(w), height(h) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("raster size must be positive");
    pixels.assign(size_t(w) * size_t(h), fill);
  }

  Rgb& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace assetgen
