// The icon's badge is stage 4's deep blue and steel with the player's cyan
// glowing behind the ship, so at 48 px it still reads as "a light ship on
// dark ground". Light from the upper left like all the game's metal.
#include "icon/icon.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

#include "player/mesh.h"
#include "player/parts.h"

namespace assetgen {
namespace {

void RoundedSquare(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void DrawBadge(cairo_t* cr, double s) {
  const double inset = s * 0.04, r = s * 0.2;
  // Steel rim: bright on the upper left, dark on the lower right.
  RoundedSquare(cr, inset, inset, s - inset, s - inset, r);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, s, s);
  cairo_pattern_add_color_stop_rgb(rim, 0, 222 / 255.0, 230 / 255.0, 244 / 255.0);
  cairo_pattern_add_color_stop_rgb(rim, 0.5, 118 / 255.0, 130 / 255.0, 156 / 255.0);
  cairo_pattern_add_color_stop_rgb(rim, 1, 40 / 255.0, 46 / 255.0, 66 / 255.0);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  // The field: deep blue, lighter towards the top.
  const double edge = std::max(1.5, s * 0.035);
  RoundedSquare(cr, inset + edge, inset + edge, s - inset - edge, s - inset - edge, r - edge);
  cairo_pattern_t* field = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(field, 0, 34 / 255.0, 58 / 255.0, 112 / 255.0);
  cairo_pattern_add_color_stop_rgb(field, 1, 12 / 255.0, 18 / 255.0, 44 / 255.0);
  cairo_set_source(cr, field);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(field);
  // The ship's glow, and the engine's below it.
  cairo_save(cr);
  cairo_clip(cr);
  auto glow = [&](double x, double y, double radius, double red, double green, double blue, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, red, green, blue, a);
    cairo_pattern_add_color_stop_rgba(g, 1, red, green, blue, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  };
  glow(s * 0.5, s * 0.46, s * 0.46, 70 / 255.0, 215 / 255.0, 1.0, 0.45);
  glow(s * 0.5, s * 0.86, s * 0.22, 200 / 255.0, 230 / 255.0, 1.0, 0.7);
  cairo_restore(cr);
}

// Ship 0 seen from above, banking a little, its origin placed so nose and
// tail sit evenly in the badge.
void DrawShip(cairo_t* cr, int s) {
  player::View view;
  view.scale = s * 0.0142;
  view.roll = player::BankRoll(3);
  view.centre_x = s * 0.5;
  view.centre_y = s * 0.5 + 9 * view.scale;
  view.supersample = 4;
  const player::Render ship = player::RenderShip(0, view, s, s);
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s, s);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 255.0))); };
  for (int y = 0; y < s; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < s; ++x) {
      const auto& p = ship.At(x, y);
      const uint32_t a = byte(p[3] * 255);
      // Already premultiplied, as cairo wants it; never more light than cover.
      row[x] = a << 24 | std::min(byte(p[0]), a) << 16 | std::min(byte(p[1]), a) << 8 |
               std::min(byte(p[2]), a);
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(img);
}

}  // namespace

std::vector<uint8_t> DrawIconPng(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  DrawBadge(cr, size);
  DrawShip(cr, size);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<uint8_t> png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo cannot write the icon: ") +
                             cairo_status_to_string(status));
  return png;
}

}  // namespace assetgen
