#include "platform/frame_pacing.h"

#include <algorithm>
#include <cmath>

FitRect FitPicture(int w, int h, int out_w, int out_h, int whole_percent) {
  FitRect r{};
  if (w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0) return FitRect{0, 0, w, h, true};
  // The smooth fit: the largest size with the picture's aspect.
  int64_t fit_w = out_w, fit_h = int64_t(out_w) * h / w;
  if (fit_h > out_h) {
    fit_h = out_h;
    fit_w = int64_t(out_h) * w / h;
  }
  int factor = std::min(out_w / w, out_h / h);
  if (factor >= 1 && int64_t(factor) * w * 100 >= fit_w * whole_percent) {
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

void RefreshMeter::AddInterval(uint64_t ticks, uint64_t freq) {
  if (done_ || ticks == 0 || freq == 0) return;
  intervals_.push_back(ticks);
  total_ += ticks;
  if (total_ < freq) return;
  done_ = true;
  measured_hz_ = Measure(freq);
  intervals_.clear();
}

double RefreshMeter::Measure(uint64_t freq) const {
  if (int(intervals_.size()) < kMinSamples) return 0;
  // The median throws out the frames that missed a refresh; the mean of the
  // intervals near it then cancels the jitter of single presents (one late
  // present makes one interval longer and the next shorter).
  std::vector<uint64_t> sorted = intervals_;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = double(sorted[sorted.size() / 2]);
  double sum = 0;
  int count = 0;
  for (uint64_t t : intervals_) {
    if (t < median * 0.75 || t > median * 1.25) continue;
    sum += double(t);
    count += 1;
  }
  return count < kMinSamples ? 0 : double(freq) * count / sum;
}

double ChooseDisplayHz(double measured, int reported) {
  if (measured > 0) {
    const bool agrees = reported > 0 ? std::fabs(measured / reported - 1) <= 0.05
                                     : measured >= 24 && measured <= 540;
    if (agrees) return measured;
  }
  return reported > 0 ? reported : 60;
}
