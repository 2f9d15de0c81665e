// The sound effects: the 33 "wav\<name>.wav" files, each made from scratch
// with the synth (audio/synth.h). Stereo, 44.1 kHz, 16-bit like the mixer the game
// opens, so nothing is converted at load time.
//
// How each is used shapes it:
// - the vulcan sounds on every volley, eight to ten a second (with a
//   couple of dozen shots in the air) for as long as the button is held,
//   so its shot is a short, soft-edged tick rather than a bang;
// - hit can play on every update while the laser touches an enemy, and
//   the clinks (kinn1..3) several times a second while shots strike
//   armour, so they are short and sit low in the mix;
// - sdw (the laser hum) and warning (the boss siren) loop for as long as the
//   game wants them: they repeat a whole number of waveform cycles and
//   their overlap is crossfaded, so the seam cannot be heard;
// - zakosd starts when an enemy's beam gun starts its warning: the gun
//   charges for about two seconds, holds half a second and fires, and the
//   sound follows that timeline;
// - the big explosions are long and low, the pickups rise, the menu sounds
//   are quick blips that never get in the way of the next key press.
//
// Levels: one-shots peak near -3 dBFS; the sounds that repeat quickly
// (vulcan, clinks, hits, menu ticks) or hold for seconds (the laser hum, the
// siren) sit lower, as they would in a mix, and the big explosion, which
// the game plays twice at once when a boss dies, keeps a little more room.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "audio/synth.h"
#include "core/modules.h"

namespace assetgen {
namespace {

using namespace synth;
using BT = Biquad::Type;

// ---- layers ---------------------------------------------------------------------

// A tone of `wave` following pitch(t), shaped by level(t).
template <class Pitch, class Level>
Mono Tone(Wave wave, double seconds, Pitch pitch, Level level, double duty = 0.5) {
  Oscillator osc(wave);
  osc.SetDuty(duty);
  return Render(seconds, [&](double t) { return osc.Next(pitch(t)) * level(t); });
}

// Noise through a filter whose frequency follows `hz`, shaped by level(t).
// `hold_hz` below the sample rate gives the coarse, pitched noise of old
// sound chips: grit for explosions and engines.
template <class Level>
Mono Noise(uint64_t seed, double seconds, BT type, const Curve& hz, double q, Level level,
           double hold_hz = kRate) {
  Oscillator noise(Wave::kNoise, seed);
  Biquad filter(type, hz.At(0.0), q);
  return Render(seconds, [&](double t) {
    filter.Set(hz.At(t), q);
    return filter.Process(noise.Next(hold_hz)) * level(t);
  });
}

// Runs a mono signal through a filter following hz(t).
Mono Filtered(Mono in, BT type, const Curve& hz, double q = 0.7071) {
  Biquad filter(type, hz.At(0.0), q);
  for (size_t i = 0; i < in.size(); ++i) {
    filter.Set(hz.At(double(i) / kRate), q);
    in[i] = filter.Process(in[i]);
  }
  return in;
}

Mono Scaled(Mono in, double gain) {
  for (double& v : in) v *= gain;
  return in;
}

// A drum-like thump: a sine falling from f0 to f1 over `glide`, dying away
// with time constant `tau`, pushed a little into saturation for weight.
Mono Thump(double f0, double f1, double glide, double tau, double seconds, double drive = 1.0) {
  return Tone(
      Wave::kSine, seconds, [=](double t) { return Sweep(f0, f1, t, glide); },
      [=](double t) { return Saturate(Strike(t, 0.002, tau), drive); });
}

// A struck piece of metal: the inharmonic partials of a small free bar, the
// higher ones dying sooner, each nudged by the seed so no two clinks match.
Mono Ping(double hz, double tau, double seconds, uint64_t seed) {
  static constexpr double kRatio[] = {1.0, 2.756, 5.404, 8.933};
  static constexpr double kLevel[] = {1.0, 0.55, 0.32, 0.16};
  static constexpr double kLife[] = {1.0, 0.6, 0.35, 0.2};
  Rng rng(seed);
  Mono out(size_t(Frames(seconds)), 0.0);
  for (int k = 0; k < 4; ++k) {
    const double f = hz * kRatio[k] * (1.0 + 0.012 * rng.Bipolar());
    if (f > 0.45 * kRate) continue;
    const double life = tau * kLife[k];
    const Mono partial = Tone(
        Wave::kSine, seconds, [=](double) { return f; },
        [=](double t) { return kLevel[k] * Strike(t, 0.0004, life); });
    for (size_t i = 0; i < out.size(); ++i) out[i] += partial[i];
  }
  return out;
}

// Sparse electric crackle: single-sample sparks at a rate that follows
// rate(t) per second, rung through a band-pass so each is a short snap.
template <class Rate>
Mono Crackle(uint64_t seed, double seconds, double hz, Rate rate) {
  Rng rng(seed);
  Biquad ring(BT::kBandPass, hz, 4.0);
  return Render(seconds, [&](double t) {
    const double spark = rng.Uniform() < rate(t) / kRate ? rng.Bipolar() * 8.0 : 0.0;
    return ring.Process(spark);
  });
}

// A run of chip-like blips (a pulse and a triangle an octave down) for the
// pickups and menus. Each note starts at its own whole frame.
struct Note {
  double start;   // seconds
  double length;  // seconds the note is held
  double note;    // MIDI note
};

Stereo Blips(const std::vector<Note>& notes, double duty, double tri_level, double tau,
             double release = 0.02) {
  Stereo out;
  int index = 0;
  for (const Note& n : notes) {
    const double hz = NoteHz(n.note);
    Oscillator pulse(Wave::kSquare), tri(Wave::kTriangle);
    pulse.SetDuty(duty);
    Biquad soften(BT::kLowPass, 7000.0);
    const Mono voice = Render(n.length + release, [&](double t) {
      double level = Rise(t, 0.002) * std::exp(-t / tau);
      if (t > n.length) {
        const double x = 1.0 - (t - n.length) / release;
        level *= x * x * x;
      }
      return soften.Process(0.6 * pulse.Next(hz) + tri_level * tri.Next(hz * 0.5)) * level;
    });
    // Notes lean alternately left and right, a little.
    MixInto(out, voice, Frames(n.start), 1.0, (index++ % 2 ? 0.15 : -0.15));
  }
  return out;
}

// ---- the player's weapons ---------------------------------------------------------

// A short tick: a pulse dropping in pitch for the body, a puff of band-
// passed noise for the air, a small low thump. The attack is a millisecond
// ramp, not a step, and the whole is darkened, so a held trigger stays pleasant.
Stereo MainVulcan() {
  const double len = 0.06;
  Stereo out;
  Mono body = Tone(
      Wave::kSquare, len, [](double t) { return Sweep(1250.0, 420.0, t, 0.03); },
      [](double t) { return Strike(t, 0.0012, 0.007); }, 0.3);
  body = Filtered(std::move(body), BT::kLowPass, Curve({{0.0, 4500.0}}));
  const auto puff = [](double t) { return Strike(t, 0.0008, 0.006); };
  const Curve air({{0.0, 4000.0}, {0.04, 2000.0}});
  MixInto(out, body, 0, 0.32);
  MixMidSide(out, Noise(101, len, BT::kBandPass, air, 0.8, puff),
             Scaled(Noise(102, len, BT::kBandPass, air, 0.8, puff), 0.35), 0, 0.9);
  MixInto(out, Thump(230.0, 90.0, 0.03, 0.009, len), 0, 0.45);
  return out;
}

// The options' vulcan: higher, shorter, thinner and quieter than the ship's,
// and spread wider, as the options fly to both sides.
Stereo SubVulcan() {
  const double len = 0.05;
  Stereo out;
  Mono body = Tone(
      Wave::kTriangle, len, [](double t) { return Sweep(2100.0, 900.0, t, 0.025); },
      [](double t) { return Strike(t, 0.001, 0.006); });
  const auto puff = [](double t) { return Strike(t, 0.0008, 0.005); };
  const Curve air({{0.0, 5200.0}, {0.03, 3000.0}});
  MixInto(out, body, 0, 0.5);
  MixMidSide(out, Noise(111, len, BT::kBandPass, air, 1.0, puff),
             Scaled(Noise(112, len, BT::kBandPass, air, 1.0, puff), 0.7), 0, 0.8);
  return out;
}

// Missile launch: a thunk and an ignition snap, then the motor's whoosh
// rising away with a faint rocket tone under it.
Stereo MainMissile() {
  const double len = 0.6;
  const Adsr motor{0.015, 0.12, 0.55, 0.3};
  const auto level = [&](double t) { return motor.At(t, 0.22); };
  const Curve rise({{0.0, 600.0}, {0.45, 3200.0}});
  Stereo out;
  MixInto(out, Thump(170.0, 55.0, 0.06, 0.04, 0.2), 0, 0.8);
  MixInto(out,
          Noise(121, 0.05, BT::kBandPass, Curve({{0.0, 2200.0}}), 1.2,
                [](double t) { return Strike(t, 0.0005, 0.008); }),
          0, 0.8);
  MixMidSide(out, Noise(122, len, BT::kBandPass, rise, 1.4, level),
             Scaled(Noise(123, len, BT::kBandPass, rise, 1.4, level), 0.4), 0, 1.2);
  Mono tone = Tone(
      Wave::kSaw, len, [](double t) { return Sweep(150.0, 420.0, t, 0.4); }, level);
  MixInto(out, Filtered(std::move(tone), BT::kLowPass, Curve({{0.0, 1500.0}})), 0, 0.2);
  return out;
}

// The enemy's missile: lower, grittier and with a nasal buzz, so it reads as
// hostile next to the player's own.
Stereo EnemyMissile() {
  const double len = 0.65;
  const Adsr motor{0.02, 0.15, 0.5, 0.35};
  const auto level = [&](double t) { return motor.At(t, 0.22); };
  const Curve rise({{0.0, 350.0}, {0.5, 1600.0}});
  Stereo out;
  MixInto(out, Thump(120.0, 40.0, 0.08, 0.06, 0.3, 1.5), 0, 0.9);
  MixMidSide(out, Noise(131, len, BT::kBandPass, rise, 1.0, level, 9000.0),
             Scaled(Noise(132, len, BT::kBandPass, rise, 1.0, level, 9000.0), 0.4), 0, 1.3);
  Mono buzz = Tone(
      Wave::kSquare, len, [](double t) { return Sweep(90.0, 210.0, t, 0.5); }, level, 0.2);
  MixInto(out, Filtered(std::move(buzz), BT::kLowPass, Curve({{0.0, 1200.0}})), 0, 0.3);
  return out;
}

// A fireball rolling past: a swell of dark roaring noise that opens and
// closes, a low grumble and licks of crackle, moving left to right.
Stereo Fireball() {
  const double len = 1.2;
  const auto swell = [](double t) {
    return Rise(t, 0.12) * std::exp(-std::max(0.0, t - 0.2) / 0.18);
  };
  const Curve open({{0.0, 400.0}, {0.18, 2600.0}, {0.8, 350.0}});
  const Mono roar = Noise(141, len, BT::kLowPass, open, 1.1, swell);
  const Mono grumble = Noise(142, len, BT::kLowPass, Curve({{0.0, 260.0}}), 0.9, swell, 220.0);
  const Mono licks = Crackle(143, len, 3000.0, [](double t) { return 70.0 * std::exp(-t / 0.3); });
  Stereo out(Frames(len));
  for (size_t i = 0; i < out.left.size(); ++i) {
    const double t = double(i) / kRate;
    const auto [gl, gr] = PanGains(-0.45 + 0.9 * std::min(1.0, t / 0.7));
    const double v = roar[i] + 0.9 * grumble[i] + 0.12 * licks[i];
    out.left[i] = v * gl;
    out.right[i] = v * gr;
  }
  return out;
}

// Laser shot: two slightly detuned saws diving from a high zap to a low
// tone through a closing resonant filter, with a short ping-pong echo.
Stereo MainLaser() {
  const double len = 0.3;
  const Curve pitch({{0.0, 2400.0}, {0.09, 520.0}, {0.3, 430.0}});
  const auto level = [](double t) { return Strike(t, 0.002, 0.065); };
  Mono a = Tone(
      Wave::kSaw, len, [&](double t) { return pitch.At(t) * 1.006; }, level);
  Mono b = Tone(
      Wave::kSaw, len, [&](double t) { return pitch.At(t) / 1.006; }, level);
  const Curve close({{0.0, 7000.0}, {0.2, 1500.0}});
  Stereo out;
  MixInto(out, Filtered(std::move(a), BT::kLowPass, close, 2.0), 0, 0.5, -0.3);
  MixInto(out, Filtered(std::move(b), BT::kLowPass, close, 2.0), 0, 0.5, 0.3);
  MixInto(out,
          Tone(
              Wave::kSine, len, [&](double t) { return pitch.At(t) * 0.5; }, level),
          0, 0.35);
  Echo(out, 0.075, 0.25, 0.25, 0.22, true);
  return out;
}

// The options' laser: a lighter, higher and shorter zap.
Stereo SubLaser() {
  const double len = 0.2;
  const auto pitch = [](double t) { return Sweep(3600.0, 1300.0, t, 0.07); };
  const auto level = [](double t) { return Strike(t, 0.001, 0.04); };
  Stereo out;
  MixInto(out, Tone(Wave::kTriangle, len, pitch, level), 0, 0.6);
  MixInto(
      out,
      Filtered(Tone(Wave::kSquare, len, pitch, level, 0.125), BT::kLowPass, Curve({{0.0, 6000.0}})),
      0, 0.25);
  Echo(out, 0.06, 0.2, 0.2, 0.16, true);
  return out;
}

// The strong laser: a snap of noise, then a thick stack of saws and a sub
// square diving from high to a heavy held tone with a slow wobble, driven
// into saturation, closing down and echoing.
Stereo StrongLaser() {
  const double len = 0.85;
  const Adsr shape{0.004, 0.15, 0.65, 0.35};
  const auto level = [&](double t) { return shape.At(t, 0.4); };
  const auto pitch = [](double t) {
    return Sweep(880.0, 110.0, t, 0.12) * (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * t));
  };
  Mono stack(size_t(Frames(len)), 0.0);
  for (double detune : {1.0, 1.007, 0.993}) {
    const Mono saw = Tone(
        Wave::kSaw, len, [&](double t) { return pitch(t) * detune; }, level);
    for (size_t i = 0; i < stack.size(); ++i) stack[i] += saw[i] / 3.0;
  }
  const Mono sub = Tone(
      Wave::kSquare, len, [&](double t) { return pitch(t) * 0.5; }, level);
  for (size_t i = 0; i < stack.size(); ++i) stack[i] = Saturate(stack[i] + 0.5 * sub[i], 2.0);
  stack = Filtered(std::move(stack), BT::kLowPass,
                   Curve({{0.0, 8000.0}, {0.15, 1800.0}, {0.8, 900.0}}), 3.0);
  Stereo out;
  MixInto(out, stack, 0, 0.8);
  MixMidSide(out,
             Noise(151, 0.15, BT::kBandPass, Curve({{0.0, 3000.0}}), 0.8,
                   [](double t) { return Strike(t, 0.001, 0.025); }),
             Noise(152, 0.15, BT::kBandPass, Curve({{0.0, 3000.0}}), 0.8,
                   [](double t) { return 0.5 * Strike(t, 0.001, 0.025); }),
             0, 0.8);
  Echo(out, 0.09, 0.3, 0.25, 0.3, true);
  return out;
}

// The laser's hum while it fires, one second long and looped: a low
// electric buzz of saws on whole-hertz pitches (so a second holds whole
// cycles of every one of them, and of their beats and wobbles), a thin
// shimmer on top and a crackle of energy. The hiss is looped on its own with
// an equal-power crossfade; the tones repeat exactly.
Stereo LaserHum() {
  constexpr double kLoop = 1.0;
  const int64_t loop = Frames(kLoop);
  const int64_t fade = Frames(0.1);
  const double pre = 0.3;  // filters settle before the loop starts
  const double len = pre + kLoop + Seconds(fade);

  Oscillator l1(Wave::kSaw), l2(Wave::kSaw), r1(Wave::kSaw), r2(Wave::kSaw);
  Oscillator sl(Wave::kSine), sr(Wave::kSine), sub(Wave::kSine);
  Biquad fl(BT::kLowPass, 900.0, 1.6), fr(BT::kLowPass, 900.0, 1.6);
  Stereo tones(Frames(len));
  for (size_t i = 0; i < tones.left.size(); ++i) {
    const double t = double(i) / kRate;
    const double sweep = 1000.0 * std::pow(1.6, std::sin(kTwoPi * 2.0 * t));  // 2 wobbles a second
    fl.Set(sweep, 1.6);
    fr.Set(sweep * 1.08, 1.6);
    const double pulse = 0.8 + 0.2 * std::sin(kTwoPi * 8.0 * t);  // the beam's throb
    const double low = 0.5 * sub.Next(60.0);
    const double left = fl.Process(l1.Next(60.0) + 0.7 * l2.Next(121.0)) * pulse + low;
    const double right = fr.Process(r1.Next(61.0) + 0.7 * r2.Next(120.0)) * pulse + low;
    tones.left[i] = left + 0.05 * sl.Next(1320.0) * pulse;
    tones.right[i] = right + 0.05 * sr.Next(1324.0) * pulse;
  }
  RemoveDc(tones);

  const auto throb = [](double t) { return 0.6 + 0.4 * std::sin(kTwoPi * 8.0 * t); };
  Stereo hiss;
  MixMidSide(hiss, Noise(161, len, BT::kBandPass, Curve({{0.0, 2200.0}}), 2.0, throb),
             Noise(162, len, BT::kBandPass, Curve({{0.0, 2200.0}}), 2.0, throb), 0, 0.35);

  Stereo out = LoopSeamless(tones, loop, fade, false);
  MixInto(out, LoopSeamless(hiss, loop, fade, true), 0, 1.0);
  Rotate(out, QuietestFrame(out));
  return out;
}

// ---- enemies -------------------------------------------------------------------------

// The enemy beam: it starts when the gun begins its two-second warning, so
// it charges with a rising, quickening whine, holds a trembling peak while
// the beam gathers, and discharges at about 2.45 s (300 age units at the
// game's 122 units a second) into a heavy buzzing blast.
Stereo EnemyBeam() {
  const double len = 3.7;
  const double fire = 2.45;
  Stereo out;
  // The tremolo's phase is integrated so its quickening is smooth.
  double trem_phase = 0.0;
  Oscillator a(Wave::kSine), b(Wave::kTriangle);
  const Mono charge = Render(fire + 0.03, [&](double t) {
    const double x = std::min(1.0, t / 2.0);
    const double hz =
        Sweep(180.0, 1500.0, t, 2.0) * (t > 2.0 ? 1.0 + 0.02 * std::sin(kTwoPi * 11.0 * t) : 1.0);
    trem_phase += (5.0 + 25.0 * x) / kRate;
    const double trem = 0.65 + 0.35 * std::sin(kTwoPi * trem_phase);
    const double level = (0.15 + 0.85 * x * x) * trem * (1.0 - Rise(t - fire, 0.03));
    return (0.7 * a.Next(hz) + 0.3 * b.Next(hz * 1.5)) * level;
  });
  MixInto(out, charge, 0, 0.45);
  // Gathering hiss over the hold.
  MixMidSide(
      out,
      Noise(171, fire + 0.03, BT::kBandPass, Curve({{0.0, 1500.0}, {fire, 6000.0}}), 1.5,
            [&](double t) { return Rise(t - 1.6, 0.8) * (1.0 - Rise(t - fire, 0.03)); }),
      Noise(172, fire + 0.03, BT::kBandPass, Curve({{0.0, 1500.0}, {fire, 6000.0}}), 1.5,
            [&](double t) { return 0.6 * Rise(t - 1.6, 0.8) * (1.0 - Rise(t - fire, 0.03)); }),
      0, 0.35);
  // The discharge.
  const double blast = len - fire;
  const auto level = [](double t) { return Strike(t, 0.003, 0.25); };
  Mono buzz(size_t(Frames(blast)), 0.0);
  for (double detune : {1.0, 1.012, 0.988}) {
    const Mono saw = Tone(
        Wave::kSaw, blast, [=](double t) { return Sweep(330.0, 98.0, t, 0.08) * detune; }, level);
    for (size_t i = 0; i < buzz.size(); ++i) buzz[i] += saw[i] / 3.0;
  }
  for (double& v : buzz) v = Saturate(v, 2.5);
  buzz = Filtered(std::move(buzz), BT::kLowPass, Curve({{0.0, 5000.0}, {0.6, 700.0}}), 1.5);
  MixInto(out, buzz, Frames(fire), 0.8);
  MixMidSide(out,
             Noise(173, blast, BT::kLowPass, Curve({{0.0, 7000.0}, {0.5, 900.0}}), 0.8,
                   [](double t) { return Strike(t, 0.001, 0.12); }),
             Noise(174, blast, BT::kLowPass, Curve({{0.0, 7000.0}, {0.5, 900.0}}), 0.8,
                   [](double t) { return 0.5 * Strike(t, 0.001, 0.12); }),
             Frames(fire), 0.6);
  return out;
}

// The boss's shields deploying: two servo motors (one each side) spinning
// up, running with a ratchet of gear teeth and spinning down, between a
// metal clank as they unlock and a double clunk as they latch.
Stereo ShieldMachine() {
  const double len = 2.0;
  const Curve spin({{0.0, 55.0}, {0.3, 230.0}, {1.05, 250.0}, {1.45, 70.0}});
  const auto running = [](double t) { return Rise(t - 0.03, 0.08) * (1.0 - Rise(t - 1.05, 0.42)); };
  Stereo out;
  int side = -1;
  for (double ratio : {1.0, 1.035}) {
    Oscillator motor(Wave::kSaw), whine(Wave::kSine);
    Biquad body(BT::kBandPass, 800.0, 2.5);
    double teeth = 0.0;
    Rng rng(uint64_t(180 + side));
    Biquad tick(BT::kBandPass, 3200.0, 3.0);
    const Mono servo = Render(len, [&](double t) {
      const double hz = spin.At(t) * ratio;
      body.Set(hz * 4.0, 2.5);
      // One gear tooth per two motor turns, each a tiny snap.
      teeth += hz / 2.0 / kRate;
      double snap = 0.0;
      if (teeth >= 1.0) {
        teeth -= 1.0;
        snap = 6.0 * rng.Bipolar();
      }
      const double v =
          body.Process(motor.Next(hz)) + 0.12 * whine.Next(hz * 7.5) + 0.25 * tick.Process(snap);
      return v * running(t);
    });
    MixInto(out, servo, 0, 0.7, 0.55 * side);
    side = -side;
  }
  // Clank on unlocking, clunk-clunk on latching.
  const auto clank = [](double at, double hz, uint64_t seed, double gain, double pan, Stereo& dst) {
    Mono hit = Ping(hz, 0.12, 0.55, seed);
    const Mono knock = Noise(seed + 7, 0.55, BT::kBandPass, Curve({{0.0, 900.0}}), 1.0,
                             [](double t) { return Strike(t, 0.0005, 0.02); });
    for (size_t i = 0; i < hit.size(); ++i) hit[i] = 0.4 * hit[i] + knock[i];
    MixInto(dst, hit, Frames(at), gain, pan);
  };
  clank(0.0, 310.0, 191, 0.8, 0.0, out);
  clank(1.38, 240.0, 192, 0.9, -0.35, out);
  clank(1.44, 255.0, 193, 0.9, 0.35, out);
  MixInto(out, Thump(140.0, 60.0, 0.05, 0.05, 0.3), Frames(1.38), 0.6);
  return out;
}

// The boss warning: a heavy two-tone klaxon, low then high, each tone
// 0.45 s, looped. Each tone fits whole cycles of every voice and of its
// vibrato, and dips to silence at each change of tone, where the loop's
// seam falls, so it repeats without a join.
Stereo WarningSiren() {
  constexpr double kTone = 0.45;
  constexpr double kLoop = 2 * kTone;
  const int64_t loop = Frames(kLoop);
  const int64_t fade = Frames(0.01);
  const double low = WholeCycles(NoteHz(61), kTone);   // C#4
  const double high = WholeCycles(NoteHz(66), kTone);  // F#4, a fourth up
  const double beat = 2.0 / kTone;                     // two beats per tone: a chorus
  const double vibrato = 3.0 / kTone;                  // three wobbles per tone
  const double len = 2 * kLoop + Seconds(fade);        // one loop of pre-roll

  Oscillator sq(Wave::kSquare), up(Wave::kSaw), down(Wave::kSaw), sub(Wave::kSine);
  sq.SetDuty(0.4);
  Biquad horn(BT::kPeak, 900.0, 1.5, 9.0), bite(BT::kPeak, 2400.0, 2.0, 5.0);
  Biquad top(BT::kLowPass, 3600.0, 0.8);
  Mono siren = Render(len, [&](double t) {
    const double in_loop = std::fmod(t, kLoop);
    const double f = in_loop < kTone ? low : high;
    const double x = std::fmod(in_loop, kTone);
    const double wobble = 1.0 + 0.006 * std::sin(kTwoPi * vibrato * x);
    const double v = 0.5 * sq.Next(f * wobble) + 0.25 * up.Next(f * wobble + beat) +
                     0.25 * down.Next(f * wobble - beat) + 0.6 * sub.Next(0.5 * f * wobble);
    const double level = Rise(x, 0.025) * Rise(kTone - x, 0.025);
    return top.Process(bite.Process(horn.Process(Saturate(v * 0.8, 2.5)))) * level;
  });
  Stereo body;
  MixInto(body, siren, 0, 1.0);
  // A touch of width: the right side a few milliseconds late.
  const int64_t lag = Frames(0.004);
  for (int64_t i = body.FrameCount() - 1; i >= lag; --i) {
    body.right[size_t(i)] = 0.8 * body.right[size_t(i)] + 0.2 * body.right[size_t(i - lag)];
  }
  RemoveDc(body);
  return LoopSeamless(body, loop, fade, false);
}

// A small enemy blowing up: a crack, a punchy burst of noise whose
// brightness drops fast, chip grit and a low thump.
Stereo SmallExplosion() {
  const double len = 0.6;
  Stereo out;
  MixInto(out,
          Noise(201, 0.05, BT::kHighPass, Curve({{0.0, 1500.0}}), 0.7,
                [](double t) { return Strike(t, 0.0005, 0.006); }),
          0, 0.5);
  const Curve dark({{0.0, 6000.0}, {0.05, 1500.0}, {0.45, 250.0}});
  const auto body = [](double t) { return Strike(t, 0.002, 0.09); };
  MixMidSide(out, Noise(202, len, BT::kLowPass, dark, 0.9, body),
             Scaled(Noise(203, len, BT::kLowPass, dark, 0.9, body), 0.5), 0, 1.1);
  MixInto(out,
          Noise(
              204, len, BT::kLowPass, Curve({{0.0, 2500.0}}), 0.7,
              [](double t) { return Strike(t, 0.001, 0.05); }, 1800.0),
          0, 0.5);
  MixInto(out, Thump(120.0, 45.0, 0.12, 0.07, len, 1.5), 0, 0.9);
  for (size_t i = 0; i < out.left.size(); ++i) {
    out.left[i] = Saturate(out.left[i], 1.2);
    out.right[i] = Saturate(out.right[i], 1.2);
  }
  return out;
}

// A large explosion: a deep thump, a long roar that darkens into a low
// rumble, crackling debris at first, and a little room around it.
Stereo BigExplosion() {
  const double len = 3.2;
  Stereo out;
  MixInto(out, Thump(70.0, 28.0, 0.4, 0.45, len, 2.0), 0, 1.0);
  const Curve dark({{0.0, 4000.0}, {0.3, 900.0}, {2.5, 130.0}});
  const auto roar = [](double t) { return Strike(t, 0.004, 0.55); };
  MixMidSide(out, Noise(211, len, BT::kLowPass, dark, 0.8, roar),
             Scaled(Noise(212, len, BT::kLowPass, dark, 0.8, roar), 0.6), 0, 1.2);
  const auto rumble = [](double t) { return Rise(t, 0.05) * std::exp(-t / 0.6); };
  MixMidSide(out, Noise(213, len, BT::kLowPass, Curve({{0.0, 220.0}}), 0.9, rumble, 90.0),
             Noise(214, len, BT::kLowPass, Curve({{0.0, 220.0}}), 0.9, rumble, 90.0), 0, 0.8);
  const auto debris = [](double t) { return 260.0 * std::exp(-t / 0.35); };
  MixMidSide(out, Crackle(215, len, 2400.0, debris), Crackle(216, len, 2400.0, debris), 0, 0.22);
  Echo(out, 0.09, 0.3, 0.22, 0.0, false, 1500.0);
  return out;
}

// The bomb: a crack and a heavy boom with a wave of air rushing out, and
// the bomb's energy discharging as a diving, trembling zap and crackling
// sparks, echoing wide.
Stereo Bomb() {
  const double len = 2.6;
  Stereo out;
  MixInto(out,
          Noise(221, 0.1, BT::kHighPass, Curve({{0.0, 800.0}}), 0.7,
                [](double t) { return Strike(t, 0.0005, 0.02); }),
          0, 0.7);
  MixInto(out, Thump(90.0, 30.0, 0.5, 0.5, len, 2.0), 0, 1.0);
  const Curve wave({{0.0, 300.0}, {0.25, 2500.0}, {2.0, 400.0}});
  const auto rush = [](double t) { return Rise(t, 0.03) * std::exp(-t / 0.45); };
  MixMidSide(out, Noise(222, len, BT::kBandPass, wave, 0.7, rush),
             Noise(223, len, BT::kBandPass, wave, 0.7, rush), 0, 1.0);
  Mono zap = Tone(
      Wave::kSaw, len, [](double t) { return Sweep(880.0, 110.0, t, 0.6); },
      [](double t) { return Strike(t, 0.002, 0.25) * (0.6 + 0.4 * std::sin(kTwoPi * 30.0 * t)); });
  MixInto(out, Filtered(std::move(zap), BT::kLowPass, Curve({{0.0, 3000.0}})), 0, 0.3);
  const auto sparks = [](double t) { return 400.0 * std::exp(-t / 0.4); };
  MixMidSide(out, Crackle(224, len, 3800.0, sparks), Crackle(225, len, 3800.0, sparks), 0, 0.25);
  Echo(out, 0.13, 0.35, 0.3, 0.4, true, 2500.0);
  return out;
}

// A shot stopped by armour: a bright metal clink at one of three pitches,
// each from a slightly different place, with a hard tick on the strike.
Stereo Clink(double hz, double pan, uint64_t seed) {
  const double len = 0.3;
  Stereo out;
  MixInto(out, Ping(hz, 0.06, len, seed), 0, 0.7, pan);
  MixMidSide(out,
             Noise(seed + 1, 0.02, BT::kHighPass, Curve({{0.0, 5000.0}}), 0.7,
                   [](double t) { return Strike(t, 0.0003, 0.002); }),
             Noise(seed + 2, 0.02, BT::kHighPass, Curve({{0.0, 5000.0}}), 0.7,
                   [](double t) { return 0.5 * Strike(t, 0.0003, 0.002); }),
             0, 0.3);
  return out;
}

// A damaging hit: a short crunchy impact of mid noise, a small thud and a
// bit of chip grit, saturated together. The laser can play it on every
// update, so it is over in a few tens of milliseconds.
Stereo Hit() {
  const double len = 0.08;
  Stereo out;
  MixInto(out,
          Noise(231, len, BT::kBandPass, Curve({{0.0, 1800.0}, {0.04, 800.0}}), 0.9,
                [](double t) { return Strike(t, 0.0008, 0.012); }),
          0, 1.0);
  MixInto(out, Thump(320.0, 120.0, 0.03, 0.012, len), 0, 0.6);
  MixInto(out,
          Noise(
              232, len, BT::kLowPass, Curve({{0.0, 3000.0}}), 0.7,
              [](double t) { return Strike(t, 0.0008, 0.008); }, 2500.0),
          0, 0.4);
  for (size_t i = 0; i < out.left.size(); ++i) {
    out.left[i] = Saturate(out.left[i], 1.5);
    out.right[i] = Saturate(out.right[i], 1.5);
  }
  return out;
}

// ---- the player's ship ---------------------------------------------------------------

// The player's ship exploding: a crack and a big blast, two more blasts
// going off to either side, the ship's power whining down, and a long
// rumble with a little echo.
Stereo PlayerExplosion() {
  const double len = 2.8;
  Stereo out;
  const auto blast = [&](double at, double size, double pan, uint64_t seed) {
    const Curve dark({{0.0, 7000.0}, {0.06, 2000.0}, {0.8 * size, 200.0}});
    const auto level = [=](double t) { return Strike(t, 0.001, 0.15 * size); };
    MixInto(out,
            Noise(seed, 0.06, BT::kHighPass, Curve({{0.0, 1200.0}}), 0.7,
                  [](double t) { return Strike(t, 0.0005, 0.008); }),
            Frames(at), 0.6 * size, pan);
    MixInto(out, Noise(seed + 1, len - at, BT::kLowPass, dark, 0.9, level), Frames(at), size, pan);
    MixInto(out, Thump(110.0, 38.0, 0.15, 0.12 * size, len - at, 1.5), Frames(at), 0.8 * size, pan);
  };
  blast(0.0, 1.4, 0.0, 241);
  blast(0.16, 0.8, -0.55, 245);
  blast(0.38, 0.7, 0.55, 249);
  Mono whine = Tone(
      Wave::kSquare, len, [](double t) { return Sweep(1400.0, 55.0, t, 1.3); },
      [](double t) { return Rise(t, 0.01) * std::exp(-t / 0.55); }, 0.3);
  MixInto(out, Filtered(std::move(whine), BT::kLowPass, Curve({{0.0, 2500.0}})), 0, 0.22);
  const auto rumble = [](double t) { return Rise(t, 0.1) * std::exp(-t / 0.5); };
  MixMidSide(out, Noise(253, len, BT::kLowPass, Curve({{0.0, 300.0}}), 0.9, rumble, 90.0),
             Noise(254, len, BT::kLowPass, Curve({{0.0, 300.0}}), 0.9, rumble, 90.0), 0, 0.7);
  Echo(out, 0.11, 0.35, 0.3, 0.0, true, 2000.0);
  return out;
}

// The ship flying back in: engine and air rising together, and a bright
// chime as it arrives, ready.
Stereo PlayerEntry() {
  const double len = 1.15;
  const auto swell = [](double t) { return Rise(t, 0.5) * (1.0 - Rise(t - 0.75, 0.3)); };
  const Curve rise({{0.0, 350.0}, {0.8, 3500.0}});
  Stereo out;
  MixMidSide(out, Noise(261, len, BT::kBandPass, rise, 1.2, swell),
             Scaled(Noise(262, len, BT::kBandPass, rise, 1.2, swell), 0.6), 0, 0.9);
  Mono engine(size_t(Frames(len)), 0.0);
  for (double detune : {1.0, 1.01}) {
    const Mono saw = Tone(
        Wave::kSaw, len, [=](double t) { return Sweep(90.0, 260.0, t, 0.8) * detune; }, swell);
    for (size_t i = 0; i < engine.size(); ++i) engine[i] += 0.5 * saw[i];
  }
  MixInto(out, Filtered(std::move(engine), BT::kLowPass, Curve({{0.0, 900.0}, {0.8, 2500.0}})), 0,
          0.35);
  for (double note : {81.0, 88.0, 93.0}) {  // A5, E6, A6
    MixInto(out,
            Tone(
                Wave::kSine, 0.7, [=](double) { return NoteHz(note); },
                [](double t) { return Strike(t, 0.002, 0.12); }),
            Frames(0.72), 0.18, note > 90 ? 0.3 : -0.1);
  }
  Echo(out, 0.09, 0.25, 0.2, 0.15, true);
  return out;
}

// The shot-mode switch: a quick rising sweep with a wobble, over a rising
// breath of air.
Stereo Warp() {
  const double len = 0.26;
  const auto level = [](double t) { return Rise(t, 0.01) * (1.0 - Rise(t - 0.1, 0.1)); };
  const auto pitch = [](double t) {
    return Sweep(300.0, 2400.0, t, 0.16) * (1.0 + 0.05 * std::sin(kTwoPi * 40.0 * t));
  };
  Stereo out;
  MixInto(out, Tone(Wave::kTriangle, len, pitch, level), 0, 0.55, -0.2);
  MixInto(out,
          Tone(
              Wave::kSine, len, [&](double t) { return pitch(t) * 1.5; }, level),
          0, 0.3, 0.2);
  MixMidSide(out, Noise(271, len, BT::kBandPass, Curve({{0.0, 800.0}, {0.16, 6000.0}}), 1.5, level),
             Noise(272, len, BT::kBandPass, Curve({{0.0, 800.0}, {0.16, 6000.0}}), 1.5, level), 0,
             0.25);
  Echo(out, 0.05, 0.2, 0.2, 0.12, true);
  return out;
}

// A gust: a blast of air whose band sweeps down, crossing from right to left.
Stereo Blow() {
  const double len = 0.75;
  const auto gust = [](double t) { return Rise(t, 0.06) * (1.0 - Rise(t - 0.15, 0.55)); };
  const Mono air = Noise(281, len, BT::kBandPass, Curve({{0.0, 2400.0}, {0.6, 300.0}}), 1.3, gust);
  const Mono low = Noise(282, len, BT::kLowPass, Curve({{0.0, 250.0}}), 0.8, gust, 400.0);
  Stereo out(Frames(len));
  for (size_t i = 0; i < out.left.size(); ++i) {
    const double t = double(i) / kRate;
    const auto [gl, gr] = PanGains(0.5 - std::min(1.0, t / 0.6));
    const double v = air[i] + 0.6 * low[i];
    out.left[i] = v * gl;
    out.right[i] = v * gr;
  }
  return out;
}

// ---- items ---------------------------------------------------------------------------

// Power item, no level change: a bright two-note "pling" up a fifth.
Stereo ItemPickup() {
  Stereo out = Blips({{0.0, 0.045, 88}, {0.045, 0.08, 95}}, 0.25, 0.5, 0.08);  // E6, B6
  Echo(out, 0.06, 0.25, 0.25, 0.15, true);
  return out;
}

// Power level-up: a fast major arpeggio to a held, trembling top note with a
// sparkle an octave up, over a rising wash of air.
Stereo LevelUp() {
  std::vector<Note> notes = {{0.0, 0.05, 84}, {0.05, 0.05, 88}, {0.1, 0.05, 91}, {0.15, 0.3, 96}};
  Stereo out = Blips(notes, 0.25, 0.6, 0.25);
  MixInto(out,
          Tone(
              Wave::kSine, 0.6,
              [](double t) { return NoteHz(108) * (1.0 + 0.01 * std::sin(kTwoPi * 9.0 * t)); },
              [](double t) { return Rise(t, 0.01) * std::exp(-t / 0.12); }),
          Frames(0.15), 0.12, 0.4);
  MixMidSide(out,
             Noise(291, 0.45, BT::kBandPass, Curve({{0.0, 1500.0}, {0.4, 8000.0}}), 1.5,
                   [](double t) { return 0.3 * Rise(t, 0.2) * (1.0 - Rise(t - 0.2, 0.25)); }),
             Noise(292, 0.45, BT::kBandPass, Curve({{0.0, 1500.0}, {0.4, 8000.0}}), 1.5,
                   [](double t) { return 0.3 * Rise(t, 0.2) * (1.0 - Rise(t - 0.2, 0.25)); }),
             0, 1.0);
  Echo(out, 0.08, 0.3, 0.3, 0.35, true);
  return out;
}

// The super item: a surging charge, a stack of pulses sweeping up through
// an opening filter with a fast throb, landing on a bright open chord.
Stereo SuperPower() {
  const double sweep = 0.7;
  Stereo out;
  Mono charge(size_t(Frames(sweep + 0.05)), 0.0);
  for (double detune : {1.0, 1.006, 2.003}) {
    const Mono voice = Tone(
        Wave::kSaw, sweep + 0.05, [=](double t) { return Sweep(110.0, 880.0, t, sweep) * detune; },
        [=](double t) {
          return Rise(t, 0.02) * (0.55 + 0.45 * std::sin(kTwoPi * 18.0 * t)) *
                 (1.0 - Rise(t - sweep + 0.02, 0.06));
        });
    for (size_t i = 0; i < charge.size(); ++i) charge[i] += voice[i] / 3.0;
  }
  MixInto(out,
          Filtered(std::move(charge), BT::kLowPass, Curve({{0.0, 400.0}, {sweep, 6000.0}}), 2.5), 0,
          0.8);
  const std::vector<Note> chord = {
      {sweep, 0.35, 81}, {sweep, 0.35, 88}, {sweep, 0.35, 93}, {sweep + 0.03, 0.32, 100}};
  MixInto(out, Blips(chord, 0.5, 0.5, 0.3, 0.15), 0, 0.45);
  Echo(out, 0.1, 0.3, 0.3, 0.5, true);
  return out;
}

// Extend: a happy rising major arpeggio that lands on a held, shimmering
// chord, echoing.
Stereo Extend() {
  const std::vector<Note> notes = {{0.0, 0.06, 84},  {0.06, 0.06, 88}, {0.12, 0.06, 91},
                                   {0.18, 0.06, 96}, {0.24, 0.4, 100}, {0.24, 0.4, 96},
                                   {0.24, 0.4, 91}};
  Stereo out = Blips(notes, 0.25, 0.5, 0.3, 0.12);
  MixInto(out,
          Tone(
              Wave::kSine, 0.9,
              [](double t) { return NoteHz(103) * (1.0 + 0.008 * std::sin(kTwoPi * 7.0 * t)); },
              [](double t) { return Rise(t, 0.02) * std::exp(-t / 0.18); }),
          Frames(0.24), 0.15, 0.35);
  Echo(out, 0.11, 0.35, 0.3, 0.45, true);
  return out;
}

// Bomb item: a low chunk and two solid notes up a fifth, fuller and lower
// than the power pickup.
Stereo BombPickup() {
  Stereo out = Blips({{0.0, 0.06, 67}, {0.06, 0.14, 74}}, 0.5, 0.8, 0.12);  // G4, D5
  MixInto(out, Thump(180.0, 70.0, 0.05, 0.04, 0.2), 0, 0.7);
  Echo(out, 0.07, 0.25, 0.25, 0.2, true);
  return out;
}

// A pickup or gain that rises: a quick pentatonic run up two octaves over a
// gliding tone; and its falling counterpart.
Stereo Run(bool rising) {
  static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  std::vector<Note> notes;
  const int n = int(std::size(kSteps));
  for (int i = 0; i < n; ++i) {
    const int step = rising ? kSteps[i] : kSteps[n - 1 - i];
    notes.push_back({0.028 * i, i == n - 1 ? 0.12 : 0.028, 72.0 + step});
  }
  Stereo out = Blips(notes, rising ? 0.25 : 0.5, 0.5, 0.15);
  const double glide = 0.028 * n;
  MixInto(out,
          Tone(
              Wave::kTriangle, glide + 0.1,
              [=](double t) {
                return rising ? Sweep(NoteHz(60), NoteHz(84), t, glide)
                              : Sweep(NoteHz(84), NoteHz(60), t, glide);
              },
              [=](double t) { return Rise(t, 0.01) * (1.0 - Rise(t - glide, 0.08)); }),
          0, 0.2);
  Echo(out, 0.07, 0.25, 0.22, 0.25, true, rising ? 5000.0 : 3000.0);
  return out;
}

// ---- menus -------------------------------------------------------------------------

// Decide: a bright two-note blip up a fourth.
Stereo Decide() {
  Stereo out = Blips({{0.0, 0.05, 81}, {0.05, 0.1, 88}}, 0.25, 0.5, 0.09);  // A5, E6
  Echo(out, 0.07, 0.2, 0.2, 0.12, true);
  return out;
}

// Cancel: the same voice stepping down, rounder and a little quieter.
Stereo Cancel() {
  Stereo out = Blips({{0.0, 0.05, 88}, {0.05, 0.1, 81}}, 0.5, 0.8, 0.07);  // E6, A5
  Echo(out, 0.07, 0.2, 0.15, 0.12, true, 3000.0);
  return out;
}

// Select: a short tick.
Stereo Select() {
  Stereo out;
  MixInto(out,
          Tone(
              Wave::kTriangle, 0.07, [](double) { return 1760.0; },
              [](double t) { return Strike(t, 0.001, 0.008); }),
          0, 0.8);
  MixInto(out,
          Noise(301, 0.05, BT::kBandPass, Curve({{0.0, 4000.0}}), 1.0,
                [](double t) { return Strike(t, 0.0005, 0.003); }),
          0, 0.4);
  return out;
}

// ---- the list ------------------------------------------------------------------------

// One-shots get their edges faded and their tails checked into silence;
// loops are already cut to repeat and are only levelled.
struct Effect {
  const char* name;
  double peak_db;
  bool loops;
  std::function<Stereo()> make;
};

std::vector<Effect> Effects() {
  return {
      {"mainvalcan", -6.0, false, MainVulcan},
      {"subvalcan", -9.0, false, SubVulcan},
      {"mainmissile", -4.0, false, MainMissile},
      {"mainmissile2", -4.0, false, EnemyMissile},
      {"fireball", -4.0, false, Fireball},
      {"mainlaser", -4.0, false, MainLaser},
      {"sublaser", -7.0, false, SubLaser},
      {"ef1", -5.0, false, ItemPickup},
      {"ef2", -3.0, false, LevelUp},
      {"ef6", -3.0, false, SuperPower},
      {"warp", -5.0, false, Warp},
      {"warning", -5.0, true, WarningSiren},
      {"machine", -4.0, false, ShieldMachine},
      {"sdw", -8.0, true, LaserHum},
      {"blw", -4.0, false, Blow},
      {"kinn1", -7.0, false, [] { return Clink(1450.0, -0.25, 311); }},
      {"kinn2", -7.0, false, [] { return Clink(1630.0, 0.0, 312); }},
      {"kinn3", -7.0, false, [] { return Clink(1830.0, 0.25, 313); }},
      {"hit", -6.0, false, Hit},
      {"zakobaku", -3.0, false, SmallExplosion},
      {"zakosd", -5.0, false, EnemyBeam},
      {"bomb", -3.0, false, Bomb},
      {"jikibaku", -3.0, false, PlayerExplosion},
      {"jikityuu", -5.0, false, PlayerEntry},
      {"bigbomb", -4.0, false, BigExplosion},
      {"slaser", -3.0, false, StrongLaser},
      {"decide", -5.0, false, Decide},
      {"cancel", -6.0, false, Cancel},
      {"select", -8.0, false, Select},
      {"pup", -3.0, false, Extend},
      {"bup", -4.0, false, BombPickup},
      {"cup", -4.0, false, [] { return Run(true); }},
      {"cdown", -4.0, false, [] { return Run(false); }},
  };
}

Sound Finish(const Effect& effect) {
  Stereo buf = effect.make();
  if (!effect.loops) {
    RemoveDc(buf);
    TrimTail(buf, -66.0);
    FadeEdges(buf, 0.001, 0.008);
  }
  Normalize(buf, effect.peak_db);
  return ToSound(buf);
}

}  // namespace

void RegisterSfx(Catalogue& catalogue) {
  for (const Effect& effect : Effects()) {
    catalogue.AddSound(std::string("wav\\") + effect.name + ".wav",
                       [effect] { return Finish(effect); });
  }
}

}  // namespace assetgen
