// Music analysis: the measurements the music is judged by, since nobody
// working on it can listen. Band balance, stereo width, loudness (ITU-R
// BS.1770 K-weighted, gated, in LUFS, and the EBU loudness range), bar-to-bar
// loudness, how far the kicks sit from a beat grid, the loop seam, and how
// many of a track's eight-bar blocks differ from every block before them.
//
// Header-only: orvanta-musicstat prints these figures for every track, and
// the music tests hold the generated tracks to some of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace musicstat {

constexpr double kPi = std::numbers::pi;

struct Pcm {
  int rate = 44100;
  std::vector<float> left, right;  // -1..1
  size_t Frames() const { return left.size(); }
};

// A 16-bit PCM WAV (mono or stereo); false when the file is not one.
inline bool LoadWav(const std::string& path, Pcm& pcm) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  const auto u32 = [&](size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  const auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return false;
  int channels = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const size_t size = u32(at + 4);
    if (id == "fmt " && at + 24 <= b.size()) {
      if (u16(at + 8) != 1) return false;
      channels = u16(at + 10);
      pcm.rate = int(u32(at + 12));
      bits = u16(at + 22);
    } else if (id == "data") {
      if (bits != 16 || (channels != 1 && channels != 2)) return false;
      const size_t end = std::min(b.size(), at + 8 + size);
      const size_t frames = (end - at - 8) / size_t(2 * channels);
      pcm.left.resize(frames);
      pcm.right.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        const size_t p = at + 8 + f * size_t(2 * channels);
        pcm.left[f] = float(int16_t(u16(p))) / 32768.0f;
        pcm.right[f] = float(int16_t(u16(p + size_t(2 * (channels - 1))))) / 32768.0f;
      }
      return frames > 0;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

// ---- filters and the FFT ------------------------------------------------------------

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
  static Biquad LowPass(double hz, double rate, double q = 0.7071) {
    const double w = 2 * kPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  // The two stages of BS.1770's K-weighting, for any sample rate.
  static Biquad KShelf(double rate) {
    const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, g / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }
  static Biquad KHighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }
};

// In place, radix 2; the size must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // The twiddles are taken from one table, and multiplied out by hand: the
  // library's complex product checks for infinities on every call.
  static thread_local std::vector<double> cos_table, sin_table;
  if (cos_table.size() != n / 2) {
    cos_table.resize(n / 2);
    sin_table.resize(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
      cos_table[k] = std::cos(2 * kPi * double(k) / double(n));
      sin_table[k] = -std::sin(2 * kPi * double(k) / double(n));
    }
  }
  double* d = reinterpret_cast<double*>(a.data());
  for (size_t len = 2; len <= n; len <<= 1) {
    const size_t stride = n / len;
    for (size_t i = 0; i < n; i += len) {
      for (size_t k = 0; k < len / 2; ++k) {
        const double wr = cos_table[k * stride], wi = sin_table[k * stride];
        double* u = d + 2 * (i + k);
        double* v = d + 2 * (i + k + len / 2);
        const double vr = v[0] * wr - v[1] * wi, vi = v[0] * wi + v[1] * wr;
        v[0] = u[0] - vr;
        v[1] = u[1] - vi;
        u[0] += vr;
        u[1] += vi;
      }
    }
  }
}

constexpr size_t kFftSize = 4096;

// The power spectrum (both sides added) of the Hann-windowed frames from
// `at`, wrapping round the end (the tracks loop).
inline std::vector<double> PowerSpectrum(const Pcm& pcm, size_t at, size_t size = kFftSize) {
  static thread_local std::vector<double> window;
  if (window.size() != size) {
    window.resize(size);
    for (size_t i = 0; i < size; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(size));
  }
  std::vector<std::complex<double>> l(size), r(size);
  const size_t n = pcm.Frames();
  for (size_t i = 0; i < size; ++i) {
    l[i] = pcm.left[(at + i) % n] * window[i];
    r[i] = pcm.right[(at + i) % n] * window[i];
  }
  Fft(l);
  Fft(r);
  std::vector<double> p(size / 2);
  for (size_t k = 0; k < size / 2; ++k) p[k] = std::norm(l[k]) + std::norm(r[k]);
  return p;
}

// ---- band balance and stereo ------------------------------------------------------------

struct Bands {
  double below60 = 0, below250 = 0, mid = 0, above4k = 0;  // shares of the energy, 0..1
};

inline Bands BandBalance(const Pcm& pcm) {
  std::vector<double> total(kFftSize / 2, 0.0);
  for (size_t at = 0; at + kFftSize <= pcm.Frames(); at += kFftSize / 2) {
    const std::vector<double> p = PowerSpectrum(pcm, at);
    for (size_t k = 0; k < p.size(); ++k) total[k] += p[k];
  }
  double sum = 0;
  Bands b;
  for (size_t k = 1; k < total.size(); ++k) {
    const double hz = double(k) * pcm.rate / double(kFftSize);
    sum += total[k];
    if (hz < 60) b.below60 += total[k];
    if (hz < 250) b.below250 += total[k];
    else if (hz < 4000) b.mid += total[k];
    else b.above4k += total[k];
  }
  if (sum > 0) {
    b.below60 /= sum;
    b.below250 /= sum;
    b.mid /= sum;
    b.above4k /= sum;
  }
  return b;
}

struct Width {
  double side_to_mid_db = 0;  // energy of (L-R)/2 against (L+R)/2
  double correlation = 0;     // of L and R, -1..1
};

inline Width StereoWidth(const Pcm& pcm) {
  double ll = 0, rr = 0, lr = 0, mm = 0, ss = 0;
  for (size_t i = 0; i < pcm.Frames(); ++i) {
    const double l = pcm.left[i], r = pcm.right[i];
    ll += l * l;
    rr += r * r;
    lr += l * r;
    mm += 0.25 * (l + r) * (l + r);
    ss += 0.25 * (l - r) * (l - r);
  }
  Width w;
  w.side_to_mid_db = 10 * std::log10((ss + 1e-30) / (mm + 1e-30));
  w.correlation = lr / std::sqrt(ll * rr + 1e-30);
  return w;
}

// ---- loudness ---------------------------------------------------------------------------

// K-weighted power (both channels summed) at every frame, as running sums
// so any window's mean is two look-ups.
class KPower {
 public:
  explicit KPower(const Pcm& pcm) : rate_(pcm.rate), sum_(pcm.Frames() + 1, 0.0) {
    Biquad sl = Biquad::KShelf(rate_), sr = sl, hl = Biquad::KHighPass(rate_), hr = hl;
    for (size_t i = 0; i < pcm.Frames(); ++i) {
      const double l = hl.Process(sl.Process(pcm.left[i]));
      const double r = hr.Process(sr.Process(pcm.right[i]));
      sum_[i + 1] = sum_[i] + l * l + r * r;
    }
  }
  size_t Frames() const { return sum_.size() - 1; }
  int Rate() const { return rate_; }
  double Mean(size_t a, size_t b) const { return b > a ? (sum_[b] - sum_[a]) / double(b - a) : 0.0; }
  // The loudness of frames [a, b) in LUFS.
  double Lufs(size_t a, size_t b) const { return -0.691 + 10 * std::log10(Mean(a, b) + 1e-30); }

 private:
  int rate_;
  std::vector<double> sum_;
};

// Gated integrated loudness (400 ms blocks, 75 % overlap, absolute gate
// -70 LUFS, relative gate 10 LU under the mean).
inline double IntegratedLufs(const KPower& k) {
  const size_t block = size_t(0.4 * k.Rate()), hop = block / 4;
  std::vector<double> power;
  for (size_t a = 0; a + block <= k.Frames(); a += hop) {
    const double p = k.Mean(a, a + block);
    if (-0.691 + 10 * std::log10(p + 1e-30) > -70) power.push_back(p);
  }
  if (power.empty()) return -70;
  const double mean = std::accumulate(power.begin(), power.end(), 0.0) / double(power.size());
  const double gate = -0.691 + 10 * std::log10(mean) - 10;
  double sum = 0;
  size_t count = 0;
  for (double p : power) {
    if (-0.691 + 10 * std::log10(p) > gate) sum += p, ++count;
  }
  return -0.691 + 10 * std::log10(sum / double(count));
}

inline double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = q * double(v.size() - 1);
  const size_t i = size_t(at);
  return i + 1 < v.size() ? v[i] + (at - double(i)) * (v[i + 1] - v[i]) : v[i];
}

// Loudness range (EBU Tech 3342): the spread between the 10th and 95th
// percentiles of the 3-second short-term loudness, taken every 0.1 s, gated
// at -70 LUFS and 20 LU under the mean.
inline double LoudnessRange(const KPower& k) {
  const size_t window = size_t(3 * k.Rate()), hop = size_t(0.1 * k.Rate());
  std::vector<double> power;
  for (size_t a = 0; a + window <= k.Frames(); a += hop) {
    const double p = k.Mean(a, a + window);
    if (-0.691 + 10 * std::log10(p + 1e-30) > -70) power.push_back(p);
  }
  if (power.empty()) return 0;
  const double mean = std::accumulate(power.begin(), power.end(), 0.0) / double(power.size());
  const double gate = -0.691 + 10 * std::log10(mean) - 20;
  std::vector<double> lufs;
  for (double p : power) {
    const double l = -0.691 + 10 * std::log10(p);
    if (l > gate) lufs.push_back(l);
  }
  return Percentile(lufs, 0.95) - Percentile(lufs, 0.10);
}

// The K-weighted loudness of each whole bar.
inline std::vector<double> BarLoudness(const KPower& k, double frames_per_beat, int beats_per_bar = 4) {
  std::vector<double> bars;
  for (int b = 0;; ++b) {
    const size_t a = size_t(std::llround(b * beats_per_bar * frames_per_beat));
    const size_t e = size_t(std::llround((b + 1) * beats_per_bar * frames_per_beat));
    if (e > k.Frames()) break;
    bars.push_back(k.Lufs(a, e));
  }
  return bars;
}

inline double StdDev(const std::vector<double>& v) {
  if (v.size() < 2) return 0;
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  double s = 0;
  for (double x : v) s += (x - mean) * (x - mean);
  return std::sqrt(s / double(v.size()));
}

inline double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0;
  const double ma = std::accumulate(a.begin(), a.begin() + long(n), 0.0) / double(n);
  const double mb = std::accumulate(b.begin(), b.begin() + long(n), 0.0) / double(n);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb + 1e-30);
}

// ---- the beat grid and the seam ------------------------------------------------------------

struct Grid {
  int beats = 0;
  int kicks = 0;             // beats whose low end jumps at the beat (4x the energy after)
  double worst_ms = 0;       // the largest distance of a beat's best match from its frame
  int off_by_1ms = 0;        // beats matched more than a millisecond off
};

// Each beat's low end (under 300 Hz) against the average beat: with the
// kicks on the grid, every beat fits best exactly where the grid puts it.
inline Grid BeatGrid(const Pcm& pcm, double frames_per_beat) {
  Biquad a = Biquad::LowPass(300, pcm.rate), b = a;
  const int64_t n = int64_t(pcm.Frames());
  std::vector<double> low(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) low[size_t(i)] = b.Process(a.Process(0.5 * (pcm.left[size_t(i)] + pcm.right[size_t(i)])));
  const auto at = [&](int64_t i) { return low[size_t(((i % n) + n) % n)]; };
  Grid g;
  g.beats = int(std::llround(double(n) / frames_per_beat));
  const auto frame = [&](int64_t beat) { return std::llround(double(beat) * frames_per_beat); };
  constexpr int64_t kBefore = 512, kWindow = 2048, kReach = 600;
  std::vector<double> avg(kWindow, 0.0);
  for (int64_t bt = 0; bt < g.beats; ++bt) {
    for (int64_t k = 0; k < kWindow; ++k) avg[size_t(k)] += at(frame(bt) - kBefore + k) / g.beats;
  }
  double norm = 0;
  for (double v : avg) norm += v * v;
  int64_t worst = 0;
  for (int64_t bt = 0; bt < g.beats; ++bt) {
    double before = 0, after = 0;
    for (int64_t k = 0; k < kBefore; ++k) {
      before += at(frame(bt) - kBefore + k) * at(frame(bt) - kBefore + k);
      after += at(frame(bt) + k) * at(frame(bt) + k);
    }
    if (after > 4 * before) ++g.kicks;
    const auto match = [&](int64_t shift) {
      double dot = 0, power = 0;
      for (int64_t k = 0; k < kWindow; ++k) {
        const double v = at(frame(bt) - kBefore + k + shift);
        dot += avg[size_t(k)] * v;
        power += v * v;
      }
      return dot / std::sqrt(norm * power + 1e-30);
    };
    double best = -2;
    int64_t shift = 0;
    for (int64_t s = -kReach; s <= kReach; s += 8) {
      const double m = match(s);
      if (m > best) best = m, shift = s;
    }
    for (int64_t s = shift - 7; s <= shift + 7; ++s) {
      const double m = match(s);
      if (m > best) best = m, shift = s;
    }
    worst = std::max(worst, std::abs(shift));
    if (std::abs(shift) > int64_t(0.001 * pcm.rate)) ++g.off_by_1ms;
  }
  g.worst_ms = 1000.0 * double(worst) / pcm.rate;
  return g;
}

// The step from the last frame to the first, as a share of the largest step
// among the 4096 frames on either side of the seam (over 1: a click).
inline double SeamJump(const Pcm& pcm) {
  const size_t n = pcm.Frames();
  double worst = 0;
  for (const std::vector<float>* side : {&pcm.left, &pcm.right}) {
    const std::vector<float>& x = *side;
    double largest = 1e-9;
    for (size_t i = 1; i < std::min<size_t>(4096, n / 2); ++i) {
      largest = std::max(largest, double(std::abs(x[i] - x[i - 1])));
      largest = std::max(largest, double(std::abs(x[n - i] - x[n - i - 1])));
    }
    worst = std::max(worst, std::abs(double(x[0]) - x[n - 1]) / largest);
  }
  return worst;
}

// ---- form: how alike the bars are ---------------------------------------------------------------

// A bar's fingerprint: the pitch classes sounding in it (chroma, 110 Hz to
// 2 kHz) and its spectral shape in 24 log-spaced bands, each part normalised.
inline std::vector<std::vector<double>> BarFingerprints(const Pcm& pcm, double frames_per_beat) {
  std::vector<std::vector<double>> bars;
  const double bar = 4 * frames_per_beat;
  for (int b = 0; (b + 1) * bar <= double(pcm.Frames()); ++b) {
    std::vector<double> chroma(12, 0.0), bands(24, 0.0);
    const size_t from = size_t(std::llround(b * bar)), to = size_t(std::llround((b + 1) * bar));
    for (size_t at = from; at + kFftSize <= to; at += kFftSize / 2) {
      const std::vector<double> p = PowerSpectrum(pcm, at);
      for (size_t k = 1; k < p.size(); ++k) {
        const double hz = double(k) * pcm.rate / double(kFftSize);
        if (hz >= 110 && hz <= 2000) {
          const int pc = int(std::lround(12 * std::log2(hz / 440.0)) % 12 + 12) % 12;
          chroma[size_t(pc)] += p[k];
        }
        const double x = std::log2(hz / 40.0) / std::log2(16000.0 / 40.0);
        if (x >= 0 && x < 1) bands[size_t(x * 24)] += p[k];
      }
    }
    std::vector<double> f;
    for (auto* part : {&chroma, &bands}) {
      for (double& v : *part) v = std::log10(1e-6 + v);
      const double mean = std::accumulate(part->begin(), part->end(), 0.0) / double(part->size());
      double norm = 0;
      for (double& v : *part) v -= mean, norm += v * v;
      for (double& v : *part) f.push_back(v / std::sqrt(norm + 1e-30));
    }
    bars.push_back(f);
  }
  return bars;
}

inline double Cosine(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
  return ab / std::sqrt(aa * bb + 1e-30);
}

struct Form {
  int blocks = 0;           // whole eight-bar blocks
  int distinct_blocks = 0;  // blocks unlike every block before them
  double median_repeat = 0; // median over bars of the best match with an earlier bar
};

// A block is distinct when its bars, taken in order, match no earlier
// block's bars at `threshold` or more on average.
inline Form FormOf(const std::vector<std::vector<double>>& bars, double threshold = 0.9) {
  Form f;
  f.blocks = int(bars.size() / 8);
  for (int b = 0; b < f.blocks; ++b) {
    double best = -1;
    for (int e = 0; e < b; ++e) {
      double s = 0;
      for (int k = 0; k < 8; ++k) s += Cosine(bars[size_t(8 * b + k)], bars[size_t(8 * e + k)]);
      best = std::max(best, s / 8);
    }
    if (best < threshold) ++f.distinct_blocks;
  }
  std::vector<double> repeat;
  for (size_t i = 1; i < bars.size(); ++i) {
    double best = -1;
    for (size_t j = 0; j < i; ++j) best = std::max(best, Cosine(bars[i], bars[j]));
    repeat.push_back(best);
  }
  f.median_repeat = Percentile(repeat, 0.5);
  return f;
}

}  // namespace musicstat
