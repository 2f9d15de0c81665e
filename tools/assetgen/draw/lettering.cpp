// Lettering: glyph table and the pen that draws it.
//
// Strokes are polylines through grid points, drawn with mitred joins and
// square caps, then clipped to the glyph's pen box. The clip is what makes the
// face geometric: the spikes a mitre grows at sharp joins (the foot of the V,
// the apex of the A, the corners of the N) are cut off flat on the cap and
// base lines instead of being bevelled or rounded.
//
// A few symbols (triangles, the star, the heart, the ship) are solid shapes
// rather than pen strokes. Their outlines are written on the same grid and
// scaled up about the grid's centre by the pen's overhang, so a filled shape
// spanning the grid's full height meets the cap and base lines exactly where
// a stroked letter does.
#include "draw/lettering.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

constexpr double kGridWidth = 4.0;
constexpr double kGridHeight = 6.0;
constexpr double kChamfer = 1.1;

struct Point {
  double x, y;
};

enum class Pen { kOpen, kClosed, kFill };

struct Stroke {
  std::vector<Point> points;
  Pen pen = Pen::kOpen;
};

struct Glyph {
  char c;
  std::vector<Stroke> strokes;
};

Stroke Open(std::initializer_list<Point> p) { return Stroke{p, Pen::kOpen}; }
Stroke Closed(std::initializer_list<Point> p) { return Stroke{p, Pen::kClosed}; }
Stroke Fill(std::initializer_list<Point> p) { return Stroke{p, Pen::kFill}; }
Stroke Fill(std::vector<Point> p) { return Stroke{std::move(p), Pen::kFill}; }

// A square dot of the pen's width centred on (x, y): a stroke too short to
// see, whose square caps make the dot.
Stroke Dot(double x, double y) { return Open({{x, y - 0.01}, {x, y + 0.01}}); }

// A five-pointed star centred on (cx, cy), first point straight up.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
  std::vector<Point> p;
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = -M_PI / 2 + i * M_PI / 5;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// Chamfers sit on the upper-left and lower-right corners only, the way a
// plate cut for speed would be; it also leans the face forward without
// needing a slant. Letters whose shape would otherwise match another one
// (D against O, the digit 0 against the letter O) cut a different corner.
const std::vector<Glyph>& Glyphs() {
  constexpr double c = kChamfer;
  constexpr double w = kGridWidth;
  constexpr double h = kGridHeight;
  static const std::vector<Glyph> glyphs = {
      // ---- letters ----
      {'A', {Open({{0, h}, {0, 2.6}, {w / 2, 0}, {w, 2.6}, {w, h}}), Open({{0, 4.0}, {w, 4.0}})}},
      {'B',
       {Closed({{0, c}, {c, 0}, {3.4, 0}, {3.4, 3}, {w, 3}, {w, h - c}, {w - c, h}, {0, h}}),
        Open({{0, 3}, {w, 3}})}},
      {'C', {Open({{w, 0}, {c, 0}, {0, c}, {0, h}, {w, h}})}},
      {'D', {Closed({{0, 0}, {2.5, 0}, {w, 1.5}, {w, h - 1.5}, {2.5, h}, {0, h}})}},
      {'E', {Open({{w, 0}, {c, 0}, {0, c}, {0, h}, {w, h}}), Open({{0, 3}, {3.2, 3}})}},
      {'F', {Open({{w, 0}, {c, 0}, {0, c}, {0, h}}), Open({{0, 3}, {3.2, 3}})}},
      {'G', {Open({{w, 0}, {c, 0}, {0, c}, {0, h}, {w - c, h}, {w, h - c}, {w, 3.2}, {2.1, 3.2}})}},
      {'H', {Open({{0, 0}, {0, h}}), Open({{w, 0}, {w, h}}), Open({{0, 3}, {w, 3}})}},
      {'I', {Open({{0.7, 0}, {3.3, 0}}), Open({{w / 2, 0}, {w / 2, h}}), Open({{0.7, h}, {3.3, h}})}},
      {'J', {Open({{1.3, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}, {0, 4.1}})}},
      {'K',
       {Open({{0, 0}, {0, h}}), Open({{w, 0}, {w, 0.6}, {1.5, 3}, {w, 5.4}, {w, h}}),
        Open({{0, 3}, {1.5, 3}})}},
      {'L', {Open({{0, 0}, {0, h}, {w, h}})}},
      {'M', {Open({{0, h}, {0, 0}, {w / 2, 2.8}, {w, 0}, {w, h}})}},
      {'N', {Open({{0, h}, {0, 0}, {w, h}, {w, 0}})}},
      {'O', {Closed({{c, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}, {0, c}})}},
      {'P', {Closed({{0, 3.5}, {0, c}, {c, 0}, {w, 0}, {w, 3.5}}), Open({{0, 3.5}, {0, h}})}},
      {'Q',
       {Closed({{c, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}, {0, c}}),
        Open({{2.1, 3.9}, {w, h}})}},
      {'R',
       {Closed({{0, 3.5}, {0, c}, {c, 0}, {w, 0}, {w, 3.5}}),
        Open({{0, 3.5}, {0, h}}),
        Open({{1.0, 3.5}, {1.9, 3.5}, {w, 5.3}, {w, h}})}},
      {'S', {Open({{w, 0}, {c, 0}, {0, c}, {0, 3}, {w, 3}, {w, h - c}, {w - c, h}, {0, h}})}},
      {'T', {Open({{0, 0}, {w, 0}}), Open({{w / 2, 0}, {w / 2, h}})}},
      {'U', {Open({{0, 0}, {0, h}, {w - c, h}, {w, h - c}, {w, 0}})}},
      {'V', {Open({{0, 0}, {0, 3.4}, {w / 2, h}, {w, 3.4}, {w, 0}})}},
      {'W', {Open({{0, 0}, {0, h}, {w / 2, 3.2}, {w, h}, {w, 0}})}},
      {'X',
       {Open({{0, 0}, {0, 0.6}, {w, 5.4}, {w, h}}), Open({{w, 0}, {w, 0.6}, {0, 5.4}, {0, h}})}},
      {'Y', {Open({{0, 0}, {0, 0.8}, {w / 2, 3.1}, {w, 0.8}, {w, 0}}), Open({{w / 2, 3.1}, {w / 2, h}})}},
      {'Z', {Open({{0, 0}, {w, 0}, {w, 0.7}, {0, 5.3}, {0, h}, {w, h}})}},

      // ---- digits ----
      // Zero is cut on all four corners: rounder than the letter O.
      {'0', {Closed({{c, 0}, {w - c, 0}, {w, c}, {w, h - c}, {w - c, h}, {c, h}, {0, h - c}, {0, c}})}},
      {'1', {Open({{0.4, 1.4}, {w / 2, 0}, {w / 2, h}}), Open({{0.5, h}, {3.5, h}})}},
      {'2', {Open({{0, 0}, {w, 0}, {w, 2.5}, {0, 4.3}, {0, h}, {w, h}})}},
      {'3', {Open({{0, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}}), Open({{1.2, 3}, {w, 3}})}},
      {'4', {Open({{0, 0}, {0, 3.9}, {w, 3.9}}), Open({{3.0, 1.7}, {3.0, h}})}},
      {'5', {Open({{w, 0}, {0, 0}, {0, 2.8}, {w - c, 2.8}, {w, 2.8 + c}, {w, h - c}, {w - c, h}, {0, h}})}},
      {'6', {Open({{w, 0}, {c, 0}, {0, c}, {0, h}, {w - c, h}, {w, h - c}, {w, 3}, {0, 3}})}},
      {'7', {Open({{0, 0}, {w, 0}, {w, 1.3}, {1.7, h}})}},
      {'8', {Closed({{c, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}, {0, c}}), Open({{0, 3}, {w, 3}})}},
      {'9', {Open({{w, 3}, {0, 3}, {0, c}, {c, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}})}},

      // ---- punctuation ----
      {'-', {Open({{0.5, 3}, {3.5, 3}})}},
      {':', {Dot(w / 2, 1.6), Dot(w / 2, 4.6)}},
      {'/', {Open({{w, 0}, {w, 0.6}, {0, 5.4}, {0, h}})}},
      {'\\', {Open({{0, 0}, {0, 0.6}, {w, 5.4}, {w, h}})}},
      {'?', {Open({{0, 1.3}, {0, 0}, {w, 0}, {w, 2.4}, {w / 2, 3.2}, {w / 2, 3.9}}), Dot(w / 2, h)}},
      {'!', {Open({{w / 2, 0}, {w / 2, 3.9}}), Dot(w / 2, h)}},
      {'(', {Open({{3.2, 0}, {2.1, 0}, {0.8, 1.3}, {0.8, 4.7}, {2.1, h}, {3.2, h}})}},
      {')', {Open({{0.8, 0}, {1.9, 0}, {3.2, 1.3}, {3.2, 4.7}, {1.9, h}, {0.8, h}})}},
      {'[', {Open({{3.2, 0}, {0.8, 0}, {0.8, h}, {3.2, h}})}},
      {']', {Open({{0.8, 0}, {3.2, 0}, {3.2, h}, {0.8, h}})}},
      {',', {Open({{2.3, 4.3}, {2.3, 5.2}, {1.3, h}})}},
      {';', {Dot(2.3, 1.6), Open({{2.3, 4.3}, {2.3, 5.2}, {1.3, h}})}},
      {'.', {Dot(w / 2, h)}},
      {'\'', {Open({{w / 2, 0}, {w / 2, 1.4}})}},
      {'"', {Open({{0.7, 0}, {0.7, 1.4}}), Open({{3.3, 0}, {3.3, 1.4}})}},
      {'%',
       {Dot(0.7, 0.9), Dot(3.3, 5.1), Open({{3.6, 0.5}, {0.4, 5.5}})}},
      {'+', {Open({{w / 2, 1.2}, {w / 2, 4.8}}), Open({{0.2, 3}, {3.8, 3}})}},
      {'=', {Open({{0.3, 1.9}, {3.7, 1.9}}), Open({{0.3, 4.1}, {3.7, 4.1}})}},
      {'<', {Open({{3.7, 0.6}, {0.4, 3}, {3.7, 5.4}})}},
      {'>', {Open({{0.3, 0.6}, {3.6, 3}, {0.3, 5.4}})}},
      {'#',
       {Open({{0.8, 0}, {0.8, h}}), Open({{3.2, 0}, {3.2, h}}), Open({{0, 1.9}, {w, 1.9}}),
        Open({{0, 4.1}, {w, 4.1}})}},
      {'*',
       {Open({{w / 2, 0.9}, {w / 2, 5.1}}), Open({{0.2, 1.9}, {3.8, 4.1}}),
        Open({{0.2, 4.1}, {3.8, 1.9}})}},
      {'&',
       {Open({{w, h}, {1.0, 2.6}, {1.0, 0}, {2.8, 0}, {2.8, 1.9}, {0, 3.6}, {0, h}, {2.3, h},
              {w, 3.8}})}},
      {'_', {Open({{0, h}, {w, h}})}},
      {'|', {Open({{w / 2, 0}, {w / 2, h}})}},
      {'~', {Open({{0, 3.5}, {1.0, 2.5}, {3.0, 3.5}, {w, 2.5}})}},
      {'^', {Open({{0.3, 2.6}, {w / 2, 0.5}, {3.7, 2.6}})}},

      // ---- symbols ----
      {symbol::kTimes, {Open({{0.5, 1.5}, {3.5, 4.5}}), Open({{3.5, 1.5}, {0.5, 4.5}})}},
      {symbol::kDiamond, {Fill({{w / 2, 0.9}, {3.9, 3}, {w / 2, 5.1}, {0.1, 3}})}},
      {symbol::kBlock, {Fill({{0.5, 1.5}, {3.5, 1.5}, {3.5, 4.5}, {0.5, 4.5}})}},
      {symbol::kArrowUp, {Open({{w / 2, 0}, {w / 2, h}}), Open({{0, 2.1}, {w / 2, 0}, {w, 2.1}})}},
      {symbol::kArrowDown, {Open({{w / 2, 0}, {w / 2, h}}), Open({{0, 3.9}, {w / 2, h}, {w, 3.9}})}},
      {symbol::kArrowLeft, {Open({{0, 3}, {w, 3}}), Open({{2.1, 0.9}, {0, 3}, {2.1, 5.1}})}},
      {symbol::kArrowRight, {Open({{0, 3}, {w, 3}}), Open({{1.9, 0.9}, {w, 3}, {1.9, 5.1}})}},
      {symbol::kTriangleUp, {Fill({{w / 2, 0.3}, {4.1, 5.2}, {-0.1, 5.2}})}},
      {symbol::kTriangleDown, {Fill({{-0.1, 0.8}, {4.1, 0.8}, {w / 2, 5.7}})}},
      {symbol::kTriangleLeft, {Fill({{0.1, 3}, {3.9, 0.5}, {3.9, 5.5}})}},
      {symbol::kTriangleRight, {Fill({{0.1, 0.5}, {3.9, 3}, {0.1, 5.5}})}},
      {symbol::kStar, {Fill(StarPoints(w / 2, 3.25, 2.35, 0.95))}},
      {symbol::kHeart,
       {Fill({{w / 2, 1.5}, {2.8, 0.7}, {3.5, 0.7}, {4.1, 1.3}, {4.1, 2.8}, {w / 2, 5.3},
              {-0.1, 2.8}, {-0.1, 1.3}, {0.5, 0.7}, {1.2, 0.7}})}},
      {symbol::kNote,
       {Open({{3.0, 4.6}, {3.0, 0}, {w, 1.1}, {w, 2.3}}),
        Fill({{0.8, 3.7}, {3.6, 3.7}, {3.6, 5.2}, {2.9, 5.9}, {0.1, 5.9}, {0.1, 4.4}})}},
      {symbol::kMiddleDot, {Dot(w / 2, 3)}},
      {symbol::kShip,
       {Fill({{w / 2, 0}, {2.6, 1.5}, {2.6, 2.6}, {4.1, 4.1}, {4.1, 5.3}, {2.7, 4.9}, {2.4, 5.9},
              {1.6, 5.9}, {1.3, 4.9}, {-0.1, 5.3}, {-0.1, 4.1}, {1.4, 2.6}, {1.4, 1.5}})}},
      {symbol::kBomb,
       {Fill({{1.1, 2.0}, {2.7, 2.0}, {3.8, 3.1}, {3.8, 4.8}, {2.7, 5.9}, {1.1, 5.9}, {0.0, 4.8},
              {0.0, 3.1}}),
        Open({{2.6, 2.2}, {3.4, 1.0}}), Fill({{3.9, -0.4}, {4.2, 0.3}, {3.9, 1.0}, {3.6, 0.3}})}},
  };
  return glyphs;
}

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : Glyphs()) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

void AddPath(cairo_t* cr, const Stroke& s) {
  cairo_move_to(cr, s.points[0].x, s.points[0].y);
  for (size_t p = 1; p < s.points.size(); ++p) cairo_line_to(cr, s.points[p].x, s.points[p].y);
  if (s.pen != Pen::kOpen) cairo_close_path(cr);
}

}  // namespace

bool HasGlyph(char c) { return c == ' ' || FindGlyph(c) != nullptr; }

double TextWidth(std::string_view text, const LetterStyle& style) {
  if (text.empty()) return 0;
  const double unit = style.cap_height / (kGridHeight + style.weight);
  const double advance = kGridWidth + style.weight + style.tracking;
  return unit * (advance * double(text.size()) - style.tracking);
}

void DrawText(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& style) {
  const double unit = style.cap_height / (kGridHeight + style.weight);
  const double half = style.weight / 2;
  const double advance = kGridWidth + style.weight + style.tracking;
  // Filled shapes grow about the grid's centre until their full height
  // reaches the pen box's.
  const double fill_scale = (kGridHeight + style.weight) / kGridHeight;

  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Shear about the base line so the slanted text keeps its footprint.
  cairo_matrix_t shear;
  cairo_matrix_init(&shear, 1, 0, -style.slant, 1, style.slant * style.cap_height, 0);
  cairo_transform(cr, &shear);
  cairo_scale(cr, unit, unit);
  cairo_set_line_width(cr, style.weight);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);

  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const Glyph* glyph = FindGlyph(text[i]);
    if (!glyph) {
      cairo_restore(cr);
      throw std::invalid_argument("no glyph for character code " +
                                  std::to_string(int(static_cast<unsigned char>(text[i]))));
    }
    cairo_save(cr);
    cairo_translate(cr, double(i) * advance + half, half);
    cairo_rectangle(cr, -half, -half, kGridWidth + style.weight, kGridHeight + style.weight);
    cairo_clip(cr);
    bool any_fill = false;
    for (const Stroke& s : glyph->strokes) {
      if (s.pen == Pen::kFill) {
        any_fill = true;
        continue;
      }
      AddPath(cr, s);
    }
    // One stroke for the whole glyph, so where its strokes cross the
    // anti-aliased edges are not counted twice.
    cairo_stroke(cr);
    if (any_fill) {
      cairo_save(cr);
      cairo_translate(cr, kGridWidth / 2, kGridHeight / 2);
      cairo_scale(cr, fill_scale, fill_scale);
      cairo_translate(cr, -kGridWidth / 2, -kGridHeight / 2);
      for (const Stroke& s : glyph->strokes) {
        if (s.pen == Pen::kFill) AddPath(cr, s);
      }
      cairo_restore(cr);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen
