// Canvas: owns the cairo surface and context for one image.
#include "draw/canvas.h"

#include <stdexcept>
#include <string>

namespace assetgen {

// Pairs a cairo image surface with one drawing context and keeps both for the object's life.
// Callers draw through the context, whole or tile by tile. ToRaster then reads the pixels back.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // A failed surface yields a context in an error state, so this one check covers both.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    const std::string why = cairo_status_to_string(cairo_status(cr_));
    // The destructor does not run when a constructor throws, so both are released here.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cairo canvas " + std::to_string(width) + "x" +
                             std::to_string(height) + ": " + why);
  }
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::ForEachTile(const TileLayout& tiles,
                         const std::function<void(cairo_t*, int)>& draw) {
  for (int i = 0; i < tiles.count; ++i) {
    cairo_save(cr_);
    // With 4 columns, tile 6 lands in column 2, row 1.
    cairo_translate(cr_, (i % tiles.columns) * tiles.tile_width,
                    (i / tiles.columns) * tiles.tile_height);
    cairo_rectangle(cr_, 0, 0, tiles.tile_width, tiles.tile_height);
    cairo_clip(cr_);
    draw(cr_, i);
    cairo_restore(cr_);
  }
}

Raster Canvas::ToRaster(const EdgeHandling& edges) const {
  // A cairo error sticks to its context, so a failed earlier draw still shows here.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo drawing failed: ") +
                             cairo_status_to_string(cairo_status(cr_)));
  }
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface_);
  return ResolveArgb32(cairo_image_surface_get_data(surface_), width_, height_,
                       cairo_image_surface_get_stride(surface_), edges);
}

}  // namespace assetgen
