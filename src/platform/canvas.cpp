// Canvas: the drawing rules are in canvas.h; this file is about doing them
// fast on one core.
//
// Every draw is turned into horizontal spans, clipped once per row, and each
// span goes to a blend kernel that knows nothing about geometry. Plain draws
// hand the kernel the image row directly; transformed draws first sample the
// covered part of the row into row_ (16.16 fixed point, stepped along the
// row) and blend that. The kernels and the bilinear sampler have SSE2
// versions; the portable versions are the reference and the SSE2 ones must
// give the same bits (canvas_test.cpp checks this on random draws).
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#define ORVANTA_CANVAS_SSE2 1
#endif

// The AVX2 kernels live in their own file, the only one built with -mavx2
// (x86-64 builds; CMake defines ORVANTA_CANVAS_AVX2 then).
// Its header is plain declarations, so every build shares its types.
#include "platform/canvas_avx2.h"
#if !defined(ORVANTA_CANVAS_SSE2)
#undef ORVANTA_CANVAS_AVX2
#endif

namespace {

constexpr uint32_t kAlphaBits = 0xFF000000u;

bool ImageUsable(const Image& img) {
  return img.w > 0 && img.h > 0 && img.px.size() >= size_t(img.w) * size_t(img.h);
}

constexpr double kCoordLimit = 1e12;  // beyond any screen; keeps casts defined

// NaN (only reachable from absurd inputs) maps to 0 rather than to an
// undefined conversion.
int64_t FloorI(double x) {
  x = x == x ? std::clamp(x, -kCoordLimit, kCoordLimit) : 0.0;
  int64_t i = int64_t(x);
  return i > x ? i - 1 : i;
}

int64_t CeilI(double x) {
  x = x == x ? std::clamp(x, -kCoordLimit, kCoordLimit) : 0.0;
  int64_t i = int64_t(x);
  return i < x ? i + 1 : i;
}

// ---------------------------------------------------------------------------
// Blending

struct BlendParams {
  BlendMode mode;
  uint32_t p;            // opacity 0..255 (unused in mode none)
  uint32_t tr, tg, tb;   // tint 0..255
  bool trans;
#ifdef ORVANTA_CANVAS_AVX2
  // The AVX2 kernel and the draw state in its form, when the span kernel
  // is BlendSpanAvx2.
  canvas_avx2::SpanBlend wide = nullptr;
  canvas_avx2::Blend wide_blend{};
#endif
};

// One pixel, straight from the formulas in canvas.h, applied to all four
// bytes (the destination's top byte is ignored by everyone, but computing it
// the same way everywhere keeps the two kernel families bit-identical).
inline uint32_t BlendPixel(uint32_t d, uint32_t s, const BlendParams& bp) {
  if (bp.trans) {
    if ((s >> 24) == 0) return d;
  } else {
    s |= kAlphaBits;
  }
  const uint32_t tint[4] = {bp.tb, bp.tg, bp.tr, 255u};
  uint32_t sc[4], dc[4];
  for (int k = 0; k < 4; ++k) {
    sc[k] = Mul255((s >> (8 * k)) & 255u, tint[k]);
    if (bp.mode != BlendMode::kNone) sc[k] = Mul255(sc[k], bp.p);
    dc[k] = (d >> (8 * k)) & 255u;
  }
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    uint32_t r;
    switch (bp.mode) {
      case BlendMode::kAdd: r = std::min(255u, dc[k] + sc[k]); break;
      case BlendMode::kSubtract: r = dc[k] > sc[k] ? dc[k] - sc[k] : 0u; break;
      default: r = std::min(255u, sc[k] + Mul255(dc[k], 255u - sc[3])); break;
    }
    out |= r << (8 * k);
  }
  return out;
}

using SpanFn = void (*)(uint32_t* d, const uint32_t* s, int n, const BlendParams& bp);

void CopySpan(uint32_t* d, const uint32_t* s, int n, const BlendParams&) {
  std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
}

void BlendSpanPortable(uint32_t* d, const uint32_t* s, int n, const BlendParams& bp) {
  for (int i = 0; i < n; ++i) d[i] = BlendPixel(d[i], s[i], bp);
}

#ifdef ORVANTA_CANVAS_SSE2
// Mul255 on eight 16-bit lanes, exact for inputs 0..255: with t = a b + 128
// (< 65536), (t + (t >> 8)) >> 8 == (t * 257) >> 16 for every such t.
inline __m128i Mul255x8(__m128i a, __m128i b) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// d = s + Mul255(d, 255 - sa) on two pixels in 16-bit lanes.
inline __m128i Over16(__m128i s, __m128i d) {
  __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  __m128i ia = _mm_xor_si128(sa, _mm_set1_epi16(255));
  return _mm_add_epi16(s, Mul255x8(d, ia));
}

// Four pixels' channels times the tint (alpha times 255: unchanged).
inline __m128i TintGroup(__m128i sv, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(Mul255x8(_mm_unpacklo_epi8(sv, zero), tint),
                          Mul255x8(_mm_unpackhi_epi8(sv, zero), tint));
}

// kMode is the resolved mode: alpha at full opacity is run as none (the
// formulas agree exactly), so kScale (opacity < 255) only occurs with
// alpha, add and subtract. Returns the four new destination pixels.
template <BlendMode kMode, bool kTrans, bool kTint, bool kScale>
inline __m128i BlendGroup(__m128i sv, __m128i dv, __m128i tint, __m128i pv) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i amask = _mm_set1_epi32(int(kAlphaBits));
  if constexpr (kTrans) {
    const __m128i skip = _mm_cmpeq_epi32(_mm_and_si128(sv, amask), zero);
    if constexpr (kMode == BlendMode::kNone) {
      // Colour-keyed sprites: texels are either fully transparent or opaque,
      // and an opaque one (tinted or not: its alpha stays 255) replaces the
      // destination outright. The ground enemies' shadows take this path.
      const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(sv, amask), amask);
      if (_mm_movemask_epi8(_mm_or_si128(skip, opaque)) == 0xFFFF) {
        if constexpr (kTint) sv = TintGroup(sv, tint);
        return _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, sv));
      }
    }
    // A texel with alpha 0 is skipped. Zeroing it does the same: a zero
    // source leaves the destination exactly as it was in every mode (the
    // only texels this changes are ones with alpha 0 but some colour).
    sv = _mm_andnot_si128(skip, sv);
  } else {
    sv = _mm_or_si128(sv, amask);
    if constexpr (kMode == BlendMode::kNone) return kTint ? TintGroup(sv, tint) : sv;
  }
  if constexpr ((kMode == BlendMode::kAdd || kMode == BlendMode::kSubtract) && !kTint && !kScale) {
    return kMode == BlendMode::kAdd ? _mm_adds_epu8(dv, sv) : _mm_subs_epu8(dv, sv);
  } else {
    __m128i slo = _mm_unpacklo_epi8(sv, zero);
    __m128i shi = _mm_unpackhi_epi8(sv, zero);
    if constexpr (kTint) {
      slo = Mul255x8(slo, tint);
      shi = Mul255x8(shi, tint);
    }
    if constexpr (kScale) {
      slo = Mul255x8(slo, pv);
      shi = Mul255x8(shi, pv);
    }
    if constexpr (kMode == BlendMode::kAdd) {
      return _mm_adds_epu8(dv, _mm_packus_epi16(slo, shi));
    } else if constexpr (kMode == BlendMode::kSubtract) {
      return _mm_subs_epu8(dv, _mm_packus_epi16(slo, shi));
    } else {
      const __m128i lo = Over16(slo, _mm_unpacklo_epi8(dv, zero));
      const __m128i hi = Over16(shi, _mm_unpackhi_epi8(dv, zero));
      return _mm_packus_epi16(lo, hi);
    }
  }
}

template <BlendMode kMode, bool kTrans, bool kTint, bool kScale>
void BlendSpanSse2(uint32_t* d, const uint32_t* s, int n, const BlendParams& bp) {
  const __m128i tint = _mm_setr_epi16(short(bp.tb), short(bp.tg), short(bp.tr), 255,
                                      short(bp.tb), short(bp.tg), short(bp.tr), 255);
  const __m128i pv = _mm_set1_epi16(short(bp.p));
  const __m128i amask = _mm_set1_epi32(int(kAlphaBits));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if constexpr (kTrans) {  // wholly see-through: not even a store
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, amask), _mm_setzero_si128())) == 0xFFFF) {
        continue;
      }
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     BlendGroup<kMode, kTrans, kTint, kScale>(sv, dv, tint, pv));
  }
  if (i == n) return;
  if (n >= 4) {
    // The last 1..3 pixels: blend the final four and keep the ones already
    // done (lanes below 4 - m) as they are now.
    const int j = n - 4, m = n - i;
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + j));
    const __m128i keep = _mm_cmpgt_epi32(_mm_set1_epi32(4 - m), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i r = BlendGroup<kMode, kTrans, kTint, kScale>(sv, dv, tint, pv);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j),
                     _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, r)));
    return;
  }
  uint32_t td[4] = {0, 0, 0, 0}, ts[4] = {0, 0, 0, 0};  // spans shorter than 4
  for (int k = 0; k < n; ++k) td[k] = d[k], ts[k] = s[k];
  const __m128i r = BlendGroup<kMode, kTrans, kTint, kScale>(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(ts)),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(td)), tint, pv);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(td), r);
  for (int k = 0; k < n; ++k) d[k] = td[k];
}

template <BlendMode kMode, bool kScale>
SpanFn PickSse2(bool trans, bool tint) {
  if (trans) {
    return tint ? BlendSpanSse2<kMode, true, true, kScale> : BlendSpanSse2<kMode, true, false, kScale>;
  }
  return tint ? BlendSpanSse2<kMode, false, true, kScale> : BlendSpanSse2<kMode, false, false, kScale>;
}
#endif

#ifdef ORVANTA_CANVAS_AVX2
void BlendSpanAvx2(uint32_t* d, const uint32_t* s, int n, const BlendParams& bp) {
  bp.wide(d, 0, s, 0, n, 1, bp.wide_blend);
}
#endif

// The draw state resolved for one call. fn == nullptr: the draw cannot change
// a pixel (opacity 0 in a mode that honours it), so skip it altogether.
struct Blender {
  SpanFn fn = nullptr;
  BlendParams bp{};
};

Blender MakeBlender(BlendMode mode, int opacity, int tr, int tg, int tb, bool trans, bool simd,
                    bool avx2) {
  Blender b;
  b.bp.mode = mode;
  b.bp.p = uint32_t(opacity);
  b.bp.tr = uint32_t(tr);
  b.bp.tg = uint32_t(tg);
  b.bp.tb = uint32_t(tb);
  b.bp.trans = trans;
  if (mode != BlendMode::kNone && opacity == 0) return b;
#ifdef ORVANTA_CANVAS_AVX2
  if (simd && avx2) {
    b.bp.wide_blend = {int(mode), uint32_t(opacity), uint32_t(tr), uint32_t(tg), uint32_t(tb), trans};
    b.bp.wide = canvas_avx2::PickSpanBlend(b.bp.wide_blend);
    b.fn = BlendSpanAvx2;
    return b;
  }
#else
  (void)avx2;
#endif
#ifdef ORVANTA_CANVAS_SSE2
  if (simd) {
    const bool tint = tr != 255 || tg != 255 || tb != 255;
    const bool scale = opacity != 255;
    switch (mode) {
      case BlendMode::kAlpha:
        if (scale) {
          b.fn = PickSse2<BlendMode::kAlpha, true>(trans, tint);
          break;
        }
        [[fallthrough]];  // Mul255(255, x) == x: full-opacity alpha is none
      case BlendMode::kNone:
        b.fn = PickSse2<BlendMode::kNone, false>(trans, tint);
        break;
      case BlendMode::kAdd:
        b.fn = scale ? PickSse2<BlendMode::kAdd, true>(trans, tint)
                     : PickSse2<BlendMode::kAdd, false>(trans, tint);
        break;
      case BlendMode::kSubtract:
        b.fn = scale ? PickSse2<BlendMode::kSubtract, true>(trans, tint)
                     : PickSse2<BlendMode::kSubtract, false>(trans, tint);
        break;
    }
    return b;
  }
#else
  (void)simd;
#endif
  b.fn = BlendSpanPortable;
  return b;
}

// `rows` rows of n texels from src blended into dst, each a stride further
// on (a src stride of 0 blends the one row into every row): in one call of
// the AVX2 kernels, which then set up once for the whole block.
void BlendRows(const Blender& bl, uint32_t* dst, ptrdiff_t dst_stride, const uint32_t* src,
               ptrdiff_t src_stride, int n, int rows) {
#ifdef ORVANTA_CANVAS_AVX2
  if (bl.fn == BlendSpanAvx2) {
    bl.bp.wide(dst, dst_stride, src, src_stride, n, rows, bl.bp.wide_blend);
    return;
  }
#endif
  for (int r = 0; r < rows; ++r, dst += dst_stride, src += src_stride) bl.fn(dst, src, n, bl.bp);
}

// A colour-keyed region drawn run by run: only the runs of visible texels
// inside source columns [a, b) are blended (a see-through texel would leave
// its pixel as it is anyway). Source row sy + j lands on screen row y0 + j;
// source column s at x0 + s, or mirrored at x0 - s (x0 then the mirror
// image's right end). scratch has room for a row.
void BlendVisibleSpans(const Image& img, const Blender& bl, uint32_t* screen, int stride, int64_t a,
                       int64_t b, int64_t sy, int64_t y0, int rows, int64_t x0, bool mirror,
                       uint32_t* scratch) {
  for (int j = 0; j < rows; ++j) {
    const uint32_t* src_row = img.Row(int(sy + j));
    uint32_t* dst_row = screen + (y0 + j) * stride;
    for (uint32_t k = img.span_rows[size_t(sy + j)], end = img.span_rows[size_t(sy + j) + 1]; k < end;
         k += 2) {
      if (img.span_edges[k] >= b) break;
      const int64_t s0 = std::max<int64_t>(a, img.span_edges[k]);
      const int64_t s1 = std::min<int64_t>(b, img.span_edges[k + 1]);
      if (s0 >= s1) continue;
      const int n = int(s1 - s0);
      if (mirror) {
        for (int t = 0; t < n; ++t) scratch[t] = src_row[s1 - 1 - t];
        bl.fn(dst_row + (x0 - (s1 - 1)), scratch, n, bl.bp);
      } else {
        bl.fn(dst_row + (x0 + s0), src_row + s0, n, bl.bp);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Sampling. Coordinates are 16.16 fixed point at the destination pixel
// centre; every texel index is clamped, so rounding at the ends of a span can
// never read outside the image.

struct Tex {
  const uint32_t* px;
  int w, h;
};

void SampleNearest(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                   uint32_t* out) {
  const int64_t xmax = t.w - 1, ymax = t.h - 1;
  for (int i = 0; i < n; ++i) {
    const int64_t x = std::clamp<int64_t>(u >> 16, 0, xmax);
    const int64_t y = std::clamp<int64_t>(v >> 16, 0, ymax);
    out[i] = t.px[y * t.w + x];
    u += du;
    v += dv;
  }
}

// Bilinear sampling works on (u - 0.5, v - 0.5) with 8-bit weights. The
// callers pass ub = u - 0.5 + 1/512 (in 16.16), so ub >> 8 is that position
// rounded to the nearest 1/256. Clamp-to-edge: the position is clamped to
// [0, w - 1]; the left texel is kept at most w - 2 so its right neighbour is
// always in the image (at the right edge this means weight 256 on the right
// texel, which gives the same value as weight 0 on the left one).
inline void BilinearSetup(int64_t ub, int size, int64_t& i0, int64_t& i1, uint32_t& f) {
  const int64_t p = std::clamp<int64_t>(ub >> 8, 0, int64_t(size - 1) * 256);
  i0 = std::min<int64_t>(p >> 8, std::max(size - 2, 0));
  f = uint32_t(p - i0 * 256);
  i1 = std::min<int64_t>(i0 + 1, size - 1);
}

// Horizontal first, then vertical, each rounded to nearest: the SSE2
// sampler does the same steps in the same order.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f + 128) >> 8; }

inline uint32_t BilinearTexel(const Tex& t, int64_t ub, int64_t vb) {
  int64_t x0, x1, y0, y1;
  uint32_t fx, fy;
  BilinearSetup(ub, t.w, x0, x1, fx);
  BilinearSetup(vb, t.h, y0, y1, fy);
  const uint32_t* r0 = t.px + y0 * t.w;
  const uint32_t* r1 = t.px + y1 * t.w;
  const uint32_t tl = r0[x0], tr = r0[x1], bl = r1[x0], br = r1[x1];
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    const uint32_t top = Lerp8((tl >> k) & 255u, (tr >> k) & 255u, fx);
    const uint32_t bot = Lerp8((bl >> k) & 255u, (br >> k) & 255u, fx);
    out |= Lerp8(top, bot, fy) << k;
  }
  return out;
}

constexpr int64_t kBilinearBias = -32768 + 128;  // -0.5 texel, +1/512 for rounding

void SampleBilinearPortable(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                            uint32_t* out) {
  u += kBilinearBias;
  v += kBilinearBias;
  for (int i = 0; i < n; ++i) {
    out[i] = BilinearTexel(t, u, v);
    u += du;
    v += dv;
  }
}

#ifdef ORVANTA_CANVAS_SSE2
inline __m128i MinEpi32(__m128i a, __m128i b) {
  __m128i m = _mm_cmpgt_epi32(a, b);
  return _mm_or_si128(_mm_and_si128(m, b), _mm_andnot_si128(m, a));
}

// Lerp8 on eight 16-bit lanes, written a * 256 + (b - a) * f: the true value
// is in 0..65280, so computing it modulo 2^16 loses nothing.
inline __m128i Lerp8x8(__m128i a, __m128i b, __m128i f) {
  __m128i t = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), 8);
}

// Two pixels A, B, each from its texel pair at pa / pb and the pair below
// (stride away); wx, wy hold A's weight in lanes 0-3 and B's in lanes 4-7.
inline __m128i BilinearPair(const uint32_t* pa, const uint32_t* pb, int stride, __m128i wx, __m128i wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb)));
  const __m128i b = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa + stride)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb + stride)));
  // t = [A tl, B tl, A tr, B tr]; b likewise for the row below.
  const __m128i top = Lerp8x8(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), wx);
  const __m128i bot = Lerp8x8(_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero), wx);
  return Lerp8x8(top, bot, wy);
}

// Narrows [ka, kb) to steps k with 0 <= c + k * dc < limit, erring on the
// narrow side by half a step (far more than the rounding of the division):
// the steps kept must really be inside; the ones dropped merely take the
// clamping path.
void StepsInside(int64_t c, int64_t dc, int64_t limit, int& ka, int& kb) {
  if (dc == 0) {
    if (c < 0 || c >= limit) kb = ka;
    return;
  }
  const double a = -double(c) / double(dc), b = double(limit - c) / double(dc);
  const double first = std::clamp(std::min(a, b) + 0.5, -1.0, double(kb) + 1);
  const double last = std::clamp(std::max(a, b) - 0.5, -1.0, double(kb) + 1);
  ka = std::max(ka, int(CeilI(first)));
  kb = std::min(kb, int(FloorI(last)) + 1);
}

// Four pixels at a time, writing whole groups of four (out must have room
// for n rounded up to 4). Needs w, h in 2..32767 and coordinates that stay
// in int32 over the span (the caller checks). Groups whose sample points all
// lie inside the texel grid skip the clamping (same result, fewer steps).
void SampleBilinearSse2(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                        uint32_t* out) {
  u += kBilinearBias;
  v += kBilinearBias;
  const int w = t.w;
  const __m128i umax = _mm_set1_epi32((t.w - 1) * 256), vmax = _mm_set1_epi32((t.h - 1) * 256);
  const __m128i xmax = _mm_set1_epi32(t.w - 2), ymax = _mm_set1_epi32(t.h - 2);
  const __m128i stride = _mm_set1_epi32(w);  // 16-bit pairs (w, 0) for madd
  __m128i U = _mm_setr_epi32(int32_t(u), int32_t(u + du), int32_t(u + 2 * du), int32_t(u + 3 * du));
  __m128i V = _mm_setr_epi32(int32_t(v), int32_t(v + dv), int32_t(v + 2 * dv), int32_t(v + 3 * dv));
  const __m128i dU = _mm_set1_epi32(int32_t(4 * du)), dV = _mm_set1_epi32(int32_t(4 * dv));
  // Long spans work out once which steps are inside the grid; short ones
  // (sprites) test each group: 0 <= U < (w - 1) << 16 as one unsigned
  // compare, done signed with the sign bit flipped.
  const bool per_group = n < 64;
  int ka = 0, kb = n;
  if (!per_group) {
    StepsInside(u, du, int64_t(t.w - 1) << 16, ka, kb);
    StepsInside(v, dv, int64_t(t.h - 1) << 16, ka, kb);
  }
  const __m128i flip = _mm_set1_epi32(int32_t(0x80000000u));
  const __m128i uin = _mm_set1_epi32(int32_t((uint32_t(t.w - 1) << 16) ^ 0x80000000u));
  const __m128i vin = _mm_set1_epi32(int32_t((uint32_t(t.h - 1) << 16) ^ 0x80000000u));
  alignas(16) int32_t off[4];
  for (int i = 0; i < n; i += 4) {
    __m128i x0, y0, fx, fy;
    bool inside;
    if (per_group) {
      const __m128i in = _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(U, flip), uin),
                                       _mm_cmplt_epi32(_mm_xor_si128(V, flip), vin));
      inside = _mm_movemask_epi8(in) == 0xFFFF;
    } else {
      inside = i >= ka && i + 4 <= kb;
    }
    if (inside) {
      x0 = _mm_srli_epi32(U, 16);
      y0 = _mm_srli_epi32(V, 16);
      fx = _mm_srli_epi32(_mm_slli_epi32(U, 16), 24);
      fy = _mm_srli_epi32(_mm_slli_epi32(V, 16), 24);
    } else {
      __m128i pu = _mm_srai_epi32(U, 8), pv = _mm_srai_epi32(V, 8);
      pu = MinEpi32(_mm_andnot_si128(_mm_srai_epi32(pu, 31), pu), umax);
      pv = MinEpi32(_mm_andnot_si128(_mm_srai_epi32(pv, 31), pv), vmax);
      x0 = MinEpi32(_mm_srli_epi32(pu, 8), xmax);
      y0 = MinEpi32(_mm_srli_epi32(pv, 8), ymax);
      fx = _mm_sub_epi32(pu, _mm_slli_epi32(x0, 8));
      fy = _mm_sub_epi32(pv, _mm_slli_epi32(y0, 8));
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(off), _mm_add_epi32(_mm_madd_epi16(y0, stride), x0));
    const __m128i f = _mm_packs_epi32(fx, fy);  // fx0..3, fy0..3
    const __m128i fx2 = _mm_unpacklo_epi16(f, f), fy2 = _mm_unpackhi_epi16(f, f);
    const __m128i p01 = BilinearPair(t.px + off[0], t.px + off[1], w, _mm_unpacklo_epi32(fx2, fx2),
                                     _mm_unpacklo_epi32(fy2, fy2));
    const __m128i p23 = BilinearPair(t.px + off[2], t.px + off[3], w, _mm_unpackhi_epi32(fx2, fx2),
                                     _mm_unpackhi_epi32(fy2, fy2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(p01, p23));
    U = _mm_add_epi32(U, dU);
    V = _mm_add_epi32(V, dV);
  }
}
#endif

// Whether a SIMD sampler can take a span of n pixels from (u, v) stepping
// (du, dv): the samplers work on images of `min_side`..32767 texels a side,
// run on past the span to the end of their last group (`overrun` more
// pixels at most) and keep coordinates in int32 lanes.
bool SimdFits(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n, int overrun, int min_side) {
  constexpr int64_t kLim = int64_t(1) << 30;
  const int64_t ue = u + int64_t(n + overrun) * du, ve = v + int64_t(n + overrun) * dv;
  return t.w >= min_side && t.h >= min_side && t.w <= 32767 && t.h <= 32767 && std::abs(u) < kLim &&
         std::abs(ue) < kLim && std::abs(v) < kLim && std::abs(ve) < kLim &&
         std::abs(du) < (kLim >> 3) && std::abs(dv) < (kLim >> 3);
}

// The bilinear samplers read a texel's right and lower neighbours: two a side.
bool SimdBilinearFits(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n, int overrun) {
  return SimdFits(t, u, v, du, dv, n, overrun, 2);
}

#ifdef ORVANTA_CANVAS_SSE2
// SampleNearest four pixels at a time: the texel indices worked out in
// int32 lanes (the caller checks the coordinates stay in int32 over the
// span, and the picture is at most 32767 texels a side), the texels fetched
// one by one. The last n % 4 go the scalar way.
void SampleNearestSse2(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                       uint32_t* out) {
  const __m128i xmax = _mm_set1_epi32(t.w - 1), ymax = _mm_set1_epi32(t.h - 1);
  const __m128i stride = _mm_set1_epi32(t.w);  // 16-bit pairs (w, 0) for madd
  __m128i U = _mm_setr_epi32(int32_t(u), int32_t(u + du), int32_t(u + 2 * du), int32_t(u + 3 * du));
  __m128i V = _mm_setr_epi32(int32_t(v), int32_t(v + dv), int32_t(v + 2 * dv), int32_t(v + 3 * dv));
  const __m128i dU = _mm_set1_epi32(int32_t(4 * du)), dV = _mm_set1_epi32(int32_t(4 * dv));
  alignas(16) int32_t off[4];
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i x = _mm_srai_epi32(U, 16), y = _mm_srai_epi32(V, 16);
    x = MinEpi32(_mm_andnot_si128(_mm_srai_epi32(x, 31), x), xmax);
    y = MinEpi32(_mm_andnot_si128(_mm_srai_epi32(y, 31), y), ymax);
    _mm_store_si128(reinterpret_cast<__m128i*>(off), _mm_add_epi32(_mm_madd_epi16(y, stride), x));
    out[i] = t.px[off[0]];
    out[i + 1] = t.px[off[1]];
    out[i + 2] = t.px[off[2]];
    out[i + 3] = t.px[off[3]];
    U = _mm_add_epi32(U, dU);
    V = _mm_add_epi32(V, dV);
  }
  SampleNearest(t, u + i * du, v + i * dv, du, dv, n - i, out + i);
}
#endif

void SampleRow(const Tex& t, bool bilinear, bool simd, int64_t u, int64_t v, int64_t du, int64_t dv,
               int n, uint32_t* out) {
  if (!bilinear) {
#ifdef ORVANTA_CANVAS_SSE2
    if (simd && SimdFits(t, u, v, du, dv, n, 0, 1)) {
      SampleNearestSse2(t, u, v, du, dv, n, out);
      return;
    }
#endif
    SampleNearest(t, u, v, du, dv, n, out);
    return;
  }
#ifdef ORVANTA_CANVAS_SSE2
  // The SSE2 sampler runs on to the next multiple of 4 (callers leave room).
  if (simd && SimdBilinearFits(t, u, v, du, dv, n, 4)) {
    SampleBilinearSse2(t, u, v, du, dv, n, out);
    return;
  }
#else
  (void)simd;
#endif
  SampleBilinearPortable(t, u, v, du, dv, n, out);
}

// A transformed row sampled bilinearly and blended in one pass (AVX2), for
// the large turned, scaled and perspective layers. Where Queue says no (no
// AVX2, not bilinear, a span out of the kernel's range), the span is
// sampled into row_ and blended as before. Spans queued are drawn at the
// next Flush, all in one call of the kernel (the pieces of a perspective
// row; they never overlap, so the order they land in does not matter).
struct FusedBilinear {
#ifdef ORVANTA_CANVAS_AVX2
  canvas_avx2::BilinearBlendRow fn = nullptr;
  canvas_avx2::Blend blend{};
  int overrun = 0;  // how far past a span the kernel computes
  std::vector<canvas_avx2::Span> queued;

  // Off unless `enabled`; the AVX-512 kernels with `wide`.
  FusedBilinear(bool enabled, bool wide, const BlendParams& bp) {
    if (!enabled) return;
    blend = {int(bp.mode), bp.p, bp.tr, bp.tg, bp.tb, bp.trans};
    fn = wide ? canvas_avx512::PickBilinearBlend(blend) : canvas_avx2::PickBilinearBlend(blend);
    overrun = wide ? canvas_avx512::kBilinearOverrun : canvas_avx2::kBilinearOverrun;
  }
  // False when this span is one the kernel cannot take (see SimdBilinearFits).
  bool Queue(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* dst) {
    if (!fn || !SimdBilinearFits(t, u, v, du, dv, n, overrun)) return false;
    queued.push_back(SpanAt(u, v, du, dv, n, dst));
    return true;
  }
  void Flush(const Tex& t) {
    if (queued.empty()) return;
    fn(canvas_avx2::Texture{t.px, t.w, t.h}, queued.data(), int(queued.size()), blend);
    queued.clear();
  }
  // Queue and Flush for a single span, without the queue.
  bool Run(const Tex& t, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* dst) const {
    if (!fn || !SimdBilinearFits(t, u, v, du, dv, n, overrun)) return false;
    const canvas_avx2::Span span = SpanAt(u, v, du, dv, n, dst);
    fn(canvas_avx2::Texture{t.px, t.w, t.h}, &span, 1, blend);
    return true;
  }

 private:
  static canvas_avx2::Span SpanAt(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* dst) {
    return {int32_t(u + kBilinearBias), int32_t(v + kBilinearBias), int32_t(du), int32_t(dv), n, dst};
  }
#else
  FusedBilinear(bool, bool, const BlendParams&) {}
  bool Queue(const Tex&, int64_t, int64_t, int64_t, int64_t, int, uint32_t*) { return false; }
  void Flush(const Tex&) {}
  bool Run(const Tex&, int64_t, int64_t, int64_t, int64_t, int, uint32_t*) const { return false; }
#endif
};

// ---------------------------------------------------------------------------
// Geometry helpers

// To 16.16, rounded to nearest; clamped so stepping across any row of any
// canvas stays far from int64 overflow.
int64_t Fix16(double x) {
  x *= 65536.0;
  x = x == x ? std::clamp(x, -70368744177664.0, 70368744177664.0) : 0.0;  // 2^46
  return int64_t(x + (x >= 0 ? 0.5 : -0.5));
}

// The pieces of a perspective row (canvas_avx2::PerspectivePieces says
// what they hold), with the room the AVX2 version works in.
struct QuadPieces {
  explicit QuadPieces(size_t most)
      : xc(most + 5), len(most + 4), u(most + 4), v(most + 4), du(most + 4), dv(most + 4) {}
  std::vector<double> xc, len;
  std::vector<int64_t> u, v, du, dv;
};

// The pieces one at a time: the reference the AVX2 version, four at a
// time, must match bit for bit.
void QuadPiecesOneByOne(const canvas_avx2::PerspectiveRow& r, QuadPieces& p, int count) {
  auto uv = [&](double xc, double& u, double& v) {
    const double q = r.nq * xc + r.kq;
    u = (r.nu * xc + r.ku) / q;
    v = (r.nv * xc + r.kv) / q;
  };
  double ua, va;
  uv(p.xc[0], ua, va);
  for (size_t k = 0; k < size_t(count); ++k) {
    double ub = ua, vb = va;
    p.du[k] = p.dv[k] = 0;
    if (p.len[k] > 0) {
      uv(p.xc[k + 1], ub, vb);
      p.du[k] = Fix16((ub - ua) / p.len[k]);
      p.dv[k] = Fix16((vb - va) / p.len[k]);
    }
    p.u[k] = Fix16(ua);
    p.v[k] = Fix16(va);
    ua = ub;
    va = vb;
  }
}

using QuadPiecesFn = void (*)(const canvas_avx2::PerspectiveRow&, QuadPieces&, int);

QuadPiecesFn PickQuadPieces(bool avx2) {
#ifdef ORVANTA_CANVAS_AVX2
  if (avx2) {
    return [](const canvas_avx2::PerspectiveRow& r, QuadPieces& p, int count) {
      canvas_avx2::PerspectivePieces(r, p.xc.data(), p.len.data(), count, p.u.data(), p.v.data(),
                                     p.du.data(), p.dv.data());
    };
  }
#else
  (void)avx2;
#endif
  return QuadPiecesOneByOne;
}

// Narrows the pixel range [lo, hi) of one row to the pixels whose centre Xc
// satisfies a * Xc + k >= 0 (or > 0 when strict). Both bounds are half-open
// on the pixel grid, so adjacent draws sharing an edge split it cleanly.
void Narrow(double a, double k, bool strict, int64_t& lo, int64_t& hi) {
  if (a == 0) {
    if (!(k > 0 || (!strict && k == 0))) hi = lo;
    return;
  }
  const double x = -k / a - 0.5;  // boundary in pixel-index units
  if (!(x == x)) {                // NaN: nothing sensible to draw
    hi = lo;
    return;
  }
  if (a > 0) {
    lo = std::max(lo, strict ? FloorI(x) + 1 : CeilI(x));
  } else {
    hi = std::min(hi, strict ? CeilI(x) : FloorI(x) + 1);
  }
}

// Narrow() for a pair 0 <= a Xc + k < extent, the per-row work of an
// affine draw: the division is done once per draw.
struct AxisCover {
  double a, inv = 0, span = 0;
  AxisCover(double a_, double extent) : a(a_) {
    if (a != 0) {
      inv = 1.0 / a;
      span = extent * inv;
    }
    if (a == 0 || !std::isfinite(inv) || !std::isfinite(span)) {  // constant along the row
      a = 0;
      span = extent;
    }
  }
  void Narrow(double k, int64_t& lo, int64_t& hi) const {
    if (a == 0) {
      if (!(k >= 0 && k < span)) hi = lo;
      return;
    }
    const double t0 = -k * inv - 0.5, t1 = t0 + span;  // where a Xc + k is 0 and extent
    if (a > 0) {
      lo = std::max(lo, CeilI(t0));       // a Xc + k >= 0
      hi = std::min(hi, CeilI(t1));       // a Xc + k < extent
    } else {
      hi = std::min(hi, FloorI(t0) + 1);  // a Xc + k >= 0
      lo = std::max(lo, FloorI(t1) + 1);  // a Xc + k < extent
    }
  }
};

// Rows whose centres lie in [y0, y1], clipped to the rows [top, bottom).
void RowRange(double y0, double y1, int top, int bottom, int& first, int& end) {
  first = int(std::clamp<int64_t>(CeilI(y0 - 0.5), top, bottom));
  end = int(std::clamp<int64_t>(FloorI(y1 - 0.5) + 1, top, bottom));
}

// Whether a transformed draw must look for see-through samples: a picture
// with no see-through texel samples none (a blend of four opaque texels is
// opaque), and leaving the test out leaves the same pixels.
bool Keyed(const Image& img, bool trans) { return trans && !img.opaque; }

bool AllFinite(std::initializer_list<double> v) {
  for (double x : v) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

// One row of an affine draw: the pixels [x0, x0 + n) of row y, the first
// sampled at (u0, v0) in 16.16 texels and each next one (du, dv) on; the
// row's covered pixels are [lo, hi), of which [x0, x0 + n) is the part
// inside the columns drawn.
struct AffineRow {
  int y;
  int64_t x0;
  int n;
  int64_t u0, v0, du, dv;
  int64_t lo, hi;
};

// Calls row(AffineRow) for every row of rows [top, bottom) that the draw of
// img with the (finite, invertible) inverse map m covers within the columns
// [left, right).
template <class RowFn>
void ForEachAffineRow(const Image& img, const double m[6], int top, int bottom, int left, int right,
                      RowFn row) {
  const double det = m[0] * m[4] - m[1] * m[3];
  const double W = img.w, H = img.h;
  // Rows: the screen-space bounding box of the image corners.
  double ymin = std::numeric_limits<double>::infinity(), ymax = -ymin;
  for (int c = 0; c < 4; ++c) {
    const double u = (c == 1 || c == 2) ? W : 0, v = c >= 2 ? H : 0;
    const double yy = (-m[3] * (u - m[2]) + m[0] * (v - m[5])) / det;
    ymin = std::min(ymin, yy);
    ymax = std::max(ymax, yy);
  }
  if (!std::isfinite(ymin) || !std::isfinite(ymax)) return;
  int first, end;
  RowRange(ymin, ymax, top, bottom, first, end);

  AffineRow r{};
  r.du = Fix16(m[0]);
  r.dv = Fix16(m[3]);
  constexpr int64_t kFar = int64_t(1) << 40;
  const AxisCover cover_u(m[0], W), cover_v(m[3], H);
  for (int y = first; y < end; ++y) {
    const double yc = y + 0.5;
    const double ku = m[1] * yc + m[2], kv = m[4] * yc + m[5];
    int64_t lo = -kFar, hi = kFar;
    cover_u.Narrow(ku, lo, hi);
    cover_v.Narrow(kv, lo, hi);
    if (lo >= hi) continue;
    // Step from the first covered pixel even when it is off screen, so a
    // sprite samples the same texels wherever the screen edge cuts it.
    const int64_t anchor = std::max(lo, int64_t(-65536));
    const int64_t x0 = std::max<int64_t>(lo, left), x1 = std::min<int64_t>(hi, right);
    if (x0 >= x1) continue;
    const double ac = double(anchor) + 0.5;
    const int64_t skip = x0 - anchor;
    r.y = y;
    r.x0 = x0;
    r.n = int(x1 - x0);
    r.u0 = Fix16(m[0] * ac + ku) + skip * r.du;
    r.v0 = Fix16(m[3] * ac + kv) + skip * r.dv;
    r.lo = lo;
    r.hi = hi;
    row(r);
  }
}

// The inverse map of a stretch of img onto (x1, y1)-(x2, y2).
void StretchInverse(const Image& img, int x1, int y1, int x2, int y2, double m[6]) {
  const double sx = img.w / (double(x2) - double(x1));
  const double sy = img.h / (double(y2) - double(y1));
  const double inv[6] = {sx, 0, -double(x1) * sx, 0, sy, -double(y1) * sy};
  std::copy(inv, inv + 6, m);
}

}  // namespace

// ---------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : w_(std::max(width, 0)),
      h_(std::max(height, 0)),
      px_(size_t(w_) * size_t(h_), 0u),
      target_(px_.data()),
      top_(0),
      bottom_(h_),
      left_(0),
      right_(w_),
      row_(size_t(w_) + 4, 0u) {}

Canvas::Canvas(const Canvas& other) { *this = other; }

void Canvas::CopyDrawState(const Canvas& other) {
  mode_ = other.mode_;
  opacity_ = other.opacity_;
  tint_r_ = other.tint_r_;
  tint_g_ = other.tint_g_;
  tint_b_ = other.tint_b_;
  filter_ = other.filter_;
}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this == &other) return *this;
  w_ = other.w_;
  h_ = other.h_;
  px_ = other.px_;
  row_ = other.row_;
  target_ = other.target_ == other.px_.data() ? px_.data() : other.target_;
  top_ = other.top_;
  bottom_ = other.bottom_;
  left_ = other.left_;
  right_ = other.right_;
  simd_ = other.simd_;
  avx2_ = other.avx2_;
  avx512_ = other.avx512_;
  CopyDrawState(other);
  return *this;
}

void Canvas::DrawIntoRows(Canvas& screen, int top, int bottom) {
  if (&screen != this) {
    w_ = screen.w_;
    h_ = screen.h_;
    px_.clear();
    px_.shrink_to_fit();
    row_.assign(size_t(w_) + 4, 0u);
  }
  target_ = screen.target_;
  top_ = std::clamp(top, 0, h_);
  bottom_ = std::clamp(bottom, top_, h_);
  left_ = 0;
  right_ = w_;
}

void Canvas::ClipColumns(int left, int right) {
  left_ = std::clamp(left, 0, w_);
  right_ = std::clamp(right, left_, w_);
}

void Canvas::SetBlend(int mode, int opacity) {
  mode_ = (mode >= 0 && mode <= 3) ? BlendMode(mode) : BlendMode::kNone;
  opacity_ = std::clamp(opacity, 0, 255);
}

void Canvas::SetTint(int r, int g, int b) {
  tint_r_ = std::clamp(r, 0, 255);
  tint_g_ = std::clamp(g, 0, 255);
  tint_b_ = std::clamp(b, 0, 255);
}

void Canvas::SetFilter(int mode) { filter_ = mode == 1 ? 1 : 0; }

void Canvas::Clear(uint32_t rgb) {
  if (bottom_ <= top_ || right_ <= left_) return;
  rgb &= 0x00FFFFFFu;
  // Black, as every frame starts, is the C library's fill: a plain loop
  // with a colour known only at run time is not vectorised.
  auto fill = [rgb](uint32_t* p, size_t n) {
    if (rgb == 0)
      std::memset(p, 0, n * sizeof(uint32_t));
    else
      std::fill(p, p + n, rgb);
  };
  if (left_ == 0 && right_ == w_) {
    fill(target_ + size_t(top_) * size_t(w_), size_t(bottom_ - top_) * size_t(w_));
    return;
  }
  for (int y = top_; y < bottom_; ++y)
    fill(target_ + size_t(y) * size_t(w_) + size_t(left_), size_t(right_ - left_));
}

void Canvas::Draw(const Image& img, int x, int y, bool trans) {
  DrawRegion(img, x, y, 0, 0, img.w, img.h, trans, false);
}

void Canvas::DrawMirrored(const Image& img, int x, int y, bool trans) {
  DrawRegion(img, x, y, 0, 0, img.w, img.h, trans, true);
}

void Canvas::DrawRegion(const Image& img, int x, int y, int sx, int sy, int w, int h, bool trans,
                        bool mirror) {
  if (!ImageUsable(img) || w <= 0 || h <= 0) return;
  Blender bl = MakeBlender(mode_, opacity_, tint_r_, tint_g_, tint_b_, trans, simd_, avx2_);
  if (!bl.fn) return;
  // A wholly opaque picture drawn untinted, with no blend or alpha at full
  // opacity, lands as itself: d = s + d (1 - 255) = s, top byte included.
  const bool untinted = tint_r_ == 255 && tint_g_ == 255 && tint_b_ == 255;
  const bool plain = mode_ == BlendMode::kNone || (mode_ == BlendMode::kAlpha && opacity_ == 255);
  if (simd_ && img.opaque && untinted && plain) bl.fn = CopySpan;
  // i, j index the requested w x h rectangle. Source (sx + i, sy + j) must be
  // in the image; it lands at (x + i, y + j), or (x + w - 1 - i, y + j)
  // mirrored, which must be on screen. All in 64 bits: the ints may be huge.
  const int64_t X = x, Y = y, SX = sx, SY = sy, W = w, H = h;
  int64_t i0 = std::max<int64_t>(0, -SX), i1 = std::min<int64_t>(W, img.w - SX);
  int64_t j0 = std::max<int64_t>(0, -SY), j1 = std::min<int64_t>(H, img.h - SY);
  j0 = std::max(j0, top_ - Y);
  j1 = std::min(j1, bottom_ - Y);
  if (mirror) {
    i0 = std::max(i0, X + W - right_);
    i1 = std::min(i1, X + W - left_);
  } else {
    i0 = std::max(i0, left_ - X);
    i1 = std::min(i1, right_ - X);
  }
  if (i0 >= i1 || j0 >= j1) return;
  if (trans && img.span_rows.size() == size_t(img.h) + 1) {
    // Source column s sits at X + (s - SX), or mirrored at X + W - 1 - (s - SX).
    BlendVisibleSpans(img, bl, target_, w_, SX + i0, SX + i1, SY + j0, Y + j0, int(j1 - j0),
                      mirror ? X + W - 1 + SX : X - SX, mirror, row_.data());
    return;
  }
  const int n = int(i1 - i0);
  const int64_t dx = mirror ? X + W - i1 : X + i0;  // leftmost destination pixel
  if (!mirror) {
    BlendRows(bl, target_ + (Y + j0) * w_ + dx, w_, img.Row(int(SY + j0)) + (SX + i0), img.w, n,
              int(j1 - j0));
    return;
  }
  for (int64_t j = j0; j < j1; ++j) {
    const uint32_t* src = img.Row(int(SY + j)) + (SX + i0);
    for (int k = 0; k < n; ++k) row_[size_t(k)] = src[n - 1 - k];
    bl.fn(target_ + (Y + j) * w_ + dx, row_.data(), n, bl.bp);
  }
}

void Canvas::DrawAffine(const Image& img, const double m[6], bool trans) {
  if (!ImageUsable(img) || w_ == 0 || h_ == 0) return;
  if (!AllFinite({m[0], m[1], m[2], m[3], m[4], m[5]})) return;
  const double det = m[0] * m[4] - m[1] * m[3];
  if (det == 0 || !std::isfinite(1.0 / det)) return;
  const double W = img.w;

  // Scale 1, no turn, whole-pixel position: a plain (possibly mirrored) copy,
  // which the general path would also produce, only slower.
  constexpr double kEps = 1e-12;
  if (std::fabs(m[1]) < kEps && std::fabs(m[3]) < kEps && std::fabs(m[4] - 1) < kEps &&
      std::fabs(std::fabs(m[0]) - 1) < kEps) {
    const double ox = m[0] > 0 ? -m[2] : m[2] - W, oy = -m[5];
    const double rx = std::nearbyint(ox), ry = std::nearbyint(oy);
    if (std::fabs(ox - rx) < 1e-9 && std::fabs(oy - ry) < 1e-9 && std::fabs(rx) < 1e9 &&
        std::fabs(ry) < 1e9) {
      DrawRegion(img, int(rx), int(ry), 0, 0, img.w, img.h, trans, m[0] < 0);
      return;
    }
  }

  const Blender bl = MakeBlender(mode_, opacity_, tint_r_, tint_g_, tint_b_, Keyed(img, trans), simd_, avx2_);
  if (!bl.fn) return;
  const Tex tex{img.px.data(), img.w, img.h};
  const bool bilinear = filter_ == 1;
  const FusedBilinear fused(bilinear && simd_ && avx2_, avx512_, bl.bp);
  ForEachAffineRow(img, m, top_, bottom_, left_, right_, [&](const AffineRow& r) {
    uint32_t* dst = target_ + size_t(r.y) * size_t(w_) + size_t(r.x0);
    if (fused.Run(tex, r.u0, r.v0, r.du, r.dv, r.n, dst)) return;
    SampleRow(tex, bilinear, simd_, r.u0, r.v0, r.du, r.dv, r.n, row_.data());
    bl.fn(dst, row_.data(), r.n, bl.bp);
  });
}

void Canvas::DrawRotated(const Image& img, double cx, double cy, double scale, double angle,
                         bool trans, bool mirror) {
  if (!ImageUsable(img) || !AllFinite({cx, cy, scale, angle}) || scale == 0) return;
  double c = std::cos(angle), s = std::sin(angle);
  // Quarter turns should be exact, not off by cos(pi/2) ~ 6e-17.
  auto snap = [](double& t) {
    if (std::fabs(t) < 1e-12) t = 0;
    else if (std::fabs(t - 1) < 1e-12) t = 1;
    else if (std::fabs(t + 1) < 1e-12) t = -1;
  };
  snap(c);
  snap(s);
  // Inverse of: screen = centre + scale * R(angle) * (texel - image centre).
  const double k = 1.0 / scale;
  double m[6] = {c * k, s * k, img.w * 0.5 - (c * cx + s * cy) * k,
                 -s * k, c * k, img.h * 0.5 - (-s * cx + c * cy) * k};
  if (mirror) {
    m[0] = -m[0];
    m[1] = -m[1];
    m[2] = img.w - m[2];
  }
  DrawAffine(img, m, trans);
}

void Canvas::DrawStretched(const Image& img, int x1, int y1, int x2, int y2, bool trans) {
  if (!ImageUsable(img) || x1 == x2 || y1 == y2) return;
  double m[6];
  StretchInverse(img, x1, y1, x2, y2, m);
  DrawAffine(img, m, trans);
}

bool Canvas::SampleStretched(const Image& img, int x1, int y1, int x2, int y2, int filter,
                             Image& out) const {
  if (!ImageUsable(img) || x1 < 0 || y1 < 0 || x2 > w_ || y2 > h_ || x1 >= x2 || y1 >= y2) return false;
  // A picture stretched to its own size is a plain copy already.
  if (x2 - x1 == img.w && y2 - y1 == img.h) return false;
  double m[6];
  StretchInverse(img, x1, y1, x2, y2, m);
  const Tex tex{img.px.data(), img.w, img.h};
  Image samples = Image::Unset(x2 - x1, y2 - y1);
  std::vector<uint32_t> row(size_t(samples.w) + 4);  // the SSE2 sampler runs on to a group of 4
  int rows = 0;
  bool whole = true;
  ForEachAffineRow(img, m, 0, h_, 0, w_, [&](const AffineRow& r) {
    // Every pixel of the rectangle must be one the draw covers: one left
    // out would be drawn where the stretch draws nothing.
    whole = whole && rows < samples.h && r.y == y1 + rows && r.lo == x1 && r.hi == x2;
    if (!whole) return;
    SampleRow(tex, filter == 1, simd_, r.u0, r.v0, r.du, r.dv, r.n, row.data());
    std::copy(row.begin(), row.begin() + r.n, samples.Row(rows));
    ++rows;
  });
  if (!whole || rows != samples.h) return false;
  out = std::move(samples);
  return true;
}

void Canvas::DrawQuad(const Image& img, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4, bool trans) {
  if (!ImageUsable(img) || w_ == 0 || h_ == 0) return;
  const double px[4] = {x1, x2, x3, x4}, py[4] = {y1, y2, y3, y4};
  if (!AllFinite({px[0], px[1], px[2], px[3], py[0], py[1], py[2], py[3]})) return;
  // A projective map from a rectangle exists only if no three corners are
  // (nearly) in line; such quads have no area worth drawing anyway.
  static constexpr int kTriples[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
  for (const auto& t : kTriples) {
    const double ax = px[t[1]] - px[t[0]], ay = py[t[1]] - py[t[0]];
    const double bx = px[t[2]] - px[t[0]], by = py[t[2]] - py[t[0]];
    const double cross = ax * by - ay * bx;
    if (!(std::fabs(cross) > 1e-9 * std::hypot(ax, ay) * std::hypot(bx, by))) return;
  }
  // Unit square -> quad (Heckbert): X = (a s + b t + c) / (g s + h t + 1), ...
  const double sx = px[0] - px[1] + px[2] - px[3], sy = py[0] - py[1] + py[2] - py[3];
  const double dx1 = px[1] - px[2], dx2 = px[3] - px[2];
  const double dy1 = py[1] - py[2], dy2 = py[3] - py[2];
  const double den = dx1 * dy2 - dx2 * dy1;
  const double g = (sx * dy2 - dx2 * sy) / den, h = (dx1 * sy - sx * dy1) / den;
  const double W = img.w, H = img.h;
  // Forward matrix on texel coordinates (s = u / W, t = v / H).
  const double M[3][3] = {{(px[1] - px[0] + g * px[1]) / W, (px[3] - px[0] + h * px[3]) / H, px[0]},
                          {(py[1] - py[0] + g * py[1]) / W, (py[3] - py[0] + h * py[3]) / H, py[0]},
                          {g / W, h / H, 1.0}};
  // Inverse = adjugate / determinant, which makes the third coordinate q
  // positive on the image of the rectangle when the quad is convex.
  double N[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      N[r][c] = M[r1][c1] * M[r2][c2] - M[r1][c2] * M[r2][c1];
    }
  }
  const double det = M[0][0] * N[0][0] + M[0][1] * N[1][0] + M[0][2] * N[2][0];
  if (det == 0 || !std::isfinite(det)) return;
  for (auto& row : N) {
    for (double& e : row) e /= det;
  }
  for (const auto& row : N) {
    if (!AllFinite({row[0], row[1], row[2]})) return;
  }

  if (N[2][0] == 0 && N[2][1] == 0) {  // a parallelogram: affine after all
    const double q = N[2][2];
    const double m[6] = {N[0][0] / q, N[0][1] / q, N[0][2] / q, N[1][0] / q, N[1][1] / q, N[1][2] / q};
    DrawAffine(img, m, trans);
    return;
  }

  const Blender bl = MakeBlender(mode_, opacity_, tint_r_, tint_g_, tint_b_, Keyed(img, trans), simd_, avx2_);
  if (!bl.fn) return;

  // Convex quads (the projective denominator positive at every corner) lie
  // within their corners' bounding box and only have q > 0. Anything else
  // wraps through infinity: scan the whole screen, both signs of q.
  const bool convex = 1 + g > 0 && 1 + g + h > 0 && 1 + h > 0;
  int first = top_, end = bottom_;
  if (convex)
    RowRange(*std::min_element(py, py + 4), *std::max_element(py, py + 4), top_, bottom_, first, end);

  const Tex tex{img.px.data(), img.w, img.h};
  const bool bilinear = filter_ == 1;
  FusedBilinear fused(bilinear && simd_ && avx2_, avx512_, bl.bp);
  constexpr int kSub = 16;  // exact perspective every 16 pixels, linear between
  // A row has a piece for every 16 columns drawn, and one more at most.
  QuadPieces p(size_t(w_) / kSub + 3);
  const auto pieces = PickQuadPieces(simd_ && avx2_);
  for (int y = first; y < end; ++y) {
    const double yc = y + 0.5;
    const double ku = N[0][1] * yc + N[0][2], kv = N[1][1] * yc + N[1][2], kq = N[2][1] * yc + N[2][2];
    for (int sign = 1; sign >= (convex ? 1 : -1); sign -= 2) {
      const double s = sign;
      int64_t lo = 0, hi = w_;
      Narrow(s * N[2][0], s * kq, true, lo, hi);                             // q on this side of 0
      Narrow(s * N[0][0], s * ku, false, lo, hi);                            // u >= 0
      Narrow(s * (W * N[2][0] - N[0][0]), s * (W * kq - ku), true, lo, hi);  // u < W
      Narrow(s * N[1][0], s * kv, false, lo, hi);                            // v >= 0
      Narrow(s * (H * N[2][0] - N[1][0]), s * (H * kq - kv), true, lo, hi);  // v < H
      if (lo >= hi) continue;
      // Each piece runs from its first pixel towards the next piece's first
      // pixel (the last piece: to its own last pixel), so every anchor is a
      // covered pixel and is worked out once.
      // Pieces wholly outside the columns drawn are passed over; the others
      // keep their anchors, and with the fused kernel blend straight from
      // the first column drawn.
      const int64_t a = std::max<int64_t>(lo, left_), b = std::min<int64_t>(hi, right_);
      if (a >= b) continue;
      const int64_t start = lo + (a - lo) / kSub * kSub;
      int count = 0;
      for (int64_t x = start; x < b; x += kSub, ++count) {
        const int64_t next = x + kSub < hi ? x + kSub : hi - 1;
        p.xc[size_t(count)] = double(x) + 0.5;
        p.xc[size_t(count) + 1] = double(next) + 0.5;
        p.len[size_t(count)] = double(next - x);
      }
      pieces({N[0][0], ku, N[1][0], kv, N[2][0], kq}, p, count);
      uint32_t* const dst_row = target_ + size_t(y) * size_t(w_);
      for (int k = 0; k < count; ++k) {
        const int64_t x = start + int64_t(k) * kSub;
        const int n = int(std::min<int64_t>(kSub, hi - x));
        const int64_t du = p.du[size_t(k)], dv = p.dv[size_t(k)];
        const int64_t from = std::max(x, a), to = std::min<int64_t>(x + n, b);
        const int64_t u0 = p.u[size_t(k)] + (from - x) * du, v0 = p.v[size_t(k)] + (from - x) * dv;
        if (!fused.Queue(tex, u0, v0, du, dv, int(to - from), dst_row + from)) {
          SampleRow(tex, bilinear, simd_, p.u[size_t(k)], p.v[size_t(k)], du, dv, n, row_.data());
          bl.fn(dst_row + from, row_.data() + (from - x), int(to - from), bl.bp);
        }
      }
      fused.Flush(tex);
    }
  }
}

void Canvas::FillBox(int x1, int y1, int x2, int y2, uint32_t rgb) {
  const int xa = std::max(x1, left_), xb = std::min(x2, right_);
  const int ya = std::max(y1, top_), yb = std::min(y2, bottom_);
  if (xa >= xb || ya >= yb) return;
  const Blender bl = MakeBlender(mode_, opacity_, tint_r_, tint_g_, tint_b_, false, simd_, avx2_);
  if (!bl.fn) return;
  const int n = xb - xa;
  std::fill(row_.begin(), row_.begin() + n, rgb | kAlphaBits);
  BlendRows(bl, target_ + size_t(ya) * size_t(w_) + size_t(xa), w_, row_.data(), 0, n, yb - ya);
}

void Canvas::Capture(int x1, int y1, int x2, int y2, Image& out) const {
  out.opaque = false;  // black pixels captured turn see-through
  out.span_rows.clear();
  out.span_edges.clear();
  if (out.w <= 0 || out.h <= 0 || out.px.size() < size_t(out.w) * size_t(out.h)) return;
  // Screen (x1 + i, y1 + j) goes to out (i, j).
  const int64_t X = x1, Y = y1;
  const int64_t i0 = std::max<int64_t>(0, -X), j0 = std::max<int64_t>(0, -Y);
  const int64_t i1 = std::min({int64_t(x2) - X, int64_t(w_) - X, int64_t(out.w)});
  const int64_t j1 = std::min({int64_t(y2) - Y, int64_t(h_) - Y, int64_t(out.h)});
  for (int64_t j = j0; j < j1; ++j) {
    const uint32_t* src = target_ + (Y + j) * w_;
    uint32_t* dst = out.Row(int(j));
    for (int64_t i = i0; i < i1; ++i) dst[i] = OpaqueUnlessBlack(src[X + i]);
  }
}

// ---------------------------------------------------------------------------
// Which kernels run

SimdLevel CpuSimdLevel() {
#if defined(ORVANTA_CANVAS_AVX2)
  // Also false when the OS does not save the 256-bit (512-bit) registers.
  static const SimdLevel level =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx2")
          ? SimdLevel::kAvx512
          : __builtin_cpu_supports("avx2") ? SimdLevel::kAvx2 : SimdLevel::kSse2;
  return level;
#elif defined(ORVANTA_CANVAS_SSE2)
  return SimdLevel::kSse2;
#else
  return SimdLevel::kPortable;
#endif
}

SimdLevel SimdLevelFromSetting(const char* setting, SimdLevel cpu) {
  if (!setting || !*setting) return cpu;
  static constexpr std::pair<const char*, SimdLevel> kNames[] = {
      {"portable", SimdLevel::kPortable}, {"sse2", SimdLevel::kSse2}, {"avx2", SimdLevel::kAvx2},
      {"avx512", SimdLevel::kAvx512}};
  for (const auto& [name, level] : kNames) {
    if (std::strcmp(setting, name) == 0) return std::min(level, cpu);
  }
  std::fprintf(stderr, "ORVANTA_SIMD=%s is not portable, sse2, avx2 or avx512: using the best the CPU has\n",
               setting);
  return cpu;
}

SimdLevel DefaultSimdLevel() {
  static const SimdLevel level = SimdLevelFromSetting(std::getenv("ORVANTA_SIMD"), CpuSimdLevel());
  return level;
}

SimdLevel Canvas::UseSimd(SimdLevel level) {
  level = std::min(level, CpuSimdLevel());
  simd_ = level >= SimdLevel::kSse2;
  avx2_ = level >= SimdLevel::kAvx2;
  avx512_ = level >= SimdLevel::kAvx512;
  return level;
}
