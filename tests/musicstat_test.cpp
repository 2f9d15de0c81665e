// The music analysis (tools/musicstat): its measurements against signals
// whose answers are known, so the figures the music is judged by can be
// trusted. The loudness cases are the standard's own: a stereo 1 kHz sine
// at -18 dBFS reads -18 LUFS, and 20 s at -20 dBFS then 20 s at -30 dBFS
// has a loudness range of 10 LU.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../tools/musicstat/analysis.h"

namespace {

using namespace musicstat;

constexpr double kRate = 44100.0;

// `seconds` of stereo made by f(t) -> {left, right}.
Pcm Make(double seconds, const std::function<std::pair<double, double>(double)>& f) {
  Pcm pcm;
  const size_t n = size_t(seconds * kRate);
  pcm.left.resize(n);
  pcm.right.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const auto [l, r] = f(double(i) / kRate);
    pcm.left[i] = float(l);
    pcm.right[i] = float(r);
  }
  return pcm;
}

double Sine(double hz, double t) { return std::sin(2.0 * kPi * hz * t); }
double Db(double db) { return std::pow(10.0, db / 20.0); }

TEST(MusicStat, LoudnessReadsTheStandardsTestSignals) {
  const Pcm steady = Make(10.0, [](double t) {
    const double v = Db(-18.0) * Sine(997.0, t);
    return std::pair{v, v};
  });
  const KPower k(steady);
  EXPECT_NEAR(IntegratedLufs(k), -18.0, 0.1);
  EXPECT_NEAR(LoudnessRange(k), 0.0, 0.1);

  const Pcm steps = Make(40.0, [](double t) {
    const double v = Db(t < 20.0 ? -20.0 : -30.0) * Sine(997.0, t);
    return std::pair{v, v};
  });
  EXPECT_NEAR(LoudnessRange(KPower(steps)), 10.0, 1.0);
  // The K-weighting: a 100 Hz tone counts less than a 1 kHz tone of the
  // same level, a 5 kHz tone more.
  const auto lufs_of = [](double hz) {
    return IntegratedLufs(KPower(Make(4.0, [hz](double t) {
      const double v = Db(-18.0) * Sine(hz, t);
      return std::pair{v, v};
    })));
  };
  EXPECT_LT(lufs_of(100.0), lufs_of(997.0) - 0.5);
  EXPECT_GT(lufs_of(5000.0), lufs_of(997.0) + 2.0);
}

TEST(MusicStat, BandBalanceAndStereoWidthOfKnownMixes) {
  // Equal tones at 100 Hz, 1 kHz and 8 kHz: a third of the energy each.
  const Bands thirds = BandBalance(Make(4.0, [](double t) {
    const double v = 0.2 * (Sine(100.0, t) + Sine(1000.0, t) + Sine(8000.0, t));
    return std::pair{v, v};
  }));
  EXPECT_NEAR(thirds.below250, 1.0 / 3.0, 0.01);
  EXPECT_NEAR(thirds.mid, 1.0 / 3.0, 0.01);
  EXPECT_NEAR(thirds.above4k, 1.0 / 3.0, 0.01);
  EXPECT_NEAR(thirds.below60, 0.0, 0.01);

  const struct {
    const char* what;
    double right_of_left;  // the right side as a multiple of the left
    double side_to_mid_db, correlation;
  } cases[] = {
      {"mono", 1.0, -300.0, 1.0},
      {"one side only", 0.0, 0.0, 0.0},
      {"out of phase", -1.0, 300.0, -1.0},
      {"right at half", 0.5, 20.0 * std::log10(0.5 / 1.5), 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Width w = StereoWidth(Make(1.0, [&](double t) {
      const double v = 0.3 * Sine(440.0, t);
      return std::pair{v, c.right_of_left * v};
    }));
    EXPECT_NEAR(w.correlation, c.correlation, 1e-3);
    if (std::abs(c.side_to_mid_db) < 100.0) {
      EXPECT_NEAR(w.side_to_mid_db, c.side_to_mid_db, 0.01);
    } else {
      EXPECT_EQ(w.side_to_mid_db > 0.0, c.side_to_mid_db > 0.0);
      EXPECT_GT(std::abs(w.side_to_mid_db), 100.0);
    }
  }
}

TEST(MusicStat, TheGridFindsKicksOnTheBeatAndMeasuresOnesOffIt) {
  // A kick (a falling low sine) on every beat of a 140-a-minute grid, then
  // the same with every other beat's kick 3 ms late.
  const double beat = 60.0 / 140.0 * kRate;
  const auto kicks = [&](double late_ms) {
    return Make(16 * beat / kRate, [&](double t) {
      const double f = t * kRate;
      const long b = long(f / beat);
      const double shift = (b % 2) ? late_ms * 1e-3 : 0.0;
      const double s = t - std::llround(double(b) * beat) / kRate - shift;
      const double v = s < 0.0 ? 0.0 : 0.8 * std::exp(-s / 0.06) * std::sin(2.0 * kPi * 55.0 * s);
      return std::pair{v, v};
    });
  };
  const Grid on = BeatGrid(kicks(0.0), beat);
  EXPECT_EQ(on.beats, 16);
  EXPECT_EQ(on.kicks, 16);
  EXPECT_EQ(on.off_by_1ms, 0);
  EXPECT_LE(on.worst_ms, 0.05);
  const Grid late = BeatGrid(kicks(3.0), beat);
  EXPECT_GE(late.worst_ms, 1.0);
  EXPECT_GE(late.off_by_1ms, 8);
}

TEST(MusicStat, TheSeamAndTheBarsLoudness) {
  // A whole number of periods loops cleanly; half a period short jumps.
  const Pcm whole = Make(100.0 / 441.0, [](double t) {
    const double v = 0.5 * Sine(441.0, t + 0.25 / 441.0);
    return std::pair{v, v};
  });
  EXPECT_LE(SeamJump(whole), 1.0);
  const Pcm broken = Make(100.5 / 441.0, [](double t) {
    const double v = 0.5 * Sine(441.0, t + 0.25 / 441.0);
    return std::pair{v, v};
  });
  EXPECT_GT(SeamJump(broken), 5.0);

  // Four bars of a tone, each 6 dB under the one before.
  const double beat = 0.5 * kRate;
  const Pcm bars = Make(8.0, [&](double t) {
    const double v = Db(-12.0 - 6.0 * std::floor(t / 2.0)) * Sine(997.0, t);
    return std::pair{v, v};
  });
  const std::vector<double> loud = BarLoudness(KPower(bars), beat);
  ASSERT_EQ(loud.size(), 4u);
  for (size_t b = 1; b < loud.size(); ++b) EXPECT_NEAR(loud[b - 1] - loud[b], 6.0, 0.3) << b;
}

}  // namespace
