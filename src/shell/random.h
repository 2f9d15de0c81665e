// The game's random numbers: the classic 15-bit linear congruential
// generator, seeded with 1 at start and never reseeded, so a run with the
// same input plays out the same on every machine.
#pragma once

#include <cstdint>

struct RandomState {
  uint32_t seed = 1;
};

inline int Rand(RandomState& r) {
  r.seed = r.seed * 214013u + 2531011u;
  return int((r.seed >> 16) & 0x7fff);
}
