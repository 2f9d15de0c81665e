// Synth: the small synthesiser every sound and music track of the game is
// made with. Oscillators, noise, envelopes and sweeps, filters, echo, stereo
// mixing and the finishing steps (DC removal, fades, peak level, seamless
// loops), all in double precision at 44.1 kHz.
//
// Everything is a plain function of the sample index and of explicit seeds,
// so a sound is the same bytes on every run: nothing reads a clock, a global
// random generator or the standard library's distributions (whose output
// differs between library versions). Events are placed at whole frames, so
// a music track can put a note exactly on its beat.
//
// Header-only, like the WAV writer it feeds, so the tests can drive it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/wav_writer.h"
#include "draw/noise.h"

namespace assetgen::synth {

constexpr double kRate = kSampleRate;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---- time and pitch ----------------------------------------------------------

// Whole frames in `seconds`, rounded to nearest.
inline int64_t Frames(double seconds) { return int64_t(std::llround(seconds * kRate)); }
inline double Seconds(int64_t frames) { return double(frames) / kRate; }

// MIDI note number to Hz (69 = A4 = 440 Hz); fractions bend the pitch.
inline double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// ---- oscillators ----------------------------------------------------------------

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

// The correction that takes the step out of a naive saw or square at its
// jump (polynomial band-limited step), so high notes do not alias into
// whistles. t is the phase in [0, 1), dt the phase step per sample.
inline double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The value of a periodic wave at phase in [0, 1) moving by dt per sample.
// Every wave starts at its rising zero (or, for the square, its rising edge)
// at phase 0. `duty` is the square's high fraction.
inline double WaveAt(Wave wave, double phase, double dt, double duty = 0.5) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * phase);
    case Wave::kSaw: {
      double t = phase + 0.5;  // rising through zero at phase 0
      t -= std::floor(t);
      return 2.0 * t - 1.0 - PolyBlep(t, dt);
    }
    case Wave::kSquare: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      double fall = phase + 1.0 - duty;
      fall -= std::floor(fall);
      v -= PolyBlep(fall, dt);
      return v;
    }
    case Wave::kTriangle:
      if (phase < 0.25) return 4.0 * phase;
      if (phase < 0.75) return 2.0 - 4.0 * phase;
      return 4.0 * phase - 4.0;
    case Wave::kNoise:
      break;
  }
  return 0.0;
}

// One running oscillator: call Next once per sample with the frequency for
// that sample, so sweeps and vibrato are sample-accurate. kNoise holds a new
// random value for each period of `hz` (the gritty, pitched noise of old
// sound chips); at the sample rate or above it is plain white noise.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, uint64_t seed = 1, double phase = 0.0)
      : wave_(wave), phase_(phase - std::floor(phase)), rng_(seed) {
    held_ = rng_.Bipolar();
  }
  void SetDuty(double duty) { duty_ = std::clamp(duty, 0.01, 0.99); }
  double Next(double hz) {
    const double dt = std::max(0.0, hz) / kRate;
    double v;
    if (wave_ == Wave::kNoise) {
      if (dt >= 1.0) {
        v = rng_.Bipolar();
      } else {
        v = held_;
        if (phase_ + dt >= 1.0) held_ = rng_.Bipolar();
      }
    } else {
      v = WaveAt(wave_, phase_, std::min(dt, 0.5), duty_);
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
  }
  double phase() const { return phase_; }

 private:
  Wave wave_;
  double phase_;
  double duty_ = 0.5;
  Rng rng_;
  double held_ = 0.0;
};

// ---- envelopes and curves ---------------------------------------------------------

// Attack, decay, sustain, release: the level at `t` seconds of a note held
// (gate open) for `gate` seconds. The attack rises in a straight line; decay
// and release fall along a cubic that reaches its target exactly, so a note
// ends at true silence after gate + release.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  double At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return Held(t);
    if (t >= gate + release) return 0.0;
    const double x = (t - gate) / release;
    const double fall = 1.0 - x;
    return Held(gate) * fall * fall * fall;
  }
  double Length(double gate) const { return gate + release; }

 private:
  double Held(double t) const {
    if (t < attack) return t / attack;
    const double x = decay > 0.0 ? (t - attack) / decay : 1.0;
    if (x >= 1.0) return sustain;
    const double fall = 1.0 - x;
    return sustain + (1.0 - sustain) * fall * fall * fall;
  }
};

// A soft start: 0 at t = 0 to 1 at t = `seconds`, along a raised cosine.
inline double Rise(double t, double seconds) {
  if (t <= 0.0) return 0.0;
  if (t >= seconds) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}

// A struck sound's level: a quick linear attack, then exponential decay with
// time constant `tau` (the level falls to 1/e after tau seconds).
inline double Strike(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A value that moves through breakpoints (seconds, value): straight lines,
// or geometric steps for pitches and cutoffs (every octave takes the same
// time, as the ear expects). Before the first point and after the last the
// value holds.
class Curve {
 public:
  enum class Shape { kLinear, kExponential };
  struct Point {
    double t;
    double v;
  };
  Curve(std::vector<Point> points, Shape shape = Shape::kExponential)
      : points_(std::move(points)), shape_(shape) {
    if (points_.empty()) throw std::invalid_argument("Curve: needs a point");
    for (size_t i = 1; i < points_.size(); ++i) {
      if (points_[i].t < points_[i - 1].t) throw std::invalid_argument("Curve: time goes back");
    }
    if (shape_ == Shape::kExponential) {
      for (const Point& p : points_) {
        if (!(p.v > 0.0)) throw std::invalid_argument("Curve: exponential values must be > 0");
      }
    }
  }
  double At(double t) const {
    if (t <= points_.front().t) return points_.front().v;
    if (t >= points_.back().t) return points_.back().v;
    size_t i = 1;
    while (points_[i].t < t) ++i;
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    const double x = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
    if (shape_ == Shape::kLinear) return a.v + (b.v - a.v) * x;
    return a.v * std::pow(b.v / a.v, x);
  }

 private:
  std::vector<Point> points_;
  Shape shape_;
};

// The frequency nearest `hz` that fits a whole number of cycles (at least
// one) into `seconds`: a tone at that pitch ends exactly where it began, so a
// loop of that length repeats it without a seam.
inline double WholeCycles(double hz, double seconds) {
  return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// A glide from f0 to f1 over `seconds` at an even rate in octaves.
inline double Sweep(double f0, double f1, double t, double seconds) {
  if (t <= 0.0) return f0;
  if (t >= seconds) return f1;
  return f0 * std::pow(f1 / f0, t / seconds);
}

// ---- filters -------------------------------------------------------------------

inline double ClampHz(double hz) { return std::clamp(hz, 10.0, 0.45 * kRate); }

// One-pole low- or high-pass: a gentle 6 dB per octave tilt.
class OnePole {
 public:
  enum class Type { kLowPass, kHighPass };
  OnePole(Type type, double hz) : type_(type) { Set(hz); }
  void Set(double hz) { a_ = std::exp(-kTwoPi * ClampHz(hz) / kRate); }
  double Process(double x) {
    low_ = (1.0 - a_) * x + a_ * low_;
    return type_ == Type::kLowPass ? low_ : x - low_;
  }

 private:
  Type type_;
  double a_ = 0.0;
  double low_ = 0.0;
};

// Second-order filter with the usual audio recipes (low, high, band-pass,
// notch, peaking). Set may be called every sample to sweep it; the state
// carries over, so a sweep is smooth.
class Biquad {
 public:
  enum class Type { kLowPass, kHighPass, kBandPass, kNotch, kPeak };
  Biquad(Type type, double hz, double q = 0.7071, double gain_db = 0.0) : type_(type) {
    Set(hz, q, gain_db);
  }
  void Set(double hz, double q = 0.7071, double gain_db = 0.0) {
    const double w = kTwoPi * ClampHz(hz) / kRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = -2.0 * cw, a2 = 1.0 - alpha;
    a0 = 1.0 + alpha;
    switch (type_) {
      case Type::kLowPass:
        b0 = b2 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        break;
      case Type::kHighPass:
        b0 = b2 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        break;
      case Type::kBandPass:  // peak gain 1 at the centre
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
      case Type::kNotch:
        b0 = b2 = 1.0;
        b1 = -2.0 * cw;
        break;
      case Type::kPeak: {
        const double g = std::pow(10.0, gain_db / 40.0);
        b0 = 1.0 + alpha * g;
        b1 = -2.0 * cw;
        b2 = 1.0 - alpha * g;
        a0 = 1.0 + alpha / g;
        a2 = 1.0 - alpha / g;
        break;
      }
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
  }
  double Process(double x) {
    const double y = b0_ * x + s1_;
    s1_ = b1_ * x - a1_ * y + s2_;
    s2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Type type_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double s1_ = 0, s2_ = 0;
};

// Soft clipping that keeps +-1 at +-1: adds grit and weight to loud layers.
inline double Saturate(double x, double drive) {
  if (drive <= 0.0) return x;
  return std::tanh(drive * x) / std::tanh(drive);
}

// ---- buffers and mixing --------------------------------------------------------

using Mono = std::vector<double>;

struct Stereo {
  Mono left, right;

  Stereo() = default;
  explicit Stereo(int64_t frames) : left(size_t(frames), 0.0), right(size_t(frames), 0.0) {}
  int64_t FrameCount() const { return int64_t(left.size()); }
  void Resize(int64_t frames) {
    left.resize(size_t(frames), 0.0);
    right.resize(size_t(frames), 0.0);
  }
  // Makes the buffer at least `frames` long.
  void Grow(int64_t frames) {
    if (frames > FrameCount()) Resize(frames);
  }
};

// `seconds` of a mono signal, one call of f(t) per frame in order, t in
// seconds from the start (f may keep running oscillators and filters).
template <class F>
Mono Render(double seconds, F&& f) {
  Mono out(size_t(std::max<int64_t>(0, Frames(seconds))));
  for (size_t i = 0; i < out.size(); ++i) out[i] = f(double(i) / kRate);
  return out;
}

// Equal-power pan: -1 all left, 0 centre (each side -3 dB), +1 all right.
inline std::pair<double, double> PanGains(double pan) {
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {std::cos(a), std::sin(a)};
}

// Adds `src` into `dst` from frame `at`, growing `dst` when it is too short.
inline void MixInto(Stereo& dst, const Mono& src, int64_t at, double gain, double pan = 0.0) {
  if (at < 0) throw std::invalid_argument("MixInto: negative frame");
  dst.Grow(at + int64_t(src.size()));
  const auto [gl, gr] = PanGains(pan);
  for (size_t i = 0; i < src.size(); ++i) {
    dst.left[size_t(at) + i] += src[i] * gain * gl;
    dst.right[size_t(at) + i] += src[i] * gain * gr;
  }
}

inline void MixInto(Stereo& dst, const Stereo& src, int64_t at, double gain) {
  if (at < 0) throw std::invalid_argument("MixInto: negative frame");
  dst.Grow(at + src.FrameCount());
  for (size_t i = 0; i < src.left.size(); ++i) {
    dst.left[size_t(at) + i] += src.left[i] * gain;
    dst.right[size_t(at) + i] += src.right[i] * gain;
  }
}

// Adds a mid (both sides) and side (left minus right) pair: the side part
// is what makes a layer wide without moving it off centre.
inline void MixMidSide(Stereo& dst, const Mono& mid, const Mono& side, int64_t at, double gain) {
  if (at < 0) throw std::invalid_argument("MixMidSide: negative frame");
  const size_t n = std::max(mid.size(), side.size());
  dst.Grow(at + int64_t(n));
  for (size_t i = 0; i < n; ++i) {
    const double m = i < mid.size() ? mid[i] : 0.0;
    const double s = i < side.size() ? side[i] : 0.0;
    dst.left[size_t(at) + i] += (m + s) * gain;
    dst.right[size_t(at) + i] += (m - s) * gain;
  }
}

// ---- effects ---------------------------------------------------------------------

// A feedback echo: each repeat `delay` seconds later, `feedback` times as
// loud and a little darker (a low-pass at `damp_hz` in the loop), mixed in
// at `wet`. Ping-pong sends the repeats alternately to the two sides. The
// buffer first grows by `tail` seconds so the repeats can ring out.
inline void Echo(Stereo& buf, double delay, double feedback, double wet, double tail,
                 bool ping_pong = false, double damp_hz = 5000.0) {
  const int64_t d = std::max<int64_t>(1, Frames(delay));
  buf.Grow(buf.FrameCount() + Frames(tail));
  const int64_t n = buf.FrameCount();
  Mono line_l(size_t(d), 0.0), line_r(size_t(d), 0.0);
  OnePole damp_l(OnePole::Type::kLowPass, damp_hz), damp_r(OnePole::Type::kLowPass, damp_hz);
  for (int64_t i = 0; i < n; ++i) {
    const size_t k = size_t(i % d);
    const double out_l = line_l[k], out_r = line_r[k];
    const double in_l = buf.left[size_t(i)], in_r = buf.right[size_t(i)];
    if (ping_pong) {
      line_l[k] = damp_l.Process(0.5 * (in_l + in_r) + feedback * out_r);
      line_r[k] = damp_r.Process(feedback * out_l);
    } else {
      line_l[k] = damp_l.Process(in_l + feedback * out_l);
      line_r[k] = damp_r.Process(in_r + feedback * out_r);
    }
    buf.left[size_t(i)] += wet * out_l;
    buf.right[size_t(i)] += wet * out_r;
  }
}

// ---- finishing ---------------------------------------------------------------------

// Takes out any standing offset (a pulse wave's, or a lopsided blast's) with
// a high-pass far below hearing.
inline void RemoveDc(Stereo& buf, double hz = 12.0) {
  OnePole l(OnePole::Type::kHighPass, hz), r(OnePole::Type::kHighPass, hz);
  for (size_t i = 0; i < buf.left.size(); ++i) {
    buf.left[i] = l.Process(buf.left[i]);
    buf.right[i] = r.Process(buf.right[i]);
  }
}

// Raised-cosine fades over the first and last frames, so a sound never
// starts or stops with a click.
inline void FadeEdges(Stereo& buf, double fade_in, double fade_out) {
  const int64_t n = buf.FrameCount();
  const int64_t fi = std::min(n, Frames(fade_in));
  const int64_t fo = std::min(n, Frames(fade_out));
  for (int64_t i = 0; i < fi; ++i) {
    const double g = Rise(double(i), double(fi));
    buf.left[size_t(i)] *= g;
    buf.right[size_t(i)] *= g;
  }
  for (int64_t i = 0; i < fo; ++i) {
    const double g = Rise(double(i), double(fo));
    buf.left[size_t(n - 1 - i)] *= g;
    buf.right[size_t(n - 1 - i)] *= g;
  }
}

inline double Peak(const Stereo& buf) {
  double peak = 0.0;
  for (size_t i = 0; i < buf.left.size(); ++i) {
    peak = std::max({peak, std::abs(buf.left[i]), std::abs(buf.right[i])});
  }
  return peak;
}

// Cuts the end where every sample on both sides stays below `floor_db`
// relative to the loudest one: the silence after an echo or a release.
inline void TrimTail(Stereo& buf, double floor_db) {
  const double floor = Peak(buf) * DbToGain(floor_db);
  int64_t n = buf.FrameCount();
  while (n > 0 && std::abs(buf.left[size_t(n - 1)]) <= floor &&
         std::abs(buf.right[size_t(n - 1)]) <= floor) {
    --n;
  }
  buf.Resize(n);
}

// Scales the whole buffer so its highest sample sits at `peak_db` dBFS.
inline void Normalize(Stereo& buf, double peak_db) {
  const double peak = Peak(buf);
  if (peak <= 0.0) return;
  const double g = DbToGain(peak_db) / peak;
  for (size_t i = 0; i < buf.left.size(); ++i) {
    buf.left[i] *= g;
    buf.right[i] *= g;
  }
}

// A loop `loop_frames` long cut from the last loop_frames + fade_frames of
// `src` (anything before that is pre-roll, where filters settle). The
// overlap after the loop's end is crossfaded into its start, so the last
// frame runs on into the first as it did in `src`: no jump at the seam.
// Use a straight crossfade for content that repeats exactly (the two halves
// add up in phase) and an equal-power one for noise (they add up in power).
inline Stereo LoopSeamless(const Stereo& src, int64_t loop_frames, int64_t fade_frames,
                           bool equal_power) {
  if (loop_frames <= 0 || fade_frames <= 0 || fade_frames > loop_frames ||
      src.FrameCount() < loop_frames + fade_frames) {
    throw std::invalid_argument("LoopSeamless: source too short for the loop and its overlap");
  }
  const size_t off = size_t(src.FrameCount() - loop_frames - fade_frames);
  Stereo out(loop_frames);
  for (int64_t i = 0; i < loop_frames; ++i) {
    const size_t head = off + size_t(i);
    double w_head = 1.0, w_tail = 0.0;
    if (i < fade_frames) {
      const double x = double(i) / double(fade_frames);
      w_head = equal_power ? std::sin(0.5 * kPi * x) : x;
      w_tail = equal_power ? std::cos(0.5 * kPi * x) : 1.0 - x;
    }
    const size_t tail = head + size_t(loop_frames);
    out.left[size_t(i)] =
        w_head * src.left[head] + (i < fade_frames ? w_tail * src.left[tail] : 0.0);
    out.right[size_t(i)] =
        w_head * src.right[head] + (i < fade_frames ? w_tail * src.right[tail] : 0.0);
  }
  return out;
}

// Turns a loop so it starts at frame `first`; it still joins seamlessly.
inline void Rotate(Stereo& loop, int64_t first) {
  const int64_t n = loop.FrameCount();
  if (n == 0) return;
  first = ((first % n) + n) % n;
  std::rotate(loop.left.begin(), loop.left.begin() + first, loop.left.end());
  std::rotate(loop.right.begin(), loop.right.begin() + first, loop.right.end());
}

// The frame where both sides are closest to zero: a loop turned to start
// there begins its first play without a click.
inline int64_t QuietestFrame(const Stereo& buf) {
  int64_t best = 0;
  double best_level = 1e300;
  for (size_t i = 0; i < buf.left.size(); ++i) {
    const double level = std::abs(buf.left[i]) + std::abs(buf.right[i]);
    if (level < best_level) {
      best_level = level;
      best = int64_t(i);
    }
  }
  return best;
}

// The 16-bit stereo sound the WAV writer takes.
inline Sound ToSound(const Stereo& buf) {
  Sound sound;
  sound.sample_rate = kSampleRate;
  sound.channels = 2;
  sound.samples.reserve(buf.left.size() * 2);
  for (size_t i = 0; i < buf.left.size(); ++i) {
    sound.samples.push_back(ToPcm16(buf.left[i]));
    sound.samples.push_back(ToPcm16(buf.right[i]));
  }
  return sound;
}

}  // namespace assetgen::synth
