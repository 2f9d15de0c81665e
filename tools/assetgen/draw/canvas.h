// Canvas: a cairo ARGB32 drawing surface sized like one image file, and the
// step that turns it into 24-bit art under the colour-key rule (core/alpha_rule.h).
// Image modules draw with plain cairo calls on Cr(); the shared look lives in
// draw/art.h.
#pragma once

#include <cairo.h>

#include <functional>

#include "core/alpha_rule.h"
#include "core/catalogue.h"
#include "core/raster.h"

namespace assetgen {

class Canvas {
 public:
  // Starts fully transparent.
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Calls draw(cr, index) once per tile with the origin moved to the tile's
  // top-left corner and drawing clipped to the tile, so a tile's glow can
  // never leak into its neighbour.
  void ForEachTile(const TileLayout& tiles, const std::function<void(cairo_t*, int)>& draw);

  Raster ToRaster(const EdgeHandling& edges = {}) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace assetgen
