// WAV writer: encodes 16-bit PCM, mono or stereo, as a plain RIFF/WAVE file
// (one "fmt " chunk of 16 bytes, one "data" chunk) that SDL_mixer loads.
// Header-only so the tests can round-trip it.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/little_endian.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Sound {
  int sample_rate = kSampleRate;
  int channels = 1;              // 1 = mono, 2 = stereo
  std::vector<int16_t> samples;  // interleaved (left, right) when stereo
};

// Synthesis works in floating point; this is the one place it turns into
// samples, rounding to nearest and clipping instead of wrapping around.
inline int16_t ToPcm16(double v) {
  if (!(v == v)) return 0;  // NaN is silence, not a click
  const double scaled = std::nearbyint(v * 32767.0);
  if (scaled >= 32767.0) return 32767;
  if (scaled <= -32768.0) return -32768;
  return int16_t(scaled);
}

namespace wav_detail {
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace wav_detail

inline std::vector<uint8_t> EncodeWav(const Sound& sound) {
  using namespace wav_detail;
  if (sound.channels != 1 && sound.channels != 2) {
    throw std::invalid_argument("WAV: only mono and stereo are written");
  }
  if (sound.sample_rate <= 0) throw std::invalid_argument("WAV: sample rate must be positive");
  if (sound.samples.size() % size_t(sound.channels) != 0) {
    throw std::invalid_argument("WAV: stereo sound has an odd number of samples");
  }
  const uint32_t block_align = uint32_t(sound.channels) * 2u;
  const uint32_t data_bytes = uint32_t(sound.samples.size()) * 2u;

  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, uint32_t(sound.channels));
  Put32(out, uint32_t(sound.sample_rate));
  Put32(out, uint32_t(sound.sample_rate) * block_align);
  Put16(out, block_align);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, data_bytes);
  for (int16_t s : sound.samples) Put16(out, uint16_t(s));
  return out;
}

}  // namespace assetgen
