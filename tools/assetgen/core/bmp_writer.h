// BMP writer: encodes a Raster as the 24-bit uncompressed bottom-up BMP the
// game's loader reads (14-byte file header, 40-byte BITMAPINFOHEADER, BGR rows
// padded to four bytes). Header-only so the tests can round-trip it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/little_endian.h"
#include "core/raster.h"

namespace assetgen {

inline std::vector<uint8_t> EncodeBmp24(const Raster& raster) {
  if (raster.width <= 0 || raster.height <= 0 ||
      raster.pixels.size() != size_t(raster.width) * size_t(raster.height)) {
    throw std::invalid_argument("BMP: raster is empty or its pixel count does not match its size");
  }
  const uint32_t row_bytes = (uint32_t(raster.width) * 3u + 3u) & ~3u;
  const uint32_t image_bytes = row_bytes * uint32_t(raster.height);
  constexpr uint32_t kHeaderBytes = 14 + 40;

  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + image_bytes);
  // File header.
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaderBytes + image_bytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, kHeaderBytes);
  // BITMAPINFOHEADER; a positive height means the rows are stored bottom-up.
  Put32(out, 40);
  Put32(out, uint32_t(raster.width));
  Put32(out, uint32_t(raster.height));
  Put16(out, 1);   // planes
  Put16(out, 24);  // bits per pixel
  Put32(out, 0);   // BI_RGB, uncompressed
  Put32(out, image_bytes);
  Put32(out, 2835);  // 72 dpi, as paint programs write it
  Put32(out, 2835);
  Put32(out, 0);  // no palette
  Put32(out, 0);

  for (int y = raster.height - 1; y >= 0; --y) {
    for (int x = 0; x < raster.width; ++x) {
      const Rgb& p = raster.At(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    for (uint32_t pad = uint32_t(raster.width) * 3u; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace assetgen
