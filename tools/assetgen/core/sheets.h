// Sheets: review pictures of the generated art. One PNG per image, its tiles
// laid out as the game cuts them, spaced apart and numbered, with a
// checkerboard wherever the art is transparent (pure black), so holes and
// fringes show at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/raster.h"

namespace assetgen {

// The PNG bytes of the contact sheet for one image.
std::vector<uint8_t> RenderContactSheet(const std::string& game_path, const Raster& image,
                                        const TileLayout& tiles);

// "bmp\\corvane.bmp" -> "bmp/corvane.png".
std::string SheetPath(const std::string& game_path);

}  // namespace assetgen
