// Boss 2, the climax of the coast and desert: the air fortress, a flying
// wing in sand camouflage held up by four shrouded rotors.
//
// Body ("enbmp\bossb.bmp"): the wing swept back from its low centre, the
// fuselage and its glazed bridge running down to the nose gun, gun fins
// hanging from the wing tips (the far volleys come from their points), and
// the mounts every part sits on. Parts: "a", the ball turrets under the
// wing (48 either side, 32 below the centre), sweep their twin guns to and
// fro; "b" is a rotor, drawn at the inner mounts (32 either side) and the
// outer ones (84 either side, 37 up), the right ones mirrored, so the pairs
// turn against each other.
#include <cmath>
#include <vector>

#include "draw/canvas.h"
#include "stages/bosses/bosses.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Livery kSand{{162, 128, 84}, {224, 198, 150}, {66, 48, 30}};
const Livery kSandDark{{130, 100, 66}, {196, 168, 124}, {52, 38, 24}};
const Livery kGunMetal{{92, 90, 92}, {170, 168, 170}, {36, 34, 36}};
const Rgb kSeaGlass{70, 140, 190};
const Rgb kRed{240, 80, 50};
const Rgb kAmber{255, 176, 70};

constexpr double kC = kBodySize / 2.0;

void Body(cairo_t* cr) {
  const int n = kBodySize;
  // Gun fins under the wing tips, down to the far guns (96 out, 104 down).
  for (int side = -1; side <= 1; side += 2) {
    const double x = kC + side * 96;
    Mask fin = Polygon(n, n, {{x - side * 14, 120}, {x + side * 12, 110}, {x + side * 6, 226},
                              {x, 236}, {x - side * 8, 222}});
    Metal(cr, fin, kSandDark, Box{x - 14, 110, x + 14, 236});
    Lamp(cr, x, 226, 3.5, kRed);
    PanelLine(cr, x - 6, 150, x + 6, 150, kSandDark, 0.6);
  }
  // The wing: lowest at the centre, swept back to the tips.
  const Points wing_half = {{kC - 30, 54}, {kC - 96, 70}, {kC - 126, 88}, {kC - 126, 112},
                            {kC - 96, 128}, {kC - 50, 166}, {kC - 24, 178}};
  Mask wing = Polygon(n, n, Symmetric(wing_half, kC));
  Metal(cr, wing, kSand, Box{2, 54, 254, 178}, 1.5);
  // Camouflage: soft darker blotches on the wing.
  cairo_save(cr);
  const Mask camo = Mask::Draw(n, n, [](cairo_t* m) {
    const double blots[][3] = {{60, 92, 14}, {86, 118, 11}, {40, 106, 9},  {196, 92, 14},
                               {170, 118, 11}, {216, 106, 9}, {110, 150, 10}, {146, 150, 10}};
    for (const auto& b : blots) {
      cairo_new_sub_path(m);
      cairo_arc(m, b[0], b[1], b[2], 0, 2 * M_PI);
    }
    cairo_fill(m);
  }).Intersected(wing);
  camo.Paint(cr, kSandDark.base, 0.45);
  cairo_restore(cr);
  for (int side = -1; side <= 1; side += 2) {
    PanelLine(cr, kC + side * 40, 70, kC + side * 120, 96, kSand);
    PanelLine(cr, kC + side * 56, 150, kC + side * 110, 116, kSand);
    // Mounts: rotor rings and the turret sockets.
    for (const auto& [dx, dy, r] : {std::tuple<double, double, double>{84, -37, 27}, {32, 0, 27}}) {
      const double x = kC + side * dx, y = kC + dy;
      Mask ring = Mask::Draw(n, n, [&](cairo_t* m) {
        cairo_arc(m, x, y, r, 0, 2 * M_PI);
        cairo_fill(m);
      });
      Metal(cr, ring, kGunMetal, Box{x - r, y - r, x + r, y + r});
    }
    SetSource(cr, kSandDark.dark);
    cairo_arc(cr, kC + side * 48, kC + 32, 15, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The fuselage down the middle to the nose.
  const Points body_half = {{kC - 14, 12}, {kC - 24, 40}, {kC - 26, 150}, {kC - 18, 214}, {kC - 6, 242}};
  Mask fuselage = Polygon(n, n, Symmetric(body_half, kC));
  Metal(cr, fuselage, kSand, Box{kC - 26, 12, kC + 26, 242}, 1.5);
  for (double y : {60.0, 100.0, 170.0}) PanelLine(cr, kC - 22, y, kC + 22, y, kSand);
  // Tail fins at the top.
  for (int side = -1; side <= 1; side += 2) {
    Mask fin = Polygon(n, n, {{kC + side * 14, 18}, {kC + side * 40, 4}, {kC + side * 44, 14},
                              {kC + side * 22, 40}});
    Metal(cr, fin, kSandDark, Box{kC - 44, 4, kC + 44, 40});
  }
  // The bridge: sea-blue glass wrapped round the fuselage.
  Mask glass = Mask::Draw(n, n, [](cairo_t* m) {
    cairo_move_to(m, kC - 16, 186);
    cairo_curve_to(m, kC - 16, 206, kC - 8, 222, kC, 226);
    cairo_curve_to(m, kC + 8, 222, kC + 16, 206, kC + 16, 186);
    cairo_close_path(m);
    cairo_fill(m);
  });
  cairo_pattern_t* g = cairo_pattern_create_linear(kC - 16, 186, kC + 16, 226);
  AddStop(g, 0, Mix(kSeaGlass, palette::kWhite, 0.45));
  AddStop(g, 0.5, kSeaGlass);
  AddStop(g, 1, Mix(kSeaGlass, palette::kRim, 0.6));
  PaintOutline(cr, glass, 1.0);
  glass.Paint(cr, g);
  cairo_pattern_destroy(g);
  PanelLine(cr, kC - 14, 200, kC + 14, 200, kSand, 0.7);
  // Nose gun (0, +110) and the bays of the near guns (43 out, 70 down).
  Mask gun = Polygon(n, n, {{kC - 3, 226}, {kC + 3, 226}, {kC + 2.5, 250}, {kC - 2.5, 250}});
  Metal(cr, gun, kGunMetal, Box{kC - 3, 226, kC + 3, 250});
  for (int side = -1; side <= 1; side += 2) {
    Hatch(cr, kC + side * 43, 198, 6, kSandDark);
    Lamp(cr, kC + side * 43, 198, 2.5, kAmber);
    Lamp(cr, kC + side * 124, 100, 2.5, side < 0 ? kRed : Rgb{90, 220, 120});  // navigation lights
  }
  // The cargo hatch on the spine and a row of intakes.
  Hatch(cr, kC, 124, 9, kSand);
  for (int i = 0; i < 4; ++i) {
    SetSource(cr, palette::kRim);
    cairo_rectangle(cr, kC - 12 + i * 7, 76, 4, 10);
    cairo_fill(cr);
  }
}

// A ball turret with twin guns sweeping 25 degrees either way of straight
// down and back, a full sweep in eight frames.
void Turret(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 30;
  const double a = 25 * M_PI / 180 * std::sin(2 * M_PI * frame / kPartFrames);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a);
  for (int b = -1; b <= 1; b += 2) {
    Mask barrel = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_translate(m, cx, cy);
      cairo_rotate(m, a);
      cairo_rectangle(m, b * 4 - 1.8, 6, 3.6, 22);
      cairo_fill(m);
    });
    cairo_save(cr);
    cairo_identity_matrix(cr);
    Metal(cr, barrel, kGunMetal, Box{cx - 8, cy, cx + 8, cy + 30}, 0.8);
    cairo_restore(cr);
    SetSource(cr, palette::kRim);
    cairo_rectangle(cr, b * 4 - 1, 25, 2, 3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Mask ball = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 13, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, ball, kSand, Box{cx - 13, cy - 13, cx + 13, cy + 13});
  // The gunner's window turns with the guns.
  const double wx = cx + std::sin(-a) * 6, wy = cy + std::cos(a) * 6;
  Lamp(cr, wx, wy, 3.2, kSeaGlass);
  PanelLine(cr, cx - 12, cy - 2, cx + 12, cy - 2, kSand, 0.5);
}

// A shrouded rotor: three blades turn a third of a turn in eight frames,
// with the blur of their speed behind them.
void Rotor(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 32;
  Mask shroud = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 26, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, shroud, kSandDark, Box{cx - 26, cy - 26, cx + 26, cy + 26});
  SetSource(cr, Rgb{28, 24, 22});
  cairo_arc(cr, cx, cy, 21.5, 0, 2 * M_PI);
  cairo_fill(cr);
  // The blur disc: faint, so the blades read against it.
  SetSource(cr, kGunMetal.base, 0.35);
  cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
  cairo_fill(cr);
  const double turn = frame * (2 * M_PI / 3) / kPartFrames;
  for (int i = 0; i < 3; ++i) {
    const double a = turn + i * 2 * M_PI / 3;
    Mask blade = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_move_to(m, cx + std::cos(a - 0.25) * 5, cy + std::sin(a - 0.25) * 5);
      cairo_curve_to(m, cx + std::cos(a - 0.2) * 12, cy + std::sin(a - 0.2) * 12,
                     cx + std::cos(a - 0.12) * 18, cy + std::sin(a - 0.12) * 18,
                     cx + std::cos(a - 0.05) * 20, cy + std::sin(a - 0.05) * 20);
      cairo_line_to(m, cx + std::cos(a + 0.16) * 20, cy + std::sin(a + 0.16) * 20);
      cairo_curve_to(m, cx + std::cos(a + 0.2) * 14, cy + std::sin(a + 0.2) * 14,
                     cx + std::cos(a + 0.3) * 8, cy + std::sin(a + 0.3) * 8,
                     cx + std::cos(a + 0.35) * 5, cy + std::sin(a + 0.35) * 5);
      cairo_close_path(m);
      cairo_fill(m);
    });
    Metal(cr, blade, kGunMetal, Box{cx - 20, cy - 20, cx + 20, cy + 20}, 0.5);
    // The trailing blur of each blade.
    SetSource(cr, kGunMetal.light, 0.18);
    cairo_move_to(cr, cx, cy);
    cairo_arc_negative(cr, cx, cy, 19, a - 0.05, a - 0.55);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Mask hub = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 5.5, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, hub, kSand, Box{cx - 5.5, cy - 5.5, cx + 5.5, cy + 5.5});
}

}  // namespace

Raster DrawBoss2Body() {
  Canvas canvas(kBodySize, kBodySize);
  Body(canvas.Cr());
  return canvas.ToRaster(SpriteEdges());
}

Raster DrawBoss2Parts(int set) {
  return PartSheet([set](cairo_t* cr, int frame) {
    if (set == 0) {
      Turret(cr, frame);
    } else {
      Rotor(cr, frame);
    }
  });
}

}  // namespace assetgen::stages
