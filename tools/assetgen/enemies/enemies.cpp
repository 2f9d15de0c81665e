// Enemies: every air (enbmp\hikou...) and ground (enbmp\tijou...) enemy sheet,
// one file per livery colour.
//
// Each image set is one design (enemies/designs.h) drawn at the scale of its
// size letter: m sets at 1, b sets at 2. What a tile shows follows how the
// game picks it:
//   - turning sets: tile d + n x k (n = 16 or 8 directions) shows animation
//     step k with the nose or gun pointing at 90 + d x 360 / n degrees
//     (90 is straight down the screen, 180 left);
//   - looping sets: step k of a cycle that runs on from the last step back to
//     the first;
//   - sweeping sets (the game plays them 0 1 2 3 2 1): four points along a
//     motion that goes out and comes back;
//   - single tiles: one still picture.
// Ground vehicles drawn mirrored while they move right (tijou1, tijou3) are
// stored moving left.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/modules.h"
#include "draw/canvas.h"
#include "enemies/designs.h"

namespace assetgen {
namespace {

using enemies::Design;
using enemies::Frame;

// How a tile's index is read. The two turning kinds pack direction and step into it, kLoop and
// kSweep give each tile one step, and kStill ignores it.
enum class Frames { kTurn16, kTurn8, kLoop, kSweep, kStill };

// One row of the sheet table. The same design can serve several rows, because tile size and scale
// come from the row and not from the drawing function.
struct SheetSpec {
  // Its last character sets the drawing scale, and the whole name goes into the file name, so it
  // must not be empty. Table rows use string literals, so copies of a row can share the pointer.
  const char* name;  // set name with its size letter, e.g. "hikou1m"
  // For turning sets the count must be a multiple of 16 or 8, since integer division drops the
  // remainder when the steps are counted.
  TileLayout tiles;
  // Each word is both a lookup key for LiveryNamed and the tail of the file name, so it has to
  // match the livery table exactly.
  std::vector<const char*> colours;
  Design design;
  Frames frames;
};

// Linear search by exact, case-sensitive text. An unknown word throws while the sheets are being
// registered, not later when a picture is drawn.
const Livery& LiveryNamed(const std::string& word) {
  // Static, because the function returns a reference into this table; an ordinary local would
  // leave the caller with a dangling one.
  static const std::array<std::pair<const char*, Livery>, 6> kLiveries = {{
      {"green", palette::kGreen},
      {"blue", palette::kBlue},
      {"red", palette::kRed},
      {"brown", palette::kBrown},
      {"purple", palette::kPurple},
      {"gray", palette::kGray},
  }};
  for (const auto& [name, livery] : kLiveries) {
    if (word == name) return livery;
  }
  throw std::logic_error("no livery called " + word);
}

// The count is passed separately because it, not columns times rows, bounds the drawing loop. All
// five arguments are ints, so swapping two of them still compiles.
constexpr TileLayout Grid(int w, int h, int columns, int rows, int count) {
  return TileLayout{w, h, columns, rows, count};
}

// Turns a tile index, 0 to count - 1, into what the design should show. For the 64 tiles of
// hikou1m, index 37 gives direction 37 % 16 = 5, so aim is 90 + 112.5 = 202.5 degrees, and step 37
// / 16 = 2 of 4.
Frame FrameFor(const SheetSpec& entry, int index) {
  Frame f;
  const int count = entry.tiles.count;
  switch (entry.frames) {
    case Frames::kTurn16:
      f.aim = 90 + 22.5 * (index % 16);
      f.step = index / 16;
      f.steps = count / 16;
      break;
    case Frames::kTurn8:
      // With 16 tiles, index 11 gives direction 3, aim 225 degrees, and step 1 of 2.
      f.aim = 90 + 45 * (index % 8);
      f.step = index / 8;
      f.steps = count / 8;
      break;
    case Frames::kLoop:
      // Aim keeps its default of 90, so Turn() is 0. With two tiles T() is 0 and then 0.5, which
      // makes Flicker go from 1 to 0.
      f.step = index;
      f.steps = count;
      break;
    case Frames::kSweep:
      f.step = index;
      f.steps = count;
      // Makes T() divide by steps - 1, so four tiles reach 0, 1/3, 2/3 and 1. Without it the last
      // tile would stop at 0.75 and the silo doors would not open fully.
      f.sweep = true;
      break;
    // The defaults serve here: step 0 of 1, for which T() returns 0 without dividing.
    case Frames::kStill:
      break;
  }
  return f;
}

// Draws the tiles in index order, copies each to its cell, and converts the sheet once at the end.
Raster DrawSheet(const SheetSpec& entry, const Livery& livery) {
  const TileLayout& t = entry.tiles;
  // Doubling the scale along with the tile size keeps the design space the same: 256 x 128 at 2
  // and 128 x 64 at 1 both span 128 x 64 units.
  const double scale = entry.name[std::string(entry.name).size() - 1] == 'b' ? 2.0 : 1.0;
  Canvas sheet(t.ImageWidth(), t.ImageHeight());
  for (int i = 0; i < t.count; ++i) {
    // Each tile is drawn on its own surface: shading works on tile-sized
    // masks and nothing can bleed into a neighbour.
    Canvas tile(t.tile_width, t.tile_height);
    // Made afresh for each tile, as designs such as DrawHornet rotate the sketch and do not undo
    // it.
    enemies::Sketch sketch(tile.Cr(), t.tile_width, t.tile_height, livery, scale);
    entry.design(sketch, FrameFor(entry, i));
    cairo_t* cr = sheet.Cr();
    // Cells fill row by row. In hikou1m, index 37 with 8 columns goes to column 5, row 4, at pixel
    // (160, 128). Outside the tile's surface the source is transparent by cairo's default, so
    // painting leaves other cells as they were.
    cairo_set_source_surface(cr, tile.Surface(), (i % t.columns) * t.tile_width,
                             (i / t.columns) * t.tile_height);
    cairo_paint(cr);
  }
  return enemies::ResolveSprite(sheet.Surface());
}

// The frame kind must suit the design's use of T(). DrawRotary needs a loop: as a sweep, its last
// step would be a full quarter turn and look the same as step 0.
std::vector<SheetSpec> AllSheets() {
  using namespace enemies;
  const Frames turn16 = Frames::kTurn16, turn8 = Frames::kTurn8, loop = Frames::kLoop,
               sweep = Frames::kSweep, still = Frames::kStill;
  // Each row fills SheetSpec in declaration order, so reordering its fields means reordering every
  // row.
  return {
      // Air enemies, normal size.
      {"hikou1m", Grid(32, 32, 8, 8, 64), {"green", "blue", "red"}, DrawHornet, turn16},
      {"hikou2m", Grid(32, 32, 8, 4, 32), {"brown", "blue", "red"}, DrawMantis, turn16},
      {"hikou1b", Grid(64, 64, 8, 4, 32), {"green", "brown", "purple"}, DrawHornet, turn16},
      {"hikou2b", Grid(64, 64, 8, 4, 32), {"brown", "blue", "red"}, DrawMantis, turn16},
      {"hikou3m", Grid(64, 64, 2, 1, 2), {"green", "purple", "red"}, DrawLancer, loop},
      {"hikou4m", Grid(64, 64, 2, 1, 2), {"gray", "brown", "red"}, DrawRotorship, loop},
      {"hikou5m", Grid(64, 64, 2, 1, 2), {"gray", "red"}, DrawSaucer, loop},
      {"hikou6m", Grid(64, 64, 2, 1, 2), {"green", "purple", "red"}, DrawBeetle, loop},
      {"hikou7m", Grid(64, 64, 2, 2, 4), {"green", "brown", "blue"}, DrawCarrier, sweep},
      {"hikou8m", Grid(64, 64, 1, 1, 1), {"green", "brown", "purple"}, DrawRam, still},
      {"hikou9m", Grid(64, 64, 1, 1, 1), {"brown", "blue", "red"}, DrawCrescent, still},
      {"hikou10m", Grid(128, 64, 1, 2, 2), {"gray", "green", "red"}, DrawBomber, loop},
      {"hikou11m", Grid(128, 64, 1, 2, 2), {"brown", "green", "blue"}, DrawFanship, loop},
      {"hikou12m", Grid(128, 64, 1, 1, 1), {"brown", "green", "purple"}, DrawBeamWing, still},
      {"hikou13m", Grid(128, 64, 1, 1, 1), {"brown", "green", "purple"}, DrawManta, still},
      {"hikou20m", Grid(64, 128, 2, 1, 2), {"green", "blue", "red"}, DrawCruiser, loop},
      {"hikou21m", Grid(64, 128, 1, 1, 1), {"green", "brown", "blue"}, DrawGunlance, still},
      {"hikou22m", Grid(64, 128, 1, 1, 1), {"gray", "green", "blue"}, DrawSpine, still},
      {"hikou23m", Grid(64, 128, 1, 1, 1), {"gray", "blue", "red"}, DrawHive, still},
      // Air enemies, large.
      {"hikou3b", Grid(128, 128, 2, 1, 2), {"green", "purple", "red"}, DrawLancer, loop},
      {"hikou4b", Grid(128, 128, 2, 1, 2), {"gray", "green", "red"}, DrawRotorship, loop},
      {"hikou5b", Grid(128, 128, 2, 1, 2), {"gray", "red"}, DrawSaucer, loop},
      {"hikou6b", Grid(128, 128, 2, 1, 2), {"green", "purple", "red"}, DrawBeetle, loop},
      {"hikou7b", Grid(128, 128, 2, 2, 4), {"green", "brown", "blue"}, DrawCarrier, sweep},
      {"hikou8b", Grid(128, 128, 1, 1, 1), {"green", "brown", "purple"}, DrawRam, still},
      {"hikou9b", Grid(128, 128, 1, 1, 1), {"brown", "blue", "red"}, DrawCrescent, still},
      {"hikou10b", Grid(256, 128, 1, 2, 2), {"green", "blue", "red"}, DrawBomber, loop},
      {"hikou11b", Grid(256, 128, 1, 2, 2), {"brown", "green", "blue"}, DrawFanship, loop},
      {"hikou12b", Grid(256, 128, 1, 1, 1), {"brown", "blue", "purple"}, DrawBeamWing, still},
      {"hikou13b", Grid(256, 128, 1, 1, 1), {"brown", "green", "red"}, DrawManta, still},
      {"hikou20b", Grid(128, 256, 2, 1, 2), {"green", "blue", "red"}, DrawCruiser, loop},
      {"hikou21b", Grid(128, 256, 1, 1, 1), {"green", "blue", "red"}, DrawGunlance, still},
      {"hikou22b", Grid(128, 256, 1, 1, 1), {"gray", "green", "red"}, DrawSpine, still},
      {"hikou23b", Grid(128, 256, 1, 1, 1), {"gray", "blue", "red"}, DrawHive, still},
      // Ground enemies, normal size.
      {"tijou1m", Grid(64, 64, 8, 4, 32), {"brown", "green", "red"}, DrawTank, turn8},
      {"tijou2m", Grid(64, 64, 4, 4, 16), {"green", "blue", "red"}, DrawHoverTank, turn8},
      {"tijou3m", Grid(64, 64, 4, 4, 16), {"brown", "blue"}, DrawWalker, turn8},
      {"tijou4m", Grid(64, 64, 4, 4, 16), {"green", "red"}, DrawHowitzer, turn8},
      {"tijou5m", Grid(64, 64, 4, 4, 16), {"gray", "blue", "red"}, DrawPillbox, turn16},
      {"tijou6m", Grid(64, 64, 4, 4, 16), {"gray", "blue", "red"}, DrawFlak, turn16},
      {"tijou7m", Grid(64, 64, 4, 4, 16), {"gray", "blue", "red"}, DrawCannonDome, turn16},
      {"tijou10m", Grid(64, 64, 2, 2, 4), {"green", "brown", "gray"}, DrawSilo, sweep},
      {"tijou11m", Grid(64, 64, 2, 2, 4), {"green", "red"}, DrawRadar, sweep},
      {"tijou12m", Grid(64, 64, 2, 2, 4), {"gray", "green"}, DrawReactor, sweep},
      {"tijou13m", Grid(64, 64, 2, 2, 4), {"brown", "green", "red"}, DrawRotary, loop},
      {"tijou20m", Grid(128, 64, 2, 2, 4), {"gray", "brown"}, DrawTransport, sweep},
      {"tijou21m", Grid(128, 64, 1, 1, 1), {"brown", "green", "red"}, DrawBattery, still},
      {"tijou22m", Grid(128, 64, 2, 2, 4), {"green", "red"}, DrawRailgun, sweep},
      {"tijou23m", Grid(128, 64, 2, 2, 4), {"brown", "blue"}, DrawBarge, sweep},
      {"tijou8m", Grid(64, 128, 8, 2, 16), {"brown", "gray", "purple"}, DrawGunboat, turn16},
      {"tijou30m", Grid(64, 128, 4, 1, 4), {"green", "blue", "red"}, DrawLauncher, sweep},
      {"tijou31m", Grid(64, 128, 4, 1, 4), {"green", "purple"}, DrawGateTower, sweep},
      // Ground enemies, large.
      {"tijou1b", Grid(128, 128, 4, 4, 16), {"green", "blue", "red"}, DrawTank, turn8},
      {"tijou2b", Grid(128, 128, 4, 4, 16), {"green", "blue", "red"}, DrawHoverTank, turn8},
      {"tijou3b", Grid(128, 128, 4, 4, 16), {"brown", "red"}, DrawWalker, turn8},
      {"tijou4b", Grid(128, 128, 4, 4, 16), {"blue", "red"}, DrawHowitzer, turn8},
      {"tijou5b", Grid(128, 128, 4, 4, 16), {"gray", "blue", "red"}, DrawPillbox, turn16},
      {"tijou6b", Grid(128, 128, 4, 4, 16), {"gray", "blue", "red"}, DrawFlak, turn16},
      {"tijou7b", Grid(128, 128, 4, 4, 16), {"gray", "blue", "red"}, DrawCannonDome, turn16},
      {"tijou10b", Grid(128, 128, 2, 2, 4), {"green", "gray", "red"}, DrawSilo, sweep},
      {"tijou11b", Grid(128, 128, 2, 2, 4), {"brown", "purple"}, DrawRadar, sweep},
      {"tijou12b", Grid(128, 128, 2, 2, 4), {"brown", "red"}, DrawReactor, sweep},
      {"tijou13b", Grid(128, 128, 2, 2, 4), {"brown", "green", "red"}, DrawRotary, loop},
      {"tijou20b", Grid(256, 128, 2, 2, 4), {"green", "red"}, DrawTransport, sweep},
      {"tijou21b", Grid(256, 128, 1, 1, 1), {"brown", "green", "red"}, DrawBattery, still},
      {"tijou22b", Grid(256, 128, 2, 2, 4), {"green", "gray"}, DrawRailgun, sweep},
      {"tijou23b", Grid(256, 128, 2, 2, 4), {"green", "red"}, DrawBarge, sweep},
      {"tijou8b", Grid(128, 256, 8, 2, 16), {"brown", "gray", "purple"}, DrawGunboat, turn16},
      {"tijou30b", Grid(128, 256, 4, 1, 4), {"green", "blue", "red"}, DrawLauncher, sweep},
      {"tijou31b", Grid(128, 256, 4, 1, 4), {"green", "purple"}, DrawGateTower, sweep},
  };
}

}  // namespace

namespace enemies {

// Aim 90 gives 0 and aim 180 gives a quarter turn. With y pointing down, a positive turn carries
// +y towards -x, which is screen left, as the sheet layout expects.
double Frame::Turn() const { return (aim - 90) * M_PI / 180; }

}  // namespace enemies

// Adds one image per set and colour, handing the catalogue a callback that does the drawing.
void RegisterEnemies(Catalogue& catalogue) {
  for (const SheetSpec& entry : AllSheets()) {
    for (const char* colour : entry.colours) {
      const Livery livery = LiveryNamed(colour);
      // The set hikou1m in green becomes enbmp\hikou1mgreen.bmp. The callback captures the row and
      // livery by value, because the vector from AllSheets() is gone once the outer loop ends.
      catalogue.AddImage(std::string("enbmp\\") + entry.name + colour + ".bmp", entry.tiles,
                         [entry, livery] { return DrawSheet(entry, livery); });
    }
  }
}

}  // namespace assetgen
