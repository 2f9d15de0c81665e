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
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Leaves the elements a vector grows by unset (value-less construction),
// so a picture about to be written from a file is not cleared first: the
// clearing was over a third of the game's loading time. Construction with
// a value (the vector's (n, value) form) still sets them.
template <class T>
struct UnsetOnGrowth : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetOnGrowth<U>;
  };
  UnsetOnGrowth() = default;
  template <class U>
  UnsetOnGrowth(const UnsetOnGrowth<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct Image {
  int w = 0;
  int h = 0;
  std::vector<uint32_t, UnsetOnGrowth<uint32_t>> px;  // w * h pixels, row by row from the top
  // True only when every pixel is fully opaque: the canvas may then copy the
  // picture instead of blending it (terrain tiles, backdrops). Set by the
  // platform once a picture's pixels are final; whatever writes into a
  // picture after that (a screen capture) clears it.
  bool opaque = false;
  // The runs of visible texels (alpha above 0) of each row, so a
  // colour-keyed draw can pass over the see-through ones without looking at
  // them: row y's runs are the [begin, end) pairs in
  // span_edges[span_rows[y] .. span_rows[y + 1]). Worked out by the platform
  // with `opaque`, and cleared with it by whatever writes into the picture.
  std::vector<uint32_t> span_rows;
  std::vector<uint16_t> span_edges;

  Image() = default;
  // All pixels transparent black.
  Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), 0u) {}
  // Pixels left unset, for a caller that writes every one of them.
  static Image Unset(int width, int height) {
    Image img;
    img.w = width;
    img.h = height;
    img.px.resize(size_t(width) * size_t(height));
    return img;
  }

  uint32_t* Row(int y) { return px.data() + size_t(y) * size_t(w); }
  const uint32_t* Row(int y) const { return px.data() + size_t(y) * size_t(w); }
};

inline bool AllOpaque(const Image& img) {
  return !img.px.empty() &&
         std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return p >= 0xFF000000u; });
}

// Works out img.span_rows and img.span_edges (left empty for a wholly
// opaque picture, which has nothing to pass over).
inline void FindVisibleSpans(Image& img) {
  img.span_rows.clear();
  img.span_edges.clear();
  if (img.opaque || img.w <= 0 || img.w > 65535 || img.px.size() < size_t(img.w) * size_t(img.h))
    return;
  img.span_rows.reserve(size_t(img.h) + 1);
  for (int y = 0; y < img.h; ++y) {
    img.span_rows.push_back(uint32_t(img.span_edges.size()));
    const uint32_t* row = img.Row(y);
    for (int x = 0; x < img.w;) {
      while (x < img.w && row[x] < 0x01000000u) ++x;
      if (x == img.w) break;
      img.span_edges.push_back(uint16_t(x));
      while (x < img.w && row[x] >= 0x01000000u) ++x;
      img.span_edges.push_back(uint16_t(x));
    }
  }
  img.span_rows.push_back(uint32_t(img.span_edges.size()));
  // Each run costs a call of the blend kernel, about as much as the SSE2
  // kernel spends passing over two dozen see-through texels: a picture of
  // short runs (most sprites) is drawn faster the plain way.
  size_t visible = 0;
  for (size_t k = 0; k < img.span_edges.size(); k += 2) visible += img.span_edges[k + 1] - img.span_edges[k];
  const size_t see_through = size_t(img.w) * size_t(img.h) - visible;
  if (see_through < 24 * (img.span_edges.size() / 2)) {
    img.span_rows.clear();
    img.span_edges.clear();
  }
}

// The transparent-colour rule shared by file loading and screen capture:
// black is see-through, anything else is opaque.
inline uint32_t OpaqueUnlessBlack(uint32_t rgb) {
  rgb &= 0x00FFFFFFu;
  return rgb == 0 ? 0u : (rgb | 0xFF000000u);
}
