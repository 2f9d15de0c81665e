// Bilinear sampling fused with the blend, 8 pixels a step, for the large
// turned and scaled layers (bomb blasts, overlays) where sampling is most of
// the frame. The sampled texels stay in 16-bit lanes from the interpolation
// straight into the blend, and the destination is read and written once.
//
// Every step is the integer arithmetic of the portable sampler and blend in
// canvas.cpp, in the same order (horizontal lerp, then vertical, each rounded
// to nearest; then transparency, tint, opacity, and the mode's formula), so
// the results are the same bits; canvas_test.cpp checks it on random draws.
//
// This file alone is compiled with -mavx2 (see canvas_avx2.h): it includes
// nothing but the intrinsics, so no library code built for AVX2 can end up
// shared with the baseline build. Its only floating point is the
// perspective anchors' plain double arithmetic (no FMA: -mavx2 alone), the
// same operations in the same order as in canvas.cpp.
#include "platform/canvas_avx2.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace canvas_avx2 {
namespace {

// BlendMode values (canvas.h); kept here as plain numbers to include nothing.
enum : int { kModeNone = 0, kModeAlpha = 1, kModeAdd = 2, kModeSubtract = 3 };

// How the sample meets the destination once tint and opacity are applied.
enum class Op { kOver, kAdd, kSubtract };

// Mul255 on sixteen 16-bit lanes, exact for inputs 0..255: with
// t = a b + 128 (< 65536), (t + (t >> 8)) >> 8 == (t * 257) >> 16.
inline __m256i Mul255(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// (a (256 - f) + b f + 128) >> 8 on 16-bit lanes, as a 256 + (b - a) f: the
// true value is below 65536, so working modulo 2^16 loses nothing.
inline __m256i Lerp(__m256i a, __m256i b, __m256i f) {
  const __m256i t = _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), f));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), 8);
}

// Each pixel's alpha (lane 3 of its four) copied to all four of its lanes.
inline __m256i AlphaOf(__m256i s) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
}

// A weight per 32-bit lane (0..256) spread over the four 16-bit channel
// lanes of its pixel, in the order the byte unpacks put the pixels: lo holds
// pixels 0, 1 | 4, 5 and hi pixels 2, 3 | 6, 7.
inline void SpreadWeights(__m256i f, __m256i& lo, __m256i& hi) {
  const __m256i ff = _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
  lo = _mm256_unpacklo_epi32(ff, ff);
  hi = _mm256_unpackhi_epi32(ff, ff);
}

// The clamp-to-edge set-up of the portable sampler on 8 lanes: the position
// (in 1/256 texel) clamped to [0, (size - 1) 256], the left (upper) texel
// kept at most size - 2, and the weight of its neighbour.
inline void Setup(__m256i c, __m256i pmax, __m256i imax, __m256i& i0, __m256i& f) {
  const __m256i p = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(c, 8), _mm256_setzero_si256()), pmax);
  i0 = _mm256_min_epi32(_mm256_srli_epi32(p, 8), imax);
  f = _mm256_sub_epi32(p, _mm256_slli_epi32(i0, 8));
}

struct Consts {
  __m256i pmax_u, pmax_v, imax_x, imax_y, stride;
  __m256i tint, opacity;
};

// Samples the 8 pixels at U, V into 16-bit lanes (lo: pixels 0, 1, 4, 5;
// hi: 2, 3, 6, 7). With kSkipClear, returns false without sampling when
// every texel the 8 would blend has alpha 0: each sample is then alpha 0,
// which a draw with trans leaves out.
template <bool kSkipClear = false>
inline bool Sample8(const Texture& t, const Consts& k, __m256i U, __m256i V, __m256i& lo, __m256i& hi) {
  __m256i x0, y0, fx, fy;
  Setup(U, k.pmax_u, k.imax_x, x0, fx);
  Setup(V, k.pmax_v, k.imax_y, y0, fy);
  const __m256i off = _mm256_add_epi32(_mm256_mullo_epi32(y0, k.stride), x0);
  alignas(32) int32_t o[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(o), off);
  const uint32_t* p0 = t.px;
  const uint32_t* p1 = t.px + t.w;
  // Each pixel's left and right texels are neighbours: one 64-bit load per
  // row. Pairs (0, 1 | 4, 5) and (2, 3 | 6, 7), as the byte unpacks order
  // them, split into the left texels' and the right texels' 16-bit lanes.
  auto load = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  auto load_high = [](__m128i v, const uint32_t* p) {
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(v), reinterpret_cast<const double*>(p)));
  };
  const __m256i left = _mm256_setr_epi8(0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, -1,
                                        0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, -1);
  const __m256i right = _mm256_setr_epi8(4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1,
                                         4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1);
  auto pairs = [&](const uint32_t* base, int a, int b, int c, int d) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(load_high(load(base + o[a]), base + o[b])),
                                   load_high(load(base + o[c]), base + o[d]), 1);
  };
  const __m256i top_a = pairs(p0, 0, 1, 4, 5), top_b = pairs(p0, 2, 3, 6, 7);
  const __m256i bot_a = pairs(p1, 0, 1, 4, 5), bot_b = pairs(p1, 2, 3, 6, 7);
  if constexpr (kSkipClear) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(top_a, top_b), _mm256_or_si256(bot_a, bot_b));
    if (_mm256_testz_si256(any, _mm256_set1_epi32(int32_t(0xFF000000u)))) return false;
  }
  const __m256i tl_l = _mm256_shuffle_epi8(top_a, left), tr_l = _mm256_shuffle_epi8(top_a, right);
  const __m256i tl_h = _mm256_shuffle_epi8(top_b, left), tr_h = _mm256_shuffle_epi8(top_b, right);
  const __m256i bl_l = _mm256_shuffle_epi8(bot_a, left), br_l = _mm256_shuffle_epi8(bot_a, right);
  const __m256i bl_h = _mm256_shuffle_epi8(bot_b, left), br_h = _mm256_shuffle_epi8(bot_b, right);
  __m256i wxl, wxh, wyl, wyh;
  SpreadWeights(fx, wxl, wxh);
  SpreadWeights(fy, wyl, wyh);
  const __m256i top_l = Lerp(tl_l, tr_l, wxl);
  const __m256i top_h = Lerp(tl_h, tr_h, wxh);
  const __m256i bot_l = Lerp(bl_l, br_l, wxl);
  const __m256i bot_h = Lerp(bl_h, br_h, wxh);
  lo = Lerp(top_l, bot_l, wyl);
  hi = Lerp(top_h, bot_h, wyh);
  return true;
}

// One half of the group (four pixels of 16-bit lanes) over its destination
// lanes, in the order of the blend kernels: see-through texels become zero
// (which leaves the destination as it is in every mode) or, without trans,
// every texel is opaque; then tint, then opacity, then the mode.
// kKeyed: the see-through and opaque texels already handled (a half of
// texels as loaded, with the span kernel's 8 pixels treated at once).
template <Op kOp, bool kTrans, bool kTint, bool kScale, bool kKeyed = false>
inline __m256i BlendHalf(__m256i s, __m256i d, const Consts& k) {
  if constexpr (!kKeyed && kTrans) {
    s = _mm256_andnot_si256(_mm256_cmpeq_epi16(AlphaOf(s), _mm256_setzero_si256()), s);
  } else if constexpr (!kKeyed) {
    s = _mm256_or_si256(s, _mm256_set1_epi64x(int64_t(255) << 48));
  }
  if constexpr (kTint) s = Mul255(s, k.tint);
  if constexpr (kScale) s = Mul255(s, k.opacity);
  if constexpr (kOp == Op::kAdd) {
    return _mm256_add_epi16(d, s);  // at most 510; the pack saturates to 255
  } else if constexpr (kOp == Op::kSubtract) {
    return _mm256_sub_epi16(d, s);  // negative packs to 0
  } else {
    const __m256i ia = _mm256_xor_si256(AlphaOf(s), _mm256_set1_epi16(255));
    return _mm256_add_epi16(s, Mul255(d, ia));
  }
}

template <Op kOp, bool kTrans, bool kTint, bool kScale>
void BilinearBlend(const Texture& t, const Span* spans, int count, const Blend& b) {
  const Consts k{_mm256_set1_epi32((t.w - 1) * 256),
                 _mm256_set1_epi32((t.h - 1) * 256),
                 _mm256_set1_epi32(t.w - 2),
                 _mm256_set1_epi32(t.h - 2),
                 _mm256_set1_epi32(t.w),
                 _mm256_setr_epi16(short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                                   short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                                   short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                                   short(b.tint_b), short(b.tint_g), short(b.tint_r), 255),
                 _mm256_set1_epi16(short(b.opacity))};
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i z = _mm256_setzero_si256();
  for (const Span* s = spans; s != spans + count; ++s) {
    const int n = s->n;
    uint32_t* const dst = s->dst;
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(s->u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(s->du)));
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(s->v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(s->dv)));
    const __m256i dU = _mm256_set1_epi32(8 * s->du), dV = _mm256_set1_epi32(8 * s->dv);
    for (int i = 0; i < n; i += 8, U = _mm256_add_epi32(U, dU), V = _mm256_add_epi32(V, dV)) {
      // A sprite's see-through margins: nothing to blend, not even a store.
      __m256i lo, hi;
      if (!Sample8<kTrans>(t, k, U, V, lo, hi)) continue;
      __m256i* p = reinterpret_cast<__m256i*>(dst + i);
      // The last group may be short: only its first n - i pixels are read
      // and written.
      const bool whole = n - i >= 8;
      const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
      const __m256i d = whole ? _mm256_loadu_si256(p) : _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
      const __m256i r = _mm256_packus_epi16(BlendHalf<kOp, kTrans, kTint, kScale>(lo, _mm256_unpacklo_epi8(d, z), k),
                                            BlendHalf<kOp, kTrans, kTint, kScale>(hi, _mm256_unpackhi_epi8(d, z), k));
      if (whole) {
        _mm256_storeu_si256(p, r);
      } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, r);
      }
    }
  }
}

// Eight texels s over the eight pixels d (both as loaded, 8 bits a channel).
template <Op kOp, bool kTrans, bool kTint, bool kScale>
inline __m256i BlendGroup(__m256i s, __m256i d, const Consts& k) {
  const __m256i z = _mm256_setzero_si256();
  if constexpr (kOp == Op::kOver && kTrans && !kScale) {
    // Colour-keyed sprites: when every texel is wholly see-through or wholly
    // opaque, each either leaves its pixel or (tinted or not: its alpha
    // stays 255) replaces it, which is what the formula gives too.
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i skip = _mm256_cmpeq_epi32(alpha, z);
    const __m256i solid = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    if (_mm256_movemask_epi8(_mm256_or_si256(skip, solid)) == -1) {
      if constexpr (kTint) {
        s = _mm256_packus_epi16(Mul255(_mm256_unpacklo_epi8(s, z), k.tint),
                                Mul255(_mm256_unpackhi_epi8(s, z), k.tint));
      }
      return _mm256_blendv_epi8(s, d, skip);
    }
  }
  if constexpr (kOp == Op::kOver && !kTrans && !kScale) {
    // Every texel opaque and no blend: the texel (tinted) is the pixel.
    s = _mm256_or_si256(s, _mm256_set1_epi32(int32_t(0xFF000000u)));
    if constexpr (kTint) {
      s = _mm256_packus_epi16(Mul255(_mm256_unpacklo_epi8(s, z), k.tint),
                              Mul255(_mm256_unpackhi_epi8(s, z), k.tint));
    }
    return s;
  }
  // See-through texels zeroed (a zero leaves the destination as it is in
  // every mode), or every texel made opaque, once for all 8.
  if constexpr (kTrans) s = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), z), s);
  else s = _mm256_or_si256(s, _mm256_set1_epi32(int32_t(0xFF000000u)));
  if constexpr (kOp != Op::kOver && !kTint && !kScale) {
    // Add and subtract at full strength: saturating bytes.
    return kOp == Op::kAdd ? _mm256_adds_epu8(d, s) : _mm256_subs_epu8(d, s);
  }
  return _mm256_packus_epi16(
      BlendHalf<kOp, kTrans, kTint, kScale, true>(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z), k),
      BlendHalf<kOp, kTrans, kTint, kScale, true>(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z), k));
}

template <Op kOp, bool kTrans, bool kTint, bool kScale>
void SpanBlendOf(uint32_t* d, ptrdiff_t d_stride, const uint32_t* s, ptrdiff_t s_stride, int n,
                 int rows, const Blend& b) {
  Consts k{};
  k.tint = _mm256_setr_epi16(short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                             short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                             short(b.tint_b), short(b.tint_g), short(b.tint_r), 255,
                             short(b.tint_b), short(b.tint_g), short(b.tint_r), 255);
  k.opacity = _mm256_set1_epi16(short(b.opacity));
  // Wholly see-through groups are passed over: not even a store.
  auto seen = [](__m256i sv) {
    const __m256i alpha = _mm256_srli_epi32(sv, 24);
    return !kTrans || !_mm256_testz_si256(alpha, alpha);
  };
  const int whole = n & ~7;
  // The last 1..7 pixels of a row: only they are read and written.
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - whole), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  for (int r = 0; r < rows; ++r, d += d_stride, s += s_stride) {
    for (int i = 0; i < whole; i += 8) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      if (!seen(sv)) continue;
      __m256i* p = reinterpret_cast<__m256i*>(d + i);
      _mm256_storeu_si256(p, BlendGroup<kOp, kTrans, kTint, kScale>(sv, _mm256_loadu_si256(p), k));
    }
    if (whole == n) continue;
    const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + whole), mask);
    if (!seen(sv)) continue;
    int* p = reinterpret_cast<int*>(d + whole);
    _mm256_maskstore_epi32(p, mask, BlendGroup<kOp, kTrans, kTint, kScale>(sv, _mm256_maskload_epi32(p, mask), k));
  }
}

template <Op kOp, bool kScale>
BilinearBlendRow PickFor(bool trans, bool tint) {
  if (trans) return tint ? BilinearBlend<kOp, true, true, kScale> : BilinearBlend<kOp, true, false, kScale>;
  return tint ? BilinearBlend<kOp, false, true, kScale> : BilinearBlend<kOp, false, false, kScale>;
}

template <Op kOp, bool kScale>
SpanBlend PickSpanFor(bool trans, bool tint) {
  if (trans) return tint ? SpanBlendOf<kOp, true, true, kScale> : SpanBlendOf<kOp, true, false, kScale>;
  return tint ? SpanBlendOf<kOp, false, true, kScale> : SpanBlendOf<kOp, false, false, kScale>;
}

// The kernel family F's member for this draw state. Opacity scales the
// source in every mode but none; Mul255(x, 255) == x, so full opacity needs
// no scaling, and alpha without it is none.
template <class Fn, Fn (*Pick)(bool, bool, Op, bool)>
Fn PickKernel(const Blend& b) {
  const bool tint = b.tint_r != 255 || b.tint_g != 255 || b.tint_b != 255;
  const bool scale = b.mode != kModeNone && b.opacity != 255;
  const Op op = b.mode == kModeAdd ? Op::kAdd : b.mode == kModeSubtract ? Op::kSubtract : Op::kOver;
  return Pick(b.trans, tint, op, scale);
}

BilinearBlendRow PickBilinearFor(bool trans, bool tint, Op op, bool scale) {
  switch (op) {
    case Op::kAdd: return scale ? PickFor<Op::kAdd, true>(trans, tint) : PickFor<Op::kAdd, false>(trans, tint);
    case Op::kSubtract:
      return scale ? PickFor<Op::kSubtract, true>(trans, tint) : PickFor<Op::kSubtract, false>(trans, tint);
    default: return scale ? PickFor<Op::kOver, true>(trans, tint) : PickFor<Op::kOver, false>(trans, tint);
  }
}

SpanBlend PickSpanOf(bool trans, bool tint, Op op, bool scale) {
  switch (op) {
    case Op::kAdd: return scale ? PickSpanFor<Op::kAdd, true>(trans, tint) : PickSpanFor<Op::kAdd, false>(trans, tint);
    case Op::kSubtract:
      return scale ? PickSpanFor<Op::kSubtract, true>(trans, tint) : PickSpanFor<Op::kSubtract, false>(trans, tint);
    default:
      return scale ? PickSpanFor<Op::kOver, true>(trans, tint) : PickSpanFor<Op::kOver, false>(trans, tint);
  }
}

// Fix16 of canvas.cpp on four lanes: times 65536, NaN to 0, clamped to
// +-2^46, a half added away from zero and truncated. The truncated value
// is below 2^51, so adding 2^52 + 2^51 puts it in the mantissa exactly.
inline __m256i Fix16(__m256d x) {
  const __m256d limit = _mm256_set1_pd(70368744177664.0), magic = _mm256_set1_pd(6755399441055744.0);
  x = _mm256_mul_pd(x, _mm256_set1_pd(65536.0));
  x = _mm256_and_pd(x, _mm256_cmp_pd(x, x, _CMP_ORD_Q));
  x = _mm256_min_pd(_mm256_max_pd(x, _mm256_sub_pd(_mm256_setzero_pd(), limit)), limit);
  const __m256d half = _mm256_blendv_pd(_mm256_set1_pd(-0.5), _mm256_set1_pd(0.5),
                                        _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GE_OQ));
  const __m256d t = _mm256_round_pd(_mm256_add_pd(x, half), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(t, magic)), _mm256_castpd_si256(magic));
}

}  // namespace

void PerspectivePieces(const PerspectiveRow& r, double* xc, double* len, int count, int64_t* u,
                       int64_t* v, int64_t* du, int64_t* dv) {
  // The last group's spare lanes repeat the last centre, as pieces of one
  // pixel: finite, and never stored where a caller looks.
  for (int k = count + 1; k < count + 4; ++k) xc[k] = xc[count];
  for (int k = count; k < count + 4; ++k) len[k] = 0;
  const __m256d nu = _mm256_set1_pd(r.nu), ku = _mm256_set1_pd(r.ku), nv = _mm256_set1_pd(r.nv),
                kv = _mm256_set1_pd(r.kv), nq = _mm256_set1_pd(r.nq), kq = _mm256_set1_pd(r.kq);
  const __m256d zero = _mm256_setzero_pd();
  for (int k = 0; k < count; k += 4) {
    // Each anchor is the first of its piece and the end of the one before:
    // worked out at both, as the pieces one by one do.
    const __m256d a = _mm256_loadu_pd(xc + k), b = _mm256_loadu_pd(xc + k + 1);
    const __m256d qa = _mm256_add_pd(_mm256_mul_pd(nq, a), kq), qb = _mm256_add_pd(_mm256_mul_pd(nq, b), kq);
    const __m256d ua = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(nu, a), ku), qa);
    const __m256d va = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(nv, a), kv), qa);
    const __m256d ub = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(nu, b), ku), qb);
    const __m256d vb = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(nv, b), kv), qb);
    const __m256d l = _mm256_loadu_pd(len + k);
    const __m256d some = _mm256_cmp_pd(l, zero, _CMP_GT_OQ);
    const __m256d l1 = _mm256_blendv_pd(_mm256_set1_pd(1.0), l, some);
    auto store = [](int64_t* p, __m256i x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x); };
    store(u + k, Fix16(ua));
    store(v + k, Fix16(va));
    store(du + k, _mm256_and_si256(Fix16(_mm256_div_pd(_mm256_sub_pd(ub, ua), l1)), _mm256_castpd_si256(some)));
    store(dv + k, _mm256_and_si256(Fix16(_mm256_div_pd(_mm256_sub_pd(vb, va), l1)), _mm256_castpd_si256(some)));
  }
}

BilinearBlendRow PickBilinearBlend(const Blend& b) { return PickKernel<BilinearBlendRow, PickBilinearFor>(b); }

SpanBlend PickSpanBlend(const Blend& b) { return PickKernel<SpanBlend, PickSpanOf>(b); }

}  // namespace canvas_avx2

#endif  // __AVX2__
