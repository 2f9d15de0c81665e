// The sound effects: the 33 "wav\<name>.wav" files the generator wrote into
// the build folder, read back as the mixer reads them, and the synthesiser
// they are made with (header-only, driven in-process).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tools/assetgen/audio/synth.h"
#include "test_files.h"

namespace {

namespace synth = assetgen::synth;

// Root that WavPath builds on. The generator must have written its files here before these tests
// run; otherwise the header test stops at its size check and the others at LoadPcm.
const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

// Largest positive 16-bit sample. Pcm keeps samples unscaled, so the level limits below are
// written as fractions of this.
constexpr double kFullScale = 32767.0;

// ---- the generated files ------------------------------------------------------

enum class Kind { kOneShot, kLoop };

// The length limits are inclusive. The kind decides which shape test applies: the one-shot test
// skips loops and the seam test skips one-shots, while the header and level tests run on both.
struct EffectCase {
  const char* name;
  Kind kind;
  double min_seconds;
  double max_seconds;
};

// Every effect the game loads, with the length its use allows: the vulcan
// repeats on every volley, the menu ticks must be done before the next
// key press, the explosions are meant to carry weight.
const EffectCase kEffects[] = {
    {"mainvalcan", Kind::kOneShot, 0.02, 0.08}, {"subvalcan", Kind::kOneShot, 0.02, 0.08},
    {"mainmissile", Kind::kOneShot, 0.2, 1.5},  {"mainmissile2", Kind::kOneShot, 0.2, 1.5},
    {"fireball", Kind::kOneShot, 0.3, 2.0},     {"mainlaser", Kind::kOneShot, 0.1, 1.0},
    {"sublaser", Kind::kOneShot, 0.1, 1.0},     {"ef1", Kind::kOneShot, 0.1, 0.6},
    {"ef2", Kind::kOneShot, 0.3, 1.5},          {"ef6", Kind::kOneShot, 0.5, 2.5},
    {"warp", Kind::kOneShot, 0.1, 0.6},         {"warning", Kind::kLoop, 0.5, 4.0},
    {"machine", Kind::kOneShot, 0.8, 3.0},      {"sdw", Kind::kLoop, 0.5, 4.0},
    {"blw", Kind::kOneShot, 0.2, 1.5},          {"kinn1", Kind::kOneShot, 0.08, 0.5},
    {"kinn2", Kind::kOneShot, 0.08, 0.5},       {"kinn3", Kind::kOneShot, 0.08, 0.5},
    {"hit", Kind::kOneShot, 0.05, 0.25},        {"zakobaku", Kind::kOneShot, 0.25, 1.2},
    {"zakosd", Kind::kOneShot, 2.5, 4.5},       {"bomb", Kind::kOneShot, 1.5, 4.0},
    {"jikibaku", Kind::kOneShot, 1.5, 4.0},     {"jikityuu", Kind::kOneShot, 0.5, 2.0},
    {"bigbomb", Kind::kOneShot, 1.5, 4.0},      {"slaser", Kind::kOneShot, 0.4, 2.0},
    {"decide", Kind::kOneShot, 0.08, 0.5},      {"cancel", Kind::kOneShot, 0.08, 0.5},
    {"select", Kind::kOneShot, 0.02, 0.15},     {"pup", Kind::kOneShot, 0.5, 2.0},
    {"bup", Kind::kOneShot, 0.15, 1.0},         {"cup", Kind::kOneShot, 0.2, 1.0},
    {"cdown", Kind::kOneShot, 0.2, 1.0},
};

// Binary mode keeps newline translation from changing the byte count, which the header test
// compares with the sizes stored in the file. A file that cannot be opened yields an empty vector
// rather than an error, so the caller has to check the size.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string WavPath(const std::string& root, const char* name) {
  return root + "/wav/" + name + ".wav";
}

// Assembles the value byte by byte, lowest first, so the result does not depend on the host's byte
// order: 44 AC 00 00 in hex gives 0xAC44, or 44100. The bytes are widened before shifting so that
// the top one cannot land in the sign bit of an int. Nothing checks the range; at + 3 must lie
// inside the vector.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// One channel of a file as SDL decodes it, in sample units.
struct Pcm {
  // LoadPcm appends to both in pairs, so they stay equally long and Frames can ask just one of
  // them.
  std::vector<double> left, right;
  size_t Frames() const { return left.size(); }
  // The fixed rate holds because LoadPcm leaves the Pcm empty for a file at another rate.
  double Seconds() const { return double(Frames()) / 44100.0; }
};

// Loads through SDL_LoadWAV, the decoder the mixer uses; fails the test
// when SDL refuses the file or it is not 44.1 kHz 16-bit stereo.
bool LoadPcm(const std::string& path, Pcm& pcm) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // A refused file leaves no buffer to release, so this path returns before SDL_FreeWAV. The
  // failure recorded here does not stop the test by itself; callers wrap the result in ASSERT_TRUE
  // for that.
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return false;
  }
  const bool ok = format.freq == 44100 && format.format == AUDIO_S16LSB && format.channels == 2;
  // An EXPECT and not an ASSERT: a fatal assertion returns without a value, which a bool function
  // cannot do, and it would skip the SDL_FreeWAV below.
  EXPECT_TRUE(ok) << path << ": " << format.freq << " Hz, format " << format.format << ", "
                  << int(format.channels) << " channels";
  // One stereo frame is four bytes. The i + 3 test drops an incomplete frame at the end, and a
  // wrong format skips the loop, since its bytes would be misread. Samples are appended, so the
  // caller must pass an empty Pcm.
  for (Uint32 i = 0; ok && i + 3 < length; i += 4) {
    // The cast to int16_t brings the sign back: bytes FF FF combine to 65535 and become -1.
    pcm.left.push_back(int16_t(data[i] | data[i + 1] << 8));
    pcm.right.push_back(int16_t(data[i + 2] | data[i + 3] << 8));
  }
  SDL_FreeWAV(data);
  // True also promises at least one frame, which lets callers divide by Frames() and read frame 0.
  return ok && pcm.Frames() > 0;
}

// RMS over both channels of frames [first, first + count).
double Rms(const Pcm& pcm, size_t first, size_t count) {
  double sum = 0.0;
  // Frames past the end add nothing to the sum but still count in the divisor, so a window hanging
  // over the end reads as if padded with silence.
  for (size_t i = first; i < first + count && i < pcm.Frames(); ++i) {
    sum += pcm.left[i] * pcm.left[i] + pcm.right[i] * pcm.right[i];
  }
  // Two samples per frame, hence the factor 2: both channels constant at 100 give exactly 100. The
  // count must not be zero.
  return std::sqrt(sum / (2.0 * double(count)));
}

// Windows overlap by half, so a short burst that straddles the edge of one window falls further
// inside the next. A remainder too short for a full window is skipped, and a sound shorter than
// the window gives 0. The window must be at least 2, or the step of window / 2 would be zero and
// the loop would not advance.
double LoudestWindow(const Pcm& pcm, size_t window) {
  double loudest = 0.0;
  for (size_t at = 0; at + window <= pcm.Frames(); at += window / 2) {
    loudest = std::max(loudest, Rms(pcm, at, window));
  }
  return loudest;
}

// Average size of the change from one sample to the next, the yardstick for what counts as a jump
// at a seam. A run of count samples has count - 1 steps, so 0, 3, 1 gives (3 + 2) / 2 = 2.5. The
// count must be at least 2 and the range must lie inside the vector.
double MeanStep(const std::vector<double>& s, size_t first, size_t count) {
  double sum = 0.0;
  for (size_t i = first + 1; i < first + count; ++i) sum += std::abs(s[i] - s[i - 1]);
  return sum / double(count - 1);
}

TEST(GeneratedSoundEffects, ArePlainPcmWavsWithHeadersThatMatchTheFile) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> f = ReadFile(WavPath(kBuildDir, c.name));
    // Fatal because the checks below index the header directly. 48 bytes is the 44-byte header
    // plus one stereo frame.
    ASSERT_GE(f.size(), 48u) << "missing or truncated";
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. One second of sound is 176400
    // data bytes, a file of 176444 and a RIFF size of 176436.
    EXPECT_EQ(Le32(f, 4), f.size() - 8) << "RIFF size";
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(f, 16), 16u) << "fmt chunk size";
    EXPECT_EQ(Le16(f, 20), 1u) << "PCM";
    EXPECT_EQ(Le16(f, 22), 2u) << "channels";
    EXPECT_EQ(Le32(f, 24), 44100u) << "sample rate";
    EXPECT_EQ(Le32(f, 28), 44100u * 4u) << "byte rate";
    EXPECT_EQ(Le16(f, 32), 4u) << "block align";
    EXPECT_EQ(Le16(f, 34), 16u) << "bits per sample";
    // Finding the tag at byte 36 means no other chunk sits between the format and the samples; the
    // size check that follows means none comes after them.
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(Le32(f, 40), f.size() - 44) << "data size";
    EXPECT_EQ((f.size() - 44) % 4, 0u) << "whole stereo frames";
    Pcm pcm;
    EXPECT_TRUE(LoadPcm(WavPath(kBuildDir, c.name), pcm));
  }
}

TEST(GeneratedSoundEffects, AreAudibleUnclippedCentredAndAsLongAsTheirUseAllows) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(kBuildDir, c.name), pcm));
    double peak = 0.0, sum_l = 0.0, sum_r = 0.0;
    for (size_t i = 0; i < pcm.Frames(); ++i) {
      // One peak covers both channels, but the sums stay separate: opposite offsets left and right
      // would cancel in a shared mean.
      peak = std::max({peak, std::abs(pcm.left[i]), std::abs(pcm.right[i])});
      sum_l += pcm.left[i];
      sum_r += pcm.right[i];
    }
    EXPECT_LT(peak, 0.95 * kFullScale) << "no headroom";
    EXPECT_GT(peak, 0.1 * kFullScale) << "too quiet to hear in the game's mix";
    EXPECT_LT(std::abs(sum_l / double(pcm.Frames())), 0.002 * kFullScale) << "DC offset, left";
    EXPECT_LT(std::abs(sum_r / double(pcm.Frames())), 0.002 * kFullScale) << "DC offset, right";
    EXPECT_GE(pcm.Seconds(), c.min_seconds);
    EXPECT_LE(pcm.Seconds(), c.max_seconds);
  }
}

// A one-shot must not click on or off, and must have died away by itself
// before its last frames, not been cut off by a fade.
TEST(GeneratedSoundEffects, OneShotsStartAndEndInSilenceAfterDecayingIntoIt) {
  const size_t window = 882;  // 20 ms
  for (const EffectCase& c : kEffects) {
    if (c.kind != Kind::kOneShot) continue;
    SCOPED_TRACE(c.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(kBuildDir, c.name), pcm));
    // Also keeps the unsigned subtraction pcm.Frames() - window below from wrapping round.
    ASSERT_GT(pcm.Frames(), window);
    const size_t last = pcm.Frames() - 1;
    EXPECT_LT(std::abs(pcm.left[0]) + std::abs(pcm.right[0]), 0.01 * kFullScale) << "first frame";
    EXPECT_LT(std::abs(pcm.left[last]) + std::abs(pcm.right[last]), 0.01 * kFullScale)
        << "last frame";
    const double loudest = LoudestWindow(pcm, window);
    const double tail = Rms(pcm, pcm.Frames() - window, window);
    // -30 dB is a factor of about 0.032, so a loudest window of 10000 allows a tail of about 316.
    // Measuring against the sound's own loudest window holds quiet and loud effects to the same
    // decay.
    EXPECT_LT(tail, loudest * std::pow(10.0, -30.0 / 20.0))
        << "the last 20 ms are still loud: " << 20.0 * std::log10(tail / loudest) << " dB";
  }
}

// A looped sound plays its last frame straight into its first: the jump
// there must be no bigger than the steps around it, and the level on both
// sides of the seam the same.
TEST(GeneratedSoundEffects, LoopsJoinAtTheSeamWithoutAJumpOrALevelChange) {
  const size_t near = 441;  // 10 ms either side of the seam
  for (const EffectCase& c : kEffects) {
    if (c.kind != Kind::kLoop) continue;
    SCOPED_TRACE(c.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(kBuildDir, c.name), pcm));
    const size_t n = pcm.Frames();
    // Keeps the stretches measured at the two ends well apart, and n - near from wrapping.
    ASSERT_GT(n, 4 * near);
    // Each channel is judged by its own steps, so a click on one side is not hidden by the other.
    for (const std::vector<double>* side : {&pcm.left, &pcm.right}) {
      const std::vector<double>& s = *side;
      const double local_step = 0.5 * (MeanStep(s, 0, near) + MeanStep(s, n - near, near));
      // The extra 2.0 is in sample units and leaves room for rounding where the material is nearly
      // flat. A typical step of 100 allows a jump of 302.
      EXPECT_LE(std::abs(s[0] - s[n - 1]), 3.0 * local_step + 2.0)
          << (side == &pcm.left ? "left" : "right") << ": first " << s[0] << ", last " << s[n - 1]
          << ", typical step " << local_step;
    }
    const double start = Rms(pcm, 0, near);
    const double end = Rms(pcm, n - near, near);
    // The start level is the divisor in the next check. A silent end needs no check of its own:
    // its logarithm is minus infinity, which fails the 3 dB limit.
    EXPECT_GT(start, 0.0);
    EXPECT_LT(std::abs(20.0 * std::log10(end / start)), 3.0)
        << "level at the end " << end << ", at the start " << start;
  }
}

// ---- the synthesiser ---------------------------------------------------------------

int RisingZeroCrossings(const synth::Mono& s) {
  // Counting upward crossings alone gives one per cycle. Zero belongs to the upper side, so -1, 0,
  // 1 counts once and not twice.
  int count = 0;
  for (size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0.0 && s[i] >= 0.0);
  return count;
}

// Skips the samples before from, which lets a caller leave out a filter's settling time. from must
// be less than the size, or this divides zero by zero.
double RmsOf(const synth::Mono& s, size_t from) {
  double sum = 0.0;
  for (size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
  return std::sqrt(sum / double(s.size() - from));
}

TEST(Synth, OscillatorsPlayTheAskedPitchWithinFullScale) {
  const struct {
    const char* name;
    synth::Wave wave;
    double duty;
  } cases[] = {
      {"sine", synth::Wave::kSine, 0.5},           {"square", synth::Wave::kSquare, 0.5},
      {"narrow pulse", synth::Wave::kSquare, 0.2}, {"saw", synth::Wave::kSaw, 0.5},
      {"triangle", synth::Wave::kTriangle, 0.5},
  };
  for (const auto& c : cases) {
    for (double hz : {55.0, 441.0, 5000.0}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(hz) + " Hz");
      synth::Oscillator osc(c.wave);
      osc.SetDuty(c.duty);
      // Rendering exactly one second makes the number of rising crossings equal to the pitch in
      // Hz.
      synth::Mono s = synth::Render(1.0, [&](double) { return osc.Next(hz); });
      // A pulse's offset would shift its crossings; measure it about its mean.
      double mean = 0.0;
      for (double v : s) mean += v / double(s.size());
      double peak = 0.0;
      for (double& v : s) {
        // The peak is taken before the mean comes off, so the limits below apply to the wave as
        // the oscillator plays it.
        peak = std::max(peak, std::abs(v));
        v -= mean;
      }
      // Off by one is allowed because the start phase decides whether the crossing at the edge of
      // the second is seen.
      EXPECT_NEAR(RisingZeroCrossings(s), hz, 1.0);
      EXPECT_LE(peak, 1.1) << "band-limiting must not overshoot much";
      EXPECT_GT(peak, 0.75) << "a high saw is rounded off, not lost";
    }
  }
}

TEST(Synth, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
  // Builds its oscillators and filter afresh on each call, so two runs with one seed start from
  // the same state. The filter is retuned on every sample, which brings the sweep into the
  // comparison too.
  const auto patch = [](uint64_t seed) {
    synth::Oscillator white(synth::Wave::kNoise, seed), gritty(synth::Wave::kNoise, seed + 1);
    synth::Biquad band(synth::Biquad::Type::kBandPass, 1000.0, 2.0);
    return synth::Render(0.5, [&](double t) {
      band.Set(synth::Sweep(300.0, 5000.0, t, 0.5), 2.0);
      return band.Process(white.Next(synth::kRate)) + 0.5 * gritty.Next(800.0);
    });
  };
  const synth::Mono a = patch(7), b = patch(7), c = patch(8);
  // Exact equality on purpose: the same seed must repeat every sample, not merely come close.
  EXPECT_TRUE(a == b) << "same seed, different samples";
  EXPECT_FALSE(a == c) << "different seeds, same samples";

  synth::Oscillator white(synth::Wave::kNoise, 3);
  // Asking for noise at the sample rate draws a new value for each sample, which the statistics
  // below rely on.
  const synth::Mono w = synth::Render(1.0, [&](double) { return white.Next(synth::kRate); });
  double mean = 0.0, peak = 0.0;
  for (double v : w) {
    mean += v / double(w.size());
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_NEAR(mean, 0.0, 0.02);
  EXPECT_LE(peak, 1.0);
  // A uniform spread over [-1, 1) has a mean square of 1/3, so its RMS is about 0.577.
  EXPECT_NEAR(RmsOf(w, 0), 1.0 / std::sqrt(3.0), 0.01) << "uniform in [-1, 1)";

  // Held noise changes value once per period of its rate.
  synth::Oscillator held(synth::Wave::kNoise, 3);
  const synth::Mono h = synth::Render(1.0, [&](double) { return held.Next(441.0); });
  int changes = 0;
  for (size_t i = 1; i < h.size(); ++i) changes += h[i] != h[i - 1];
  // At 441 Hz each value is held for 100 samples. The first value is not a change, hence the
  // tolerance of one.
  EXPECT_NEAR(changes, 441, 1);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  using T = synth::Biquad::Type;
  // The filter is taken by value, so each measurement works on its own copy and leaves no state
  // behind for the next.
  const auto gain = [](auto filter, double hz) {
    synth::Oscillator sine(synth::Wave::kSine);
    const synth::Mono s = synth::Render(0.5, [&](double) { return filter.Process(sine.Next(hz)); });
    // A full-scale sine has an RMS of 1 / sqrt(2), so the factor turns the result into a plain
    // gain: 1.0 means passed unchanged. Only the second half of the render is measured.
    return RmsOf(s, s.size() / 2) * std::sqrt(2.0);  // after it settles
  };
  const struct {
    const char* name;
    T type;
    double q, pass_hz, stop_hz;
  } cases[] = {
      {"low-pass", T::kLowPass, 0.7071, 200.0, 10000.0},
      {"high-pass", T::kHighPass, 0.7071, 10000.0, 200.0},
      {"band-pass", T::kBandPass, 2.0, 1000.0, 100.0},
      {"band-pass, above", T::kBandPass, 2.0, 1000.0, 10000.0},
      {"notch", T::kNotch, 0.7071, 200.0, 1000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(gain(synth::Biquad(c.type, 1000.0, c.q), c.pass_hz), 0.85);
    EXPECT_LT(gain(synth::Biquad(c.type, 1000.0, c.q), c.stop_hz), 0.12);
  }
  // 12 dB is 10^(12/20), or about 3.98. The next check makes sure that the boost leaves
  // frequencies far from the centre alone.
  EXPECT_NEAR(gain(synth::Biquad(T::kPeak, 1000.0, 1.0, 12.0), 1000.0), 3.98, 0.1) << "+12 dB";
  EXPECT_NEAR(gain(synth::Biquad(T::kPeak, 1000.0, 1.0, 12.0), 60.0), 1.0, 0.05);

  using P = synth::OnePole::Type;
  // A first-order filter is gentle: ten times past its cutoff it still passes about 1 / sqrt(1 +
  // 100), or 0.1, so the limit here is looser than for the Biquad cases.
  EXPECT_GT(gain(synth::OnePole(P::kLowPass, 1000.0), 100.0), 0.95);
  EXPECT_LT(gain(synth::OnePole(P::kLowPass, 1000.0), 10000.0), 0.15);
  EXPECT_LT(gain(synth::OnePole(P::kHighPass, 1000.0), 100.0), 0.15);
  EXPECT_GT(gain(synth::OnePole(P::kHighPass, 1000.0), 10000.0), 0.9);
}

TEST(Synth, EnvelopesAndCurvesReachTheirPointsExactly) {
  // Attack, decay, sustain level and release, with times in seconds. The second argument of At is
  // the moment the note is let go, so a note held for 1.0 is silent from 1.2 on.
  const synth::Adsr env{0.01, 0.1, 0.5, 0.2};
  EXPECT_EQ(env.At(-0.001, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(env.At(0.005, 1.0), 0.5) << "half way up the attack";
  EXPECT_DOUBLE_EQ(env.At(0.01, 1.0), 1.0) << "top of the attack";
  EXPECT_DOUBLE_EQ(env.At(0.5, 1.0), 0.5) << "sustain";
  EXPECT_NEAR(env.At(1.0 + 1e-9, 1.0), 0.5, 1e-6) << "release starts where the note was";
  EXPECT_EQ(env.At(1.2, 1.0), 0.0) << "silent after the release";
  // A note let go at 0.05 is still above the sustain level. The release has to start from the
  // level reached there; starting from the sustain level would make an audible step.
  EXPECT_NEAR(env.At(0.05 + 1e-9, 0.05), env.At(0.05, 1.0), 1e-6) << "released during the decay";

  // Without a shape argument the curve moves by equal ratios, so halfway between 100 and 400 is
  // sqrt(100 * 400) = 200, not 250. Outside its points it holds the end values.
  const synth::Curve pitch({{0.0, 100.0}, {1.0, 400.0}});
  EXPECT_DOUBLE_EQ(pitch.At(-1.0), 100.0);
  EXPECT_DOUBLE_EQ(pitch.At(0.5), 200.0) << "an octave in half the time";
  EXPECT_DOUBLE_EQ(pitch.At(2.0), 400.0);
  const synth::Curve line({{0.0, 0.0}, {1.0, 4.0}, {2.0, 0.0}}, synth::Curve::Shape::kLinear);
  EXPECT_DOUBLE_EQ(line.At(0.25), 1.0);
  EXPECT_DOUBLE_EQ(line.At(1.5), 2.0);
  // Rejected when built, not when read: no points, times that run backwards, and a zero value in
  // the default shape.
  EXPECT_THROW(synth::Curve({}), std::invalid_argument);
  EXPECT_THROW(synth::Curve({{1.0, 1.0}, {0.0, 2.0}}), std::invalid_argument);
  EXPECT_THROW(synth::Curve({{0.0, 0.0}, {1.0, 2.0}}), std::invalid_argument) << "log of 0";

  EXPECT_DOUBLE_EQ(synth::NoteHz(69), 440.0);
  // Nine semitones below 440 Hz: 440 * 2^(-9/12).
  EXPECT_NEAR(synth::NoteHz(60), 261.6256, 1e-4);
  // 440.3 Hz for half a second is 220.15 cycles; rounded to 220 that gives 440 Hz. In the next
  // check 0.05 cycles would round to none and is raised to one, giving 2 Hz.
  EXPECT_DOUBLE_EQ(synth::WholeCycles(440.3, 0.5), 440.0);
  EXPECT_DOUBLE_EQ(synth::WholeCycles(0.1, 0.5), 2.0) << "at least one cycle";
  EXPECT_EQ(synth::Frames(1.0), 44100);
}

TEST(Synth, MixingPansWithEqualPowerAndGrowsTheBuffer) {
  synth::Stereo buf;
  // Ten samples from frame 5 grow the empty buffer to 15 frames. The last argument is the pan,
  // where -1 is hard left.
  synth::MixInto(buf, synth::Mono(10, 1.0), 5, 1.0, -1.0);
  ASSERT_EQ(buf.FrameCount(), 15);
  EXPECT_EQ(buf.left[4], 0.0) << "before the start frame";
  EXPECT_NEAR(buf.left[5], 1.0, 1e-12);
  EXPECT_NEAR(buf.right[5], 0.0, 1e-12);
  synth::MixInto(buf, synth::Mono(1, 1.0), 20, 1.0, 0.0);
  ASSERT_EQ(buf.FrameCount(), 21);
  // In the centre the squares of the two channels add up to 1, so a sound keeps its power as it
  // moves across.
  EXPECT_NEAR(buf.left[20] * buf.left[20] + buf.right[20] * buf.right[20], 1.0, 1e-12)
      << "centre keeps the power";
  // Left gets mid plus side and right gets mid minus side: 1 + 0.25 and 1 - 0.25.
  synth::MixMidSide(buf, {1.0}, {0.25}, 0, 1.0);
  EXPECT_DOUBLE_EQ(buf.left[0], 1.25);
  EXPECT_DOUBLE_EQ(buf.right[0], 0.75);
  EXPECT_THROW(synth::MixInto(buf, synth::Mono(1, 1.0), -1, 1.0), std::invalid_argument);

  const assetgen::Sound sound = synth::ToSound(buf);
  EXPECT_EQ(sound.channels, 2);
  // 21 frames of two interleaved samples, left first.
  ASSERT_EQ(sound.samples.size(), 42u);
  EXPECT_EQ(sound.samples[0], 32767) << "1.25 clips, not wraps";
  EXPECT_EQ(sound.samples[1], assetgen::ToPcm16(0.75)) << "right follows left";
}

TEST(Synth, EchoRepeatsAtItsDelayFadingByItsFeedback) {
  const double delay = 0.01;
  const size_t d = size_t(synth::Frames(delay));
  for (bool ping_pong : {false, true}) {
    SCOPED_TRACE(ping_pong ? "ping-pong" : "straight");
    // A single full-scale frame, so whatever appears later in the buffer is the echo alone.
    synth::Stereo buf(1);
    buf.left[0] = buf.right[0] = 1.0;
    synth::Echo(buf, delay, 0.5, 1.0, 0.05, ping_pong, 20000.0);
    // The buffer grows by the tail length, 2205 frames here, enough for the second repeat at frame
    // 882.
    ASSERT_EQ(buf.FrameCount(), 1 + synth::Frames(0.05));
    // Adds up three samples so that a repeat smeared over its neighbours by filtering still
    // counts.
    const auto energy = [&](const synth::Mono& s, size_t at) {
      return std::abs(s[at]) + std::abs(s[at + 1]) + std::abs(s[at + 2]);
    };
    const double first_l = energy(buf.left, d), first_r = energy(buf.right, d);
    const double second_l = energy(buf.left, 2 * d), second_r = energy(buf.right, 2 * d);
    EXPECT_NEAR(buf.left[d / 2], 0.0, 1e-9) << "nothing between repeats";
    if (ping_pong) {
      EXPECT_GT(first_l, 0.3);
      EXPECT_NEAR(first_r, 0.0, 1e-9) << "first repeat on the left only";
      EXPECT_NEAR(second_l, 0.0, 1e-9) << "second repeat on the right only";
      // The repeats change sides, so the fading is compared across channels.
      EXPECT_NEAR(second_r / first_l, 0.5, 0.05);
    } else {
      EXPECT_GT(first_l, 0.5);
      EXPECT_NEAR(first_l, first_r, 1e-9);
      EXPECT_NEAR(second_l / first_l, 0.5, 0.05);
    }
  }
}

TEST(Synth, LoopsCutFromAnyMaterialJoinWithoutAJump) {
  for (bool equal_power : {false, true}) {
    SCOPED_TRACE(equal_power ? "equal power" : "straight");
    // Low-passed noise: no period at all, so only the crossfade can join it.
    synth::Oscillator noise(synth::Wave::kNoise, 5);
    synth::Biquad soft(synth::Biquad::Type::kLowPass, 500.0);
    const synth::Mono src =
        synth::Render(1.0, [&](double) { return soft.Process(noise.Next(synth::kRate)); });
    synth::Stereo buf;
    // With a silent side signal both channels are identical, so checking the left one below is
    // enough.
    synth::MixMidSide(buf, src, synth::Mono(src.size(), 0.0), 0, 1.0);
    // Loop and fade together take 24255 of the 44100 source frames. The short buffer at the end of
    // this test shows the limit: 90 + 20 frames do not fit into 100.
    const int64_t loop = synth::Frames(0.5), fade = synth::Frames(0.05);
    synth::Stereo cut = synth::LoopSeamless(buf, loop, fade, equal_power);
    ASSERT_EQ(cut.FrameCount(), loop);
    const double step = MeanStep(cut.left, 0, size_t(loop));
    EXPECT_LE(std::abs(cut.left[0] - cut.left[size_t(loop - 1)]), 3.0 * step);
    // Turned to start elsewhere, it still joins.
    const double first = cut.left[100], before = cut.left[99];
    synth::Rotate(cut, 100);
    EXPECT_EQ(cut.left[0], first);
    EXPECT_EQ(cut.left[size_t(loop - 1)], before);
    const int64_t quiet = synth::QuietestFrame(cut);
    EXPECT_LE(std::abs(cut.left[size_t(quiet)]), std::abs(cut.left[0]));
  }
  synth::Stereo short_one(100);
  EXPECT_THROW(synth::LoopSeamless(short_one, 90, 20, false), std::invalid_argument);
  EXPECT_THROW(synth::LoopSeamless(short_one, 50, 0, false), std::invalid_argument);
}

TEST(Synth, FinishingLevelsTrimsFadesAndCentres) {
  synth::Stereo buf(1000);
  for (size_t i = 0; i < 600; ++i) {
    buf.left[i] = 0.3 + 0.2 * std::sin(double(i) * 0.3);  // offset by 0.3
    buf.right[i] = -0.5 * std::sin(double(i) * 0.3);
  }
  // 1e-5 is -100 dB, below the -60 dB floor used for trimming, so it must not keep the buffer
  // long.
  buf.left[700] = 1e-5;  // a whisper under the floor after the sound

  // Filters a copy, because the later check at frame 300 expects buf to have its offset still.
  synth::Stereo centred = buf;
  synth::RemoveDc(centred, 200.0);
  double late_mean = 0.0;
  for (size_t i = 300; i < 600; ++i) late_mean += centred.left[i] / 300.0;
  EXPECT_NEAR(late_mean, 0.0, 0.01) << "the offset is gone once the filter settles";

  synth::TrimTail(buf, -60.0);
  EXPECT_EQ(buf.FrameCount(), 600) << "cut after the last sample above -60 dB";
  synth::TrimTail(buf, -200.0);
  EXPECT_EQ(buf.FrameCount(), 600) << "nothing below the floor left to cut";

  // Seconds turns 50 frames into the time FadeEdges takes. Trimming has to come first: the fade
  // works on the buffer's end, which is frame 599 only after the cut.
  synth::FadeEdges(buf, synth::Seconds(50), synth::Seconds(50));
  EXPECT_EQ(buf.left[0], 0.0);
  EXPECT_NEAR(buf.left[599], 0.0, 1e-3);
  EXPECT_DOUBLE_EQ(buf.left[300], 0.3 + 0.2 * std::sin(300 * 0.3)) << "the middle is untouched";

  synth::Normalize(buf, -3.0);
  EXPECT_NEAR(synth::Peak(buf), std::pow(10.0, -3.0 / 20.0), 1e-12);
  synth::Stereo silent(10);
  // A silent buffer has a peak of 0, so there is no gain that could bring it to the target level.
  synth::Normalize(silent, -3.0);
  EXPECT_EQ(synth::Peak(silent), 0.0) << "silence stays silence";
}

}  // namespace
