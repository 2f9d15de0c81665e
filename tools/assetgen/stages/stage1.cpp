// Stage 1's ground, "hibmp\stage1all.bmp": a green continent seen from high
// above, flown down a long valley; rock stands along its edges where the
// ground map is solid (the game draws it: "hibmp\stage1rock.bmp").
//
//   pair 0 (bands 0-9, the approach through the clouds): farmland and
//          forest along a meandering river;
//   pair 1 (bands 10-19, the fast run): the military base's airfield, its
//          runway running with the flight, hangars and aprons, the river
//          held in a straight canal;
//   pair 2 (bands 20-23): the base's depots: tank farms, barracks, pads;
//   pair 3 (bands 24 on, the boss): forest and meadows scarred by craters,
//          the river winding again; quiet, so the boss's fire reads.
//
// The river crosses every seam at the same place, so any pair can follow
// any other.
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5701;
constexpr double kRiverX = 292;      // where the river crosses every seam
constexpr double kRiverHalf = 10;    // its half width there
constexpr double kMargin = 70;       // seam zone: the base ground only
constexpr double kRamp = 110;

const Light kForest{36, 64, 40};
const Light kCanopy{62, 96, 54};
const Light kMeadow{88, 110, 64};
const Light kMeadowDry{104, 108, 70};
const Light kEarth{110, 92, 64};
const Light kWater{44, 70, 88};
const Light kWaterDeep{34, 56, 76};
const Light kBank{112, 102, 78};
const Light kConcrete{100, 102, 98};
const Light kAsphalt{60, 62, 64};
const Light kSteel{92, 98, 106};

// The ground every pair shares: forest and meadow, with bare earth here and
// there. `clearing` (0..1) opens the forest up where a pair builds.
class Ground {
 public:
  Ground()
      : broad_(8, [](double x, double y) { return PairNoise(x, y, 128, kSeed, 3); }),
        mid_(4, [](double x, double y) { return PairNoise(x, y, 32, kSeed + 1, 2); }),
        canopy_(2, [](double x, double y) { return PairNoise(x, y, 8, kSeed + 2, 2); }),
        earth_(8, [](double x, double y) { return PairNoise(x, y, 64, kSeed + 3, 2); }) {}

  Light At(double x, double y, double clearing) const {
    const double f = broad_(x, y) + 0.35 * mid_(x, y) - clearing;
    const double forest = SmoothStep(-0.06, 0.1, f);
    const double c = canopy_(x, y);
    const Light trees = MixLight(kForest, kCanopy, std::clamp(0.45 + 0.6 * c, 0.0, 1.0));
    const Light grass = MixLight(kMeadow, kMeadowDry, std::clamp(0.5 + 0.8 * mid_(x, y), 0.0, 1.0)) *
                        (1.0 + 0.05 * c);
    Light ground = MixLight(grass, trees, forest);
    const double bare = SmoothStep(0.35, 0.55, earth_(x, y)) * (1.0 - forest);
    return MixLight(ground, kEarth, 0.7 * bare);
  }

 private:
  Field broad_, mid_, canopy_, earth_;
};

// The river's centre at height y: straight through the seam zone, the
// pair's own bends inside.
struct River {
  double amplitude = 0;  // of the bends
  double cycles = 2;     // whole bends per pair, so the course repeats
  double phase = 0;
  double widen = 0;      // extra half width inside the pair
  double Centre(double y) const {
    return kRiverX + InteriorWeight(y, kMargin - 20, kRamp) * amplitude *
                         std::sin(2 * M_PI * cycles * y / kPairHeight + phase);
  }
  double Half(double y) const { return kRiverHalf + widen * InteriorWeight(y, kMargin - 20, kRamp); }
};

void RiverOutline(cairo_t* cr, const River& river, double grow) {
  cairo_move_to(cr, river.Centre(-8) - river.Half(-8) - grow, -8);
  for (int y = -8; y <= kPairHeight + 8; y += 4) cairo_line_to(cr, river.Centre(y) - river.Half(y) - grow, y);
  for (int y = kPairHeight + 8; y >= -8; y -= 4) cairo_line_to(cr, river.Centre(y) + river.Half(y) + grow, y);
  cairo_close_path(cr);
}

void DrawRiver(cairo_t* cr, const River& river) {
  cairo_save(cr);
  RiverOutline(cr, river, 3.5);
  SetLight(cr, kBank, 0.9);
  cairo_fill(cr);
  RiverOutline(cr, river, 0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 24, 0);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
  cairo_pattern_add_color_stop_rgb(p, 0, kWater.r / 255, kWater.g / 255, kWater.b / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, kWaterDeep.r / 255, kWaterDeep.g / 255, kWaterDeep.b / 255);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The deep channel and a few glints, following the course.
  cairo_set_line_width(cr, 3);
  SetLight(cr, kWaterDeep, 0.7);
  cairo_move_to(cr, river.Centre(-8) + 1, -8);
  for (int y = -8; y <= kPairHeight + 8; y += 4) cairo_line_to(cr, river.Centre(y) + 1, y);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Light{120, 140, 150}, 0.25);
  for (int y = 12; y < kPairHeight; y += 37) {
    const double x = river.Centre(y) - river.Half(y) * 0.4;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, river.Centre(y + 9) - river.Half(y) * 0.4, y + 9);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A patch of farmland: a field of crop rows at a slight angle.
void DrawFarmField(cairo_t* cr, double x, double y, double w, double h, double angle, Light crop) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  SetLight(cr, crop);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1.5);
  SetLight(cr, Shade(crop, 0.8), 0.7);
  for (double ry = -h / 2 + 2; ry < h / 2; ry += 4) {
    cairo_move_to(cr, -w / 2, ry);
    cairo_line_to(cr, w / 2, ry);
  }
  cairo_stroke(cr);
  cairo_reset_clip(cr);
  cairo_set_line_width(cr, 1.6);
  SetLight(cr, Shade(kForest, 0.9), 0.8);  // hedgerow
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  cairo_stroke(cr);
  cairo_restore(cr);
}

const EdgeWallStyle kWalls = [] {
  EdgeWallStyle s;
  s.top = Light{92, 94, 82};
  s.face_lit = Light{128, 124, 106};
  s.face_dark = Light{48, 50, 46};
  s.shadow = Light{18, 30, 20};
  s.growth = Light{52, 80, 46};
  s.growth_amount = 0.8;
  s.scree = Light{104, 102, 90};
  s.seed = kSeed + 40;
  return s;
}();

const RoadStyle kDirtRoad = [] {
  RoadStyle r;
  r.width = 5;
  r.surface = Light{116, 100, 74};
  r.verge = Light{70, 72, 50};
  r.verge_width = 1;
  return r;
}();

const RoadStyle kBaseRoad = [] {
  RoadStyle r;
  r.width = 8;
  r.surface = kAsphalt;
  r.verge = Light{80, 82, 78};
  r.verge_width = 1.5;
  return r;
}();

// ---- the pairs -------------------------------------------------------------

void Farmland(cairo_t* cr, const Ground& ground, const EdgeWallStyle& walls) {
  const River river{46, 2, 0.6, 4};
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return ground.At(x, y, 0); });
  film.Paint(cr);
  // Fields in a patchwork left of the river.
  const struct {
    double x, y, w, h, a;
    Light crop;
  } fields[] = {
      {70, 150, 70, 56, 0.05, {112, 112, 66}},  {146, 146, 52, 66, 0.05, {96, 118, 62}},
      {66, 214, 58, 60, -0.03, {120, 106, 70}}, {130, 220, 76, 50, -0.03, {104, 116, 60}},
      {60, 640, 64, 70, 0.08, {100, 118, 64}},  {132, 632, 60, 58, 0.08, {118, 110, 68}},
      {70, 718, 90, 48, 0.02, {108, 114, 62}},  {170, 700, 46, 64, 0.1, {116, 104, 66}},
  };
  for (const auto& f : fields) DrawFarmField(cr, f.x, f.y, f.w, f.h, f.a, f.crop);
  DrawRoad(cr, {{60, 110}, {120, 128}, {210, 120}, {250, 200}, {238, 330}, {200, 420}, {214, 560},
                {250, 620}, {230, 780}, {160, 830}, {80, 870}},
           kDirtRoad);
  // A hamlet by the road.
  DrawBlock(cr, 206, 436, 14, 10, Light{120, 84, 68}, 2);
  DrawBlock(cr, 224, 452, 10, 14, Light{124, 90, 72}, 2);
  DrawBlock(cr, 200, 456, 12, 9, Light{104, 100, 92}, 2);
  DrawRiver(cr, river);
  PaintVerges(cr, walls);
}

void Airfield(cairo_t* cr, const Ground& ground, const EdgeWallStyle& walls) {
  // The base clears the forest around its concrete.
  auto clearing = [](double x, double y) {
    const double inside = InteriorWeight(y, kMargin + 20, 60);
    return inside * SmoothStep(250, 230, x) * 1.2;
  };
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return ground.At(x, y, clearing(x, y)); });
  film.Paint(cr);
  const River canal{0, 2, 0, 0};
  // The concrete apron, cast in bays, stained where craft stand.
  ConcreteStyle apron;
  apron.base = Shade(kConcrete, 0.92);
  apron.bay_w = 16;
  apron.bay_h = 24;
  apron.stains = 0.7;
  apron.seed = kSeed + 60;
  DrawConcrete(cr, 182, 170, 64, 690, apron);
  // Runway.
  const double rx = 88, rw = 56, ry0 = 130, ry1 = 894;
  SetLight(cr, Shade(kAsphalt, 0.8));
  cairo_rectangle(cr, rx - 2, ry0 - 2, rw + 4, ry1 - ry0 + 4);
  cairo_fill(cr);
  SetLight(cr, kAsphalt);
  cairo_rectangle(cr, rx, ry0, rw, ry1 - ry0);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  SetLight(cr, Light{146, 146, 136}, 0.8);
  const double dashes[2] = {18, 14};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, rx + rw / 2, ry0 + 40);
  cairo_line_to(cr, rx + rw / 2, ry1 - 40);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int end = 0; end < 2; ++end) {  // threshold bars
    const double y = end == 0 ? ry0 + 6 : ry1 - 24;
    for (int i = 0; i < 6; ++i) cairo_rectangle(cr, rx + 5 + i * 8.2, y, 4, 18);
  }
  cairo_fill(cr);
  SetLight(cr, Light{146, 146, 136}, 0.5);
  cairo_rectangle(cr, rx + 3, ry0 + 30, 1.2, ry1 - ry0 - 60);
  cairo_rectangle(cr, rx + rw - 4.2, ry0 + 30, 1.2, ry1 - ry0 - 60);
  cairo_fill(cr);
  // Taxiway and its links to the runway.
  RoadStyle taxi = kBaseRoad;
  taxi.width = 14;
  taxi.dash = 0;
  DrawRoad(cr, {{164, 160}, {164, 864}}, taxi, false);
  for (double y : {240.0, 520.0, 800.0}) DrawRoad(cr, {{rx + rw - 2, y + 24}, {164, y}}, taxi, false);
  // Hangars along the apron, then parked craft and service sheds.
  for (int i = 0; i < 4; ++i) DrawVaultedRoof(cr, 196, 200 + i * 150.0, 40, 62, kSteel, 4);
  for (int i = 0; i < 4; ++i) DrawBlock(cr, 198, 274 + i * 150.0, 16, 12, Light{110, 106, 96}, 2);
  // Over the canal: the control tower, the radar and the motor pool.
  DrawBlock(cr, 316, 300, 20, 20, Light{112, 114, 116}, 7);
  DrawBlock(cr, 320, 304, 12, 12, Light{80, 110, 120}, 2);
  DrawTank(cr, 326, 420, 9, kSteel, 5);
  for (int i = 0; i < 5; ++i) DrawBlock(cr, 306, 560 + i * 26.0, 30, 14, Light{86, 96, 80}, 2);
  DrawRoad(cr, {{302, 190}, {324, 212}, {324, 840}, {302, 862}}, kBaseRoad, false);
  DrawRiver(cr, canal);
  // Bridges from the apron over the canal.
  for (double y : {330.0, 620.0}) {
    DrawBlock(cr, 244, y, 66, 10, Shade(kConcrete, 0.95), 3);
  }
  PaintVerges(cr, walls);
}

void Depots(cairo_t* cr, const Ground& ground, const EdgeWallStyle& walls) {
  auto clearing = [](double x, double y) {
    return InteriorWeight(y, kMargin + 30, 60) * SmoothStep(262, 236, x) * 1.1;
  };
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return ground.At(x, y, clearing(x, y)); });
  film.Paint(cr);
  DrawRoad(cr, {{70, 170}, {240, 170}}, kBaseRoad, false);
  DrawRoad(cr, {{150, 170}, {150, 860}}, kBaseRoad, false);
  DrawRoad(cr, {{70, 520}, {240, 520}}, kBaseRoad, false);
  DrawRoad(cr, {{70, 860}, {240, 860}}, kBaseRoad, false);
  // The tank farm inside its bund walls.
  for (int side = 0; side < 2; ++side) {
    const double bx = side == 0 ? 62 : 162;
    SetLight(cr, Shade(kConcrete, 0.8));
    cairo_rectangle(cr, bx, 200, 80, 290);
    cairo_fill(cr);
    SetLight(cr, Shade(kEarth, 0.95));
    cairo_rectangle(cr, bx + 4, 204, 72, 282);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) DrawTank(cr, bx + 40, 240 + i * 68.0, 24, Light{118, 116, 108}, 5);
  }
  // Barracks in rows.
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 3; ++i) {
      DrawBlock(cr, 72 + i * 24.0, 560 + row * 70.0, 16, 48, Light{96, 104, 84}, 3);
      DrawBlock(cr, 166 + i * 24.0, 560 + row * 70.0, 16, 48, Light{100, 98, 86}, 3);
    }
  }
  // Pads over the canal.
  for (double y : {300.0, 690.0}) {
    SetLight(cr, Shade(kConcrete, 0.85));
    cairo_arc(cr, 324, y, 16, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    SetLight(cr, Light{140, 138, 120}, 0.8);
    cairo_arc(cr, 324, y, 12, 0, 2 * M_PI);
    cairo_move_to(cr, 320, y - 6);
    cairo_line_to(cr, 320, y + 6);
    cairo_move_to(cr, 328, y - 6);
    cairo_line_to(cr, 328, y + 6);
    cairo_move_to(cr, 320, y);
    cairo_line_to(cr, 328, y);
    cairo_stroke(cr);
  }
  DrawRiver(cr, River{0, 2, 0, 0});
  PaintVerges(cr, walls);
}

// A ruined outpost on the battlefield: a concrete base crumbling at its
// edges, grass in its joints, its markings worn through, a hangar with the
// roof fallen in, a burnt-out shed, a sandbagged gun pit and a shell hole
// through the slab. All of it muted: the boss fights over it.
void DrawOutpost(cairo_t* cr) {
  ConcreteStyle slab;
  slab.base = Shade(kConcrete, 0.88);
  slab.bay_w = 20;
  slab.bay_h = 26;
  slab.erode = 6;
  slab.seed = kSeed + 50;
  constexpr int kX = 78, kY = 416, kW = 124, kH = 156;
  DrawConcrete(cr, kX, kY, kW, kH, slab);
  cairo_save(cr);
  // Grass where the joints cross, here and there.
  for (int by = 1; by * slab.bay_h < kH; ++by) {
    for (int bx = 1; bx * slab.bay_w < kW; ++bx) {
      if (Hash01(uint32_t(bx * 31 + by), kSeed + 51) > 0.45) continue;
      const double gx = kX + bx * slab.bay_w, gy = kY + by * slab.bay_h;
      SetLight(cr, Shade(kMeadow, 0.8), 0.6);
      cairo_save(cr);
      cairo_translate(cr, gx, gy);
      cairo_scale(cr, 2.5 + 2 * Hash01(uint32_t(bx + by * 17), kSeed + 52), 1.6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  // Old yellow paint, faded towards the concrete and worn through: a
  // landing circle with its H, and bays marked out before the hangar.
  const Light paint{150, 140, 96};
  SetLight(cr, paint, 0.38);
  cairo_set_line_width(cr, 2);
  const double worn[] = {11, 3, 16, 5, 7, 4};
  cairo_set_dash(cr, worn, 6, 2);
  cairo_arc(cr, 116, 508, 18, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, 109, 500, 2.5, 16);
  cairo_rectangle(cr, 120.5, 500, 2.5, 16);
  cairo_rectangle(cr, 111.5, 506.8, 9, 2.4);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 150 + i * 14.0, 490);
    cairo_line_to(cr, 150 + i * 14.0, 512);
  }
  cairo_stroke(cr);
  // Scorching round where something burnt, and the cracks of the shelling.
  const struct {
    double x, y, r;
  } scorches[] = {{136, 470, 18}, {176, 540, 14}, {96, 452, 9}};
  for (const auto& sc : scorches) {
    cairo_pattern_t* p = cairo_pattern_create_radial(sc.x, sc.y, 0, sc.x, sc.y, sc.r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.11, 0.1, 0.09, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.13, 0.12, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.15, 0.14, 0.12, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, sc.x, sc.y, sc.r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(kConcrete, 0.45), 0.7);
  TracePath(cr, {{88, 430}, {104, 452}, {128, 470}, {124, 492}, {136, 522}, {170, 560}}, false);
  TracePath(cr, {{128, 470}, {150, 462}, {158, 444}}, false);
  TracePath(cr, {{192, 432}, {176, 452}, {166, 482}}, false);
  TracePath(cr, {{136, 522}, {112, 538}, {96, 566}}, false);
  cairo_stroke(cr);
  // The hangar, its roof broken in: the dark inside showing between
  // snapped ribs, a fallen sheet hanging into it.
  DrawVaultedRoof(cr, 152, 426, 38, 56, Shade(kSteel, 0.88), 4);
  cairo_move_to(cr, 161, 447);
  cairo_line_to(cr, 166, 444);
  cairo_line_to(cr, 171, 446);
  cairo_line_to(cr, 177, 443);
  cairo_line_to(cr, 182, 448);
  cairo_line_to(cr, 180, 455);
  cairo_line_to(cr, 183, 461);
  cairo_line_to(cr, 175, 464);
  cairo_line_to(cr, 169, 461);
  cairo_line_to(cr, 162, 463);
  cairo_line_to(cr, 164, 455);
  cairo_close_path(cr);
  SetLight(cr, Light{46, 46, 42});
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(kSteel, 0.7), 0.9);
  for (double ry : {449.0, 455.0, 461.0}) {  // the ribs, bent down into the hole
    cairo_move_to(cr, 161, ry);
    cairo_curve_to(cr, 167, ry + 2.5, 176, ry + 2.5, 182, ry);
  }
  cairo_stroke(cr);
  DrawBlock(cr, 168, 451, 9, 4, Shade(kSteel, 0.72), 1);
  // Hazard stripes before the hangar door, nearly gone.
  cairo_rectangle(cr, 152, 484, 38, 4);
  cairo_clip(cr);
  SetLight(cr, paint, 0.3);
  for (double sx = 148; sx < 192; sx += 6) {
    cairo_move_to(cr, sx, 488);
    cairo_line_to(cr, sx + 4, 484);
    cairo_line_to(cr, sx + 7, 484);
    cairo_line_to(cr, sx + 3, 488);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_reset_clip(cr);
  // A shed still standing, and the shell of another, roofless and gutted.
  DrawBlock(cr, 88, 428, 24, 18, Light{90, 88, 82}, 2);
  DrawBlock(cr, 146, 520, 24, 22, Light{84, 84, 78}, 2);
  SetLight(cr, Light{36, 36, 32});
  cairo_rectangle(cr, 148.5, 522.5, 19, 17);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double rx = 150 + 15 * Hash01(uint32_t(i), kSeed + 53);
    const double ry = 524 + 13 * Hash01(uint32_t(i), kSeed + 54);
    DrawBlock(cr, rx, ry, 2.5, 2, Light{88, 86, 80}, 1);
  }
  // The gun pit: a ring of sandbags open to the rear, dark earth inside.
  SetLight(cr, Shade(kEarth, 0.55));
  cairo_arc(cr, 100, 546, 8, 0, 2 * M_PI);
  cairo_fill(cr);
  const Light sand{118, 108, 82};
  auto bags = [cr](double dx, double dy) {
    for (int i = 0; i < 12; ++i) {
      const double a = -1.1 + i * (2 * M_PI - 1.2) / 12;
      cairo_save(cr);
      cairo_translate(cr, 100 + dx + 10.5 * std::cos(a), 546 + dy + 10.5 * std::sin(a));
      cairo_rotate(cr, a + M_PI / 2);
      cairo_rectangle(cr, -3, -1.8, 6, 3.6);
      cairo_restore(cr);
    }
  };
  bags(1.2, 1.2);
  SetLight(cr, Light{12, 14, 12}, 0.35);
  cairo_fill(cr);
  bags(0, 0);
  SetLight(cr, sand);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  SetLight(cr, Shade(sand, 0.6), 0.9);
  cairo_stroke(cr);
  // The shell hole and the slab it threw about.
  DrawCrater(cr, 184, 552, 7, Shade(kConcrete, 0.8));
  for (int i = 0; i < 9; ++i) {
    const double a = 2 * M_PI * Hash01(uint32_t(i), kSeed + 55);
    const double d = 9 + 8 * Hash01(uint32_t(i), kSeed + 56);
    const double sz = 1.5 + 2 * Hash01(uint32_t(i), kSeed + 57);
    DrawBlock(cr, 184 + d * std::cos(a), 552 + d * std::sin(a), sz, sz * 0.8, Shade(kConcrete, 0.95), 1);
  }
  cairo_restore(cr);
}

void Battlefield(cairo_t* cr, const Ground& ground, const EdgeWallStyle& walls) {
  // A little more forest than elsewhere, but not in the seam zone, which
  // every pair shares.
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    return ground.At(x, y, -0.1 * InteriorWeight(y, kMargin, kRamp));
  });
  film.Paint(cr);
  DrawOutpost(cr);
  const struct {
    double x, y, r;
  } craters[] = {{110, 250, 10}, {180, 300, 7},  {230, 430, 12}, {70, 620, 8},
                 {150, 700, 14}, {210, 780, 6},  {330, 260, 9},  {340, 640, 8},
                 {120, 840, 9},  {250, 180, 5}};
  for (const auto& c : craters) DrawCrater(cr, c.x, c.y, c.r, kMeadow);
  DrawRoad(cr, {{60, 900}, {140, 760}, {140, 570}}, kDirtRoad);
  DrawRiver(cr, River{40, 3, 1.8, 2});
  PaintVerges(cr, walls);
}

}  // namespace

Raster DrawStage1Terrain() {
  const Ground ground;
  Finish finish;
  finish.grain_seed = kSeed;
  std::vector<Raster> pairs;
  pairs.push_back(DrawPair([&](cairo_t* cr) { Farmland(cr, ground, kWalls); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Airfield(cr, ground, kWalls); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Depots(cr, ground, kWalls); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Battlefield(cr, ground, kWalls); }, finish));
  return AssembleStage(pairs, 4);
}

Raster DrawStage1Rock() { return DrawEdgeRocks(kWalls); }

}  // namespace assetgen::stages
