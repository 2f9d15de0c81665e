// Image: the in-memory picture every draw call samples from.
//
// Pixels are premultiplied ARGB (0xAARRGGBB). Art files use pure black as the
// transparent colour, so loading turns (0, 0, 0) into alpha 0 and every other
// colour into alpha 255; the partial alphas only ever appear while sampling
// between texels. Keeping the colour premultiplied means a transparent texel
// contributes nothing to a bilinear sample, so sprite edges stay clean.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Image {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;  // w * h pixels, row by row from the top
  // True only when every pixel is fully opaque: the canvas may then copy the
  // picture instead of blending it (terrain tiles, backdrops). Set by the
  // platform once a picture's pixels are final; whatever writes into a
  // picture after that (a screen capture) clears it.
  bool opaque = false;

  Image() = default;
  Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), 0u) {}

  uint32_t* Row(int y) { return px.data() + size_t(y) * size_t(w); }
  const uint32_t* Row(int y) const { return px.data() + size_t(y) * size_t(w); }
};

inline bool AllOpaque(const Image& img) {
  return !img.px.empty() &&
         std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return p >= 0xFF000000u; });
}

// The transparent-colour rule shared by file loading and screen capture:
// black is see-through, anything else is opaque.
inline uint32_t OpaqueUnlessBlack(uint32_t rgb) {
  rgb &= 0x00FFFFFFu;
  return rgb == 0 ? 0u : (rgb | 0xFF000000u);
}
