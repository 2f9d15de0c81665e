// The canvas kernels built for AVX2, and the bilinear ones for AVX-512.
// canvas_avx2.cpp is the one file of the game compiled with -mavx2 and
// canvas_avx512.cpp the one with AVX-512, so the compiler may use those
// anywhere in them: call into either only once the CPU is known to have
// its set (the canvas decides that once, see SimdLevel in canvas.h). This
// header declares plain types only, so that no inline code compiled for
// either can leak into the rest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace canvas_avx2 {

// Both sides in 2..32767.
struct Texture {
  const uint32_t* px;
  int w, h;
};

// The draw state as the canvas resolved it: mode is a BlendMode value,
// opacity 1..255 (a draw at opacity 0 never gets here), tint 0..255.
struct Blend {
  int mode;
  uint32_t opacity, tint_r, tint_g, tint_b;
  bool trans;
};

// n >= 1 pixels from dst, pixel k sampled at (u + k du, v + k dv) in 16.16
// texel coordinates already biased as the portable sampler biases them.
struct Span {
  int32_t u, v, du, dv;
  int n;
  uint32_t* dst;
};

// Samples each span's pixels bilinearly and blends each into its pixel in
// one pass, bit for bit as sampling into a row and blending it would, span
// after span (a row of a turned picture; the pieces of a row of a
// perspective one). Works 8 pixels a step and computes (but never stores)
// up to 7 beyond n: u + k du and v + k dv must stay within +-2^30 for every
// k < n + 8.
using BilinearBlendRow = void (*)(const Texture& t, const Span* spans, int count, const Blend& b);

// The kernel for this draw state (never null).
BilinearBlendRow PickBilinearBlend(const Blend& b);
// What the kernel may compute beyond n (see BilinearBlendRow).
constexpr int kBilinearOverrun = 8;

// Blends rows >= 0 rows of n >= 0 texels, s[r * s_stride + k] into
// d[r * d_stride + k], 8 pixels a step, bit for bit as the SSE2 and
// portable span kernels do; reads and writes nothing beyond the n of a row.
using SpanBlend = void (*)(uint32_t* d, ptrdiff_t d_stride, const uint32_t* s, ptrdiff_t s_stride,
                           int n, int rows, const Blend& b);

// The span kernel for this draw state (never null).
SpanBlend PickSpanBlend(const Blend& b);

// One row of a perspective draw: the pixel centre X maps to the texel
// u = (nu X + ku) / (nq X + kq), v = (nv X + kv) / (nq X + kq).
struct PerspectiveRow {
  double nu, ku, nv, kv, nq, kq;
};

// The row's pieces, drawn linearly between exact anchors: piece k runs from
// the pixel centre xc[k] towards xc[k + 1], `len[k]` pixels on (0 for a
// piece of one pixel). Gives each piece's 16.16 texel position at its
// first pixel (u, v, rounded to nearest) and the step to the next pixel
// (du, dv: the anchors' difference over len, rounded; 0 when len is 0), bit
// for bit as the double arithmetic done one piece at a time. xc holds
// count + 1 centres, len count distances; all four outputs hold `count`;
// every array has room for a multiple of 4 beyond that (count + 4 entries),
// which is read and written as scratch.
void PerspectivePieces(const PerspectiveRow& r, double* xc, double* len, int count, int64_t* u,
                       int64_t* v, int64_t* du, int64_t* dv);

}  // namespace canvas_avx2

// The fused bilinear kernels for AVX-512 (F and BW), in canvas_avx512.cpp,
// the one file built for it: the same as canvas_avx2's, 16 pixels a step,
// so computing up to 15 beyond n (u + k du within +-2^30 for k < n + 16).
namespace canvas_avx512 {
canvas_avx2::BilinearBlendRow PickBilinearBlend(const canvas_avx2::Blend& b);
constexpr int kBilinearOverrun = 16;
}  // namespace canvas_avx512
