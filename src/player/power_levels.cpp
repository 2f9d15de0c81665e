#include "player/power_levels.h"

namespace {
// The counts at which the next level begins: 3 gives level 2, 35 level 8.
constexpr int kLevelStarts[] = {3, 6, 10, 15, 21, 28, 35};
}  // namespace

int PowerLevel(int count, int current) {
  if (count <= 0) return current;
  int level = 1;
  for (int start : kLevelStarts)
    if (count >= start) ++level;
  return level;
}
