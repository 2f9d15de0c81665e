#include "platform/frame_pacing.h"

#include <algorithm>

FitRect FitPicture(int w, int h, int out_w, int out_h) {
  FitRect r{};
  if (w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0) return FitRect{0, 0, w, h, true};
  // The smooth fit: the largest size with the picture's aspect.
  int64_t fit_w = out_w, fit_h = int64_t(out_w) * h / w;
  if (fit_h > out_h) {
    fit_h = out_h;
    fit_w = int64_t(out_h) * w / h;
  }
  int factor = std::min(out_w / w, out_h / h);
  if (factor >= 1 && int64_t(factor) * w * 100 >= fit_w * 85) {
    r.w = factor * w;
    r.h = factor * h;
    r.whole_factor = true;
  } else {
    r.w = int(fit_w);
    r.h = int(fit_h);
    r.whole_factor = false;
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

uint64_t FramePacer::AfterPresent(uint64_t now, uint64_t present_ticks, uint64_t period) {
  if (!paced_) {
    window_ticks_ += now - last_frame_end_;
    last_frame_end_ = now;
    if (++window_frames_ == kUnpacedWindow) {
      // Frames coming clearly faster than the refresh: vsync is not blocking.
      if (window_ticks_ * 100 < period * kUnpacedWindow * 85) {
        paced_ = true;
        next_deadline_ = now + period;
      }
      window_ticks_ = 0;
      window_frames_ = 0;
    }
    return paced_ ? next_deadline_ : now;
  }
  window_ticks_ += present_ticks;
  if (++window_frames_ == kPacedWindow) {
    bool vsync_blocks = window_ticks_ * 4 > period * kPacedWindow;
    window_ticks_ = 0;
    window_frames_ = 0;
    if (vsync_blocks) {
      paced_ = false;
      last_frame_end_ = now;
      return now;
    }
  }
  return std::max(now, next_deadline_);
}

void FramePacer::Waited(uint64_t now, uint64_t period) {
  if (!paced_) {
    last_frame_end_ = now;
    return;
  }
  // A frame that came in late starts a new schedule rather than rushing the
  // next ones to catch up.
  if (now > next_deadline_ + period / 2)
    next_deadline_ = now + period;
  else
    next_deadline_ += period;
}
