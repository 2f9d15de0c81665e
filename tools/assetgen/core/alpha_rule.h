// Alpha rule: turns a premultiplied ARGB32 drawing (cairo's pixel format) into
// 24-bit art that follows the game's colour-key transparency. The game only
// knows "black = see-through, anything else = opaque", so every alpha value
// has to be decided here:
//   - alpha 0 becomes pure black (transparent);
//   - a pixel that ends up opaque but pure black is nudged to kNearBlack,
//     otherwise it would punch a hole in the art;
//   - partial alpha (anti-aliased edges, glows) is resolved by the caller's
//     choice of EdgeRule.
// Header-only so the tests can check it without cairo.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/raster.h"

namespace assetgen {

enum class EdgeRule {
  // Composite onto black: right for additive art (shots, flames, glows),
  // where black adds nothing and a faint fringe may fade into transparency.
  kOntoBlack,
  // Hard cut: at least `threshold` alpha is opaque (its un-premultiplied
  // colour), anything less is transparent. For pixel-crisp sprites.
  kThreshold,
  // Composite onto `matte`: edges blend towards the tone the sprite is
  // expected to sit on (usually its dark rim), and stay opaque.
  kOntoMatte,
};

struct EdgeHandling {
  EdgeRule rule = EdgeRule::kOntoBlack;
  uint8_t threshold = 128;
  Rgb matte = kNearBlack;
};

inline Rgb OpaqueColour(Rgb c) { return c == kTransparent ? kNearBlack : c; }

// `argb` is one premultiplied pixel, alpha in the top byte.
inline Rgb ResolvePixel(uint32_t argb, const EdgeHandling& edges) {
  const uint32_t a = argb >> 24;
  const uint32_t r = (argb >> 16) & 0xFFu;
  const uint32_t g = (argb >> 8) & 0xFFu;
  const uint32_t b = argb & 0xFFu;
  if (a == 0) return kTransparent;
  if (a == 255) return OpaqueColour(Rgb{uint8_t(r), uint8_t(g), uint8_t(b)});

  switch (edges.rule) {
    case EdgeRule::kOntoBlack:
      // Premultiplied colour already is the colour over black.
      return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
    case EdgeRule::kThreshold: {
      if (a < edges.threshold) return kTransparent;
      auto unpremultiply = [a](uint32_t c) {
        const uint32_t v = (c * 255u + a / 2u) / a;
        return uint8_t(v > 255u ? 255u : v);
      };
      return OpaqueColour(Rgb{unpremultiply(r), unpremultiply(g), unpremultiply(b)});
    }
    case EdgeRule::kOntoMatte: {
      auto over = [a](uint32_t c, uint8_t m) {
        const uint32_t v = c + (uint32_t(m) * (255u - a) + 127u) / 255u;
        return uint8_t(v > 255u ? 255u : v);
      };
      return OpaqueColour(Rgb{over(r, edges.matte.r), over(g, edges.matte.g), over(b, edges.matte.b)});
    }
  }
  return kTransparent;
}

// `data` points at `height` rows of `stride` bytes, each holding `width`
// native-endian 32-bit pixels, as cairo_image_surface_get_data gives them.
inline Raster ResolveArgb32(const unsigned char* data, int width, int height, int stride,
                            const EdgeHandling& edges) {
  Raster out(width, height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + size_t(y) * size_t(stride);
    for (int x = 0; x < width; ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + size_t(x) * 4u, 4);
      out.At(x, y) = ResolvePixel(argb, edges);
    }
  }
  return out;
}

}  // namespace assetgen
