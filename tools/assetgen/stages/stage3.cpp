// Stage 3's ground, "hibmp\stage3all.bmp": the floor of a ruined city at
// night. The standing ruins are not here: they are the band layer drawn over
// this floor (stages/bands.cpp), which moves with the ground map; this floor
// is what is left at street level between them, seen from high above: a
// boulevard with its median, side streets under the ruins, and between the
// cross streets city blocks, each one of a kind: burnt-out shells still
// smouldering, low blocks with a few windows lit, fields of rubble, and
// corners where a neon sign still burns over the street.
//
// Four pairs, four different stretches of city, which the game strings
// together in an order that does not read as a loop. They meet at a cross
// street on the seam (y = 0 of every pair), drawn the same in all of them:
// everything that belongs to one pair stays clear of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5703;
constexpr int kPairs = 4;

const Light kAsphalt{40, 47, 58};
const Light kAsphaltWorn{52, 58, 68};
const Light kKerb{74, 82, 92};
const Light kRubble{74, 74, 80};
const Light kRubbleDark{48, 50, 58};
const Light kFloor{58, 64, 74};
const Light kSoot{26, 26, 30};
const Light kTeal{70, 230, 220};
const Light kMagenta{235, 70, 205};
const Light kAmber{250, 176, 70};
const Light kFire{255, 150, 60};
const Light kWindow{236, 196, 120};

// The street plan: side streets under the ruins and the boulevard run
// through every pair; the cross street on the seam is shared, the others
// are each pair's own.
constexpr double kSideStreet[2][2] = {{40, 66}, {318, 344}};
constexpr double kBoulevard[2] = {150, 234};
constexpr double kCrossStreet = 22;  // width
constexpr double kMid = (kBoulevard[0] + kBoulevard[1]) / 2;
// The blocks between the streets, left and right of the boulevard.
constexpr double kBlockX[2][2] = {{kSideStreet[0][1], kBoulevard[0]}, {kBoulevard[1], kSideStreet[1][0]}};

const std::vector<double>& CrossStreets(int pair) {
  // Centres, the seam street (0 and 1024) included.
  static const std::vector<double> plans[kPairs] = {
      {0, 256, 512, 768, 1024}, {0, 352, 704, 1024}, {0, 480, 1024}, {0, 224, 608, 832, 1024}};
  return plans[pair];
}

bool OnStreet(int pair, double x, double y) {
  for (const auto& s : kSideStreet) {
    if (x >= s[0] && x < s[1]) return true;
  }
  if (x >= kBoulevard[0] && x < kBoulevard[1]) return true;
  for (double c : CrossStreets(pair)) {
    if (std::abs(y - c) < kCrossStreet / 2 || std::abs(y + kPairHeight - c) < kCrossStreet / 2) return true;
  }
  return false;
}

void SetRgba(cairo_t* cr, Light c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255, c.g / 255, c.b / 255, alpha);
}

void Glow(cairo_t* cr, double x, double y, double r, Light c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.5, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r / 255, c.g / 255, c.b / 255, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.r / 255, c.g / 255, c.b / 255, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r / 255, c.g / 255, c.b / 255, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A crack across the asphalt: a jagged dark line that forks once or twice.
void Crack(cairo_t* cr, Rng& rng, double x, double y, double a, double length, int forks) {
  std::vector<std::pair<double, double>> pts{{x, y}};
  for (double s = 0; s < length; s += 4) {
    a += rng.Uniform(-0.5, 0.5);
    x += 4 * std::cos(a);
    y += 4 * std::sin(a);
    pts.push_back({x, y});
  }
  cairo_set_line_width(cr, 1.2);
  SetRgba(cr, Light{16, 18, 24}, 0.85);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_stroke(cr);
  SetRgba(cr, Light{84, 90, 100}, 0.35);  // the lit lip below the crack
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, pts[0].first + 0.8, pts[0].second + 1);
  for (const auto& p : pts) cairo_line_to(cr, p.first + 0.8, p.second + 1);
  cairo_stroke(cr);
  for (int f = 0; f < forks && pts.size() > 3; ++f) {
    const auto& p = pts[size_t(rng.Below(int(pts.size()) - 1)) + 1];
    Crack(cr, rng, p.first, p.second, a + rng.Uniform(-1.4, 1.4), length * 0.4, 0);
  }
}

// A heap of broken concrete: chunks of several greys, each throwing a small
// shadow down and to the right.
void Rubble(cairo_t* cr, Rng& rng, double cx, double cy, double r, int chunks) {
  for (int i = 0; i < chunks; ++i) {
    const double a = rng.Uniform(0, 2 * M_PI), d = r * std::sqrt(rng.Uniform());
    const double x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.8;
    const double s = rng.Uniform(1.5, 4.5) * (1.2 - d / r * 0.5);
    const double k = rng.Uniform(0.75, 1.35);
    const int sides = 3 + rng.Below(3);
    const double turn = rng.Uniform(0, 2 * M_PI);
    std::vector<std::pair<double, double>> pts;
    for (int j = 0; j < sides; ++j) {
      const double t = turn + j * 2 * M_PI / sides, rr = s * rng.Uniform(0.6, 1.2);
      pts.push_back({x + rr * std::cos(t), y + rr * std::sin(t)});
    }
    for (int pass = 0; pass < 2; ++pass) {
      const double o = pass == 0 ? 1.5 : 0;
      cairo_move_to(cr, pts[0].first + o, pts[0].second + o);
      for (const auto& p : pts) cairo_line_to(cr, p.first + o, p.second + o);
      cairo_close_path(cr);
      if (pass == 0) {
        SetRgba(cr, Light{14, 14, 18}, 0.5);
      } else {
        SetLight(cr, Shade(kRubble, k));
      }
      cairo_fill(cr);
    }
  }
}

// A fire still burning in the ruins: a wide warm glow, a flickering heart.
void Fire(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 3.2, kFire, 0.4);
  SetRgba(cr, Light{255, 110, 40}, 0.9);
  cairo_arc(cr, x, y, r * 0.9, 0, 2 * M_PI);
  cairo_fill(cr);
  SetRgba(cr, Light{255, 220, 140}, 1);
  cairo_arc(cr, x - r * 0.2, y - r * 0.2, r * 0.45, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A neon sign: a dark board with two to four letters bent from tube (made
// of a seven-segment alphabet of our own), the tube's glow round it and a
// pool of its light on the ground. `vertical` stacks the letters.
void NeonSign(cairo_t* cr, Rng& rng, double x, double y, bool vertical, Light neon) {
  const int letters = 2 + rng.Below(3);
  const double cw = 7, ch = 10, gap = 3;  // letter cell and spacing
  const double w = vertical ? cw + 6 : letters * (cw + gap) - gap + 6;
  const double h = vertical ? letters * (ch + gap) - gap + 6 : ch + 6;
  std::vector<int> shapes;
  for (int i = 0; i < letters; ++i) shapes.push_back(int(rng.Next() % 126) + 1);
  Glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 1.1, neon, 0.26);
  SetLight(cr, Light{22, 22, 30});
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // Segments of a letter in its cell: top, upper left, upper right, middle,
  // lower left, lower right, bottom. A letter has at least three.
  auto trace = [&](double lx, double ly, int bits) {
    const double segs[7][4] = {{0, 0, cw, 0},      {0, 0, 0, ch / 2},   {cw, 0, cw, ch / 2},
                               {0, ch / 2, cw, ch / 2}, {0, ch / 2, 0, ch}, {cw, ch / 2, cw, ch},
                               {0, ch, cw, ch}};
    int drawn = 0;
    for (int s = 0; s < 7; ++s) {
      if (!(bits >> s & 1) && !(drawn < 3 && s >= 4)) continue;
      cairo_move_to(cr, lx + segs[s][0], ly + segs[s][1]);
      cairo_line_to(cr, lx + segs[s][2], ly + segs[s][3]);
      ++drawn;
    }
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < letters; ++i) {
      const double lx = x + 3 + (vertical ? 0 : i * (cw + gap));
      const double ly = y + 3 + (vertical ? i * (ch + gap) : 0);
      trace(lx, ly, shapes[size_t(i)]);
    }
    if (pass == 0) {
      cairo_set_line_width(cr, 4.5);
      SetRgba(cr, neon, 0.45);
    } else if (pass == 1) {
      cairo_set_line_width(cr, 2);
      SetLight(cr, neon);
    } else {
      cairo_set_line_width(cr, 0.8);
      SetRgba(cr, MixLight(neon, Light{255, 255, 255}, 0.6), 0.9);
    }
    cairo_stroke(cr);
  }
  // The frame tube round the board.
  cairo_set_line_width(cr, 1.2);
  SetRgba(cr, neon, 0.8);
  cairo_rectangle(cr, x + 0.6, y + 0.6, w - 1.2, h - 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

Light PickNeon(Rng& rng) {
  const int k = rng.Below(5);
  return k < 2 ? kTeal : k < 4 ? kMagenta : kAmber;
}

// ---- the blocks --------------------------------------------------------------

struct Block {
  double x0, y0, x1, y1;
  int side;  // 0 left of the boulevard, 1 right
};

// The scorched shell of a building: its floor black with soot, the stumps of
// its walls, columns standing in rows, fallen slabs, embers.
void BurntShell(cairo_t* cr, Rng& rng, const Block& b) {
  const double x0 = b.x0 + rng.Uniform(4, 10), x1 = b.x1 - rng.Uniform(4, 10);
  const double y0 = b.y0 + rng.Uniform(4, 14), y1 = b.y1 - rng.Uniform(4, 14);
  SetLight(cr, Shade(kFloor, 0.72));
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
  // Soot: dark blooms where it burnt hottest.
  for (int i = 0; i < 3; ++i) {
    const double sx = rng.Uniform(x0, x1), sy = rng.Uniform(y0, y1);
    Glow(cr, sx, sy, rng.Uniform(18, 34), kSoot, 0.75);
  }
  // Floor grid of the storey above, burnt through to the joists.
  cairo_set_line_width(cr, 1);
  SetRgba(cr, Light{36, 38, 44}, 0.8);
  for (double gx = x0 + 8; gx < x1 - 2; gx += 8) {
    cairo_move_to(cr, gx, y0 + 2);
    cairo_line_to(cr, gx, y1 - 2);
  }
  cairo_stroke(cr);
  // Wall stumps: the outline broken into lengths, lit on top and left.
  auto wall = [&](double ax, double ay, double bx, double by) {
    const double len = std::hypot(bx - ax, by - ay);
    for (double s = 0; s < len;) {
      const double run = rng.Uniform(8, 26), skip = rng.Uniform(3, 12);
      const double e = std::min(len, s + run);
      const double px0 = ax + (bx - ax) * s / len, py0 = ay + (by - ay) * s / len;
      const double px1 = ax + (bx - ax) * e / len, py1 = ay + (by - ay) * e / len;
      cairo_set_line_width(cr, 3.5);
      SetRgba(cr, Light{14, 14, 18}, 0.5);
      cairo_move_to(cr, px0 + 2, py0 + 2);
      cairo_line_to(cr, px1 + 2, py1 + 2);
      cairo_stroke(cr);
      SetLight(cr, Light{86, 88, 96});
      cairo_move_to(cr, px0, py0);
      cairo_line_to(cr, px1, py1);
      cairo_stroke(cr);
      s = e + skip;
    }
  };
  wall(x0, y0, x1, y0);
  wall(x0, y0, x0, y1);
  wall(x1, y0, x1, y1);
  wall(x0, y1, x1, y1);
  // Columns.
  for (double gx = x0 + 14; gx < x1 - 8; gx += 18) {
    for (double gy = y0 + 14; gy < y1 - 8; gy += 20) {
      if (rng.Below(4) == 0) continue;
      DrawBlock(cr, gx - 2, gy - 2, 4, 4, Light{78, 80, 88}, 2);
    }
  }
  Rubble(cr, rng, rng.Uniform(x0 + 10, x1 - 10), rng.Uniform(y0 + 10, y1 - 10), 12, 16);
  // Still smouldering in places.
  const int fires = 1 + rng.Below(2);
  for (int i = 0; i < fires; ++i) {
    Fire(cr, rng.Uniform(x0 + 8, x1 - 8), rng.Uniform(y0 + 8, y1 - 8), rng.Uniform(2, 3.5));
  }
}

// A low block that still stands: a flat roof with its plant, a collapsed
// corner, and along its lit face (the street below it) windows, some lit.
void LitBlock(cairo_t* cr, Rng& rng, const Block& b) {
  const double x0 = b.x0 + rng.Uniform(5, 9), x1 = b.x1 - rng.Uniform(5, 9);
  const double y0 = b.y0 + rng.Uniform(5, 12), y1 = b.y1 - rng.Uniform(8, 16);
  const Light roof = MixLight(Light{64, 70, 82}, Light{80, 84, 92}, rng.Uniform());
  DrawBlock(cr, x0, y0, x1 - x0, y1 - y0, roof, 4);
  // Roof plant: vents and tanks.
  for (int i = 0; i < 5; ++i) {
    const double px = rng.Uniform(x0 + 6, x1 - 12), py = rng.Uniform(y0 + 6, y1 - 22);
    if (rng.Below(3) == 0) {
      DrawTank(cr, px + 3, py + 3, 3, Shade(roof, 1.15), 2);
    } else {
      DrawBlock(cr, px, py, rng.Uniform(5, 10), rng.Uniform(4, 7), Shade(roof, 1.1), 2);
    }
  }
  // A bite out of one corner where it fell in: dark floors below.
  const double cx = rng.Below(2) ? x0 : x1, cy = y0;
  const double r = rng.Uniform(10, 18);
  SetLight(cr, Light{30, 32, 40});
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + (cx == x0 ? r : -r), cy);
  cairo_line_to(cr, cx + (cx == x0 ? r * 0.4 : -r * 0.4), cy + r * 0.5);
  cairo_line_to(cr, cx, cy + r * 1.1);
  cairo_close_path(cr);
  cairo_fill(cr);
  Rubble(cr, rng, cx + (cx == x0 ? r * 0.4 : -r * 0.4), cy + r * 0.4, r * 0.5, 6);
  // The face under the roof's lower edge: windows in two rows.
  const double fy = y1 - 12;
  SetLight(cr, Light{34, 36, 46});
  cairo_rectangle(cr, x0 + 1, fy, x1 - x0 - 2, 11);
  cairo_fill(cr);
  for (double wy : {fy + 1.5, fy + 6.5}) {
    for (double wx = x0 + 3; wx + 3 < x1 - 2; wx += 5) {
      const int k = rng.Below(6);
      if (k == 0) {
        Glow(cr, wx + 1.5, wy + 1.5, 7, kWindow, 0.3);
        SetLight(cr, kWindow);
      } else if (k == 1) {
        SetLight(cr, Light{130, 170, 190});  // a screen's cold light
      } else {
        SetLight(cr, Light{20, 22, 28});
      }
      cairo_rectangle(cr, wx, wy, 3, 3);
      cairo_fill(cr);
    }
  }
}

// A field of rubble where a block came down: heaps, slabs, a crater.
void RubbleField(cairo_t* cr, Rng& rng, const Block& b) {
  const int heaps = 3 + rng.Below(3);
  for (int i = 0; i < heaps; ++i) {
    Rubble(cr, rng, rng.Uniform(b.x0 + 14, b.x1 - 14), rng.Uniform(b.y0 + 14, b.y1 - 14), rng.Uniform(9, 18),
           18 + rng.Below(14));
  }
  for (int i = 0; i < 3; ++i) {
    const double x = rng.Uniform(b.x0 + 12, b.x1 - 12), y = rng.Uniform(b.y0 + 12, b.y1 - 12);
    const double a = rng.Uniform(-0.8, 0.8), w = rng.Uniform(14, 26), h = rng.Uniform(7, 12);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    SetRgba(cr, Light{14, 14, 18}, 0.45);
    cairo_rectangle(cr, -w / 2 + 2, -h / 2 + 2, w, h);
    cairo_fill(cr);
    SetLight(cr, Light{84, 86, 92});
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    SetRgba(cr, Light{40, 42, 48}, 0.8);  // rebar showing at the broken end
    for (double t = -h / 2 + 2; t < h / 2; t += 3) {
      cairo_move_to(cr, w / 2, t);
      cairo_line_to(cr, w / 2 + 3, t + 0.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  DrawCrater(cr, rng.Uniform(b.x0 + 16, b.x1 - 16), rng.Uniform(b.y0 + 16, b.y1 - 16), rng.Uniform(6, 11),
             kRubble);
  if (rng.Below(2)) Fire(cr, rng.Uniform(b.x0 + 10, b.x1 - 10), rng.Uniform(b.y0 + 10, b.y1 - 10), 2.5);
}

// A corner still trading: a low roof and a big sign on the boulevard side.
void NeonCorner(cairo_t* cr, Rng& rng, const Block& b) {
  const double x0 = b.x0 + 8, x1 = b.x1 - 8;
  const double y0 = b.y0 + rng.Uniform(6, 12), y1 = std::min(b.y1 - 8, y0 + rng.Uniform(70, 110));
  DrawBlock(cr, x0, y0, x1 - x0, y1 - y0, Light{62, 66, 78}, 3);
  SetLight(cr, Light{48, 52, 62});
  for (double gy = y0 + 8; gy < y1 - 4; gy += 10) cairo_rectangle(cr, x0 + 4, gy, x1 - x0 - 8, 1);
  cairo_fill(cr);
  const Light neon = PickNeon(rng);
  const bool vertical = rng.Below(2) == 0;
  const double sx = b.side == 0 ? x1 - (vertical ? 16 : 44) : x0 + 2;
  NeonSign(cr, rng, sx, y0 + rng.Uniform(8, std::max(9.0, y1 - y0 - 50)), vertical, neon);
  if (y1 + 30 < b.y1) RubbleField(cr, rng, Block{b.x0, y1 + 6, b.x1, b.y1, b.side});
}

// ---- the pair ------------------------------------------------------------------

void Streets(cairo_t* cr, int pair) {
  const auto& cross = CrossStreets(pair);
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  SetLight(cr, kKerb, 0.8);
  for (const auto& s : kSideStreet) {
    for (double x : {s[0], s[1]}) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, kPairHeight);
    }
  }
  for (double x : {kBoulevard[0], kBoulevard[1]}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kPairHeight);
  }
  for (double c : cross) {
    for (double e : {-kCrossStreet / 2, kCrossStreet / 2}) {
      for (const auto& seg : std::vector<std::pair<double, double>>{
               {0, kSideStreet[0][0]}, {kSideStreet[0][1], kBoulevard[0]},
               {kBoulevard[1], kSideStreet[1][0]}, {kSideStreet[1][1], kTileWidth}}) {
        cairo_move_to(cr, seg.first, c + e);
        cairo_line_to(cr, seg.second, c + e);
      }
    }
  }
  cairo_stroke(cr);
  // The median with its dead trees, and lane marks half worn away.
  SetLight(cr, Light{58, 64, 62});
  cairo_rectangle(cr, kMid - 5, 0, 10, kPairHeight);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  SetLight(cr, kKerb, 0.9);
  cairo_rectangle(cr, kMid - 5.5, -1, 11, kPairHeight + 2);
  cairo_stroke(cr);
  for (int y = 16; y < kPairHeight; y += 32) {
    SetLight(cr, Light{40, 46, 42});
    cairo_arc(cr, kMid + 1, y + 1, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    SetLight(cr, Light{70, 74, 66});
    cairo_arc(cr, kMid, y, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  const double dashes[2] = {10, 14};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1.2);
  SetLight(cr, Light{104, 108, 100}, 0.35);
  for (double x : {kBoulevard[0] + 21.0, kBoulevard[1] - 21.0}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kPairHeight);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Street lamps along the boulevard, the same in every pair (they stand on
// the seam too), some still lit: a cold pool of light under each.
void Lamps(cairo_t* cr) {
  Rng rng(kSeed + 2);
  for (int k = 0; k < 8; ++k) {
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? kBoulevard[0] + 3 : kBoulevard[1] - 3;
      const double y = 64 + 128 * k + (side ? 64 : 0);
      const bool lit = rng.Below(5) < 3;
      Wrapped(cr, [&] {
        if (lit) Glow(cr, x, y, 28, Light{128, 158, 168}, 0.24);
        SetLight(cr, Light{28, 30, 36});
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        SetLight(cr, lit ? Light{190, 220, 220} : Light{70, 74, 80});
        cairo_arc(cr, x - 0.5, y - 0.5, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
      });
    }
  }
}

void Floor(cairo_t* cr, int pair) {
  const Field rubble(2, [](double x, double y) { return PairNoise(x, y, 8, kSeed, 3, 0.6); });
  const Field broad(8, [](double x, double y) { return PairNoise(x, y, 64, kSeed + 1, 3); });
  const Field own(8, [pair](double x, double y) { return PairNoise(x, y, 128, kSeed + 16 + uint32_t(pair), 2); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    // Each pair's own broad mottling, faded out towards the shared seam.
    const double b = broad(x, y) + 0.6 * own(x, y) * InteriorWeight(y, 24, 40);
    if (OnStreet(pair, x, y)) return MixLight(kAsphalt, kAsphaltWorn, std::clamp(0.5 + b, 0.0, 1.0));
    const double r = rubble(x, y);
    Light c = MixLight(kRubbleDark, kRubble, std::clamp(0.5 + 0.9 * r, 0.0, 1.0));
    return MixLight(c, kFloor, SmoothStep(0.0, 0.4, b) * 0.6);
  });
  film.Paint(cr);
  Streets(cr, pair);

  Rng rng(kSeed + 100 * uint32_t(pair + 1));
  // Everything below is this pair's own, kept clear of the seam street.
  constexpr double kClear = 26;
  // Cracks and potholes in the streets.
  for (int i = 0; i < 22; ++i) {
    const int lane = rng.Below(4);
    const double x = lane == 0   ? rng.Uniform(kSideStreet[0][0] + 3, kSideStreet[0][1] - 3)
                     : lane == 1 ? rng.Uniform(kSideStreet[1][0] + 3, kSideStreet[1][1] - 3)
                                 : rng.Uniform(kBoulevard[0] + 4, kBoulevard[1] - 4);
    const double y = rng.Uniform(kClear + 24, kPairHeight - kClear - 24);
    const double a = M_PI / 2 + rng.Uniform(-0.9, 0.9) + (rng.Below(2) ? M_PI : 0);
    cairo_save(cr);
    // A crack stops at the kerb.
    const bool boulevard = lane >= 2;
    const double cx0 = boulevard ? kBoulevard[0] : kSideStreet[lane][0];
    const double cx1 = boulevard ? kBoulevard[1] : kSideStreet[lane][1];
    cairo_rectangle(cr, cx0 + 1, kClear, cx1 - cx0 - 2, kPairHeight - 2 * kClear);
    cairo_clip(cr);
    Crack(cr, rng, x, y, a, rng.Uniform(24, 60), 1 + rng.Below(2));
    if (rng.Below(3) == 0) {
      const double px = x + rng.Uniform(-6, 6), py = y + rng.Uniform(-10, 10), pr = rng.Uniform(2.5, 5);
      SetLight(cr, Light{26, 28, 34});
      cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
      cairo_fill(cr);
      SetRgba(cr, Light{76, 80, 88}, 0.6);
      cairo_set_line_width(cr, 1);
      cairo_arc(cr, px, py, pr, 0.2 * M_PI, 1.0 * M_PI);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }

  // The blocks between this pair's cross streets.
  const auto& cross = CrossStreets(pair);
  std::vector<Block> blocks;
  for (size_t i = 0; i + 1 < cross.size(); ++i) {
    const double y0 = std::max(cross[i] + kCrossStreet / 2 + 3, kClear);
    const double y1 = std::min(cross[i + 1] - kCrossStreet / 2 - 3, kPairHeight - kClear);
    // A long block is several buildings with alleys between them.
    for (int side = 0; side < 2; ++side) {
      for (double a = y0; a < y1 - 1;) {
        double b = y1 - a < 170 ? y1 : a + rng.Uniform(80, 140);
        if (y1 - b < 60) b = y1;
        blocks.push_back({kBlockX[side][0] + 3, a, kBlockX[side][1] - 3, b, side});
        a = b + 8;
      }
    }
  }
  // Every pair gets each kind; a shuffled deck so neighbours differ.
  std::vector<int> deck;
  for (size_t i = 0; i < blocks.size(); ++i) deck.push_back(int(i % 4));
  for (size_t i = deck.size(); i > 1; --i) std::swap(deck[i - 1], deck[size_t(rng.Below(int(i)))]);
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    cairo_save(cr);
    cairo_rectangle(cr, b.x0 - 3, b.y0 - 3, b.x1 - b.x0 + 6, b.y1 - b.y0 + 6);
    cairo_clip(cr);
    switch (deck[i]) {
      case 0: BurntShell(cr, rng, b); break;
      case 1: LitBlock(cr, rng, b); break;
      case 2: RubbleField(cr, rng, b); break;
      default: NeonCorner(cr, rng, b); break;
    }
    cairo_restore(cr);
  }
  // The strips under the ruins at the edges: rubble fallen off them.
  for (int i = 0; i < 10; ++i) {
    const double x = rng.Below(2) ? rng.Uniform(6, 34) : rng.Uniform(350, 378);
    Rubble(cr, rng, x, rng.Uniform(kClear + 16, kPairHeight - kClear - 16), rng.Uniform(6, 12), 10);
  }

  // Wrecked cars in the streets, askew, a few still burning.
  for (int i = 0; i < 14; ++i) {
    const int lane = rng.Below(4);
    const double x = lane == 0   ? rng.Uniform(46, 60)
                     : lane == 1 ? rng.Uniform(324, 338)
                                 : rng.Uniform(kBoulevard[0] + 10, kBoulevard[1] - 10);
    if (std::abs(x - kMid) < 12) continue;
    const double y = rng.Uniform(kClear + 12, kPairHeight - kClear - 12);
    const double a = rng.Uniform(-0.5, 0.5) + (rng.Below(4) == 0 ? M_PI / 2 : 0);
    const bool burnt = rng.Below(3) == 0, burning = burnt && rng.Below(2) == 0;
    const Light body = burnt ? Light{44, 40, 40} : rng.Below(2) ? Light{84, 62, 58} : Light{60, 70, 86};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    SetRgba(cr, Light{12, 12, 16}, 0.5);
    cairo_rectangle(cr, -3, -6, 9, 15);
    cairo_fill(cr);
    SetLight(cr, body);
    cairo_rectangle(cr, -4, -7.5, 8, 15);
    cairo_fill(cr);
    SetLight(cr, Shade(body, burnt ? 0.6 : 0.5));
    cairo_rectangle(cr, -3, -4, 6, 3);  // windscreen
    cairo_rectangle(cr, -3, 2.5, 6, 2.5);
    cairo_fill(cr);
    SetLight(cr, Shade(body, 1.3));
    cairo_rectangle(cr, -3, -1, 6, 3.5);  // roof
    cairo_fill(cr);
    cairo_restore(cr);
    if (burning) Fire(cr, x, y, 2.2);
  }

  // Puddles on the boulevard, some catching a sign's colour.
  for (int i = 0; i < 8; ++i) {
    const double x = rng.Uniform(kBoulevard[0] + 8, kBoulevard[1] - 8);
    if (std::abs(x - kMid) < 12) continue;
    const double y = rng.Uniform(kClear + 10, kPairHeight - kClear - 10);
    const double r = rng.Uniform(4, 10);
    const Light tint = rng.Below(3) == 0 ? Shade(PickNeon(rng), 0.4) : Light{44, 64, 74};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgba(cr, tint, 0.85);
    cairo_fill(cr);
  }

  // Signs hung over the boulevard from the blocks either side, facing the
  // street: at least two in every tile.
  for (int tile = 0; tile < 2; ++tile) {
    const int signs = 2 + rng.Below(2);
    for (int i = 0; i < signs; ++i) {
      const int side = (i + tile) % 2;
      const double lo = tile * kTileHeight + kClear + 8, hi = (tile + 1) * kTileHeight - kClear - 60;
      const double y = lo + (hi - lo) * (i + rng.Uniform(0.1, 0.9)) / signs;
      const double x = side == 0 ? kBoulevard[0] - 10 : kBoulevard[1] - 3;
      NeonSign(cr, rng, x, y, true, rng.Below(2) ? kTeal : kMagenta);
    }
  }
  Lamps(cr);
}

}  // namespace

Raster DrawStage3Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  finish.grain = 3.5;
  std::vector<Raster> pairs;
  for (int p = 0; p < kPairs; ++p) pairs.push_back(DrawPair([p](cairo_t* cr) { Floor(cr, p); }, finish));
  return AssembleStage(pairs, 4);
}

}  // namespace assetgen::stages
