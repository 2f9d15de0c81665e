// Boss 5, the climax of the nebula and the last boss: something alive, a
// carapace of crimson plates over violet flesh, ribbed with bone, lit from
// within.
//
// Body ("enbmp\bosse.bmp"): the carapace, its bone ribs and veins of light,
// the sockets of the eyes and pincers, the maw at the front where the
// centre volleys come from. Parts: "a", the eyes (36 either side of the
// centre line, 32 up), whose irises open and close; "b", the pincers (28
// either side, 8 down), which open and close in the same beat. The shields
// ("enbmp\bosse2.bmp") are clusters of violet crystal that float at its
// flanks from the start; the right one is drawn mirrored.
#include <cmath>
#include <vector>

#include "draw/canvas.h"
#include "draw/noise.h"
#include "stages/bosses/bosses.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Livery kCarapace{{168, 52, 64}, {246, 140, 140}, {62, 16, 26}};
const Livery kFlesh{{112, 60, 140}, {196, 150, 230}, {44, 20, 60}};
const Livery kBone{{196, 180, 168}, {246, 238, 226}, {84, 70, 66}};
const Livery kCrystal{{132, 96, 210}, {214, 190, 255}, {46, 28, 96}};
const Rgb kGlow{255, 90, 150};
const Rgb kViolet{200, 120, 255};

constexpr double kC = kBodySize / 2.0;

void Body(cairo_t* cr) {
  const int n = kBodySize;
  // Flesh underneath, bulging past the plates.
  Mask flesh = Mask::Draw(n, n, [](cairo_t* m) {
    cairo_save(m);
    cairo_translate(m, kC, 132);
    cairo_scale(m, 1.0, 1.18);
    cairo_arc(m, 0, 0, 96, 0, 2 * M_PI);
    cairo_restore(m);
    cairo_fill(m);
  });
  Metal(cr, flesh, kFlesh, Box{kC - 96, 18, kC + 96, 246}, 1.5);
  // Veins of light through the flesh.
  Rng rng(0xB055);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Uniform(0, 2 * M_PI);
    double x = kC + std::cos(a) * 40, y = 132 + std::sin(a) * 46;
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 5; ++k) {
      x += std::cos(a) * 10 + rng.Uniform(-5, 5);
      y += std::sin(a) * 11 + rng.Uniform(-5, 5);
      cairo_line_to(cr, x, y);
    }
  }
  cairo_set_line_width(cr, 3);
  SetSource(cr, kGlow, 0.25);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetSource(cr, Mix(kGlow, palette::kWhite, 0.3), 0.7);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The carapace: overlapping plates down the back, each lit on its upper
  // left, with the flesh showing between them.
  for (int i = 0; i < 5; ++i) {
    const double y = 26 + i * 34;
    const double w = 52 + 14 * std::sin((i + 0.5) / 5 * M_PI);
    Mask plate = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_move_to(m, kC - w, y + 22);
      cairo_curve_to(m, kC - w * 0.8, y - 4, kC + w * 0.8, y - 4, kC + w, y + 22);
      cairo_curve_to(m, kC + w * 0.6, y + 38, kC - w * 0.6, y + 38, kC - w, y + 22);
      cairo_close_path(m);
      cairo_fill(m);
    });
    Metal(cr, plate, kCarapace, Box{kC - w, y - 4, kC + w, y + 38}, 1.2);
  }
  // Bone ribs along the flanks, the shields' anchors (93 out, 32 down).
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 4; ++i) {
      const double y = 70 + i * 34;
      Mask rib = Mask::Draw(n, n, [&](cairo_t* m) {
        cairo_move_to(m, kC + side * 60, y);
        cairo_curve_to(m, kC + side * 86, y - 8, kC + side * 104, y + 6, kC + side * 110, y + 22);
        cairo_curve_to(m, kC + side * 98, y + 12, kC + side * 84, y + 6, kC + side * 60, y + 10);
        cairo_close_path(m);
        cairo_fill(m);
      });
      Metal(cr, rib, kBone, Box{kC - 110, y - 8, kC + 110, y + 22}, 1);
    }
    // Sockets the eyes and pincers grow from.
    SetSource(cr, kFlesh.dark);
    cairo_arc(cr, kC + side * 36, 96, 18, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, kC + side * 28, 136, 14, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The maw at the front (the centre volleys, 118 below the centre, come
  // out of it): bone teeth round a glowing throat.
  Mask maw = Mask::Draw(n, n, [](cairo_t* m) {
    cairo_save(m);
    cairo_translate(m, kC, 226);
    cairo_scale(m, 1.0, 0.75);
    cairo_arc(m, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(m);
    cairo_fill(m);
  });
  Metal(cr, maw, kCarapace, Box{kC - 22, 210, kC + 22, 243});
  PaintRadialGlow(cr, kC, 228, 13, kGlow, 0.95, false);
  for (int i = 0; i < 7; ++i) {
    const double a = M_PI * (0.15 + 0.7 * i / 6.0);
    const double x = kC + std::cos(a) * 17, y = 226 + std::sin(a) * 12;
    Mask tooth = Polygon(n, n, {{x - 2.5, y}, {x + 2.5, y}, {kC + std::cos(a) * 8, 226 + std::sin(a) * 6}});
    Metal(cr, tooth, kBone, Box{x - 3, y - 6, x + 3, y + 6}, 0.5);
  }
  // The crest: a ridge of bone down the centre line.
  for (int i = 0; i < 9; ++i) {
    const double y = 30 + i * 19;
    Mask knob = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_arc(m, kC, y, 5.5 - i * 0.2, 0, 2 * M_PI);
      cairo_fill(m);
    });
    Metal(cr, knob, kBone, Box{kC - 6, y - 6, kC + 6, y + 6}, 0.8);
  }
}

// An eye: the lid ring, the glowing iris, the pupil opening and closing in
// one smooth beat over the eight frames.
void Eye(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 32;
  const double open = 0.5 + 0.5 * std::cos(2 * M_PI * frame / kPartFrames);  // 1 wide, 0 narrow
  Mask lid = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_save(m);
    cairo_translate(m, cx, cy);
    cairo_scale(m, 1.0, 0.8);
    cairo_arc(m, 0, 0, 20, 0, 2 * M_PI);
    cairo_restore(m);
    cairo_fill(m);
  });
  Metal(cr, lid, kCarapace, Box{cx - 20, cy - 16, cx + 20, cy + 16});
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.8);
  cairo_pattern_t* iris = cairo_pattern_create_radial(-3, -3, 1, 0, 0, 14);
  AddStop(iris, 0, Mix(kGlow, palette::kWhite, 0.5));
  AddStop(iris, 0.6, kGlow);
  AddStop(iris, 1, Mix(kGlow, palette::kRim, 0.6));
  cairo_set_source(cr, iris);
  cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(iris);
  // The slit pupil.
  SetSource(cr, Rgb{30, 8, 18});
  cairo_save(cr);
  cairo_scale(cr, 1.5 + 5.0 * open, 12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  SetSource(cr, palette::kWhite, 0.75);
  cairo_arc(cr, cx - 6, cy - 5, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A pincer: two curved bone blades that close and open in one beat.
void Pincer(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 22;
  const double open = 0.5 + 0.5 * std::cos(2 * M_PI * frame / kPartFrames);
  for (int side = -1; side <= 1; side += 2) {
    const double a = side * (0.12 + 0.32 * open);
    Mask blade = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_translate(m, cx, cy);
      cairo_rotate(m, a);
      cairo_move_to(m, side * 4, 0);
      cairo_curve_to(m, side * 14, 12, side * 12, 28, side * 2, 38);
      cairo_curve_to(m, side * 6, 26, side * 4, 14, -side * 3, 4);
      cairo_close_path(m);
      cairo_fill(m);
    });
    Metal(cr, blade, kBone, Box{cx - 16, cy, cx + 16, cy + 38});
  }
  Mask root = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 11, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, root, kFlesh, Box{cx - 11, cy - 11, cx + 11, cy + 11});
  PaintRadialGlow(cr, cx, cy + 2, 6, kViolet, 0.7 + 0.3 * open, false);
}

}  // namespace

Raster DrawBoss5Body() {
  Canvas canvas(kBodySize, kBodySize);
  Body(canvas.Cr());
  return canvas.ToRaster(SpriteEdges());
}

Raster DrawBoss5Parts(int set) {
  return PartSheet([set](cairo_t* cr, int frame) {
    if (set == 0) {
      Eye(cr, frame);
    } else {
      Pincer(cr, frame);
    }
  });
}

Raster DrawBoss5Shield() {
  // Crystal shards grown from one root, leaning outwards (left): the right
  // shield is this one mirrored. A tendril of flesh reaches towards the body.
  Canvas canvas(kShieldWidth, kShieldHeight);
  cairo_t* cr = canvas.Cr();
  const int w = kShieldWidth, h = kShieldHeight;
  Mask tendril = Mask::Draw(w, h, [](cairo_t* m) {
    cairo_move_to(m, 60, 70);
    cairo_curve_to(m, 90, 60, 108, 80, 126, 74);
    cairo_line_to(m, 126, 88);
    cairo_curve_to(m, 104, 96, 88, 82, 60, 92);
    cairo_close_path(m);
    cairo_fill(m);
  });
  Metal(cr, tendril, kFlesh, Box{60, 60, 126, 96});
  struct Shard {
    double bx, by, tx, ty, w;
  };
  const Shard shards[] = {{54, 130, 30, 8, 16},  {60, 140, 12, 60, 13},  {58, 150, 70, 20, 11},
                          {56, 150, 14, 236, 15}, {62, 160, 52, 248, 12}, {52, 140, 8, 150, 12},
                          {64, 130, 78, 210, 10}};
  for (const Shard& s : shards) {
    const double dx = s.tx - s.bx, dy = s.ty - s.by;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len * s.w, ny = dx / len * s.w;
    Mask lit = Polygon(w, h, {{s.bx + nx, s.by + ny}, {s.tx, s.ty}, {s.bx, s.by}});
    Mask dark = Polygon(w, h, {{s.bx - nx, s.by - ny}, {s.tx, s.ty}, {s.bx, s.by}});
    const bool first_lit = nx + ny < 0;
    PaintOutline(cr, Polygon(w, h, {{s.bx + nx, s.by + ny}, {s.tx, s.ty}, {s.bx - nx, s.by - ny}}), 1.0);
    (first_lit ? lit : dark).Paint(cr, Mix(kCrystal.base, kCrystal.light, 0.55));
    (first_lit ? dark : lit).Paint(cr, Mix(kCrystal.base, kCrystal.dark, 0.35));
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    SetSource(cr, kCrystal.light, 0.8);
    cairo_move_to(cr, s.bx, s.by);
    cairo_line_to(cr, s.tx, s.ty);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The glowing root the shards grow from.
  Mask root = Mask::Draw(w, h, [](cairo_t* m) {
    cairo_arc(m, 58, 146, 16, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, root, kFlesh, Box{42, 130, 74, 162});
  PaintRadialGlow(cr, 58, 146, 13, kGlow, 0.9, false);
  return canvas.ToRaster(SpriteEdges());
}

}  // namespace assetgen::stages
