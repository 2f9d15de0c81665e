// Music instruments: how a Patch turns into a note, and the drum sounds.
#include "music/instruments.h"

#include <algorithm>
#include <cmath>

namespace assetgen::music {

using namespace synth;

namespace {

// The filter's cutoff, the pitch bends and the FM index are recomputed every
// this many frames (2.8 kHz): often enough for a fast envelope to sound
// smooth, rarely enough that tan() and exp() cost next to nothing.
constexpr int kControlFrames = 16;

// A note's oscillator: the synth's band-limited waves, written for the
// voices' inner loop, which runs for every frame of every oscillator of
// every note: the phase wraps by subtraction rather than floor(), and the
// wave is fixed for the note.
class VoiceOscillator {
 public:
  VoiceOscillator(Wave wave, double phase, double duty) : wave_(wave), phase_(phase), duty_(duty) {}
  double Next(double hz) {
    const double dt = std::min(hz / kRate, 0.5);
    double v;
    switch (wave_) {
      case Wave::kSaw: {
        double t = phase_ + 0.5;
        if (t >= 1.0) t -= 1.0;
        v = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
      }
      case Wave::kSquare: {
        v = phase_ < duty_ ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        double fall = phase_ + 1.0 - duty_;
        if (fall >= 1.0) fall -= 1.0;
        v -= PolyBlep(fall, dt);
        break;
      }
      default:
        v = WaveAt(wave_, phase_, dt, duty_);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return v;
  }

 private:
  Wave wave_;
  double phase_;
  double duty_;
};

// One oscillator of a unison voice.
struct Voice {
  VoiceOscillator a, b;
  double ratio;  // detune of this copy
  double gl, gr;
  double fm_phase = 0.0, carrier_phase = 0.0;
};

// Soft clipping for the voices' drive, on every sample of every note: a
// rational curve close to tanh (and, like it, level at +-1 for large
// inputs) that costs a fraction of the library's tanh.
double SoftClip(double x) {
  if (x >= 3.0) return 1.0;
  if (x <= -3.0) return -1.0;
  const double x2 = x * x;
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

// A falling envelope that reaches zero at `length`: a struck sound's decay
// with its last tenth faded, so a trimmed sample never ends on a step.
double Tail(double t, double length) {
  if (t >= length) return 0.0;
  const double x = t / length;
  return x < 0.9 ? 1.0 : Rise(1.0 - x, 0.1);
}

}  // namespace

void RenderNote(const Patch& p, const std::vector<int>& notes, double gate, uint64_t seed,
                Stereo& out) {
  const double length = gate + p.amp.release;
  const int64_t frames = Frames(length);
  Rng rng(seed * 0x9E3779B97F4A7C15ull + 17);
  const int unison = std::max(1, p.voices);
  const bool fm = p.fm_ratio > 0.0;

  std::vector<Voice> voices;
  std::vector<double> base_hz;
  for (int note : notes) {
    for (int v = 0; v < unison; ++v) {
      const double x = unison > 1 ? double(v) / double(unison - 1) - 0.5 : 0.0;
      const double cents = p.spread * x;
      // Unison copies start at random phases (as free-running oscillators
      // would), a single voice at zero so its attack is the same every time.
      const double pa = unison > 1 ? rng.Uniform() : 0.0;
      const double pb = unison > 1 ? rng.Uniform() : 0.0;
      const double duty = std::clamp(p.duty, 0.01, 0.99);
      Voice voice{VoiceOscillator(p.wave1, pa, duty), VoiceOscillator(p.wave2, pb, duty),
                  std::pow(2.0, cents / 1200.0), 1.0, 1.0};
      const auto [gl, gr] = PanGains(2.0 * x * p.width);
      voice.gl = gl * std::sqrt(2.0);
      voice.gr = gr * std::sqrt(2.0);
      voices.push_back(voice);
      base_hz.push_back(NoteHz(note));
    }
  }
  const double unison_gain = 1.0 / std::sqrt(double(unison));
  const double ratio2 = std::pow(2.0, (p.interval + p.detune / 100.0) / 12.0);
  const double key_hz = notes.empty() ? 261.63 : NoteHz(notes.front());
  const double key_factor = std::pow(key_hz / 261.63, p.key_track);
  const bool moves = p.pitch_drop != 0.0 || p.bend != 0.0 || p.vibrato != 0.0;
  const double drive_norm = p.drive > 0.0 ? 1.0 / SoftClip(p.drive) : 1.0;

  Oscillator sub(Wave::kSine);
  LowPass lp_l, lp_r;
  OnePole hp_l(OnePole::Type::kHighPass, std::max(p.highpass, 10.0));
  OnePole hp_r(OnePole::Type::kHighPass, std::max(p.highpass, 10.0));
  const bool stereo = p.width > 0.0 && unison > 1;

  // Pitch bends and the FM index move at the control rate too.
  double bendf = 1.0, depth = 0.0;
  out.left.resize(size_t(frames));
  out.right.resize(size_t(frames));
  for (int64_t i = 0; i < frames; ++i) {
    const double t = double(i) / kRate;
    if (i % kControlFrames == 0) {
      if (moves) {
        double semis = p.pitch_drop * std::exp(-t / p.pitch_tau) + p.bend * std::min(1.0, t / gate);
        if (p.vibrato != 0.0) {
          semis += p.vibrato / 100.0 * std::sin(kTwoPi * p.vibrato_hz * t) *
                   Rise(t - p.vibrato_delay, 0.25);
        }
        bendf = std::exp2(semis / 12.0);
      }
      if (fm) depth = p.fm_index * std::exp(-t / p.fm_decay);
      double hz = p.cutoff * key_factor;
      if (p.cutoff_end > 0.0) hz *= std::pow(p.cutoff_end / p.cutoff, std::min(1.0, t / gate));
      hz += p.env * std::exp(-t / p.env_decay);
      lp_l.Set(hz, p.resonance);
      lp_r.Set(hz, p.resonance);
    }
    double l = 0.0, r = 0.0;
    for (size_t k = 0; k < voices.size(); ++k) {
      Voice& v = voices[k];
      const double hz = base_hz[k] * v.ratio * bendf;
      double s;
      if (fm) {
        const double m = std::sin(kTwoPi * v.fm_phase);
        s = std::sin(kTwoPi * v.carrier_phase + depth * m) * p.level1;
        v.fm_phase += hz * p.fm_ratio / kRate;
        v.fm_phase -= std::floor(v.fm_phase);
        v.carrier_phase += hz / kRate;
        v.carrier_phase -= std::floor(v.carrier_phase);
        if (p.level2 != 0.0) s += p.level2 * v.b.Next(hz * ratio2);
      } else {
        s = p.level1 * v.a.Next(hz);
        if (p.level2 != 0.0) s += p.level2 * v.b.Next(hz * ratio2);
      }
      l += s * v.gl;
      r += s * v.gr;
    }
    l *= unison_gain;
    r *= unison_gain;
    double common = 0.0;
    if (p.sub != 0.0) common += p.sub * sub.Next(0.5 * key_hz * bendf);
    if (p.noise != 0.0) common += p.noise * rng.Bipolar();
    l += common;
    r += common;
    if (p.drive > 0.0) {
      l = SoftClip(p.drive * l) * drive_norm;
      r = SoftClip(p.drive * r) * drive_norm;
    }
    l = lp_l.Process(l);
    if (stereo) {
      r = lp_r.Process(r);
    } else {
      r = l;
    }
    if (p.highpass > 0.0) {
      l = hp_l.Process(l);
      r = stereo ? hp_r.Process(r) : l;
    }
    const double level = p.amp.At(t, gate) * p.gain;
    out.left[size_t(i)] = l * level;
    out.right[size_t(i)] = r * level;
  }
}

Mono RenderKick(const Kick& k) {
  const double length = std::min(1.0, k.decay * 4.0);
  Oscillator body(Wave::kSine);
  Rng rng(7);
  OnePole click_hp(OnePole::Type::kHighPass, 1800.0);
  return Render(length, [&](double t) {
    const double hz = k.end_hz + (k.start_hz - k.end_hz) * std::exp(-t / k.sweep);
    const double thump = body.Next(hz) * Strike(t, 0.0008, k.decay) * Tail(t, length);
    const double click = click_hp.Process(rng.Bipolar()) * k.click * Strike(t, 0.0003, 0.004);
    return Saturate(thump + click, k.drive);
  });
}

Mono RenderSnare(const Snare& s, uint64_t seed) {
  const double length = std::min(1.0, s.noise_decay * 6.0);
  Oscillator tone(Wave::kSine), overtone(Wave::kSine, 1, 0.25);
  Rng rng(seed);
  Biquad rattle(Biquad::Type::kBandPass, s.noise_hz, 0.6);
  OnePole air(OnePole::Type::kHighPass, 900.0);
  OnePole snap_hp(OnePole::Type::kHighPass, 4000.0);
  return Render(length, [&](double t) {
    const double hz = s.tone_hz * (1.0 + 0.5 * std::exp(-t / 0.012));
    const double body = (tone.Next(hz) + 0.45 * overtone.Next(hz * 1.63)) *
                        Strike(t, 0.0006, s.tone_decay);
    const double white = rng.Bipolar();
    const double noise =
        (1.6 * rattle.Process(white) + 0.5 * air.Process(white)) * Strike(t, 0.0008, s.noise_decay);
    const double snap = snap_hp.Process(white) * s.snap * Strike(t, 0.0003, 0.006);
    return Saturate((s.tone * body + noise + snap) * Tail(t, length), 1.3);
  });
}

Mono RenderClap(uint64_t seed) {
  const double length = 0.45;
  Rng rng(seed);
  Biquad band(Biquad::Type::kBandPass, 1300.0, 1.1);
  OnePole hp(OnePole::Type::kHighPass, 600.0);
  return Render(length, [&](double t) {
    // Three quick slaps, then the room.
    double level = 0.0;
    for (double at : {0.0, 0.011, 0.023}) level = std::max(level, Strike(t - at, 0.0004, 0.006));
    level = std::max(level, 0.7 * Strike(t - 0.031, 0.001, 0.09));
    return hp.Process(band.Process(rng.Bipolar())) * 2.2 * level * Tail(t, length);
  });
}

Mono RenderMetal(const Metal& m, uint64_t seed) {
  static constexpr double kPartials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<Oscillator> squares;
  for (int k = 0; k < 6; ++k) squares.emplace_back(Wave::kSquare, 1, 0.17 * k);
  Rng rng(seed);
  Biquad ring(Biquad::Type::kBandPass, 9000.0 * std::sqrt(m.pitch), 0.9);
  Biquad hp1(Biquad::Type::kHighPass, m.brightness, 0.7);
  Biquad hp2(Biquad::Type::kHighPass, m.brightness, 0.7);
  return Render(m.length, [&](double t) {
    double clang = 0.0;
    for (int k = 0; k < 6; ++k) clang += squares[size_t(k)].Next(kPartials[k] * 1.6 * m.pitch);
    const double v = ring.Process(clang / 6.0) * 1.5 + m.noise * rng.Bipolar();
    return hp2.Process(hp1.Process(v)) * Strike(t, 0.0005, m.decay) * Tail(t, m.length);
  });
}

Mono RenderTom(double hz, double decay) {
  const double length = std::min(1.0, decay * 5.0);
  Oscillator body(Wave::kSine);
  Rng rng(31);
  Biquad skin(Biquad::Type::kBandPass, hz * 3.0, 0.8);
  return Render(length, [&](double t) {
    const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.03));
    const double v = body.Next(f) * Strike(t, 0.001, decay) +
                     0.3 * skin.Process(rng.Bipolar()) * Strike(t, 0.0005, 0.03);
    return Saturate(v * Tail(t, length), 1.4);
  });
}

Mono RenderImpact(uint64_t seed) {
  const double length = 2.2;
  Oscillator boom(Wave::kSine);
  Rng rng(seed);
  Biquad dark(Biquad::Type::kLowPass, 700.0, 0.7);
  return Render(length, [&](double t) {
    const double hz = 28.0 + 90.0 * std::exp(-t / 0.12);
    const double v = boom.Next(hz) * Strike(t, 0.002, 0.55) +
                     0.5 * dark.Process(rng.Bipolar()) * Strike(t, 0.001, 0.25);
    return Saturate(v * Tail(t, length), 1.5);
  });
}

Mono RenderReverseCymbal(double seconds, uint64_t seed) {
  Metal crash{seconds * 0.45, 0.8, 4000.0, 0.9, seconds};
  Mono m = RenderMetal(crash, seed);
  std::reverse(m.begin(), m.end());
  // The reversed attack would end on a sharp edge: round the last moments.
  const size_t fade = std::min(m.size(), size_t(Frames(0.01)));
  for (size_t i = 0; i < fade; ++i) m[m.size() - 1 - i] *= double(i) / double(fade);
  return m;
}

}  // namespace assetgen::music
