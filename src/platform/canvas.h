// Canvas: the software rasteriser that draws every frame of the game.
//
// It owns the back screen (XRGB8888, 640 x 480 in the game) and the current
// draw state (blend mode, opacity, tint, filter). Both platform backends draw
// through it, so what a test sees is exactly what a player sees.
//
// Blending, with the source premultiplied and p = opacity / 255:
//   none      d = s + d (1 - sa)
//   alpha     d = p s + d (1 - p sa)
//   add       d = min(255, d + p s)
//   subtract  d = max(0, d - p s)
// Tint multiplies the source colour per channel before blending. Every
// product of two 0..255 quantities x * y / 255 is rounded to the nearest
// integer (see Mul255), so results are exact and testable.
//
// Geometry: pixel (i, j) covers [i, i+1) x [j, j+1); a transformed draw
// covers the destination pixels whose centres fall inside the transformed
// image rectangle and samples each through the inverse transform. Nearest
// sampling takes the texel under the mapped centre; bilinear sampling blends
// the four texels around it, clamped to the image edge (so adjacent tiles
// never show seams). A draw that lands pixel-aligned at scale 1 is a plain
// copy whatever the filter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/blend_modes.h"
#include "platform/image.h"

enum class BlendMode : int {
  kNone = kBlendNone,
  kAlpha = kBlendAlpha,
  kAdd = kBlendAdd,
  kSubtract = kBlendSubtract
};

// The instruction sets the drawing kernels may use, each level with the ones
// before it (AVX-512 here is F and BW, for the fused bilinear kernels).
// Every level draws the same bits; only the speed differs.
enum class SimdLevel : int { kPortable = 0, kSse2 = 1, kAvx2 = 2, kAvx512 = 3 };
// The best level this CPU runs (SSE2 on every x86-64; AVX2 and AVX-512
// where the CPU and the OS support them), detected once.
SimdLevel CpuSimdLevel();
// The level canvases start with: CpuSimdLevel(), capped by the environment
// variable ORVANTA_SIMD (portable, sse2, avx2 or avx512) when set, read once.
SimdLevel DefaultSimdLevel();
// The level a setting of ORVANTA_SIMD gives on a CPU with `cpu`: the named
// level but never above cpu; null or empty means cpu, and anything else too,
// said in one line on stderr.
SimdLevel SimdLevelFromSetting(const char* setting, SimdLevel cpu);

// x * y / 255 rounded to nearest, exact for x, y in 0..255.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128u;
  return (t + (t >> 8)) >> 8;
}

class Canvas {
 public:
  Canvas(int width = 640, int height = 480);
  // A copy owns its own pixels (a band's copy draws into the same screen).
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);

  int width() const { return w_; }
  int height() const { return h_; }
  uint32_t* pixels() { return target_; }
  const uint32_t* pixels() const { return target_; }
  uint32_t Pixel(int x, int y) const { return target_[size_t(y) * size_t(w_) + size_t(x)] & 0x00FFFFFFu; }

  // Makes this canvas draw into the rows [top, bottom) of the screen canvas
  // (itself, or another whose pixels it then shares), with a draw state of
  // its own: two such bands can draw one frame on two threads. Every row is computed independently of where the
  // band starts, so the picture is the same as drawn whole.
  void DrawIntoRows(Canvas& screen, int top, int bottom);
  // Takes over another canvas's blend mode, opacity, tint and filter.
  void CopyDrawState(const Canvas& other);
  // Keeps the draws that follow, and Clear, to the columns [left, right)
  // (clamped to the screen). A pixel a draw does set is set exactly as
  // without the clip: it only leaves out columns a later draw is known to
  // paint over.
  void ClipColumns(int left, int right);

  // Draw state. Opacity and tint components are clamped to 0..255; an
  // unknown blend mode draws as none.
  void SetBlend(int mode, int opacity);
  void SetTint(int r, int g, int b);
  void SetFilter(int mode);  // 0 nearest, 1 bilinear
  int blend_mode() const { return int(mode_); }
  int blend_opacity() const { return opacity_; }
  int filter() const { return filter_; }

  // Fills the whole screen (within the column clip) with one colour,
  // ignoring the draw state.
  void Clear(uint32_t rgb = 0);

  // trans true: transparent texels (alpha 0) are skipped; false: every texel
  // counts as opaque, so the transparent colour draws as black.
  void Draw(const Image& img, int x, int y, bool trans);
  void DrawMirrored(const Image& img, int x, int y, bool trans);
  // The w x h part of img at (sx, sy), top-left at (x, y); the part of the
  // source rectangle outside the image draws nothing. mirror flips it.
  void DrawRegion(const Image& img, int x, int y, int sx, int sy, int w, int h, bool trans,
                  bool mirror = false);
  // Centred at (cx, cy), scaled, turned by angle radians clockwise on screen.
  void DrawRotated(const Image& img, double cx, double cy, double scale, double angle, bool trans,
                   bool mirror = false);
  // The whole image onto the rectangle (x1, y1)-(x2, y2), right and bottom
  // exclusive; x2 < x1 or y2 < y1 flips it.
  void DrawStretched(const Image& img, int x1, int y1, int x2, int y2, bool trans);
  // The texels DrawStretched (x1, y1, x2, y2) samples with `filter` for
  // each pixel, as a picture of the rectangle's size: drawn pixel-aligned at
  // (x1, y1), it blends exactly as the stretch would. Only for a rectangle
  // on this canvas, not flipped, and not the picture's own size (a plain
  // copy already); false otherwise.
  bool SampleStretched(const Image& img, int x1, int y1, int x2, int y2, int filter, Image& out) const;
  // Image corners top-left, top-right, bottom-right, bottom-left onto the
  // four points, with a projective (perspective-correct) mapping.
  void DrawQuad(const Image& img, float x1, float y1, float x2, float y2, float x3, float y3,
                float x4, float y4, bool trans);
  // The rectangle (x1, y1)-(x2, y2), right and bottom exclusive, in the
  // current blend mode and tint.
  void FillBox(int x1, int y1, int x2, int y2, uint32_t rgb);

  // Copies the screen rectangle (x1, y1)-(x2, y2) into the top-left of out
  // (clipped to both); black pixels become transparent as in a loaded image.
  void Capture(int x1, int y1, int x2, int y2, Image& out) const;

  // Draws with kernels of at most `level` (never above CpuSimdLevel()) and
  // returns the level now in use; tests and benchmarks compare the levels.
  SimdLevel UseSimd(SimdLevel level);

 private:
  // The tests switch simd_ off on one canvas to hold the SSE2 kernels to the
  // portable ones bit for bit.
  friend struct CanvasTestPeer;

  // Affine draw: inv maps a screen point (X, Y) to texel coordinates
  // u = inv[0] X + inv[1] Y + inv[2], v = inv[3] X + inv[4] Y + inv[5].
  void DrawAffine(const Image& img, const double inv[6], bool trans);

  int w_, h_;
  std::vector<uint32_t> px_;
  uint32_t* target_;     // px_, or the screen this band draws into
  int top_, bottom_;     // the rows drawing may touch
  int left_, right_;     // the columns drawing may touch
  std::vector<uint32_t> row_;  // one row of sampled or mirrored texels
  bool simd_ = DefaultSimdLevel() >= SimdLevel::kSse2;
  bool avx2_ = DefaultSimdLevel() >= SimdLevel::kAvx2;  // with simd_: the fused bilinear kernels
  bool avx512_ = DefaultSimdLevel() >= SimdLevel::kAvx512;  // with avx2_: their 16-pixel form
  BlendMode mode_ = BlendMode::kNone;
  int opacity_ = 255;
  int tint_r_ = 255, tint_g_ = 255, tint_b_ = 255;
  int filter_ = 0;
};
