// Music instruments: the voices the tracks are played on. A tonal voice is
// a Patch (oscillators, a filter with its own envelope, drive, vibrato,
// FM), rendered one note or chord at a time; drums are one-shot samples
// made once per track from a few parameters (a sine falling in pitch for a
// kick, tone and noise for a snare, clanging square waves for cymbals).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/synth.h"

namespace assetgen::music {

using synth::Mono;
using synth::Stereo;
using synth::Wave;

// A state-variable low-pass (trapezoidal, so it stays stable and smooth
// while its cutoff moves every few samples): the voices' filter and the
// mixer's sweeps.
class LowPass {
 public:
  void Set(double hz, double q) {
    const double g = std::tan(synth::kPi * synth::ClampHz(hz) / synth::kRate);
    const double k = 1.0 / std::max(q, 0.3);
    a1_ = 1.0 / (1.0 + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double Process(double v0) {
    const double v3 = v0 - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return v2;
  }

 private:
  double a1_ = 1.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

struct Patch {
  // Two oscillators a note; the second `interval` semitones and `detune`
  // cents away. `sub` adds a sine an octave down, `noise` white noise.
  Wave wave1 = Wave::kSaw;
  double level1 = 1.0;
  Wave wave2 = Wave::kSaw;
  double level2 = 0.0;
  double interval = 0.0;
  double detune = 0.0;
  double duty = 0.5;
  double sub = 0.0;
  double noise = 0.0;
  // Unison: `voices` copies of the oscillators spread over `spread` cents
  // and, by `width` (0..1), across the stereo field.
  int voices = 1;
  double spread = 0.0;
  double width = 0.0;
  // Amplitude envelope.
  synth::Adsr amp{0.004, 0.2, 0.7, 0.12};
  // Low-pass filter: `cutoff` Hz, moved by key tracking (1 = follows the
  // note fully), opened by `env` Hz at the note's start and closing with
  // time constant `env_decay`; `cutoff_end` (if set) glides the base cutoff
  // there over the held part of the note (risers).
  double cutoff = 4000.0;
  double key_track = 0.0;
  double env = 0.0;
  double env_decay = 0.2;
  double resonance = 0.8;  // Q
  double cutoff_end = 0.0;
  double highpass = 0.0;  // Hz; 0 = none
  // Pitch: a drop of `pitch_drop` semitones at the start decaying with
  // `pitch_tau` (toms, zaps); a glide of `bend` semitones over the held part;
  // vibrato after `vibrato_delay` seconds.
  double pitch_drop = 0.0;
  double pitch_tau = 0.02;
  double bend = 0.0;
  double vibrato = 0.0;  // cents
  double vibrato_hz = 5.5;
  double vibrato_delay = 0.3;
  // FM: a sine modulator at `fm_ratio` times the note bending wave1 (use a
  // sine) by `fm_index`, fading with `fm_decay`: bells and electric keys.
  double fm_ratio = 0.0;
  double fm_index = 0.0;
  double fm_decay = 0.3;
  // Saturation before the filter: grit for leads and power chords.
  double drive = 0.0;
  double gain = 1.0;
};

// A note (or a chord: several MIDI notes through the same filter and drive)
// held for `gate` seconds and released, into `out` (resized to fit; its
// memory is reused). Both sides alike unless the patch is wide.
void RenderNote(const Patch& patch, const std::vector<int>& notes, double gate, uint64_t seed,
                Stereo& out);

// ---- drums -----------------------------------------------------------------------

struct Kick {
  double start_hz = 160.0;  // the beater's knock
  double end_hz = 48.0;     // the body
  double sweep = 0.045;     // seconds for most of the fall
  double decay = 0.15;      // body time constant: short, so every beat is heard anew
  double click = 0.35;      // level of the click on the attack
  double drive = 1.6;
};
struct Snare {
  double tone_hz = 190.0;
  double tone_decay = 0.07;
  double noise_decay = 0.16;
  double noise_hz = 3800.0;  // centre of the rattle
  double tone = 0.55;
  double snap = 0.8;
};
struct Metal {  // hats, ride and crash: six clanging squares and noise
  double decay = 0.05;
  double pitch = 1.0;      // scales the partials
  double brightness = 7000.0;  // high-pass
  double noise = 0.5;
  double length = 0.3;
};

Mono RenderKick(const Kick& kick);
Mono RenderSnare(const Snare& snare, uint64_t seed);
Mono RenderClap(uint64_t seed);
Mono RenderMetal(const Metal& metal, uint64_t seed);
Mono RenderTom(double hz, double decay);
// A deep hit for the big downbeats: a falling sine and a burst of dark noise.
Mono RenderImpact(uint64_t seed);
// A crash cymbal run backwards: swells over `seconds` into the next downbeat.
Mono RenderReverseCymbal(double seconds, uint64_t seed);

}  // namespace assetgen::music
