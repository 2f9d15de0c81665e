// Stage 3's ruin bands, "hibmp\3haika.bmp" to "hibmp\3haikh.bmp": the
// walls of the plan in stages_walls.cpp, on a see-through street.
#include "art.h"
#include "canvas.h"
#include "stages_art.h"
#include "stages_walls.h"

namespace assetgen::stages {

Raster DrawBand(char letter) {
  Canvas canvas(kBandWidth, kBandHeight);
  cairo_t* cr = canvas.Cr();
  SetSource(cr, Rgb{70, 80, 90});
  for (int row = 0; row < kBandCellRows; ++row) {
    for (int column = 0; column < kBandCellColumns; ++column) {
      if (BandWall(letter, row, column)) cairo_rectangle(cr, column * kCell - 2, row * kCell - 2, kCell + 4, kCell + 4);
    }
  }
  cairo_fill(cr);
  return canvas.ToRaster();
}

}  // namespace assetgen::stages
