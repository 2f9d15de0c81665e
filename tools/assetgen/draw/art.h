// Art: the game's one look, shared by every image module. The palette, the
// enemy liveries and the shading recipe (light from the upper left, a bright
// edge on the lit side, a dark rim that is never pure black, glowing energy
// with a white core) live here so that files drawn at different times still
// belong together.
#pragma once

#include <cairo.h>

#include <functional>

#include "core/raster.h"

namespace assetgen {

// ---- colours ---------------------------------------------------------------

struct Livery {
  Rgb base;
  Rgb light;
  Rgb dark;
};

namespace palette {

// The one-pixel rim around metal: dark, but keyed black would be a hole.
constexpr Rgb kRim{12, 12, 20};
constexpr Rgb kWhite{255, 255, 255};

// Enemy liveries: the same craft is painted in each.
constexpr Livery kGreen{{70, 150, 80}, {150, 220, 140}, {25, 60, 35}};
constexpr Livery kBlue{{60, 110, 210}, {150, 190, 255}, {20, 40, 90}};
constexpr Livery kRed{{200, 60, 55}, {255, 150, 130}, {80, 20, 20}};
constexpr Livery kBrown{{150, 105, 60}, {215, 175, 120}, {60, 40, 20}};
constexpr Livery kPurple{{135, 80, 200}, {205, 160, 255}, {55, 30, 90}};
constexpr Livery kGray{{130, 135, 145}, {205, 210, 220}, {50, 52, 60}};

// The player's side is light and cool: bright steel for hulls and logos.
constexpr Livery kSilver{{168, 180, 198}, {242, 246, 252}, {62, 70, 92}};

// Player accents; options and shots echo them.
constexpr Rgb kAccentCyan{70, 215, 255};
constexpr Rgb kAccentGold{255, 190, 70};
constexpr Rgb kAccentMagenta{240, 80, 210};
constexpr Rgb kEngineBlue{150, 200, 255};

// Enemy fire hues, in the order of the bullet types: all of them warm or
// violet, never the player's cool family (cyan, sky blue, blue-white), so a
// bullet is never taken for the ship, an option or a player shot.
constexpr Rgb kFireRedOrange{255, 96, 40};
constexpr Rgb kFireMagenta{255, 60, 200};
constexpr Rgb kFireElectricViolet{150, 70, 255};
constexpr Rgb kFireYellowGreen{200, 255, 60};

// Lettering: a light face, a darker outline, and the warm flash colour.
constexpr Rgb kLetterFace{240, 244, 250};
constexpr Rgb kLetterOutline{22, 28, 52};
constexpr Rgb kLetterFlash{255, 196, 60};

// Backgrounds keep to this band of luminance so sprites and bullets read.
constexpr double kBackgroundMinLuminance = 0.15;
constexpr double kBackgroundMaxLuminance = 0.45;

}  // namespace palette

Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
// Relative luminance, 0..1 (Rec. 709 weights on the stored values).
double Luminance(Rgb c);

void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// ---- masks -----------------------------------------------------------------

// A coverage mask (cairo A8) the size of the canvas. Drawing a shape once as a
// mask lets the metal recipe derive its rim, lit edge and glow from it.
class Mask {
 public:
  Mask(int width, int height);  // empty
  ~Mask();
  Mask(Mask&& other) noexcept;
  Mask& operator=(Mask&& other) noexcept;
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;

  // `draw` gets a fresh context whose source is opaque; whatever it fills or
  // strokes becomes coverage.
  static Mask Draw(int width, int height, const std::function<void(cairo_t*)>& draw);

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_surface_t* Surface() const { return surface_; }

  Mask Copy() const;
  // Grown by `radius` pixels in every direction.
  Mask Dilated(double radius) const;
  // Softened by three box passes of the given radius (close to a gaussian).
  Mask Blurred(int radius) const;
  // This mask with `other`, moved by (dx, dy), cut away.
  Mask Without(const Mask& other, double dx = 0, double dy = 0) const;
  // Where both masks cover.
  Mask Intersected(const Mask& other) const;
  // The coverage at a pixel, 0..1; 0 outside the mask.
  double At(int x, int y) const;

  // Paints the source through this mask, placed at (dx, dy) in user space.
  void Paint(cairo_t* cr, Rgb colour, double alpha = 1.0, double dx = 0, double dy = 0) const;
  void Paint(cairo_t* cr, cairo_pattern_t* source, double alpha = 1.0, double dx = 0,
             double dy = 0) const;

 private:
  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
};

// ---- shading ---------------------------------------------------------------

struct Box {
  double x0, y0, x1, y1;
};

struct MetalStyle {
  Livery livery = palette::kSilver;
  double rim_px = 1.0;        // dark rim outside the shape
  Rgb rim = palette::kRim;
  double edge_px = 1.0;       // bright edge along the lit (upper-left) side
  double shade_px = 1.0;      // darker edge along the lower-right side
  double edge_alpha = 0.9;
  double shade_alpha = 0.55;
};

// The light-to-dark body gradient for a shape spanning `box`: light at the
// upper-left corner, the base colour through the middle, dark at the lower
// right. Caller owns the pattern.
cairo_pattern_t* MetalGradient(const Livery& livery, const Box& box);

// The whole metal recipe: rim, body gradient, lit edge and shaded edge.
void PaintMetal(cairo_t* cr, const Mask& shape, const MetalStyle& style, const Box& box);

// Just the dark rim around a shape (for outlined lettering and sprites).
void PaintOutline(cairo_t* cr, const Mask& shape, double width_px, Rgb colour = palette::kRim);

// A soft halo of `colour` around (and under) a shape. `additive` adds light
// (for art drawn with the add blend, or on dark ground); otherwise the halo is
// laid over the picture, which is what art on a light background needs.
// A streak of light shaped like a lens along the line y, from x0 to x1: thin
// at both ends and `half` thick at `peak`, reached over `rise` pixels from the
// left and left over `fall` pixels to the right (a beam still travelling).
Mask LensStreak(int width, int height, double x0, double x1, double y, double peak, double half,
                double rise, double fall);

void PaintGlow(cairo_t* cr, const Mask& shape, Rgb colour, int radius, double strength,
               bool additive);

// A round energy glow: white core, saturated colour, fading to nothing.
void PaintRadialGlow(cairo_t* cr, double x, double y, double radius, Rgb colour,
                     double strength, bool additive);

// A four-pointed glint, the catch-light on polished metal.
void PaintGlint(cairo_t* cr, double x, double y, double size, Rgb colour, double strength);

}  // namespace assetgen
