// Player art, light pictures: a "glow" here is a picture of light, colour
// per pixel, black where there is none. Their texture is the value noise of
// draw/noise.h, which repeats in every axis: the beams scroll through a
// window and wrap, the flames and orbs loop.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/raster.h"

namespace assetgen::player {

struct Light3 {
  double r = 0, g = 0, b = 0;
};
inline Light3 operator+(Light3 a, Light3 b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Light3 operator*(Light3 a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Light3 ToLight3(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }

// A colour ramp for energy: black, the deep hue, the bright hue, white, as
// `t` runs 0..1 (values past 1 stay white).
struct EnergyRamp {
  Rgb deep, bright;
  Light3 At(double t) const {
    t = std::max(0.0, t);
    const Light3 d = ToLight3(deep), b = ToLight3(bright), w{255, 255, 255};
    if (t < 0.35) return d * (t / 0.35);
    if (t < 0.7) return d * (1 - (t - 0.35) / 0.35) + b * ((t - 0.35) / 0.35);
    if (t < 1.0) return b * (1 - (t - 0.7) / 0.3) + w * ((t - 0.7) / 0.3);
    return w;
  }
};

// Light rounded into a raster. Pixels whose brightest channel is below
// `cut` become black (see-through): art drawn with the alpha or the plain
// blend would otherwise show its faint outer reach as a dark smudge.
inline Rgb LightToRgb(Light3 c, int cut) {
  auto ch = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
  const Rgb out{ch(c.r), ch(c.g), ch(c.b)};
  return std::max({out.r, out.g, out.b}) < cut ? kTransparent : out;
}

}  // namespace assetgen::player
