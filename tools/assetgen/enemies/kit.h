// Enemy drawing kit: what every enemy design draws with, so that two hundred
// sheets drawn by thirty-odd designs still look like one fleet.
//
// A design draws one tile in its own unit space: the origin is the tile's
// centre, one unit is one pixel of the smaller (m) image, and +y is the
// craft's forward direction before the frame turns it. The larger (b) image
// of a set is the same design drawn at twice the scale, so the two always
// match. Shading is worked out in screen space after the shape is placed, so
// the light stays on the upper left however a craft or turret is turned.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "core/raster.h"
#include "draw/art.h"

namespace assetgen::enemies {

// A path in design units; the kit places it with the current frame.
using PathFn = std::function<void(cairo_t*)>;

// Materials that are the same in every livery: the livery is the paint, the
// machinery under it is not.
namespace tone {
constexpr Livery kGunmetal{{86, 90, 102}, {158, 164, 178}, {32, 34, 44}};
constexpr Livery kSteel{{146, 150, 160}, {220, 224, 232}, {62, 64, 76}};
constexpr Livery kTread{{72, 68, 64}, {124, 118, 108}, {30, 28, 30}};
constexpr Livery kConcrete{{122, 118, 108}, {182, 178, 166}, {58, 56, 52}};
}  // namespace tone

// Lights. Enemies glow warm (the player's side glows cool).
constexpr Rgb kEngineFire{255, 128, 36};
constexpr Rgb kLampRed{255, 52, 44};
constexpr Rgb kLampAmber{255, 176, 40};
constexpr Rgb kEnergyViolet{210, 90, 255};
// The gun-sight lamp at every turning gun's muzzle and every turning craft's
// nose. Its exact colour appears nowhere else, so a frame's aim can be read
// back from the image: tests look for it.
constexpr Rgb kSightLamp{255, 226, 140};

// Canopy glass: smoked, with a warm catch-light.
struct GlassTone {
  Rgb deep;
  Rgb mid;
  Rgb glint;
};
constexpr GlassTone kCanopy{{34, 20, 28}, {150, 64, 40}, {255, 214, 150}};
constexpr GlassTone kSensor{{40, 10, 12}, {220, 40, 30}, {255, 200, 170}};

// A shape placed on the tile. Its mask covers only the shape's bounds and a
// small margin, at (ox, oy) on the tile: shading a barrel then costs a
// barrel's worth of pixels, not a whole tile's.
struct Part {
  Mask mask;
  Box box;  // pixel bounds of the shape, in tile pixels
  double ox = 0;
  double oy = 0;
};

class Sketch {
 public:
  // `cr` draws on one tile-sized, transparent surface.
  Sketch(cairo_t* cr, int width, int height, const Livery& livery, double scale);

  const Livery& Paint() const { return livery_; }
  // A deeper shade of the paint, for secondary armour and panels.
  Livery PaintDeep() const;
  // A paler shade, for raised plates that catch more light.
  Livery PaintPale() const;
  double Scale() const { return scale_; }
  // One pixel in design units: details that must stay a pixel wide.
  double Px() const { return 1.0 / scale_; }
  bool Large() const { return scale_ > 1.5; }
  cairo_t* Cr() const { return cr_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The placing frame: design units -> pixels.
  void Save();
  void Restore();
  void Translate(double x, double y);
  void Rotate(double radians);
  void MirrorX();
  // Design point -> pixel.
  void ToPixel(double& x, double& y) const;

  Part Shape(const PathFn& path) const;

  // Shaded metal: rim, body gradient lit from the upper left, lit and shaded
  // edges.
  void Metal(const Part& part, const Livery& tone, double rim_px = 1.0);
  void Plate(const PathFn& path, const Livery& tone, double rim_px = 1.0);
  // A round dome or drum, lit as a sphere from the upper left.
  void Dome(double x, double y, double r, const Livery& tone, double rim_px = 1.0);
  void Glass(const PathFn& path, const GlassTone& glass);
  // A thin line (panel seam, vent slot) of `width_px` pixels.
  void Groove(const PathFn& path, Rgb colour, double width_px, double alpha = 1.0);
  // A flat fill with no rim or shading (decals, vents, deep holes).
  void Fill(const PathFn& path, Rgb colour, double alpha = 1.0);
  void Fill(const Part& part, Rgb colour, double alpha = 1.0);
  // `path` filled (or stroked `width_px` wide) only where `clip` covers:
  // seams and stripes that stop at a plate's edge.
  void FillClipped(const PathFn& clip, const PathFn& path, Rgb colour, double alpha = 1.0);
  void GrooveClipped(const PathFn& clip, const PathFn& path, Rgb colour, double width_px,
                     double alpha = 1.0);
  // Darkens what is already drawn, offset towards the lower right, where an
  // upper part would cast its shade; never spills outside the silhouette.
  void CastShade(const Part& over, double offset_px, double alpha = 0.45);

  // A glowing light: halo, saturated body and white-hot core.
  void Lamp(double x, double y, double r, Rgb colour, double strength = 1.0);
  // A soft additive glow with no core.
  void Glow(double x, double y, double r, Rgb colour, double strength);
  // An engine flame pointing along `dir` (radians, design space) from (x, y).
  void Flame(double x, double y, double dir, double length, double width, Rgb colour,
             double flicker);
  // The gun-sight lamp (exact colour at its centre).
  void Sight(double x, double y);

 private:
  cairo_t* cr_;
  int width_;
  int height_;
  Livery livery_;
  double scale_;
  // Runs `paint` with the tile's context moved to the part's mask origin;
  // patterns made inside use coordinates relative to it.
  void AtPart(const Part& part, const std::function<void()>& paint) const;

  cairo_matrix_t frame_;
  std::vector<cairo_matrix_t> stack_;
};

// Turns a finished tile drawing into the game's colour-keyed art: coverage
// under `threshold` is see-through, the rest is opaque, its soft edge settled
// onto the rim colour. Transparency depends on coverage alone, never on
// colour, so every livery of a design has the same silhouette.
Raster ResolveSprite(cairo_surface_t* surface, int threshold = 110);

// ---- path helpers (design units) ---------------------------------------------

// A closed polygon through the points.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts);
// The polygon and its mirror image about x = 0, as one outline: `half` lists
// the right half from the centre line at the top round to the centre line at
// the bottom.
void MirroredPoly(cairo_t* cr, const std::vector<std::pair<double, double>>& half);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);

}  // namespace assetgen::enemies
