// The music: the ten "wav\bgmN.wav" tracks the generator wrote into the
// build folder, read back as the mixer reads them, and the beat arithmetic
// they are placed with (header-only, checked in-process).
//
// The game's facts the tracks must meet are written out here on their own,
// not taken from the generator: the game covers 3 x 122.52239990234375
// distance units a second, the bosses fire on a grid of 157.5 units a beat
// (137.8 in stage 4), the boss music starts at D = 57000 and the warning
// stops the stage music at D = 56300.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tools/assetgen/music/timing.h"
#include "../tools/assetgen/audio/synth.h"
#include "../tools/musicstat/analysis.h"

namespace {

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

constexpr double kUnitsPerSecond = 3.0 * 122.52239990234375;
constexpr double kRate = 44100.0;
constexpr double kFullScale = 32768.0;

double FramesPerBeat(double units_per_beat) { return units_per_beat / kUnitsPerSecond * kRate; }

struct Track {
  const char* name;
  bool boss;
  double units_per_beat;  // the boss grid; 0 for stage tracks
};

const Track kTracks[] = {
    {"bgm1", false, 0.0},  {"bgm2", true, 157.5},  {"bgm3", false, 0.0},
    {"bgm4", true, 157.5}, {"bgm5", false, 0.0},   {"bgm6", true, 157.5},
    {"bgm7", false, 0.0},  {"bgm8", true, 137.8},  {"bgm9", false, 0.0},
    {"bgm10", true, 157.5},
};

std::string WavPath(const char* name) { return kBuildDir + "/wav/" + name + ".wav"; }

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Pcm {
  std::vector<double> left, right;  // in sample units
  size_t Frames() const { return left.size(); }
  double Mid(size_t i) const { return 0.5 * (left[i] + right[i]); }
};

// Through SDL_LoadWAV, the decoder the mixer uses.
bool LoadPcm(const std::string& path, Pcm& pcm) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return false;
  }
  const bool ok = format.freq == 44100 && format.format == AUDIO_S16LSB && format.channels == 2;
  EXPECT_TRUE(ok) << path;
  pcm.left.reserve(length / 4);
  pcm.right.reserve(length / 4);
  for (Uint32 i = 0; ok && i + 3 < length; i += 4) {
    pcm.left.push_back(int16_t(data[i] | data[i + 1] << 8));
    pcm.right.push_back(int16_t(data[i + 2] | data[i + 3] << 8));
  }
  SDL_FreeWAV(data);
  return ok && pcm.Frames() > 0;
}

// The same samples for the analysis (tools/musicstat), which works in -1..1.
musicstat::Pcm ForAnalysis(const Pcm& pcm) {
  musicstat::Pcm out;
  out.left.assign(pcm.left.begin(), pcm.left.end());
  out.right.assign(pcm.right.begin(), pcm.right.end());
  for (float& v : out.left) v /= float(kFullScale);
  for (float& v : out.right) v /= float(kFullScale);
  return out;
}

// The low end where the kick lives, as a mono signal: two low-passes at
// 300 Hz over the sum of both sides.
std::vector<double> LowBand(const Pcm& pcm) {
  assetgen::synth::Biquad a(assetgen::synth::Biquad::Type::kLowPass, 300.0);
  assetgen::synth::Biquad b(assetgen::synth::Biquad::Type::kLowPass, 300.0);
  std::vector<double> out(pcm.Frames());
  for (size_t i = 0; i < out.size(); ++i) out[i] = b.Process(a.Process(pcm.Mid(i)));
  return out;
}

// ---- the beat arithmetic -------------------------------------------------------

TEST(MusicTempo, TheBossGridsGiveTheirBeatsPerMinute) {
  using assetgen::music::Tempo;
  const struct {
    double units;
    double bpm;
  } cases[] = {{157.5, 140.02}, {137.8, 160.04}};
  for (const auto& c : cases) {
    const Tempo tempo = Tempo::FromDistance(c.units);
    EXPECT_NEAR(tempo.Bpm(), c.bpm, 0.01) << c.units;
    EXPECT_NEAR(tempo.FramesPerBeat(), FramesPerBeat(c.units), 1e-9);
  }
  // A stage track fitted to the warning: that many bars end exactly there.
  const Tempo fitted = Tempo::Fitting(92 * 4, 56300.0 / kUnitsPerSecond);
  EXPECT_EQ(fitted.BarsFrames(92), std::llround(56300.0 / kUnitsPerSecond * kRate));
}

TEST(MusicTempo, EveryBeatGoesToTheNearestFrameAndTheGridNeverDrifts) {
  const assetgen::music::Tempo tempo = assetgen::music::Tempo::FromDistance(157.5);
  const double period = FramesPerBeat(157.5);
  ASSERT_NE(period, std::floor(period)) << "the beat is not a whole number of frames";
  for (int step = 0; step < 4 * 20000; ++step) {
    const double exact = step * period / 4.0;
    ASSERT_LE(std::abs(double(tempo.FrameAtStep(step)) - exact), 0.5) << "step " << step;
  }
  // A loop of whole bars is the rounded frame count of its exact length.
  EXPECT_EQ(tempo.BarsFrames(48), std::llround(48 * 4 * period));
}

// ---- the generated files -------------------------------------------------------------

TEST(GeneratedMusic, ArePlainStereoPcmWavsWithHeadersThatMatchTheFile) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    const std::vector<uint8_t> f = ReadFile(WavPath(t.name));
    ASSERT_GE(f.size(), 48u) << "missing or truncated";
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(f, 4), f.size() - 8);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(f, 16), 16u);
    EXPECT_EQ(Le16(f, 20), 1u) << "PCM";
    EXPECT_EQ(Le16(f, 22), 2u) << "stereo";
    EXPECT_EQ(Le32(f, 24), 44100u);
    EXPECT_EQ(Le32(f, 28), 44100u * 4u);
    EXPECT_EQ(Le16(f, 32), 4u);
    EXPECT_EQ(Le16(f, 34), 16u);
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(Le32(f, 40), f.size() - 44);
  }
}

TEST(GeneratedMusic, SitUnderTheCeilingAtAModerateLoudness) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    double peak = 0.0, sum = 0.0;
    size_t clipped = 0;
    for (size_t i = 0; i < pcm.Frames(); ++i) {
      for (double v : {pcm.left[i], pcm.right[i]}) {
        peak = std::max(peak, std::abs(v));
        sum += v * v;
        if (std::abs(v) >= 32767.0) ++clipped;
      }
    }
    const double peak_db = 20.0 * std::log10(peak / kFullScale);
    const double rms_db = 20.0 * std::log10(std::sqrt(sum / (2.0 * double(pcm.Frames()))) / kFullScale);
    EXPECT_EQ(clipped, 0u);
    // Like the sound effects, peaks near -3 dBFS, so effects still read over it.
    EXPECT_LE(peak_db, -2.5);
    EXPECT_GE(peak_db, -6.0);
    EXPECT_GE(rms_db, -20.0);
    EXPECT_LE(rms_db, -14.0);
  }
}

TEST(GeneratedMusic, StageTracksCarryTheStageToTheWarningAndOpenQuieterThanTheyGoOn) {
  const double to_warning = 56300.0 / kUnitsPerSecond;  // 153.17 s
  for (const Track& t : kTracks) {
    if (t.boss) continue;
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    const double seconds = double(pcm.Frames()) / kRate;
    EXPECT_GT(seconds, to_warning + 1.0);
    EXPECT_GE(seconds, 155.0);
    EXPECT_LE(seconds, 166.0);
    // An intro that builds: its first seconds well below the body's level.
    const auto rms = [&](double from, double length) {
      double sum = 0.0;
      const size_t a = size_t(from * kRate), b = size_t((from + length) * kRate);
      for (size_t i = a; i < b; ++i) sum += pcm.left[i] * pcm.left[i] + pcm.right[i] * pcm.right[i];
      return std::sqrt(sum / (2.0 * double(b - a)));
    };
    EXPECT_LT(rms(0.5, 4.0), 0.5 * rms(40.0, 20.0));
  }
}

TEST(GeneratedMusic, BossTracksAreAWholeNumberOfBarsToTheFrame) {
  for (const Track& t : kTracks) {
    if (!t.boss) continue;
    SCOPED_TRACE(t.name);
    const std::vector<uint8_t> f = ReadFile(WavPath(t.name));
    ASSERT_GE(f.size(), 44u);
    const int64_t frames = int64_t(f.size() - 44) / 4;
    const double period = FramesPerBeat(t.units_per_beat);
    const int64_t bars = std::llround(double(frames) / (4.0 * period));
    EXPECT_EQ(frames, std::llround(double(bars) * 4.0 * period))
        << frames << " frames is not a whole number of bars of " << period << " frames a beat";
    EXPECT_GE(bars, 32);
    EXPECT_LE(bars, 64);
  }
}

TEST(GeneratedMusic, BossTracksKickOnEveryBeatOfTheGridFromTheFirstFrame) {
  for (const Track& t : kTracks) {
    if (!t.boss) continue;
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    const std::vector<double> low = LowBand(pcm);
    const int64_t n = int64_t(low.size());
    const double period = FramesPerBeat(t.units_per_beat);
    const int64_t beats = std::llround(double(n) / period);
    const auto grid = [&](int64_t b) { return std::llround(double(b) * period); };

    // The low end around every beat of the grid, averaged: with a kick on
    // every beat the average rises sharply at the beat's frame.
    constexpr int64_t kBefore = 512, kWindow = 2048, kReach = 600;
    std::vector<double> beat(kWindow, 0.0);
    const auto at = [&](int64_t i) { return low[size_t(((i % n) + n) % n)]; };
    for (int64_t b = 0; b < beats; ++b) {
      for (int64_t k = 0; k < kWindow; ++k) beat[size_t(k)] += at(grid(b) - kBefore + k) / double(beats);
    }
    double before = 0.0, after = 0.0;
    for (int64_t k = 0; k < kBefore; ++k) {
      before += beat[size_t(k)] * beat[size_t(k)];
      after += beat[size_t(kBefore + k)] * beat[size_t(kBefore + k)];
    }
    EXPECT_GT(after, 4.0 * before) << "the average beat does not start with a kick";

    // Each beat matched against that average: it must fit best where the
    // grid puts it. A tempo off by a hundredth of a beat a minute would have
    // carried the kicks 15 ms off the grid by the end of the loop; they must
    // all stay within a millisecond of it, from the first beat to the last.
    double norm = 0.0;
    for (double v : beat) norm += v * v;
    int off_grid = 0, unlike = 0;
    int64_t worst = 0;
    for (int64_t b = 0; b < beats; ++b) {
      const auto match = [&](int64_t shift) {
        double dot = 0.0, power = 0.0;
        for (int64_t k = 0; k < kWindow; ++k) {
          const double v = at(grid(b) - kBefore + k + shift);
          dot += beat[size_t(k)] * v;
          power += v * v;
        }
        return dot / std::sqrt(norm * power + 1e-9);
      };
      double best = -2.0;
      int64_t best_shift = 0;
      for (int64_t s = -kReach; s <= kReach; s += 8) {
        const double m = match(s);
        if (m > best) best = m, best_shift = s;
      }
      for (int64_t s = best_shift - 7; s <= best_shift + 7; ++s) {
        const double m = match(s);
        if (m > best) best = m, best_shift = s;
      }
      if (b == 0) {
        // The downbeat on the first frame, against the loop's end before it.
        EXPECT_LE(std::abs(best_shift), int64_t(0.001 * kRate)) << "the first beat";
        EXPECT_GE(best, 0.5) << "the first beat";
      }
      worst = std::max(worst, std::abs(best_shift));
      if (std::abs(best_shift) > int64_t(0.001 * kRate)) ++off_grid;
      if (best < 0.5) ++unlike;
    }
    EXPECT_EQ(off_grid, 0) << "beats whose kick is off the grid (worst by " << worst << " frames)";
    EXPECT_EQ(unlike, 0) << "beats that do not sound like the others: a kick missing?";
  }
}

TEST(GeneratedMusic, LoopsJoinWithoutAJump) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    const size_t n = pcm.Frames();
    for (const std::vector<double>* side : {&pcm.left, &pcm.right}) {
      const std::vector<double>& x = *side;
      // The step from the last frame to the first against the steps around
      // the seam on both sides of it.
      double largest = 0.0;
      for (size_t i = 1; i < 4096; ++i) {
        largest = std::max(largest, std::abs(x[i] - x[i - 1]));
        largest = std::max(largest, std::abs(x[n - i] - x[n - i - 1]));
      }
      const double seam = std::abs(x[0] - x[n - 1]);
      EXPECT_LE(seam, largest) << "a jump of " << seam << " where the track loops";
    }
  }
}

// ---- the mix: what a player on small speakers hears -----------------------------------

// Where each track's energy sits, how wide it is and how loud. The riffs and
// leads live between 250 Hz and 4 kHz: a track with under a quarter of its
// energy there, or over about two thirds under 250 Hz, is bass and kick with the
// tune buried; a quarter under 60 Hz, or too little over 4 kHz, is a dull,
// boomy mix. Stereo: nearly mono (side 15 dB or more under mid) is flat
// beside the other tracks, while a side as loud as the mid falls apart on a
// mono speaker. Loudness is matched across all ten so no switch jumps.
TEST(GeneratedMusic, EveryTrackKeepsItsTuneInTheMidsAWideImageAndTheSharedLoudness) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    const musicstat::Pcm a = ForAnalysis(pcm);
    const musicstat::Bands bands = musicstat::BandBalance(a);
    EXPECT_GE(bands.mid, 0.25);
    EXPECT_LE(bands.below250, 0.70);
    EXPECT_LE(bands.below60, 0.25);
    EXPECT_GE(bands.above4k, 0.045);
    const musicstat::Width width = musicstat::StereoWidth(a);
    EXPECT_GE(width.side_to_mid_db, -15.0);
    EXPECT_LE(width.side_to_mid_db, -6.0);
    EXPECT_LE(width.correlation, 0.94);
    EXPECT_GE(width.correlation, 0.5);
    const double lufs = musicstat::IntegratedLufs(musicstat::KPower(a));
    EXPECT_GE(lufs, -15.8);
    EXPECT_LE(lufs, -13.8);
  }
}

// A boss fight rises and falls: it opens quietly over the boss's descent,
// drops to a break and ends loud, so its loudness range is wide and its
// quiet bars are well under its loud ones; and the five are not one
// template: their lengths differ and their bar-by-bar loudness does not
// follow the same curve.
TEST(GeneratedMusic, BossTracksHaveQuietAndLoudSectionsAndEachItsOwnShape) {
  std::vector<std::vector<double>> curves;
  std::vector<size_t> lengths;
  for (const Track& t : kTracks) {
    if (!t.boss) continue;
    SCOPED_TRACE(t.name);
    Pcm pcm;
    ASSERT_TRUE(LoadPcm(WavPath(t.name), pcm));
    const musicstat::KPower k(ForAnalysis(pcm));
    EXPECT_GE(musicstat::LoudnessRange(k), 6.0);
    const std::vector<double> bars = musicstat::BarLoudness(k, FramesPerBeat(t.units_per_beat));
    ASSERT_GE(bars.size(), 32u);
    EXPECT_GE(musicstat::Percentile(bars, 0.9) - musicstat::Percentile(bars, 0.1), 5.0);
    // The opening four bars against the loudest eight.
    double opening = 0.0, loudest = -100.0;
    for (size_t b = 0; b < 4; ++b) opening += bars[b] / 4.0;
    for (size_t b = 0; b + 8 <= bars.size(); b += 8) {
      double block = 0.0;
      for (size_t k8 = b; k8 < b + 8; ++k8) block += bars[k8] / 8.0;
      loudest = std::max(loudest, block);
    }
    EXPECT_LE(opening, loudest - 4.0) << "the intro is not quieter than the fight";
    curves.push_back(bars);
    lengths.push_back(pcm.Frames());
  }
  for (size_t i = 0; i < curves.size(); ++i) {
    for (size_t j = i + 1; j < curves.size(); ++j) {
      EXPECT_NE(lengths[i], lengths[j]) << "boss tracks " << i + 1 << " and " << j + 1;
      EXPECT_LT(musicstat::Correlation(curves[i], curves[j]), 0.9)
          << "boss tracks " << i + 1 << " and " << j + 1 << " rise and fall alike";
    }
  }
}

}  // namespace
