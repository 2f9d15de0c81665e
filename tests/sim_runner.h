// Driving orvanta-sim from the tests as a user would: run it with a command
// line, then read back the state lines it wrote.
#pragma once

#include <png.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline const std::string kSim = std::string(ORVANTA_TEST_BUILD_DIR) + "/orvanta-sim";

// Runs orvanta-sim with `args`, its output discarded; its exit status, or -1
// when it did not exit normally.
inline int RunSim(const std::string& args) {
  const std::string cmd = "'" + kSim + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number after "key": in a state line, looking from `from` on (NaN when
// the key is missing or null).
inline double Field(const std::string& json, const std::string& key, size_t from = 0) {
  const size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return std::nan("");
  const char* text = json.c_str() + at + key.size() + 3;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end == text ? std::nan("") : v;
}

// The raw value after "key": in a state line, up to the next comma or brace
// (a whole array for an array).
inline std::string Value(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return "missing";
  at += key.size() + 3;
  if (json[at] == '[') return json.substr(at, json.find(']', at) + 1 - at);
  return json.substr(at, json.find_first_of(",}", at) - at);
}

// Presses each key for one frame, every fourth frame from frame `first`.
inline std::string Presses(const std::vector<std::string>& keys, int first) {
  std::ostringstream s;
  for (const std::string& k : keys) {
    s << first - 1 << " +" << k << "\n" << first << " -" << k << "\n";
    first += 4;
  }
  return s.str();
}

// A screenshot as rows of 0xRRGGBB; empty when it cannot be read.
inline std::vector<std::vector<uint32_t>> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  std::vector<std::vector<uint32_t>> rows(image.height, std::vector<uint32_t>(image.width));
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* p = &rgb[3 * (size_t(y) * image.width + x)];
      rows[y][x] = uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
    }
  return rows;
}

// The relative luminance of a 0xRRGGBB pixel, 0..1: sRGB to linear light,
// then the Rec. 709 weights.
inline double RelativeLuminance(uint32_t rgb) {
  auto linear = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
         0.0722 * linear(rgb & 0xFF);
}
