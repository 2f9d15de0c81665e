// The same game at every refresh rate: the real program, driven through
// orvanta-sim at 60, 144 and 240 Hz with the same input in seconds, must
// give the same timings in seconds and the same score.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

using KeyAt = std::pair<double, std::string>;  // seconds, "+key" or "-key"

// Stage 1 from its first frame for `seconds`, the input given in seconds;
// one state line per presented frame.
std::vector<std::string> PlayStage1(int hz, const std::vector<KeyAt>& keys, double seconds,
                                    bool invulnerable = true) {
  ScratchDir dir;
  {
    std::ofstream in(dir / "input.txt");
    for (const auto& [at, key] : keys) in << std::lround(at * hz) << " " << key << "\n";
  }
  const std::string args = "--hz " + std::to_string(hz) + " --start 1:0:2 --frames " +
                           std::to_string(std::lround(seconds * hz)) + " --input " + (dir / "input.txt") +
                           " --save-dir " + dir.path() + " --state-every 1 --state " + (dir / "s.jsonl") +
                           (invulnerable ? " --invulnerable" : "");
  EXPECT_EQ(RunSim(args), 0) << args;
  return Lines(dir / "s.jsonl");
}

// Seconds of the first unbroken run of frames where `key` equals `value`.
double SecondsWhile(const std::vector<std::string>& states, const std::string& key, double value, int hz) {
  int frames = 0;
  for (const std::string& s : states) {
    if (Field(s, key) == value)
      frames += 1;
    else if (frames > 0)
      break;
  }
  return double(frames) / hz;
}

// Seconds from the first frame where `key` leaves 0 to the first where it
// reaches `level`.
double SecondsToReach(const std::vector<std::string>& states, const std::string& key, double level, int hz) {
  int from = -1;
  for (int i = 0; i < int(states.size()); ++i) {
    const double v = Field(states[i], key);
    if (from < 0 && v > 0) from = i;
    if (from >= 0 && v >= level) return double(i - from + 1) / hz;
  }
  return NAN;
}

struct Measure {
  const char* what;
  double tolerance;  // relative
  std::function<double(int hz)> at;
};

}  // namespace

// The ship enters in about 1.6 s; bombs and shot changes wait until it flies.
// Holding left from the start runs the ship into the rock strip once its
// invulnerability is over, which gives an explosion to time.
TEST(SimRefreshRate, TimingsAndScoreAreTheSameInSecondsAt60And144And240Hz) {
  const std::vector<Measure> measures = {
      {"invulnerability after the entry (s)", 0.02,
       [](int hz) { return SecondsWhile(PlayStage1(hz, {}, 9), "player_state", 3, hz); }},
      {"blast bomb (s)", 0.02,
       [](int hz) {
         return SecondsWhile(PlayStage1(hz, {{2.5, "+x"}, {2.6, "-x"}}, 5.5), "bomb_active", 1, hz);
       }},
      {"lightning bomb (s)", 0.02,
       [](int hz) {
         return SecondsWhile(PlayStage1(hz, {{2, "+a"}, {2.1, "-a"}, {2.5, "+x"}, {2.6, "-x"}}, 5.5),
                             "bomb_active", 2, hz);
       }},
      {"laser from 0 to width 10 (s)", 0.03,
       [](int hz) {
         return SecondsToReach(PlayStage1(hz, {{2, "+a"}, {2.1, "-a"}, {2.5, "+z"}}, 4), "laser_width", 10, hz);
       }},
      {"banking after 1/3 s holding right", 0.02,
       [](int hz) { return Field(PlayStage1(hz, {{2, "+right"}}, 2 + 1.0 / 3).back(), "ship_tilt"); }},
      {"the player's explosion (s)", 0.04,
       [](int hz) { return SecondsWhile(PlayStage1(hz, {{0, "+left"}}, 12, false), "player_state", 1, hz); }},
      {"stage score after 40 s holding fire", 0.03,
       [](int hz) { return Field(PlayStage1(hz, {{0, "+z"}}, 40).back(), "stage_score"); }},
  };
  // The table is printed too: it is the figure to quote when timings change.
  std::printf("%-40s %10s %10s %10s\n", "", "60 Hz", "144 Hz", "240 Hz");
  for (const Measure& m : measures) {
    const double at60 = m.at(60);
    ASSERT_GT(at60, 0) << m.what;
    const double at144 = m.at(144), at240 = m.at(240);
    std::printf("%-40s %10.3f %10.3f %10.3f\n", m.what, at60, at144, at240);
    EXPECT_NEAR(at144, at60, at60 * m.tolerance) << m.what << " at 144 Hz";
    EXPECT_NEAR(at240, at60, at60 * m.tolerance) << m.what << " at 240 Hz";
  }
}

// The splash's fade takes as long in seconds at any refresh rate: about
// 1.05 s of frames in which it moves, at 60 and at 240 Hz (the frames that
// show the loading progress in between take what the loading takes).
TEST(SimRefreshRate, TheSplashLastsAsLongAt60And240Hz) {
  std::vector<double> seconds;
  for (int hz : {60, 240}) {
    ScratchDir dir;
    ASSERT_EQ(RunSim("--hz " + std::to_string(hz) + " --frames " + std::to_string(2 * hz) + " --save-dir " +
                     dir.path() + " --state-every 1 --state " + (dir / "s.jsonl")),
              0);
    int fading = 0;
    double last = 0;
    for (const std::string& state : Lines(dir / "s.jsonl")) {
      if (Value(state, "menu_screen") != "null") break;
      fading += Field(state, "tick_count") != last;
      last = Field(state, "tick_count");
    }
    seconds.push_back(double(fading) / hz);
  }
  EXPECT_NEAR(seconds[0], 63 / 60.0, 1 / 60.0);
  EXPECT_NEAR(seconds[1], seconds[0], 1 / 60.0);
}
