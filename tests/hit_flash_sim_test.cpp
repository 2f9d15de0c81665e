// The hit flash of a boss under sustained fire, measured on the frames the
// game draws. A hit lands as soon as the last flash has faded, so the flash
// turns on and off about twelve times a second for the whole fight; over a
// 256-pixel boss a full-strength flash is a strobe. The common guideline for
// photosensitive players counts a change of 10 % of the relative luminance
// as a flash and allows no more than three a second: the boss's glow must
// stay far below that, and still show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

// The mean relative luminance of an area.
double MeanRelativeLuminance(const std::vector<std::vector<uint32_t>>& rows, int x0, int y0, int x1,
                             int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += RelativeLuminance(rows[size_t(y)][size_t(x)]);
  return sum / ((x1 - x0) * (y1 - y0));
}

TEST(HitFlash, ABossUnderFireGlowsWithoutStrobing) {
  // Stage 1's boss hovers at (320, 90) from about frame 9400, and the ship,
  // firing from the start below it, hits it on every frame.
  constexpr int kFirst = 9700, kCount = 24;
  ScratchDir dir;
  WriteText(dir / "in.txt", "0 +z\n");
  std::string shots;
  for (int f = kFirst; f < kFirst + kCount; ++f)
    shots += " --shot " + std::to_string(f) + ":" + (dir / ("f" + std::to_string(f) + ".png"));
  ASSERT_EQ(RunSim("--start 1 --invulnerable --power 10:1 --draw-shots-only --input " + (dir / "in.txt") +
                   " --frames " + std::to_string(kFirst + kCount - 1) + " --save-dir " + dir.path() +
                   " --state " + (dir / "s.json") + shots),
            0);
  const std::string state = Slurp(dir / "s.json");
  ASSERT_LT(Field(state, "boss_hp"), 64000);  // it has been hit

  std::vector<double> lum;
  for (int f = kFirst; f < kFirst + kCount; ++f) {
    const auto rows = ReadPng(dir / ("f" + std::to_string(f) + ".png"));
    ASSERT_EQ(rows.size(), 480u);
    lum.push_back(MeanRelativeLuminance(rows, 192, 0, 448, 218));  // the boss's 256 x 218 on screen
  }
  double worst_step = 0;
  for (size_t i = 1; i < lum.size(); ++i) worst_step = std::max(worst_step, std::fabs(lum[i] - lum[i - 1]));
  // A full-strength copy swung the area by 0.28 between frames.
  EXPECT_LT(worst_step, 0.05);
  // The glow is still the player's sign that the shots land.
  EXPECT_GT(*std::max_element(lum.begin(), lum.end()) - *std::min_element(lum.begin(), lum.end()), 0.008);
}

}  // namespace
