// Sheets: contact sheet layout (cairo) and PNG encoding (libpng).
#include "core/sheets.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kGap = 10;
constexpr int kLabelHeight = 16;
constexpr int kTitleHeight = 26;
constexpr int kChecker = 8;

// Small tiles are blown up so a 16 x 16 bullet can still be judged.
int SheetScale(const TileLayout& t) {
  const int longest = std::max(t.tile_width, t.tile_height);
  // Whole-number scales keep pixels square: a longest side of 16 gives 6, cut to 4; 32 gives 3;
  // 200 gives 0, raised to 1.
  return std::clamp(96 / std::max(longest, 1), 1, 4);
}

std::vector<uint8_t> EncodePng(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng: out of memory");
  }
  // Allocated before setjmp, so an error jump does not skip over the buffer's construction.
  std::vector<png_byte> row(size_t(w) * 3);
  // With no error handler installed, a libpng error jumps back here with a nonzero result and
  // becomes an exception once the structs are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not encode a contact sheet");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep bytes, png_size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), bytes, bytes + n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + size_t(y) * size_t(stride);
    for (int x = 0; x < w; ++x) {
      uint32_t px;
      std::memcpy(&px, src + size_t(x) * 4, 4);  // the sheet is opaque
      // The pixel is one native 32-bit number with red in bits 16 to 23, so shifts find the
      // channels whatever the machine's byte order.
      row[size_t(x) * 3 + 0] = png_byte(px >> 16);
      row[size_t(x) * 3 + 1] = png_byte(px >> 8);
      row[size_t(x) * 3 + 2] = png_byte(px);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::string SheetPath(const std::string& game_path) {
  std::string p = DiskPath(game_path);
  const size_t dot = p.rfind('.');
  return (dot == std::string::npos ? p : p.substr(0, dot)) + ".png";
}

// The image must hold the whole tile grid, since At checks no bounds, and columns must be at least
// 1 because the layout divides by it.
std::vector<uint8_t> RenderContactSheet(const std::string& game_path, const Raster& image,
                                        const TileLayout& tiles) {
  const int scale = SheetScale(tiles);
  const int cell_w = tiles.tile_width * scale;
  const int cell_h = tiles.tile_height * scale;
  const int cols = tiles.columns;
  // Rounds up so that a part-filled last row gets its space: 10 tiles in 4 columns give 13 / 4 = 3
  // rows.
  const int rows = (tiles.count + cols - 1) / cols;
  // Four 64-pixel cells need 10 + 4 * 74 = 306, which is widened to 360 to leave room for the
  // title.
  const int width = std::max(kGap + cols * (cell_w + kGap), 360);
  const int height = kTitleHeight + rows * (kLabelHeight + cell_h + kGap) + kGap;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.19, 0.19, 0.22);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
  const std::string title = game_path + "   " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + ", " + std::to_string(tiles.count) +
                            " tile(s) of " + std::to_string(tiles.tile_width) + " x " +
                            std::to_string(tiles.tile_height) +
                            (scale > 1 ? ", shown x" + std::to_string(scale) : "");
  cairo_move_to(cr, kGap, 18);
  cairo_show_text(cr, title.c_str());

  // cairo's pending drawing must reach memory before pixels are written directly; mark_dirty below
  // reports the change before cairo draws again.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int i = 0; i < tiles.count; ++i) {
    // Tile 5 of a 4-column sheet with 64-pixel cells lands at x = 10 + 74 = 84 and y = 26 + 90 +
    // 16 = 132, just under its label strip.
    const int ox = kGap + (i % cols) * (cell_w + kGap);
    const int oy = kTitleHeight + (i / cols) * (kLabelHeight + cell_h + kGap) + kLabelHeight;
    const int sx = (i % tiles.columns) * tiles.tile_width;
    const int sy = (i / tiles.columns) * tiles.tile_height;
    for (int y = 0; y < cell_h; ++y) {
      // The stride counts bytes, so the row is found before the cast; ox counts pixels and is
      // added after it.
      auto* dst = reinterpret_cast<uint32_t*>(data + size_t(oy + y) * size_t(stride)) + ox;
      for (int x = 0; x < cell_w; ++x) {
        // Integer division repeats source pixels: at scale 4, x from 0 to 3 reads the same one, so
        // no smoothing blurs a fringe.
        const Rgb p = image.At(sx + x / scale, sy + y / scale);
        if (p == kTransparent) {
          const bool light = ((x / kChecker) + (y / kChecker)) % 2 == 0;
          dst[x] = light ? 0x8C8C96u : 0x5E5E68u;
        } else {
          dst[x] = (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
        }
      }
    }
  }
  cairo_surface_mark_dirty(surface);

  cairo_set_font_size(cr, 11);
  cairo_set_source_rgb(cr, 1.0, 0.85, 0.35);
  for (int i = 0; i < tiles.count; ++i) {
    const int ox = kGap + (i % cols) * (cell_w + kGap);
    const int oy = kTitleHeight + (i / cols) * (kLabelHeight + cell_h + kGap);
    cairo_move_to(cr, ox, oy + 12);
    cairo_show_text(cr, std::to_string(i).c_str());
  }

  // A cairo context keeps its first error, so one check after the last draw is enough, but it has
  // to come before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  try {
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    }
    png = EncodePng(surface);
  } catch (...) {
    // The surface is a raw handle, so the failure path has to release it by hand before passing
    // the exception on.
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace assetgen
