// Title backdrop: the receding deck floor and its energy layer (thunder), the
// shadow mask subtracted over the whole menu screen (backlight6), the plasma
// behind the logo (pladzma) and the logo itself (tati).
//
// How the menus draw them decides how they are made:
//   - the two floor tiles are stacked end to end and scrolled down, each
//     stretched onto a trapezoid, so each must join its own top seamlessly;
//     tile 0 is drawn opaque (black would show the black screen through) and
//     tile 1 is added on top at 222 of 255;
//   - backlight6 is stretched over the 640 x 480 screen and subtracted: where
//     it is bright the floor goes dark, so the menu words stay readable;
//   - pladzma at (43, -17) and tati at (180, -31) are added: light on black,
//     and black all round their borders so no rectangle ever shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/lettering.h"
#include "draw/noise.h"
#include "ui/parts.h"
#include "ui/pixels.h"

namespace assetgen::ui {
namespace {

constexpr int kFloor = 512;  // a floor tile is kFloor x kFloor
constexpr int kCell = 64;    // deck plates sit on this grid
constexpr int kCells = kFloor / kCell;

// Draws `draw` three times, a tile height apart, so whatever crosses the top
// or bottom edge comes back in at the other: the tile then repeats
// vertically without a seam. The caller clips to the tile.
void Wrapped(cairo_t* cr, const std::function<void()>& draw) {
  for (int dy = -kFloor; dy <= kFloor; dy += kFloor) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    draw();
    cairo_restore(cr);
  }
}

// A mask for the floor, drawn wrapped onto a strip taller than the tile so
// its glows can be blurred across the seam too: blurring the tile alone would
// fade every glow towards the top and bottom edges, and the seam would show.
class FloorMask {
 public:
  static constexpr int kPad = 48;

  explicit FloorMask(const std::function<void(cairo_t*)>& draw)
      : mask_(Mask::Draw(kFloor, kFloor + 2 * kPad, [&](cairo_t* m) {
          cairo_translate(m, 0, kPad);
          Wrapped(m, [&] { draw(m); });
        })) {}

  void Paint(cairo_t* cr, Rgb colour, double alpha = 1.0) const {
    mask_.Paint(cr, colour, alpha, 0, -kPad);
  }
  // An additive halo.
  void Glow(cairo_t* cr, Rgb colour, int radius, double strength) const {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    mask_.Blurred(radius).Paint(cr, colour, strength, 0, -kPad);
    cairo_restore(cr);
  }

 private:
  Mask mask_;
};

// ---- floor tile 0: deck plates ------------------------------------------

struct Plate {
  int cx, cy, cw, ch;  // in cells; cy + ch may run past the bottom and wrap
};

// The runway: two cell columns down the middle, the line the eye follows
// towards the logo.
constexpr int kRunwayColumn = 3;
constexpr int kRunwayCells = 2;

std::vector<Plate> LayoutPlates(Rng& rng) {
  bool used[kCells][kCells] = {};  // [row][column]
  std::vector<Plate> plates;
  for (int r = 0; r < kCells; ++r) {
    plates.push_back({kRunwayColumn, r, kRunwayCells, 1});
    for (int c = kRunwayColumn; c < kRunwayColumn + kRunwayCells; ++c) used[r][c] = true;
  }
  auto fits = [&](int c, int r, int w, int h) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (c + i >= kCells || used[(r + j) % kCells][c + i]) return false;
      }
    }
    return true;
  };
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      if (used[r][c]) continue;
      const double roll = rng.Uniform();
      int w = 1, h = 1;
      if (roll < 0.22 && fits(c, r, 2, 2)) {
        w = h = 2;
      } else if (roll < 0.48 && fits(c, r, 2, 1)) {
        w = 2;
      } else if (roll < 0.70 && fits(c, r, 1, 2)) {
        h = 2;
      }
      for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) used[(r + j) % kCells][c + i] = true;
      }
      plates.push_back({c, r, w, h});
    }
  }
  return plates;
}

constexpr Rgb kGroove{13, 14, 22};
constexpr Rgb kPlate{44, 51, 70};
constexpr Rgb kRunwayPlate{32, 37, 52};
constexpr Rgb kBevelLight{78, 88, 114};
constexpr Rgb kBevelDark{20, 22, 33};
constexpr Rgb kTrace{50, 150, 185};
constexpr Rgb kTraceNode{150, 235, 255};

void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0) {
  SetSource(cr, c, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A bolt head: a dark socket with a lit upper-left rim.
void Rivet(cairo_t* cr, double x, double y) {
  SetSource(cr, kBevelDark);
  cairo_arc(cr, x + 0.5, y + 0.5, 2.2, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Rgb{64, 72, 94});
  cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Rgb{120, 132, 160}, 0.8);
  cairo_rectangle(cr, x - 1, y - 1, 1, 1);
  cairo_fill(cr);
}

void VentSlots(cairo_t* cr, double x, double y, double w, int count) {
  for (int i = 0; i < count; ++i) {
    const double sy = y + i * 7;
    Rect(cr, x, sy, w, 3, kBevelDark);
    Rect(cr, x, sy + 3, w, 1, kBevelLight, 0.55);
  }
}

void Hatch(cairo_t* cr, double cx, double cy, double radius) {
  SetSource(cr, kBevelDark);
  cairo_arc(cr, cx, cy, radius + 2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
  AddStop(p, 0, Rgb{58, 66, 88});
  AddStop(p, 1, Rgb{30, 35, 50});
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Concentric seam and the locking bar across it.
  SetSource(cr, kGroove);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, cx, cy, radius * 0.62, 0, 2 * M_PI);
  cairo_stroke(cr);
  Rect(cr, cx - radius * 0.9, cy - 3, radius * 1.8, 6, Rgb{40, 46, 64});
  Rect(cr, cx - radius * 0.9, cy - 3, radius * 1.8, 1, kBevelLight, 0.7);
  Rect(cr, cx - radius * 0.9, cy + 2, radius * 1.8, 1, kBevelDark);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + M_PI / 8;
    Rivet(cr, cx + std::cos(a) * (radius - 5), cy + std::sin(a) * (radius - 5));
  }
}

void DrawPlate(cairo_t* cr, const Plate& p, Rng& rng) {
  const double x = p.cx * kCell + 1;
  const double y = p.cy * kCell + 1;
  const double w = p.cw * kCell - 2;
  const double h = p.ch * kCell - 2;
  const bool runway = p.cx == kRunwayColumn;
  const double shade = rng.Uniform(-5, 5);
  Rgb base = runway ? kRunwayPlate : kPlate;
  base = Rgb{uint8_t(base.r + shade), uint8_t(base.g + shade), uint8_t(base.b + shade * 1.2)};

  Wrapped(cr, [&] {
    // Body, lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_linear(x, y, x + w, y + h);
    AddStop(body, 0, Mix(base, kBevelLight, 0.22));
    AddStop(body, 0.5, base);
    AddStop(body, 1, Mix(base, kBevelDark, 0.3));
    cairo_set_source(cr, body);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Raised edges: bright top and left, dark bottom and right.
    Rect(cr, x, y, w, 1, kBevelLight);
    Rect(cr, x, y, 1, h, kBevelLight, 0.8);
    Rect(cr, x, y + h - 1, w, 1, kBevelDark);
    Rect(cr, x + w - 1, y, 1, h, kBevelDark);
  });

  if (runway) {
    // Painted chevrons every other plate, pointing up the runway, and the
    // landing lights along both edges.
    if (p.cy % 2 == 0) {
      Wrapped(cr, [&] {
        SetSource(cr, Rgb{52, 60, 84});
        const double mx = x + w / 2;
        cairo_move_to(cr, mx - 34, y + 46);
        cairo_line_to(cr, mx, y + 20);
        cairo_line_to(cr, mx + 34, y + 46);
        cairo_line_to(cr, mx + 34, y + 36);
        cairo_line_to(cr, mx, y + 10);
        cairo_line_to(cr, mx - 34, y + 36);
        cairo_close_path(cr);
        cairo_fill(cr);
      });
    }
    return;
  }

  Wrapped(cr, [&] {
    const double inset = 6;
    Rivet(cr, x + inset, y + inset);
    Rivet(cr, x + w - inset - 1, y + inset);
    Rivet(cr, x + inset, y + h - inset - 1);
    Rivet(cr, x + w - inset - 1, y + h - inset - 1);
  });

  const double roll = rng.Uniform();
  if (p.cw == 2 && p.ch == 2) {
    if (roll < 0.6) {
      Wrapped(cr, [&] { Hatch(cr, x + w / 2, y + h / 2, 38); });
    } else {
      Wrapped(cr, [&] { VentSlots(cr, x + 18, y + 20, w - 36, 12); });
    }
  } else if (roll < 0.3) {
    const int slots = p.ch == 2 ? 14 : 5;
    Wrapped(cr, [&] { VentSlots(cr, x + 14, y + 15, w - 28, slots); });
  } else if (roll < 0.55) {
    // A sunken service panel.
    Wrapped(cr, [&] {
      const double i = 12;
      Rect(cr, x + i, y + i, w - 2 * i, h - 2 * i, kBevelDark, 0.35);
      Rect(cr, x + i, y + i, w - 2 * i, 1, kBevelDark);
      Rect(cr, x + i, y + i, 1, h - 2 * i, kBevelDark);
      Rect(cr, x + i, y + h - i - 1, w - 2 * i, 1, kBevelLight, 0.6);
      Rect(cr, x + w - i - 1, y + i, 1, h - 2 * i, kBevelLight, 0.6);
    });
  }
}

// Circuit traces: thin lines on an 8-pixel lattice, running mostly along the
// floor's length with 45-degree doglegs, ending in round pads.
void DrawTraces(cairo_t* cr, Rng& rng) {
  struct Path {
    std::vector<std::pair<double, double>> points;
  };
  std::vector<Path> paths;
  for (int i = 0; i < 14; ++i) {
    // Stay off the runway: it has its own lights.
    double x = 8.0 * (rng.Uniform() < 0.5 ? 1 + rng.Below(21) : 42 + rng.Below(21));
    double y = 8.0 * rng.Below(64);
    Path path;
    path.points.push_back({x, y});
    const int legs = 3 + rng.Below(4);
    const double dir = rng.Uniform() < 0.5 ? -1 : 1;
    for (int leg = 0; leg < legs; ++leg) {
      if (leg % 2 == 0) {
        y += dir * 8.0 * (3 + rng.Below(10));
      } else {
        const double step = 8.0 * (1 + rng.Below(3)) * (rng.Uniform() < 0.5 ? -1 : 1);
        double nx = std::clamp(x + step, 8.0, 504.0);
        if (nx > 176 && nx < 336) nx = x;  // never across the runway
        y += dir * std::abs(nx - x);
        x = nx;
      }
      path.points.push_back({x, y});
    }
    paths.push_back(std::move(path));
  }
  const FloorMask lines([&](cairo_t* m) {
    cairo_set_line_width(m, 1.2);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    for (const Path& p : paths) {
      cairo_move_to(m, p.points[0].first + 0.5, p.points[0].second + 0.5);
      for (const auto& pt : p.points) cairo_line_to(m, pt.first + 0.5, pt.second + 0.5);
      cairo_stroke(m);
    }
  });
  const FloorMask nodes([&](cairo_t* m) {
    for (const Path& p : paths) {
      for (const auto* pt : {&p.points.front(), &p.points.back()}) {
        cairo_arc(m, pt->first + 0.5, pt->second + 0.5, 2.2, 0, 2 * M_PI);
        cairo_fill(m);
      }
    }
  });
  lines.Glow(cr, Rgb{20, 80, 120}, 2, 0.5);
  lines.Paint(cr, kTrace, 0.7);
  nodes.Glow(cr, kTrace, 3, 0.8);
  nodes.Paint(cr, kTraceNode);
}

void DrawDeck(cairo_t* cr) {
  Rng rng(0x7e11a5);
  Rect(cr, 0, 0, kFloor, kFloor, kGroove);
  for (const Plate& p : LayoutPlates(rng)) DrawPlate(cr, p, rng);

  // Wear: a faint mottling over everything, multiplied in.
  Pixels grime(kFloor, kFloor);
  for (int y = 0; y < kFloor; ++y) {
    for (int x = 0; x < kFloor; ++x) {
      const double u = double(x) / kFloor;
      const double v = double(y) / kFloor;
      const double n = PeriodicFbm(u * 6, v * 6, 6, 6, 11, 4);
      const double streak = PeriodicNoise(u * 48, v * 3, 48, 3, 12);
      const double k = std::clamp(0.9 + 0.12 * n + 0.03 * streak, 0.0, 1.0);
      grime.At(x, y) = Light{255 * k, 255 * k, 255 * k};
    }
  }
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  PaintPixels(cr, grime, 0, 0, true);
  cairo_restore(cr);

  DrawTraces(cr, rng);

  // Landing lights down both runway edges, every half cell.
  const double left = kRunwayColumn * kCell + 5;
  const double right = (kRunwayColumn + kRunwayCells) * kCell - 10;
  const FloorMask lights([&](cairo_t* m) {
    for (int i = 0; i < kFloor / 32; ++i) {
      cairo_rectangle(m, left, i * 32 + 14, 5, 3);
      cairo_rectangle(m, right, i * 32 + 14, 5, 3);
    }
    cairo_fill(m);
  });
  lights.Glow(cr, palette::kAccentCyan, 4, 0.9);
  lights.Paint(cr, Rgb{200, 245, 255});
}

// ---- floor tile 1: the energy layer ---------------------------------------

// A jagged bolt running the whole tile height. Its sideways wander is a sum
// of whole-period sines and its last point is its first, so it joins itself
// across the seam.
std::vector<std::pair<double, double>> BoltPath(Rng& rng, double x0, double sway) {
  const int n = 48;
  const double p1 = rng.Uniform(0, 2 * M_PI);
  const double p2 = rng.Uniform(0, 2 * M_PI);
  std::vector<double> jitter(n);
  for (double& j : jitter) j = rng.Uniform(-7, 7);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double x = x0 + sway * std::sin(2 * M_PI * t + p1) + sway * 0.4 * std::sin(6 * M_PI * t + p2) +
                     jitter[size_t(i % n)];
    pts.push_back({x, t * kFloor});
  }
  return pts;
}

void DrawEnergy(cairo_t* cr) {
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Rng rng(0x7b0175);

  // The grid: faint lines, with brighter packets racing along some of them.
  const FloorMask grid([&](cairo_t* m) {
    for (int i = 0; i < kFloor / kCell; ++i) {
      cairo_rectangle(m, i * kCell + 31, 0, 1.5, kFloor);
      cairo_rectangle(m, 0, i * kCell + 31, kFloor, 1.5);
    }
    cairo_fill(m);
  });
  grid.Glow(cr, Rgb{30, 60, 150}, 3, 0.6);
  grid.Paint(cr, Rgb{28, 70, 110});

  const FloorMask packets([&](cairo_t* m) {
    for (int i = 0; i < 10; ++i) {
      const double x = rng.Below(8) * kCell + 31;
      const double y = rng.Uniform(0, kFloor);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 56);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
      cairo_set_source(m, p);
      cairo_rectangle(m, x - 0.5, y, 2.5, 56);
      cairo_fill(m);
      cairo_pattern_destroy(p);
    }
  });
  packets.Glow(cr, palette::kAccentCyan, 3, 0.9);
  packets.Paint(cr, Rgb{150, 230, 255});

  // Lightning, kept to the right of the runway and the far left: the menu
  // words stand over the tile's x 120..300, and a bolt there would cut
  // through them.
  struct Bolt {
    double x, sway, strength;
  };
  for (const Bolt& bolt : {Bolt{372, 22, 0.75}, Bolt{462, 16, 0.6}, Bolt{44, 14, 0.5}}) {
    const auto pts = BoltPath(rng, bolt.x, bolt.sway);
    // Forks: short jagged spurs leaving the bolt downwards at a slant.
    std::vector<std::vector<std::pair<double, double>>> forks;
    for (int f = 0; f < 4; ++f) {
      const auto start = pts[size_t(4 + f * 11 + rng.Below(5))];
      const double side = rng.Uniform() < 0.5 ? -1 : 1;
      std::vector<std::pair<double, double>> fork{start};
      double x = start.first, y = start.second;
      for (int s = 0; s < 5; ++s) {
        x += side * rng.Uniform(5, 12);
        y += rng.Uniform(6, 14);
        fork.push_back({x, y});
      }
      forks.push_back(std::move(fork));
    }
    auto stroke = [](cairo_t* m, const std::vector<std::pair<double, double>>& line, double width) {
      cairo_set_line_width(m, width);
      cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
      cairo_move_to(m, line[0].first, line[0].second);
      for (const auto& pt : line) cairo_line_to(m, pt.first, pt.second);
      cairo_stroke(m);
    };
    const FloorMask core([&](cairo_t* m) {
      stroke(m, pts, 1.6);
      for (const auto& f : forks) stroke(m, f, 0.9);
    });
    core.Glow(cr, Rgb{110, 50, 255}, 10, 0.7 * bolt.strength);
    core.Glow(cr, Rgb{50, 170, 255}, 3, 0.9 * bolt.strength);
    core.Paint(cr, Rgb{225, 240, 255}, bolt.strength);
  }
}

Raster MakeThunder() {
  Canvas canvas(2 * kFloor, kFloor);
  canvas.ForEachTile({kFloor, kFloor, 2, 1, 2}, [](cairo_t* cr, int tile) {
    if (tile == 0) {
      DrawDeck(cr);
    } else {
      DrawEnergy(cr);
    }
  });
  // Tile 0 is fully painted, so only tile 1 has partial alpha: its glow
  // resolves onto black, which is how it is added in the game.
  return canvas.ToRaster();
}

}  // namespace

Raster DrawThunder() { return MakeThunder(); }

// ---- the logo's layout -----------------------------------------------------------

// Where the menus draw the two added pictures (the shadow mask covers the
// whole screen).
constexpr double kLogoX = 180, kLogoY = -31;
constexpr double kPlasmaX = 43, kPlasmaY = -17;

// Where the name, the beam under it and the tagline sit in the logo's
// picture. The shadow mask and the plasma are drawn under the logo and cut
// the same shapes out of what they show, so every letter stands on black.
struct LogoLayout {
  static constexpr std::string_view kName = "ORVANTA";
  static constexpr std::string_view kTagline = "BEAT SHOOTING";
  LetterStyle name, tagline;
  double tx, ty, width, bottom, horizon;
  double beam_x0, beam_x1, beam_y, beam_peak;
  double tag_x, tag_y;
};

LogoLayout LayOutLogo() {
  LogoLayout l;
  l.name.cap_height = 62;
  l.name.weight = 1.45;
  l.name.tracking = 0.8;
  l.name.slant = 0.14;
  // The logo is centred on x 240 of the picture, which the game puts at
  // x 420 on screen, right of the menu words; its haze must still end inside
  // x 460 (the screen's right edge) and well clear of the picture's border.
  l.width = TextWidth(LogoLayout::kName, l.name) + l.name.slant * l.name.cap_height;
  l.tx = std::round(240 - l.width / 2);
  l.ty = 58;
  l.bottom = l.ty + l.name.cap_height;
  l.horizon = l.ty + l.name.cap_height * 0.54;
  l.beam_x0 = l.tx - 6;
  l.beam_x1 = l.tx + l.width + 6;
  l.beam_y = l.bottom + 18;
  l.beam_peak = l.beam_x0 + (l.beam_x1 - l.beam_x0) * 0.64;
  // The tagline under the beam, small and widely spaced.
  l.tagline.cap_height = 11;
  l.tagline.weight = 1.5;
  l.tagline.tracking = 3.2;
  l.tagline.slant = 0.14;
  l.tag_x = std::round(l.tx + l.width / 2 - TextWidth(LogoLayout::kTagline, l.tagline) / 2);
  l.tag_y = l.beam_y + 13;
  return l;
}

// The beam as a lens `half` thick at its peak.
Mask LogoBeam(const LogoLayout& l, int w, int h, double half, double dx = 0, double dy = 0) {
  return LensStreak(w, h, l.beam_x0 + dx, l.beam_x1 + dx, l.beam_y + dy, l.beam_peak + dx, half,
                    80, 50);
}

// Everything of the logo that carries a face, on a w x h mask with the
// logo picture's origin at (dx, dy).
Mask LogoShape(const LogoLayout& l, int w, int h, double dx, double dy) {
  const Mask beam = LogoBeam(l, w, h, 2.6, dx, dy);
  return Mask::Draw(w, h, [&](cairo_t* m) {
    DrawText(m, LogoLayout::kName, l.tx + dx, l.ty + dy, l.name);
    DrawText(m, LogoLayout::kTagline, l.tag_x + dx, l.tag_y + dy, l.tagline);
    cairo_mask_surface(m, beam.Surface(), 0, 0);
  });
}

// ---- backlight6 ------------------------------------------------------------

Raster DrawBacklight() {
  constexpr int kSize = 512;
  // Behind the logo the floor and its lightning go black: a sharp backing
  // just wider than the letters, so every letter has a dark edge whatever
  // crosses behind it, inside a softer shade over the whole name.
  const LogoLayout logo = LayOutLogo();
  const Mask backing = LogoShape(logo, 640, 480, kLogoX, kLogoY).Dilated(5).Blurred(1);
  const Mask shade = Mask::Draw(640, 480, [&](cairo_t* m) {
    cairo_rectangle(m, logo.tx + kLogoX - 14, logo.ty + kLogoY - 12, logo.width + 28,
                    logo.tag_y + logo.tagline.cap_height - logo.ty + 26);
    cairo_fill(m);
  }).Blurred(10);
  Pixels out(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Work in screen pixels: the tile is stretched over 640 x 480.
      const double sx = (x + 0.5) * 640.0 / kSize;
      const double sy = (y + 0.5) * 480.0 / kSize;
      // Deepening away from the logo.
      const double dx = (sx - 410) / 330;
      const double dy = (sy - 80) / 200;
      const double away = SmoothStep(0.5, 1.35, std::sqrt(dx * dx + dy * dy));
      // The screen's left, right and bottom edges.
      const double edge = std::min({sx, 640 - sx, (480 - sy) * 1.4});
      const double rim = 1 - SmoothStep(0, 110, edge);
      // The panel behind the menu words, feathered.
      const double px = std::max({20 - sx, sx - 430, 0.0});
      const double py = std::max(225 - sy, 0.0);
      const double panel = 1 - SmoothStep(0, 70, std::sqrt(px * px + py * py));
      const double behind_logo =
          std::max(backing.At(int(sx), int(sy)), 0.6 * shade.At(int(sx), int(sy)));
      const double s = std::clamp(
          1 - (1 - 0.3 * away) * (1 - 0.8 * rim) * (1 - 0.22 * panel) * (1 - behind_logo), 0.0,
          1.0);
      // A whisper of noise so the gradient does not band on the dark floor;
      // none where nothing is taken away, which stays exactly black.
      const double grain =
          s > 0.01 ? (double(Hash3(uint32_t(x), uint32_t(y), 6) & 0xFF) / 255.0 - 0.5) * 1.5 : 0.0;
      // Red and green are taken harder than blue: what is left is cool.
      // Behind the logo everything goes, blue too.
      const double blue = 200 + 55 * behind_logo;
      out.At(x, y) = Light{s * 240 + grain, s * 232 + grain, s * blue + grain};
    }
  }
  return out.ToRaster(false);
}

// ---- pladzma ---------------------------------------------------------------

Raster DrawPlasma() {
  constexpr int kW = 512;
  constexpr int kH = 256;
  // The cloud sits under the logo, whose middle falls at about (377, 80) in
  // this picture; it reaches further left, towards the screen's centre, and
  // fades out well inside the border.
  constexpr double kCx = 305, kCy = 96, kRx = 235, kRy = 112;
  const Light violet{120, 40, 210};
  const Light cyan{30, 170, 240};
  const Light white{210, 240, 255};
  // The gas parts around the logo's letters, leaving them a dark edge.
  const Mask parted =
      LogoShape(LayOutLogo(), kW, kH, kLogoX - kPlasmaX, kLogoY - kPlasmaY).Dilated(4).Blurred(1);
  Pixels out(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double dx = (x - kCx) / kRx;
      const double dy = (y - kCy) / kRy;
      const double margin = std::min({x, kW - 1 - x, y, kH - 1 - y});
      const double envelope = std::pow(1 - SmoothStep(0.0, 1.0, std::sqrt(dx * dx + dy * dy)), 1.6) *
                              SmoothStep(2, 20, margin) * (1 - parted.At(x, y));
      if (envelope <= 0) continue;
      const double u = double(x) / kW * 5;
      const double v = double(y) / kH * 2.5;
      // Domain warp: clouds folded by a second noise field.
      const double wx = PeriodicFbm(u, v, 5, 3, 31, 4);
      const double wy = PeriodicFbm(u + 7.3, v + 2.1, 5, 3, 32, 4);
      const double cloud = std::clamp(0.55 + 0.6 * PeriodicFbm(u + 1.4 * wx, v + 1.4 * wy, 5, 3, 33, 5), 0.0, 1.0);
      // Which gas: drifts slowly between violet and cyan.
      const double hue = SmoothStep(-0.35, 0.35, PeriodicFbm(u * 0.6 + wy, v * 0.6, 3, 2, 35, 3));
      const double ridge = 1 - std::abs(PeriodicFbm(u * 1.3 + 0.8 * wx, v * 1.3 + 0.8 * wy, 7, 4, 34, 3));
      const double filament = std::pow(ridge, 24);
      const Light gas = MixLight(violet, cyan, hue);
      Light l = gas * (std::pow(cloud, 1.8) * 1.1) + white * (std::pow(cloud, 5) * 0.5 + filament * 0.55);
      out.At(x, y) = l * (envelope * 2.3);
    }
  }
  return out.ToRaster(false);
}

// ---- tati: the title logo ----------------------------------------------------

Raster DrawTitleLogo() {
  constexpr int kSize = 512;
  const LogoLayout l = LayOutLogo();
  Canvas canvas(kSize, kSize);
  cairo_t* cr = canvas.Cr();
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);

  Mask letters = Mask::Draw(kSize, kSize, [&](cairo_t* m) {
    DrawText(m, LogoLayout::kName, l.tx, l.ty, l.name);
  });

  // Wide violet haze, then a tighter cyan halo, both kept off a thin ring
  // round each letter: the dark edge that lets the letters read as shapes.
  const Mask ring = letters.Dilated(2);
  letters.Dilated(3).Blurred(16).Without(ring).Paint(cr, Rgb{80, 40, 200}, 0.5);
  letters.Blurred(5).Without(ring).Paint(cr, Rgb{40, 150, 255}, 0.7);

  // The face in light: bright sky above the horizon, a deep blue band where
  // the chrome would reflect the ground, and cyan light coming back below.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, l.ty, 0, l.bottom);
  auto at = [&](double y) { return (y - l.ty) / l.name.cap_height; };
  AddStop(face, 0.0, Rgb{235, 245, 255});
  AddStop(face, at(l.horizon - 5), Rgb{130, 190, 255});
  AddStop(face, at(l.horizon), Rgb{70, 110, 230});
  AddStop(face, at(l.horizon + 0.5), Rgb{25, 40, 130});
  AddStop(face, 1.0, Rgb{90, 200, 255});
  letters.Paint(cr, face);
  cairo_pattern_destroy(face);
  // Lit lip along the upper-left edges.
  letters.Without(letters, 2, 2).Paint(cr, Rgb{200, 220, 255}, 0.8);

  // The energy seam through every letter at the horizon, as on the splash.
  auto band = [&](double half) {
    return Mask::Draw(kSize, kSize, [&, half](cairo_t* m) {
      cairo_rectangle(m, 0, l.horizon - half, kSize, 2 * half);
      cairo_fill(m);
    }).Intersected(letters);
  };
  PaintGlow(cr, band(1.5), palette::kAccentCyan, 4, 1.0, true);
  band(0.7).Paint(cr, palette::kWhite);

  // A beam under the name: thin white core in a cyan body, tapering to both
  // ends, brightest right of centre, with a glint where it peaks.
  Mask beam = LogoBeam(l, kSize, kSize, 2.6);
  PaintGlow(cr, beam, Rgb{60, 120, 255}, 6, 0.9, true);
  beam.Paint(cr, palette::kAccentCyan, 0.9);
  LogoBeam(l, kSize, kSize, 1.0).Paint(cr, palette::kWhite);
  PaintRadialGlow(cr, l.beam_peak, l.beam_y, 26, Rgb{60, 140, 255}, 0.7, true);
  PaintGlint(cr, l.beam_peak, l.beam_y, 18, palette::kWhite, 1.0);

  // The tagline under the beam, in cyan light.
  Mask tagline = Mask::Draw(kSize, kSize, [&](cairo_t* m) {
    DrawText(m, LogoLayout::kTagline, l.tag_x, l.tag_y, l.tagline);
  });
  PaintGlow(cr, tagline, Rgb{40, 120, 255}, 3, 0.9, true);
  tagline.Paint(cr, Rgb{170, 225, 255});

  // Catch-lights on two letter corners.
  PaintGlint(cr, l.tx + 8, l.ty + 3, 12, palette::kWhite, 0.9);
  PaintGlint(cr, l.tx + l.width - 30, l.ty + 3, 9, palette::kWhite, 0.7);

  return canvas.ToRaster();
}

}  // namespace assetgen::ui
