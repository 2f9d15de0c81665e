// Window fitting and frame pacing of the real window, with made-up window
// sizes and a made-up clock (ticks of 1 microsecond).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/frame_pacing.h"

namespace {

TEST(FitPicture, KeepsTheAspectAndPrefersWholeFactors) {
  struct Case {
    int out_w, out_h;
    FitRect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480, true}},
      {1280, 960, {0, 0, 1280, 960, true}},
      {1920, 1080, {320, 60, 1280, 960, true}},  // 2x is 89 % of the 2.25x fit
      {1000, 700, {33, 0, 933, 700, false}},     // 1x would waste a third
      {2000, 480, {680, 0, 640, 480, true}},     // wide window: bars left and right
      {640, 1000, {0, 260, 640, 480, true}},     // tall window: bars above and below
      {320, 240, {0, 0, 320, 240, false}},       // smaller than the picture
      {3840, 2160, {640, 120, 2560, 1920, true}},  // 4.5x fit, 4x is 89 %
  };
  for (const Case& c : cases) {
    FitRect r = FitPicture(640, 480, c.out_w, c.out_h);
    EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.whole_factor, c.want.whole_factor) << c.out_w << "x" << c.out_h;
  }
}

// A display refreshing every `refresh` ticks, a game whose frames take
// `work` ticks, and a present call that blocks to the next refresh when
// vsync works. Returns the times at which frames started.
struct Display {
  uint64_t refresh;
  bool vsync;
};

std::vector<uint64_t> Play(FramePacer& pacer, uint64_t& t, uint64_t reported_period,
                           const std::vector<Display>& phases, int frames_per_phase,
                           uint64_t work, int late_frame = -1) {
  std::vector<uint64_t> starts;
  for (const Display& d : phases) {
    for (int i = 0; i < frames_per_phase; ++i) {
      starts.push_back(t);
      t += (int(starts.size()) == late_frame) ? 5 * reported_period / 2 : work;
      uint64_t before = t;
      if (d.vsync) t = (t / d.refresh + 1) * d.refresh;
      uint64_t until = pacer.AfterPresent(t, t - before, reported_period);
      t = std::max(t, until);
      pacer.Waited(t, reported_period);
    }
  }
  return starts;
}

constexpr uint64_t kPeriod = 16667;  // 60 Hz

TEST(FramePacer, WorkingVsyncIsNeverSecondGuessed) {
  // Even a display a little faster than it reports keeps every refresh.
  for (uint64_t refresh : {kPeriod, kPeriod - 20}) {
    FramePacer pacer;
    uint64_t t = 0;
    pacer.Start(t);
    auto starts = Play(pacer, t, kPeriod, {{refresh, true}}, 2000, 4000);
    EXPECT_FALSE(pacer.paced());
    for (size_t i = 1; i < starts.size(); ++i)
      ASSERT_EQ(starts[i] - starts[i - 1], refresh) << "frame " << i;
  }
}

TEST(FramePacer, WithoutVsyncTheScheduleHoldsTheRate) {
  for (uint64_t work : {uint64_t(500), uint64_t(12000)}) {
    FramePacer pacer;
    uint64_t t = 0;
    pacer.Start(t);
    auto starts = Play(pacer, t, kPeriod, {{kPeriod, false}}, 1000, work);
    EXPECT_TRUE(pacer.paced());
    // Only the first few frames, before the missing vsync is noticed, run fast.
    for (size_t i = FramePacer::kUnpacedWindow + 1; i < starts.size(); ++i)
      ASSERT_EQ(starts[i] - starts[i - 1], kPeriod) << "work " << work << " frame " << i;
  }
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesRush) {
  FramePacer pacer;
  uint64_t t = 0;
  pacer.Start(t);
  auto starts = Play(pacer, t, kPeriod, {{kPeriod, false}}, 200, 1000, /*late_frame=*/100);
  for (size_t i = 20; i < starts.size(); ++i)
    ASSERT_GE(starts[i] - starts[i - 1], kPeriod) << "frame " << i;
}

TEST(FramePacer, VsyncComingBackTakesOverAgain) {
  FramePacer pacer;
  uint64_t t = 0;
  pacer.Start(t);
  Play(pacer, t, kPeriod, {{kPeriod, false}}, 100, 2000);
  ASSERT_TRUE(pacer.paced());
  auto starts = Play(pacer, t, kPeriod, {{kPeriod, true}}, 400, 2000);
  EXPECT_FALSE(pacer.paced());
  for (size_t i = starts.size() - 100; i < starts.size(); ++i)
    ASSERT_EQ(starts[i] - starts[i - 1], kPeriod) << "frame " << i;
}

}  // namespace

// The display's real rate from a second of presents, with a microsecond
// clock: the jitter of single presents cancels out, the odd long frame is
// set aside, and a measurement that disagrees with the display is not used.
TEST(RefreshMeter, MeasuresTheRealRateOfTheFirstSecond) {
  constexpr uint64_t kFreq = 1000000;
  struct Case {
    double real_hz;
    int reported;
    double expected;
  } cases[] = {
      {59.94, 60, 59.94}, {59.94, 59, 59.94}, {143.9, 144, 143.9},
      {60, 0, 60},        {240, 240, 240},    {30, 60, 60},  // a display that cannot keep up
  };
  for (const Case& c : cases) {
    RefreshMeter meter;
    const double period = kFreq / c.real_hz;
    double next = 0;
    uint64_t last = 0;
    for (int frame = 1; meter.MeasuredHz() == 0 && frame < 1000; ++frame) {
      next += period;
      // Presents come back up to 300 us late, and the sixth frame loads the
      // assets and misses four refreshes.
      if (frame == 6) next += 4 * period;
      const uint64_t at = uint64_t(next) + (frame * 7919 % 300);
      meter.AddInterval(at - last, kFreq);
      last = at;
    }
    // Within 0.05 %: a 59.94 Hz display is told from a 60 Hz one.
    EXPECT_NEAR(ChooseDisplayHz(meter.MeasuredHz(), c.reported), c.expected, c.expected * 0.0005)
        << c.real_hz << " Hz reported as " << c.reported;
  }
  // Nothing measured yet: the reported rate, else 60.
  EXPECT_EQ(ChooseDisplayHz(0, 144), 144);
  EXPECT_EQ(ChooseDisplayHz(0, 0), 60);
  // Too few intervals agree (vsync stopped blocking early): no measurement.
  RefreshMeter few;
  for (int i = 0; i < 10; ++i) few.AddInterval(kFreq / 10, kFreq);
  EXPECT_EQ(few.MeasuredHz(), 0);
}
