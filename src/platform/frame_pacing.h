// How a presented frame is placed in the window and when the next one may
// start: the two decisions of the SDL backend that do not need SDL, kept
// apart so they can be checked with made-up windows and clocks.
#pragma once

#include <cstdint>
#include <vector>

struct FitRect {
  int x, y, w, h;
  bool whole_factor;  // drawn at a whole-number scale (sharp pixels)
};

// Where the w x h picture goes in an out_w x out_h window: as large as fits
// with its aspect kept, centred with black bars. A whole-number factor is
// preferred when it gives nearly the same size (at least `whole_percent`,
// normally 85 %, of the smooth fit), as on a 1920 x 1080 screen, where 2x
// beats 2.25x. 0 takes any whole factor that fits; over 100 never one.
constexpr int kWholeFactorPercent = 85;
FitRect FitPicture(int w, int h, int out_w, int out_h, int whole_percent = kWholeFactorPercent);

// Vsync normally holds the game to one frame per refresh. Where it does not
// block (no vsync, some compositors, a minimised window) the game would run
// too fast, so frames are then paced by a steady schedule of the reported
// rate instead. The two are never combined: sleeping to our own schedule
// while vsync also blocks would beat against the real refresh and drop
// frames. Unpaced, every few frames the mean interval is checked; paced, the
// time the present call itself blocks tells whether vsync has come back.
class FramePacer {
 public:
  static constexpr int kUnpacedWindow = 8;
  static constexpr int kPacedWindow = 120;

  void Start(uint64_t now) { last_frame_end_ = now; }
  // Called right after each present, with the clock, how long the present
  // call blocked and the length of one refresh (all in the same ticks).
  // Returns the time to wait until before the next frame starts (now when
  // there is nothing to wait for).
  uint64_t AfterPresent(uint64_t now, uint64_t present_ticks, uint64_t period);
  // Called once the wait is over, with the clock.
  void Waited(uint64_t now, uint64_t period);
  bool paced() const { return paced_; }

 private:
  bool paced_ = false;
  uint64_t last_frame_end_ = 0;
  uint64_t next_deadline_ = 0;
  uint64_t window_ticks_ = 0;
  int window_frames_ = 0;
};

// SDL reports a display's refresh rate as a whole number, so a 59.94 Hz or
// 143.9 Hz display would be taken as 59 / 60 or 143 / 144 and the game would
// run a little fast or slow. The meter takes the intervals between presents
// that vsync held during the first second; the median sets aside the odd
// long frame (such as the one that loads the assets) and the mean of the
// intervals near it gives the real rate.
class RefreshMeter {
 public:
  static constexpr int kMinSamples = 20;

  // One interval between two presents held by vsync, in ticks of `freq` a
  // second. Once a second's worth has been seen the rate is fixed.
  void AddInterval(uint64_t ticks, uint64_t freq);
  // The rate measured over that second, or 0 before it is over or when too
  // few of its intervals agreed to tell.
  double MeasuredHz() const { return measured_hz_; }

 private:
  double Measure(uint64_t freq) const;

  std::vector<uint64_t> intervals_;
  uint64_t total_ = 0;
  bool done_ = false;
  double measured_hz_ = 0;
};

// The rate the game runs at: the measured one when it agrees with what the
// display reports to within 5 % (or, when nothing is reported, lies in
// 24..540 Hz), else the reported whole number, else 60.
double ChooseDisplayHz(double measured, int reported);
