// Ground map: writes "mapdata\mapdata1.cl", the 960 x 20 grid of solid cells
// the ship and the bullets collide with, as 960 lines of twenty '0'/'1'.
//
// The walls have to match what the stage backgrounds show, so the terrain
// will be laid out together with the stage art and stamped into this grid
// here. Until then the map is open everywhere except the start-up probe cell,
// which the game reads to tell a real map from a missing or truncated one.
#include "../../src/shell/ground_map.h"

#include <string>

#include "modules.h"

namespace assetgen {
namespace {

GroundMap BuildGroundMap() {
  GroundMap map;
  map.cells[kMapProbeRow][kMapProbeColumn] = 1;
  return map;
}

std::string FormatGroundMap(const GroundMap& map) {
  std::string text;
  text.reserve(size_t(kMapRows) * (kMapColumns + 1));
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      text.push_back(map.cells[row][column] ? '1' : '0');
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace

void RegisterGroundMap(Catalogue& catalogue) {
  catalogue.AddText("mapdata\\mapdata1.cl", [] { return FormatGroundMap(BuildGroundMap()); });
}

}  // namespace assetgen
