// orvanta-musicstat: measures the ten music tracks, so a change to the music
// can be judged by numbers (and pictures) by someone who cannot listen.
//
//   orvanta-musicstat WAVDIR [--png DIR]
//
// For each wav\bgmN.wav in WAVDIR it prints: the length in bars; the share of
// the energy under 60 Hz, under 250 Hz, from 250 Hz to 4 kHz and above 4 kHz;
// side/mid in dB and the L/R correlation; integrated loudness (LUFS, BS.1770
// gated), loudness range (LU, EBU), the peak and the crest factor; the
// standard deviation and 10-90 % spread of the bars' loudness; how many
// beats have a kick on them and how far the worst beat's low end sits from
// its frame; the loop seam's jump (over 1 is a click); and how many
// eight-bar blocks differ from all before them, with the median match of a
// bar with its best earlier bar. Then, for the boss tracks, how alike their
// bar-by-bar loudness curves are (a shared template shows as values near 1).
//
// --png writes a spectrogram of each track (log frequency 30 Hz to 16 kHz
// upwards, time to the right, a tick every eight bars) into DIR.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis.h"

namespace {

using namespace musicstat;

constexpr double kUnitsPerSecond = 3.0 * 122.52239990234375;

struct Track {
  int number;
  bool boss;
  double frames_per_beat;
};

// The boss tracks keep their boss's grid; a stage track fits a whole number
// of bars into the time from the stage's start to the warning (D = 56300).
std::vector<Track> Tracks(int rate) {
  static constexpr int kStageBars[] = {92, 88, 84, 96, 100};
  std::vector<Track> t;
  for (int stage = 1; stage <= 5; ++stage) {
    const double to_warning = 56300.0 / kUnitsPerSecond * rate;
    t.push_back({2 * stage - 1, false, to_warning / (4.0 * kStageBars[stage - 1])});
    const double units = stage == 4 ? 137.8 : 157.5;
    t.push_back({2 * stage, true, units / kUnitsPerSecond * rate});
  }
  return t;
}

void Colour(double x, uint8_t* px) {  // 0..1: black, blue, magenta, orange, yellow-white
  static const double kStops[][3] = {{0, 0, 0}, {20, 20, 120}, {160, 30, 160}, {250, 130, 30}, {255, 255, 200}};
  x = std::clamp(x, 0.0, 1.0) * 4;
  const int i = std::min(3, int(x));
  const double f = x - i;
  for (int c = 0; c < 3; ++c) px[c] = uint8_t(kStops[i][c] + f * (kStops[i + 1][c] - kStops[i][c]));
}

bool WriteSpectrogram(const Pcm& pcm, double frames_per_beat, const std::string& path) {
  const size_t hop = size_t(pcm.rate / 8);  // 8 columns a second
  const int width = int(pcm.Frames() / hop), height = 256;
  std::vector<uint8_t> rgb(size_t(width) * height * 3, 0);
  for (int x = 0; x < width; ++x) {
    const std::vector<double> p = PowerSpectrum(pcm, size_t(x) * hop);
    for (int y = 0; y < height; ++y) {
      // Row y covers a band of frequencies; take the strongest bin in it.
      const double f0 = 30 * std::pow(16000.0 / 30, double(height - 1 - y) / height);
      const double f1 = 30 * std::pow(16000.0 / 30, double(height - y) / height);
      const size_t k0 = size_t(f0 * kFftSize / pcm.rate), k1 = std::max(k0 + 1, size_t(f1 * kFftSize / pcm.rate));
      double v = 0;
      for (size_t k = k0; k < k1 && k < p.size(); ++k) v = std::max(v, p[k]);
      const double db = 10 * std::log10(v + 1e-20);  // a full-scale sine is about +60
      Colour((db + 30) / 90, &rgb[(size_t(y) * width + size_t(x)) * 3]);
    }
  }
  const double bar_seconds = 4 * frames_per_beat / pcm.rate;
  for (int b = 0; b * bar_seconds * 8 < width; b += 8) {
    const int x = int(std::lround(b * bar_seconds * 8));
    for (int y = 0; y < 8 && x < width; ++y) {
      for (int c = 0; c < 3; ++c) rgb[(size_t(y) * width + size_t(x)) * 3 + c] = 255;
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgb[size_t(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir, png_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) png_dir = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && dir.empty()) dir = arg;
    else {
      std::fprintf(stderr, "usage: orvanta-musicstat WAVDIR [--png DIR]\n");
      return 2;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: orvanta-musicstat WAVDIR [--png DIR]\n");
    return 2;
  }
  if (!png_dir.empty()) std::filesystem::create_directories(png_dir);

  std::printf("%-6s %5s %5s | %4s %4s %4s %4s | %6s %5s | %6s %4s %5s %5s | %4s %4s | %7s %5s | %5s | %5s %5s\n",
              "track", "bars", "sec", "<60", "<250", "mid", ">4k", "S/M", "corr", "LUFS", "LRA", "peak",
              "crest", "barσ", "bar%", "kicks", "worst", "seam", "dist", "rept");
  std::vector<std::pair<int, std::vector<double>>> boss_curves;
  int failures = 0;
  for (const Track& t : Tracks(44100)) {
    const std::string name = "bgm" + std::to_string(t.number);
    Pcm pcm;
    if (!LoadWav(dir + "/" + name + ".wav", pcm)) {
      std::fprintf(stderr, "orvanta-musicstat: cannot read %s/%s.wav\n", dir.c_str(), name.c_str());
      ++failures;
      continue;
    }
    const Bands bands = BandBalance(pcm);
    const Width width = StereoWidth(pcm);
    const KPower k(pcm);
    const double lufs = IntegratedLufs(k);
    const double lra = LoudnessRange(k);
    double peak = 0, sum = 0;
    for (size_t i = 0; i < pcm.Frames(); ++i) {
      peak = std::max({peak, double(std::abs(pcm.left[i])), double(std::abs(pcm.right[i]))});
      sum += double(pcm.left[i]) * pcm.left[i] + double(pcm.right[i]) * pcm.right[i];
    }
    const double rms = std::sqrt(sum / (2.0 * double(pcm.Frames())));
    const std::vector<double> bars = BarLoudness(k, t.frames_per_beat);
    const Grid grid = BeatGrid(pcm, t.frames_per_beat);
    const Form form = FormOf(BarFingerprints(pcm, t.frames_per_beat));
    const double exact_bars = double(pcm.Frames()) / (4 * t.frames_per_beat);
    std::printf(
        "%-6s %5.2f %5.1f | %4.0f %4.0f %4.0f %4.1f | %6.1f %5.2f | %6.1f %4.1f %5.1f %5.1f | %4.1f %4.1f | "
        "%3d/%-3d %5.2f | %5.2f | %2d/%-2d %5.3f\n",
        name.c_str(), exact_bars, double(pcm.Frames()) / pcm.rate, 100 * bands.below60, 100 * bands.below250,
        100 * bands.mid, 100 * bands.above4k, width.side_to_mid_db, width.correlation, lufs, lra,
        20 * std::log10(peak), 20 * std::log10(peak / rms), StdDev(bars),
        Percentile(bars, 0.9) - Percentile(bars, 0.1), grid.kicks, grid.beats, grid.worst_ms,
        SeamJump(pcm), form.distinct_blocks, form.blocks, form.median_repeat);
    if (t.boss) boss_curves.push_back({t.number, bars});
    if (!png_dir.empty() && !WriteSpectrogram(pcm, t.frames_per_beat, png_dir + "/" + name + ".png")) {
      std::fprintf(stderr, "orvanta-musicstat: cannot write %s/%s.png\n", png_dir.c_str(), name.c_str());
      ++failures;
    }
  }
  std::printf(
      "\nbars: length in bars of its tempo; <60 <250 mid >4k: %% of the energy; S/M: side/mid dB;\n"
      "LUFS integrated, LRA loudness range (LU); peak dBFS; crest peak/RMS dB; barσ: std dev of the\n"
      "bars' loudness, bar%%: its 10-90 %% spread (dB); kicks: beats whose low end jumps 4x at the beat;\n"
      "worst: ms the worst beat's low end sits off its frame; seam: loop jump / largest nearby step;\n"
      "dist: eight-bar blocks unlike all before; rept: median best match of a bar with an earlier one.\n");
  if (!boss_curves.empty()) {
    std::printf("\nboss tracks' bar loudness curves, correlated:\n      ");
    for (const auto& [n, c] : boss_curves) std::printf(" bgm%-3d", n);
    std::printf("\n");
    for (const auto& [n, a] : boss_curves) {
      std::printf("bgm%-3d", n);
      for (const auto& [m, b] : boss_curves) std::printf(" %6.2f", Correlation(a, b));
      std::printf("\n");
    }
  }
  return failures == 0 ? 0 : 1;
}
