// The fused bilinear kernels (canvas_fused_kernel.h) for AVX-512 (F and BW),
// 16 pixels a step: on the CPUs that have it, the turned, scaled and
// perspective layers cost about two thirds of the AVX2 kernels' time. The
// plain draws' span blends and the perspective anchors stay AVX2's.
//
// This file alone is compiled with -mavx512f -mavx512bw (see canvas_avx2.h):
// it includes nothing but the intrinsics, so no library code built for
// AVX-512 can end up shared with the other builds, and it has no floating
// point.
#include "platform/canvas_avx2.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
#include <immintrin.h>

namespace canvas_avx512 {
namespace {

using canvas_avx2::Blend;
using canvas_avx2::BilinearBlendRow;
using canvas_avx2::Span;
using canvas_avx2::Texture;

using Vec = __m512i;
constexpr int kWidth = 16;
using Tail = __mmask16;  // the lanes to touch
#define WIDE(op) _mm512_##op
#define WIDE_SI(op) _mm512_##op##_si512
#include "platform/canvas_fused_kernel.h"

WIDE_STEP Vec Set1x64(int64_t x) { return _mm512_set1_epi64(x); }
WIDE_STEP Vec Lanes() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
WIDE_STEP Vec PerLane(__m128i x) { return _mm512_broadcast_i32x4(x); }
WIDE_STEP Vec ZeroWhere16(Vec zero_if, Vec s) {
  return _mm512_maskz_mov_epi16(~_mm512_cmpeq_epi16_mask(zero_if, _mm512_setzero_si512()), s);
}
WIDE_STEP bool AnyAlpha(Vec v) { return _mm512_test_epi32_mask(v, _mm512_set1_epi32(int32_t(0xFF000000u))) != 0; }
WIDE_STEP Vec Pairs(const uint32_t* base, const int32_t* o, int first) {
  Vec v = _mm512_castsi128_si512(TexelPairs(base, o[first], o[first + 1]));
  v = _mm512_inserti32x4(v, TexelPairs(base, o[first + 4], o[first + 5]), 1);
  v = _mm512_inserti32x4(v, TexelPairs(base, o[first + 8], o[first + 9]), 2);
  return _mm512_inserti32x4(v, TexelPairs(base, o[first + 12], o[first + 13]), 3);
}
WIDE_STEP Tail TailOf(int n) { return Tail((1u << n) - 1); }
WIDE_STEP Vec LoadTail(const uint32_t* p, Tail m) { return _mm512_maskz_loadu_epi32(m, p); }
WIDE_STEP void StoreTail(uint32_t* p, Tail m, Vec x) { _mm512_mask_storeu_epi32(p, m, x); }

}  // namespace

BilinearBlendRow PickBilinearBlend(const Blend& b) { return PickKernel<BilinearBlendRow, PickBilinearFor>(b); }

}  // namespace canvas_avx512

#endif  // __AVX512F__ && __AVX512BW__
