// Ground map: writes "mapdata\mapdata1.cl", the 960 x 20 grid of solid cells
// the ship, its shots and the enemy bullets collide with, as 960 lines of
// twenty '0'/'1'.
//
// The one rule a player cares about: no invisible walls. Wherever a solid
// cell can lie inside the playfield on screen, in any stage, in a normal
// run, a long boss fight or the BEAT MACHINE, the picture there must show a
// wall. Every stage scrolls this same map, each in its own way, so where
// walls may stand is decided by all five stages together:
//
// - A cell is 32 x 32; the playfield x 128..512 is map columns 4..15. A
//   screen point (x, y) lies over map point (x, y - map_offset).
//
// - Stages 4 and 5 hold map_offset at -30240 for the whole stage: rows
//   945..959 sit on screen from start to end, under pictures that know
//   nothing of the map. Those 15 rows stay open.
//
// - Stage 3 moves the map with its ruin bands, 0.17 pixel per unit of
//   distance: map_offset = -29920 + 0.17 D (BEAT MACHINE: -20624 at D 56300,
//   the same speed), held at -2560. Band slot s is drawn exactly over map
//   rows 15 (63 - s) .. 15 (63 - s) + 14, so the loaded slots 2..5 and 12..18
//   cover rows 675..929 (slots 6..11 and everything else show nothing, and
//   their rows stay open). The screen never sees rows above 80 or below 949.
//   A wall there is right exactly when the band image draws a wall over the
//   same cell, which stages/walls.cpp guarantees by being the one plan both
//   the band art and this map are made from.
//
// - Stages 1 and 2 move the map at 0.1 pixel per unit (map_offset = -30240 +
//   D / 10; in the BEAT MACHINE the same from D 56300) while their terrain
//   picture moves at its own, changing speed, so no tile can show where the
//   map is solid. The game draws the rock over these stages' solid cells
//   itself, a 32-pixel piece a cell moving with the map (stage1rock.bmp,
//   stage2rock.bmp), and the tiles show only the flat verge it stands on:
//   what looks like rock there kills and nothing else does. Stage 3's wall
//   rows 675..929 are on screen in these stages for 4800 < D < 91200 (the
//   BEAT MACHINE: 61100 < D < 147500): the same walls, there as crags.
//
// So the walls stand only in the outermost playfield column on each side,
// map columns 4 and 15 (screen x 128..160 and 480..512), where stages 1 and
// 2 draw their rock and stage 3's ruins line its avenue. A wall in column 3
// or 16 would be worse than useless: it hides under the side panels, yet a
// ship pressed against the playfield edge probes 2 pixels past it.
//
// The start-up probe cell (row 0, column 0) is solid so the game can tell
// this map from a missing or truncated one. Stage 3 never climbs above row
// 80, stages 4 and 5 never leave rows 945..959, and stages 1 and 2 reach row
// 0 only after D 302400 (some 14 minutes of boss fight), and even then
// column 0 lies under the left panel, where the ship never goes.
#include "../../../src/shell/ground_map.h"

#include <string>

#include "core/modules.h"
#include "stages/walls.h"

namespace assetgen {
namespace {

GroundMap BuildGroundMap() {
  GroundMap map;
  for (const stages::BandSlot& band : stages::kBandSlots) {
    const int first_row = stages::SlotFirstMapRow(band.slot);
    for (int row = 0; row < stages::kBandCellRows; ++row) {
      for (int column = 0; column < stages::kBandCellColumns; ++column) {
        if (stages::BandWall(band.letter, row, column)) {
          map.cells[first_row + row][stages::kFirstPlayfieldColumn + column] = 1;
        }
      }
    }
  }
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
