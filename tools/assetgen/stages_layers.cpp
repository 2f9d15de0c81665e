// Layers: the clouds, colour overlays, star fields and backlight drawn over
// the terrain.
#include "art.h"
#include "canvas.h"
#include "stages_art.h"

namespace assetgen::stages {
namespace {

Raster Blobs(int width, Rgb colour) {
  Canvas canvas(width, 512);
  cairo_t* cr = canvas.Cr();
  for (int i = 0; i < width / 128; ++i) PaintRadialGlow(cr, 64 + 128 * i, 256, 130, colour, 0.3, true);
  return canvas.ToRaster();
}

}  // namespace

Raster DrawClouds(bool nebula) { return Blobs(512, nebula ? Rgb{120, 40, 60} : Rgb{80, 80, 90}); }
Raster DrawBlueOverlay() { return Blobs(1024, Rgb{40, 60, 120}); }
Raster DrawRedOverlay() { return Blobs(1024, Rgb{120, 30, 40}); }
Raster DrawStars() { return Blobs(1024, Rgb{90, 90, 110}); }
Raster DrawBacklight() { return Blobs(512, Rgb{60, 60, 80}); }

}  // namespace assetgen::stages
