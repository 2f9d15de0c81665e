// How a presented frame is placed in the window and when the next one may
// start: the two decisions of the SDL backend that do not need SDL, kept
// apart so they can be checked with made-up windows and clocks.
#pragma once

#include <cstdint>

struct FitRect {
  int x, y, w, h;
  bool whole_factor;  // drawn at a whole-number scale (sharp pixels)
};

// Where the w x h picture goes in an out_w x out_h window: as large as fits
// with its aspect kept, centred with black bars. A whole-number factor is
// preferred when it gives nearly the same size (at least 85 % of the
// smooth fit), as on a 1920 x 1080 screen, where 2x beats 2.25x.
FitRect FitPicture(int w, int h, int out_w, int out_h);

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
