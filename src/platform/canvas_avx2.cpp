// The canvas kernels for AVX2, 8 pixels a step: bilinear sampling fused
// with the blend (canvas_fused_kernel.h) for the large turned, scaled and
// perspective layers (bomb blasts, overlays, the menus' floors), the span
// blends of every plain draw, and the perspective anchors. Each is bit for
// bit the portable code in canvas.cpp; canvas_test.cpp checks it on random
// draws.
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

// The fused bilinear kernels for AVX2 (canvas_fused_kernel.h says what
// these are).
using Vec = __m256i;
constexpr int kWidth = 8;
using Tail = __m256i;  // the lanes to touch, all ones
#define WIDE(op) _mm256_##op
#define WIDE_SI(op) _mm256_##op##_si256
#include "platform/canvas_fused_kernel.h"

WIDE_STEP Vec Set1x64(int64_t x) { return _mm256_set1_epi64x(x); }
WIDE_STEP Vec Lanes() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
WIDE_STEP Vec PerLane(__m128i x) { return _mm256_broadcastsi128_si256(x); }
WIDE_STEP Vec ZeroWhere16(Vec zero_if, Vec s) {
  return _mm256_andnot_si256(_mm256_cmpeq_epi16(zero_if, _mm256_setzero_si256()), s);
}
WIDE_STEP bool AnyAlpha(Vec v) { return !_mm256_testz_si256(v, _mm256_set1_epi32(int32_t(0xFF000000u))); }
WIDE_STEP Vec Pairs(const uint32_t* base, const int32_t* o, int first) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(TexelPairs(base, o[first], o[first + 1])),
                                 TexelPairs(base, o[first + 4], o[first + 5]), 1);
}
WIDE_STEP Tail TailOf(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), Lanes()); }
WIDE_STEP Vec LoadTail(const uint32_t* p, Tail m) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m); }
WIDE_STEP void StoreTail(uint32_t* p, Tail m, Vec x) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, x); }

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
  const Consts k = BlendConsts(b);
  // Wholly see-through groups are passed over: not even a store.
  auto seen = [](__m256i sv) {
    const __m256i alpha = _mm256_srli_epi32(sv, 24);
    return !kTrans || !_mm256_testz_si256(alpha, alpha);
  };
  const int whole = n & ~7;
  // The last 1..7 pixels of a row: only they are read and written.
  const Tail tail = TailOf(n - whole);
  for (int r = 0; r < rows; ++r, d += d_stride, s += s_stride) {
    for (int i = 0; i < whole; i += 8) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      if (!seen(sv)) continue;
      __m256i* p = reinterpret_cast<__m256i*>(d + i);
      _mm256_storeu_si256(p, BlendGroup<kOp, kTrans, kTint, kScale>(sv, _mm256_loadu_si256(p), k));
    }
    if (whole == n) continue;
    const __m256i sv = LoadTail(s + whole, tail);
    if (!seen(sv)) continue;
    StoreTail(d + whole, tail, BlendGroup<kOp, kTrans, kTint, kScale>(sv, LoadTail(d + whole, tail), k));
  }
}

template <Op kOp, bool kScale>
SpanBlend PickSpanFor(bool trans, bool tint) {
  if (trans) return tint ? SpanBlendOf<kOp, true, true, kScale> : SpanBlendOf<kOp, true, false, kScale>;
  return tint ? SpanBlendOf<kOp, false, true, kScale> : SpanBlendOf<kOp, false, false, kScale>;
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
