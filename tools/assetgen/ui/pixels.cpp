// Pixels: conversions to the raster and to and from cairo surfaces.
#include "ui/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/alpha_rule.h"

namespace assetgen::ui {
namespace {

uint8_t Channel(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Raster Pixels::ToRaster(bool opaque) const {
  Raster out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Light& l = At(x, y);
      const Rgb c{Channel(l.r), Channel(l.g), Channel(l.b)};
      out.At(x, y) = opaque ? OpaqueColour(c) : c;
    }
  }
  return out;
}

void PaintPixels(cairo_t* cr, const Pixels& pixels, double x, double y, bool opaque) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.Width(), pixels.Height());
  // Cairo reports failure through an error surface, not a null pointer, so the status must be
  // checked before the data is touched.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("cannot create a pixel surface");
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int j = 0; j < pixels.Height(); ++j) {
    for (int i = 0; i < pixels.Width(); ++i) {
      const Light& l = pixels.At(i, j);
      uint32_t r = Channel(l.r), g = Channel(l.g), b = Channel(l.b);
      // ARGB32 is premultiplied, so no channel may exceed alpha. The brightest channel is the
      // smallest alpha that allows this: (10, 200, 90) gets 200, and black gets 0.
      const uint32_t a = opaque ? 255u : std::max({r, g, b});
      const uint32_t argb = a << 24 | r << 16 | g << 8 | b;
      std::memcpy(data + size_t(j) * size_t(stride) + size_t(i) * 4u, &argb, 4);
    }
  }
  // Tells cairo that the pixels changed behind its back; this must come after the writes and
  // before the paint.
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  // Drops only this function's reference; the context holds its own while the surface is its
  // source.
  cairo_surface_destroy(s);
}

Pixels ReadSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Pixels out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4u, 4);
      out.At(x, y) = Light{double((argb >> 16) & 0xFFu), double((argb >> 8) & 0xFFu),
                           double(argb & 0xFFu)};
    }
  }
  return out;
}

}  // namespace assetgen::ui
