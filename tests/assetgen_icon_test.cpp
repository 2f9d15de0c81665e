// The desktop icons as the build wrote them: each a PNG of its size with
// real transparency round the badge, the light ship standing out from the
// dark field at every size, and the ship the same picture at each size
// rather than a different crop.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "icon/icon.h"

namespace {

struct Rgba {
  int r, g, b, a;
  int Sum() const { return r + g + b; }
};

// The icon as RGBA rows; empty when it cannot be read.
struct Icon {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Rgba At(int x, int y) const {
    const uint8_t* p = &px[4 * (size_t(y) * size_t(w) + size_t(x))];
    return {p[0], p[1], p[2], p[3]};
  }
  // At a point given as a fraction of the size.
  Rgba AtFraction(double fx, double fy) const { return At(int(fx * w), int(fy * h)); }
};

Icon ReadIcon(int size) {
  const std::string path = std::string(ORVANTA_TEST_BUILD_DIR) + "/" + assetgen::IconPath(size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Icon icon;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return icon;
  image.format = PNG_FORMAT_RGBA;
  icon.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, icon.px.data(), 0, nullptr)) return icon;
  icon.w = int(image.width);
  icon.h = int(image.height);
  return icon;
}

TEST(AssetgenIcon, EachSizeIsABadgeWithTransparentCornersAndALightShip) {
  for (int size : assetgen::kIconSizes) {
    const Icon icon = ReadIcon(size);
    ASSERT_EQ(icon.w, size) << size;
    ASSERT_EQ(icon.h, size) << size;
    // Outside the rounded badge: nothing; inside it, fully covered.
    for (auto [fx, fy] : {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}})
      EXPECT_EQ(icon.AtFraction(fx, fy).a, 0) << size << " corner " << fx << "," << fy;
    for (auto [fx, fy] : {std::pair{0.5, 0.1}, {0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}, {0.5, 0.9}})
      EXPECT_EQ(icon.AtFraction(fx, fy).a, 255) << size << " at " << fx << "," << fy;
    // The field beside the nose is dark and blue; the ship's hull light.
    const Rgba field = icon.AtFraction(0.2, 0.2), hull = icon.AtFraction(0.5, 0.35);
    EXPECT_LT(field.Sum(), 3 * 110) << size;
    EXPECT_GT(field.b, field.r + 20) << size;
    EXPECT_GT(hull.Sum(), field.Sum() + 200) << size;
  }
}

TEST(AssetgenIcon, TheSizesShowTheSamePicture) {
  // The 256 px icon shrunk to 48 px by averaging, against the 48 px one
  // drawn at its own size: close everywhere, not a different composition.
  const Icon big = ReadIcon(256), small = ReadIcon(48);
  ASSERT_EQ(big.w, 256);
  ASSERT_EQ(small.w, 48);
  long total = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      double sum = 0;
      int n = 0;
      for (int yy = y * 256 / 48; yy < (y + 1) * 256 / 48; ++yy)
        for (int xx = x * 256 / 48; xx < (x + 1) * 256 / 48; ++xx, ++n) sum += big.At(xx, yy).Sum();
      total += std::lround(std::abs(sum / n - small.At(x, y).Sum()));
    }
  }
  EXPECT_LT(total / (48 * 48), 60) << "mean difference in r+g+b";
}

}  // namespace
