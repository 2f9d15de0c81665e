// Boss toolkit: the compositions, the composing step and the drawing
// helpers the five bosses share; and the dispatch from the stage family's
// drawing functions to each boss's own file.
#include "stages/bosses/kit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>

#include "draw/canvas.h"
#include "stages/art.h"
#include "stages/bosses/bosses.h"

namespace assetgen::stages {

BossLayout LayoutOf(int boss) {
  switch (boss) {
    case 1:  // four gun pods; the shields stop at 120 either side
      return {{{0, -36, 80, false}, {1, 36, 80, false}, {2, -64, -80, false}, {3, 64, -80, false}},
              {{-120, -16, false}, {120, -16, true}}};
    case 2:  // side turrets, inner and outer rotors
      return {{{0, -48, 32, false}, {0, 48, 32, true}, {1, -32, 0, false}, {1, 32, 0, true},
               {1, -84, -37, false}, {1, 84, -37, true}},
              {}};
    case 3:  // wings, inner and outer vents
      return {{{0, -64, 0, false}, {0, 64, 0, true}, {1, -32, 16, false}, {1, 32, 16, true},
               {1, -96, -16, false}, {1, 96, -16, true}},
              {}};
    case 4:  // side cannons; the top part is one half drawn twice, the right
             // copy mirrored and four frames ahead
      return {{{0, -74, 18, false}, {0, 74, 18, true}, {1, -15, -38, false}, {1, 15, -38, true, 4}}, {}};
    case 5:
      return {{{0, -36, -32, false}, {0, 36, -32, true}, {1, -28, 8, false}, {1, 28, 8, true}},
              {{-110, -1, false}, {110, -1, true}}};
  }
  throw std::out_of_range("no such boss");
}

namespace {

// Copies the non-black pixels of `src` (or the tile of it at sx, sy) onto
// `dst` with their top-left at (x, y), mirrored left-right if asked: the
// transparent-colour draw of the game.
void Blit(Raster& dst, const Raster& src, int sx, int sy, int w, int h, int x, int y, bool mirrored) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const Rgb c = src.At(sx + (mirrored ? w - 1 - i : i), sy + j);
      const int dx = x + i, dy = y + j;
      if (c == kTransparent || dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      dst.At(dx, dy) = c;
    }
  }
}

}  // namespace

Raster ComposeBoss(int boss, int frame, int width, int height) {
  Raster out(width, height);
  const int cx = width / 2, cy = height / 2;
  const Raster body = DrawBossBody(boss);
  Blit(out, body, 0, 0, kBodySize, kBodySize, cx - kBodySize / 2, cy - kBodySize / 2, false);
  const BossLayout layout = LayoutOf(boss);
  std::vector<Raster> sets;
  for (int s = 0; s < BossPartSets(boss); ++s) sets.push_back(DrawBossParts(boss, s));
  for (const PartPlacement& p : layout.parts) {
    const int f = (frame + p.frame_offset) % kPartFrames;
    Blit(out, sets[size_t(p.set)], kPartSize * (f % 4), kPartSize * (f / 4), kPartSize, kPartSize,
         cx + int(p.dx) - kPartSize / 2, cy + int(p.dy) - kPartSize / 2, p.mirrored);
  }
  if (!layout.shields.empty()) {
    const Raster shield = DrawBossShield(boss);
    for (const ShieldPlacement& s : layout.shields) {
      Blit(out, shield, 0, 0, kShieldWidth, kShieldHeight, cx + int(s.dx) - kShieldWidth / 2,
           cy + int(s.dy) - 64, s.mirrored);  // drawn from 64 above the shield's position
    }
  }
  return out;
}

// ---- helpers -----------------------------------------------------------------

EdgeHandling SpriteEdges() { return EdgeHandling{EdgeRule::kOntoMatte, 128, palette::kRim}; }

Mask Polygon(int width, int height, const std::vector<std::pair<double, double>>& pts) {
  return Mask::Draw(width, height, [&](cairo_t* m) {
    if (pts.empty()) return;
    cairo_move_to(m, pts[0].first, pts[0].second);
    for (const auto& p : pts) cairo_line_to(m, p.first, p.second);
    cairo_close_path(m);
    cairo_fill(m);
  });
}

std::vector<std::pair<double, double>> Symmetric(std::vector<std::pair<double, double>> half, double axis) {
  const size_t n = half.size();
  for (size_t i = n; i-- > 0;) half.push_back({2 * axis - half[i].first, half[i].second});
  return half;
}

void Metal(cairo_t* cr, const Mask& shape, const Livery& livery, const Box& box, double rim) {
  MetalStyle style;
  style.livery = livery;
  style.rim_px = rim;
  PaintMetal(cr, shape, style, box);
}

void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Livery& livery, double alpha) {
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  SetSource(cr, livery.dark, alpha);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  SetSource(cr, livery.light, alpha * 0.45);
  cairo_move_to(cr, x0 + 1, y0 + 1);
  cairo_line_to(cr, x1 + 1, y1 + 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Lamp(cairo_t* cr, double x, double y, double r, Rgb colour, double strength) {
  cairo_save(cr);
  SetSource(cr, palette::kRim);
  cairo_arc(cr, x, y, r + 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
  AddStop(p, 0, Mix(colour, palette::kWhite, 0.55 * strength));
  AddStop(p, 0.6, Mix(Mix(colour, palette::kRim, 0.2), colour, strength));
  AddStop(p, 1, Mix(colour, palette::kRim, 0.55));
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetSource(cr, palette::kWhite, 0.8 * strength);
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, std::max(0.6, r * 0.25), 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Hatch(cairo_t* cr, double x, double y, double r, const Livery& livery) {
  cairo_save(cr);
  SetSource(cr, livery.dark);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - r, y - r, x + r, y + r);
  AddStop(p, 0, Mix(livery.base, livery.light, 0.3));
  AddStop(p, 1, Mix(livery.base, livery.dark, 0.5));
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r - 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetSource(cr, livery.dark, 0.9);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 + 0.3;
    cairo_arc(cr, x + std::cos(a) * (r - 2.6), y + std::sin(a) * (r - 2.6), 0.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

Raster PartSheet(const std::function<void(cairo_t*, int)>& draw) {
  Raster sheet(kPartSize * 4, kPartSize * 2);
  for (int f = 0; f < kPartFrames; ++f) {
    Canvas canvas(kPartSize, kPartSize);
    draw(canvas.Cr(), f);
    const Raster frame = canvas.ToRaster(SpriteEdges());
    for (int y = 0; y < kPartSize; ++y) {
      for (int x = 0; x < kPartSize; ++x) sheet.At(kPartSize * (f % 4) + x, kPartSize * (f / 4) + y) = frame.At(x, y);
    }
  }
  return sheet;
}

// ---- dispatch ----------------------------------------------------------------

int BossPartSets(int boss) { return boss == 1 ? 4 : 2; }

namespace {

// Each picture is drawn once: the thumbnails compose the same bodies and
// parts the boss files hold. Files are made on several threads at once, so
// the first to ask for a picture draws it (outside the lock: drawing one
// picture may ask for another) and any other asking meanwhile waits for it.
const Raster& Cached(int key, const std::function<Raster()>& draw) {
  static std::mutex mutex;
  static std::map<int, std::shared_future<Raster>> cache;
  std::promise<Raster> drawn;
  std::shared_future<Raster> picture;
  bool draw_here = false;
  {
    const std::lock_guard lock(mutex);
    auto [found, added] = cache.try_emplace(key);
    if (added) {
      found->second = drawn.get_future().share();
      draw_here = true;
    }
    picture = found->second;
  }
  if (draw_here) {
    try {
      drawn.set_value(draw());
    } catch (...) {
      drawn.set_exception(std::current_exception());
    }
  }
  return picture.get();  // the map keeps the picture alive
}

Raster DrawBody(int boss) {
  switch (boss) {
    case 1: return DrawBoss1Body();
    case 2: return DrawBoss2Body();
    case 3: return DrawBoss3Body();
    case 4: return DrawBoss4Body();
    case 5: return DrawBoss5Body();
  }
  throw std::out_of_range("no such boss");
}

Raster DrawParts(int boss, int set) {
  switch (boss) {
    case 1: return DrawBoss1Parts(set);
    case 2: return DrawBoss2Parts(set);
    case 3: return DrawBoss3Parts(set);
    case 4: return DrawBoss4Parts(set);
    case 5: return DrawBoss5Parts(set);
  }
  throw std::out_of_range("no such boss");
}

Raster DrawShield(int boss) {
  if (boss == 1) return DrawBoss1Shield();
  if (boss == 5) return DrawBoss5Shield();
  throw std::out_of_range("only bosses 1 and 5 have shields");
}

}  // namespace

Raster DrawBossBody(int boss) {
  return Cached(boss * 100, [boss] { return DrawBody(boss); });
}

Raster DrawBossParts(int boss, int set) {
  return Cached(boss * 100 + 1 + set, [boss, set] { return DrawParts(boss, set); });
}

Raster DrawBossShield(int boss) {
  return Cached(boss * 100 + 50, [boss] { return DrawShield(boss); });
}

}  // namespace assetgen::stages
