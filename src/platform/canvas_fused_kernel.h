// The bilinear sampler fused with the blend, written once for the wide
// instruction sets: canvas_avx2.cpp (8 pixels a step) and canvas_avx512.cpp
// (16) each include it inside a namespace of their own, compiled for their
// set, once they have defined
//   Vec, kWidth        the vector type and the pixels (32-bit lanes) in it;
//   Tail               what picks the first pixels of a group;
//   WIDE(op), WIDE_SI(op)
//                      the set's spelling of an intrinsic: WIDE(add_epi16)
//                      is _mm256_add_epi16 or _mm512_add_epi16, WIDE_SI(or)
//                      _mm256_or_si256 or _mm512_or_si512;
// and after including it, the steps declared below whose form differs
// between the sets.
// It includes nothing: the intrinsics come from the file that includes it,
// so nothing here can end up shared between the sets.
//
// The sampled texels stay in 16-bit lanes from the interpolation straight
// into the blend, and the destination is read and written once. Every step
// is the integer arithmetic of the portable sampler and blend in
// canvas.cpp, in the same order (horizontal lerp, then vertical, each
// rounded to nearest; then transparency, tint, opacity, and the mode's
// formula), so the results are the same bits; canvas_test.cpp checks it on
// random draws.
//
// A vector is 128-bit lanes of four pixels. The byte unpacks split it into
// halves of 16-bit channels: lo holds pixels 0, 1 of each lane, hi 2, 3.

// The set's own steps, each a few instructions, always inlined.
#define WIDE_STEP [[gnu::always_inline]] inline
WIDE_STEP Vec Set1x64(int64_t x);
// 0, 1, ... in the 32-bit lanes.
WIDE_STEP Vec Lanes();
// The same 128 bits in every lane.
WIDE_STEP Vec PerLane(__m128i x);
// s, with the 16-bit lanes where `zero_if` is 0 set to 0.
WIDE_STEP Vec ZeroWhere16(Vec zero_if, Vec s);
// Whether any 32-bit lane has a non-zero alpha byte.
WIDE_STEP bool AnyAlpha(Vec v);
// The texel pairs at base + o[first + 4 j] and base + o[first + 4 j + 1]
// (see TexelPairs) in lane j.
WIDE_STEP Vec Pairs(const uint32_t* base, const int32_t* o, int first);
// The first n < kWidth pixels of a group, read and written alone.
WIDE_STEP Tail TailOf(int n);
WIDE_STEP Vec LoadTail(const uint32_t* p, Tail m);
WIDE_STEP void StoreTail(uint32_t* p, Tail m, Vec x);

// BlendMode values (canvas.h); kept here as plain numbers to include nothing.
enum : int { kModeNone = 0, kModeAlpha = 1, kModeAdd = 2, kModeSubtract = 3 };

// How the sample meets the destination once tint and opacity are applied.
enum class Op { kOver, kAdd, kSubtract };

// Mul255 on 16-bit lanes, exact for inputs 0..255: with t = a b + 128
// (< 65536), (t + (t >> 8)) >> 8 == (t * 257) >> 16.
inline Vec Mul255(Vec a, Vec b) {
  const Vec t = WIDE(add_epi16)(WIDE(mullo_epi16)(a, b), WIDE(set1_epi16)(128));
  return WIDE(mulhi_epu16)(t, WIDE(set1_epi16)(257));
}

// (a (256 - f) + b f + 128) >> 8 on 16-bit lanes, as a 256 + (b - a) f: the
// true value is below 65536, so working modulo 2^16 loses nothing.
inline Vec Lerp(Vec a, Vec b, Vec f) {
  const Vec t = WIDE(add_epi16)(WIDE(slli_epi16)(a, 8), WIDE(mullo_epi16)(WIDE(sub_epi16)(b, a), f));
  return WIDE(srli_epi16)(WIDE(add_epi16)(t, WIDE(set1_epi16)(128)), 8);
}

// Each pixel's alpha (lane 3 of its four) copied to all four of its lanes.
inline Vec AlphaOf(Vec s) { return WIDE(shufflehi_epi16)(WIDE(shufflelo_epi16)(s, 0xFF), 0xFF); }

// A weight per 32-bit lane (0..256) spread over the four 16-bit channel
// lanes of its pixel, in the order the byte unpacks put the pixels.
inline void SpreadWeights(Vec f, Vec& lo, Vec& hi) {
  const Vec ff = WIDE_SI(or)(f, WIDE(slli_epi32)(f, 16));
  lo = WIDE(unpacklo_epi32)(ff, ff);
  hi = WIDE(unpackhi_epi32)(ff, ff);
}

// The clamp-to-edge set-up of the portable sampler on every lane: the
// position (in 1/256 texel) clamped to [0, (size - 1) 256], the left
// (upper) texel kept at most size - 2, and the weight of its neighbour.
inline void Setup(Vec c, Vec pmax, Vec imax, Vec& i0, Vec& f) {
  const Vec p = WIDE(min_epi32)(WIDE(max_epi32)(WIDE(srai_epi32)(c, 8), WIDE_SI(setzero)()), pmax);
  i0 = WIDE(min_epi32)(WIDE(srli_epi32)(p, 8), imax);
  f = WIDE(sub_epi32)(p, WIDE(slli_epi32)(i0, 8));
}

struct Consts {
  Vec pmax_u, pmax_v, imax_x, imax_y, stride;
  Vec tint, opacity;
};

// The tint and opacity lanes of a blend (texture lanes left unset).
inline Consts BlendConsts(const Blend& b) {
  Consts k{};
  k.tint = Set1x64(int64_t(b.tint_b) | int64_t(b.tint_g) << 16 | int64_t(b.tint_r) << 32 | int64_t(255) << 48);
  k.opacity = WIDE(set1_epi16)(short(b.opacity));
  return k;
}

// The texels at base + a and the next (low half), and at base + b and the
// next (high half): neighbours, so one 64-bit load each.
inline __m128i TexelPairs(const uint32_t* base, int32_t a, int32_t b) {
  const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + a));
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(base + b)));
}

// Samples the pixels at U, V into 16-bit lanes (lo and hi halves). With
// kSkipClear, returns false without sampling when every texel they would
// blend has alpha 0: each sample is then alpha 0, which a draw with trans
// leaves out.
template <bool kSkipClear = false>
inline bool Sample(const Texture& t, const Consts& k, Vec U, Vec V, Vec& lo, Vec& hi) {
  Vec x0, y0, fx, fy;
  Setup(U, k.pmax_u, k.imax_x, x0, fx);
  Setup(V, k.pmax_v, k.imax_y, y0, fy);
  alignas(64) int32_t o[kWidth];
  WIDE_SI(storeu)(reinterpret_cast<Vec*>(o), WIDE(add_epi32)(WIDE(mullo_epi32)(y0, k.stride), x0));
  const uint32_t* p0 = t.px;
  const uint32_t* p1 = t.px + t.w;
  // Each pixel's left and right texels are neighbours: one 64-bit load per
  // row, the pairs of the lo pixels and those of the hi ones.
  const Vec top_a = Pairs(p0, o, 0), top_b = Pairs(p0, o, 2);
  const Vec bot_a = Pairs(p1, o, 0), bot_b = Pairs(p1, o, 2);
  if constexpr (kSkipClear) {
    if (!AnyAlpha(WIDE_SI(or)(WIDE_SI(or)(top_a, top_b), WIDE_SI(or)(bot_a, bot_b)))) return false;
  }
  // Split into the left texels' and the right texels' 16-bit lanes.
  const Vec left = PerLane(_mm_setr_epi8(0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, -1));
  const Vec right = PerLane(_mm_setr_epi8(4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1));
  Vec wxl, wxh, wyl, wyh;
  SpreadWeights(fx, wxl, wxh);
  SpreadWeights(fy, wyl, wyh);
  const Vec top_l = Lerp(WIDE(shuffle_epi8)(top_a, left), WIDE(shuffle_epi8)(top_a, right), wxl);
  const Vec top_h = Lerp(WIDE(shuffle_epi8)(top_b, left), WIDE(shuffle_epi8)(top_b, right), wxh);
  const Vec bot_l = Lerp(WIDE(shuffle_epi8)(bot_a, left), WIDE(shuffle_epi8)(bot_a, right), wxl);
  const Vec bot_h = Lerp(WIDE(shuffle_epi8)(bot_b, left), WIDE(shuffle_epi8)(bot_b, right), wxh);
  lo = Lerp(top_l, bot_l, wyl);
  hi = Lerp(top_h, bot_h, wyh);
  return true;
}

// One half of the group (16-bit lanes) over its destination lanes, in the
// order of the blend kernels: see-through texels become zero (which leaves
// the destination as it is in every mode) or, without trans, every texel
// is opaque; then tint, then opacity, then the mode.
// kKeyed: the see-through and opaque texels already handled (a half of
// texels as loaded, with a span kernel's group treated at once).
template <Op kOp, bool kTrans, bool kTint, bool kScale, bool kKeyed = false>
inline Vec BlendHalf(Vec s, Vec d, const Consts& k) {
  if constexpr (!kKeyed && kTrans) {
    s = ZeroWhere16(AlphaOf(s), s);
  } else if constexpr (!kKeyed) {
    s = WIDE_SI(or)(s, Set1x64(int64_t(255) << 48));
  }
  if constexpr (kTint) s = Mul255(s, k.tint);
  if constexpr (kScale) s = Mul255(s, k.opacity);
  if constexpr (kOp == Op::kAdd) {
    return WIDE(add_epi16)(d, s);  // at most 510; the pack saturates to 255
  } else if constexpr (kOp == Op::kSubtract) {
    return WIDE(sub_epi16)(d, s);  // negative packs to 0
  } else {
    const Vec ia = WIDE_SI(xor)(AlphaOf(s), WIDE(set1_epi16)(255));
    return WIDE(add_epi16)(s, Mul255(d, ia));
  }
}

template <Op kOp, bool kTrans, bool kTint, bool kScale>
void BilinearBlend(const Texture& t, const Span* spans, int count, const Blend& b) {
  Consts k = BlendConsts(b);
  k.pmax_u = WIDE(set1_epi32)((t.w - 1) * 256);
  k.pmax_v = WIDE(set1_epi32)((t.h - 1) * 256);
  k.imax_x = WIDE(set1_epi32)(t.w - 2);
  k.imax_y = WIDE(set1_epi32)(t.h - 2);
  k.stride = WIDE(set1_epi32)(t.w);
  const Vec lane = Lanes();
  const Vec z = WIDE_SI(setzero)();
  for (const Span* s = spans; s != spans + count; ++s) {
    const int n = s->n;
    uint32_t* const dst = s->dst;
    Vec U = WIDE(add_epi32)(WIDE(set1_epi32)(s->u), WIDE(mullo_epi32)(lane, WIDE(set1_epi32)(s->du)));
    Vec V = WIDE(add_epi32)(WIDE(set1_epi32)(s->v), WIDE(mullo_epi32)(lane, WIDE(set1_epi32)(s->dv)));
    const Vec dU = WIDE(set1_epi32)(kWidth * s->du), dV = WIDE(set1_epi32)(kWidth * s->dv);
    for (int i = 0; i < n; i += kWidth, U = WIDE(add_epi32)(U, dU), V = WIDE(add_epi32)(V, dV)) {
      // A sprite's see-through margins: nothing to blend, not even a store.
      Vec lo, hi;
      if (!Sample<kTrans>(t, k, U, V, lo, hi)) continue;
      uint32_t* const p = dst + i;
      auto blend = [&](Vec d) {
        return WIDE(packus_epi16)(BlendHalf<kOp, kTrans, kTint, kScale>(lo, WIDE(unpacklo_epi8)(d, z), k),
                                  BlendHalf<kOp, kTrans, kTint, kScale>(hi, WIDE(unpackhi_epi8)(d, z), k));
      };
      if (n - i >= kWidth) {
        WIDE_SI(storeu)(reinterpret_cast<Vec*>(p), blend(WIDE_SI(loadu)(reinterpret_cast<const Vec*>(p))));
      } else {
        // The last group may be short: only its first n - i pixels are read
        // and written.
        const Tail tail = TailOf(n - i);
        StoreTail(p, tail, blend(LoadTail(p, tail)));
      }
    }
  }
}

template <Op kOp, bool kScale>
BilinearBlendRow PickFor(bool trans, bool tint) {
  if (trans) return tint ? BilinearBlend<kOp, true, true, kScale> : BilinearBlend<kOp, true, false, kScale>;
  return tint ? BilinearBlend<kOp, false, true, kScale> : BilinearBlend<kOp, false, false, kScale>;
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

inline BilinearBlendRow PickBilinearFor(bool trans, bool tint, Op op, bool scale) {
  switch (op) {
    case Op::kAdd: return scale ? PickFor<Op::kAdd, true>(trans, tint) : PickFor<Op::kAdd, false>(trans, tint);
    case Op::kSubtract:
      return scale ? PickFor<Op::kSubtract, true>(trans, tint) : PickFor<Op::kSubtract, false>(trans, tint);
    default: return scale ? PickFor<Op::kOver, true>(trans, tint) : PickFor<Op::kOver, false>(trans, tint);
  }
}
