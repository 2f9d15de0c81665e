// Small fixtures for the tests: a scratch folder and writers for the file
// formats the game reads (BMP, WAV, the ground map), so each test builds
// exactly the bytes it needs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchDir {
 public:
  ScratchDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "orvanta-test-XXXXXX").string();
    path_ = mkdtemp(templ.data()) ? templ : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const {
    std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
  }

 private:
  std::string path_;
};

inline void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A BMP of w x h pixels given as 0xRRGGBB row by row from the top; 24-bit, or
// 8-bit with a palette built from the distinct colours; bottom-up unless
// top_down.
inline std::vector<uint8_t> MakeBmp(int w, int h, const std::vector<uint32_t>& rgb, int bits,
                                    bool top_down) {
  std::vector<uint32_t> palette;
  if (bits == 8)
    for (uint32_t c : rgb)
      if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  int row_bytes = ((w * bits / 8) + 3) & ~3;
  uint32_t palette_bytes = uint32_t(palette.size()) * 4;
  uint32_t offset = 14 + 40 + palette_bytes;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  PutLe(b, offset + uint32_t(row_bytes * h), 4);
  PutLe(b, 0, 4);
  PutLe(b, offset, 4);
  PutLe(b, 40, 4);
  PutLe(b, uint32_t(w), 4);
  PutLe(b, uint32_t(top_down ? -h : h), 4);
  PutLe(b, 1, 2);
  PutLe(b, uint32_t(bits), 2);
  PutLe(b, 0, 4);
  PutLe(b, uint32_t(row_bytes * h), 4);
  PutLe(b, 2835, 4);
  PutLe(b, 2835, 4);
  PutLe(b, uint32_t(palette.size()), 4);
  PutLe(b, 0, 4);
  for (uint32_t c : palette) PutLe(b, c & 0xFFFFFF, 4);  // B, G, R, 0
  for (int i = 0; i < h; ++i) {
    int y = top_down ? i : h - 1 - i;
    size_t start = b.size();
    for (int x = 0; x < w; ++x) {
      uint32_t c = rgb[size_t(y * w + x)];
      if (bits == 8) {
        b.push_back(uint8_t(std::find(palette.begin(), palette.end(), c) - palette.begin()));
      } else {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
        b.push_back(uint8_t(c >> 16));
      }
    }
    while (b.size() - start < size_t(row_bytes)) b.push_back(0);
  }
  return b;
}

inline void WriteBmp(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb,
                     int bits = 24, bool top_down = false) {
  WriteBytes(path, MakeBmp(w, h, rgb, bits, top_down));
}

// A 16-bit PCM WAV of the given length in milliseconds (a quiet square wave).
inline void WriteWav(const std::string& path, int ms, int rate = 44100, int channels = 2) {
  uint32_t frames = uint32_t(int64_t(rate) * ms / 1000);
  uint32_t data = frames * uint32_t(channels) * 2;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  PutLe(b, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);
  PutLe(b, uint32_t(channels), 2);
  PutLe(b, uint32_t(rate), 4);
  PutLe(b, uint32_t(rate * channels * 2), 4);
  PutLe(b, uint32_t(channels * 2), 2);
  PutLe(b, 16, 2);
  for (char c : std::string("data")) b.push_back(uint8_t(c));
  PutLe(b, data, 4);
  for (uint32_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) PutLe(b, (f / 50) % 2 ? 2000u : uint32_t(-2000), 2);
  WriteBytes(path, b);
}

// A ground map holding only the cells listed as solid; rows of 20 digits.
inline std::string MapText(const std::vector<std::pair<int, int>>& solid) {
  std::vector<std::string> rows(960, std::string(20, '0'));
  for (auto [r, c] : solid) rows[size_t(r)][size_t(c)] = '1';
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
