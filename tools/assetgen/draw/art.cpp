// Art: mask operations and the shading recipe behind every shaded shape.
#include "draw/art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

Rgb Mix(Rgb a, Rgb b, double t) {
  auto lerp = [t](uint8_t x, uint8_t y) {
    // Rounds to nearest, then clamps, so a t outside 0..1 cannot wrap a channel: 150 towards 70 at
    // 0.45 gives 114.
    return uint8_t(std::clamp(std::lround(x + (double(y) - x) * t), 0L, 255L));
  };
  return Rgb{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

double Luminance(Rgb c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

void SetSource(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// ---- masks -----------------------------------------------------------------

Mask::Mask(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)) {
  // cairo reports failure through the surface's status, not a null pointer. The destructor does
  // not run when a constructor throws, so the surface is released here.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    throw std::runtime_error("cannot create a drawing mask");
  }
}

Mask::~Mask() {
  if (surface_) cairo_surface_destroy(surface_);
}

Mask::Mask(Mask&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_) {
  // Leaves the source without a surface, so its destructor does not free the one just taken over.
  other.surface_ = nullptr;
}

Mask& Mask::operator=(Mask&& other) noexcept {
  // Without this test, a self-move would destroy the surface it is about to keep.
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    width_ = other.width_;
    height_ = other.height_;
    surface_ = other.surface_;
    other.surface_ = nullptr;
  }
  return *this;
}

Mask Mask::Draw(int width, int height, const std::function<void(cairo_t*)>& draw) {
  Mask m(width, height);
  cairo_t* cr = cairo_create(m.surface_);
  // An A8 surface stores alpha alone, so the white does not matter; full alpha is what makes a
  // fill count as full coverage.
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  draw(cr);
  cairo_destroy(cr);
  return m;
}

Mask Mask::Copy() const {
  return Draw(width_, height_, [this](cairo_t* cr) {
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
  });
}

Mask Mask::Dilated(double radius) const {
  // The union of copies stamped over a disc of offsets. Coarse for big radii,
  // but outlines here are a few pixels wide.
  const int r = int(std::ceil(radius));
  return Draw(width_, height_, [&](cairo_t* cr) {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        // The extra 0.25 rounds the disc out a little. Radius 1 allows up to 1.25, so the centre
        // and four direct neighbours are stamped but the diagonals, at 2, are not; radius 1.5
        // allows 2.5 and takes the diagonals too.
        if (dx * dx + dy * dy > radius * radius + 0.25) continue;
        cairo_set_source_surface(cr, surface_, dx, dy);
        cairo_paint(cr);
      }
    }
  });
}

namespace {

// One box pass along rows (step 1) or columns (step = stride), in place.
void BoxPass(unsigned char* data, int lines, int length, int line_step, int step, int radius,
             std::vector<int>& scratch) {
  scratch.resize(size_t(length));
  const int window = 2 * radius + 1;
  for (int line = 0; line < lines; ++line) {
    unsigned char* p = data + size_t(line) * size_t(line_step);
    int sum = 0;
    // Sums the window around sample 0. Samples beyond either end count as zero, so coverage fades
    // towards the canvas border.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? p[size_t(i) * step] : 0;
    for (int i = 0; i < length; ++i) {
      // Adding half the window rounds to nearest: at radius 1, a lone 255 becomes (255 + 1) / 3 =
      // 85. Results wait in scratch because the sliding sum still has to subtract original samples
      // that lie behind i.
      scratch[size_t(i)] = (sum + window / 2) / window;
      const int out = i - radius;
      const int in = i + radius + 1;
      // The window moves one sample on by dropping the oldest and adding the next, so the cost per
      // sample does not grow with the radius.
      if (out >= 0) sum -= p[size_t(out) * step];
      if (in < length) sum += p[size_t(in) * step];
    }
    for (int i = 0; i < length; ++i) p[size_t(i) * step] = uint8_t(scratch[size_t(i)]);
  }
}

}  // namespace

double Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  return data[size_t(y) * size_t(stride) + size_t(x)] / 255.0;
}

Mask Mask::Blurred(int radius) const {
  Mask m = Copy();
  // A radius of zero or less returns the plain copy.
  if (radius <= 0) return m;
  cairo_surface_flush(m.surface_);
  unsigned char* data = cairo_image_surface_get_data(m.surface_);
  const int stride = cairo_image_surface_get_stride(m.surface_);
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows first, then columns with the roles of stride and step swapped. Three rounds spread
    // coverage up to three times the radius: radius 5 reaches 15 pixels.
    BoxPass(data, height_, width_, stride, 1, radius, scratch);
    BoxPass(data, width_, height_, 1, stride, radius, scratch);
  }
  cairo_surface_mark_dirty(m.surface_);
  return m;
}

Mask Mask::Without(const Mask& other, double dx, double dy) const {
  return Draw(width_, height_, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    // DEST_OUT scales what is already there by one minus the other mask's coverage, so soft edges
    // cut softly: 1.0 under 0.25 leaves 0.75.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(cr, other.surface_, dx, dy);
    cairo_paint(cr);
  });
}

Mask Mask::Intersected(const Mask& other) const {
  return Draw(width_, height_, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    // DEST_IN multiplies the two coverages, so 0.5 over 0.5 leaves 0.25, and whatever lies outside
    // the other mask is cleared.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, other.surface_, 0, 0);
    cairo_paint(cr);
  });
}

void Mask::Paint(cairo_t* cr, Rgb colour, double alpha, double dx, double dy) const {
  SetSource(cr, colour, alpha);
  cairo_mask_surface(cr, surface_, dx, dy);
}

void Mask::Paint(cairo_t* cr, cairo_pattern_t* source, double alpha, double dx,
                 double dy) const {
  if (alpha >= 1.0) {
    cairo_set_source(cr, source);
    cairo_mask_surface(cr, surface_, dx, dy);
    return;
  }
  // cairo_mask_surface takes no alpha of its own, so the masked pattern is drawn into a group
  // first and the finished group is faded as a whole.
  cairo_push_group(cr);
  cairo_set_source(cr, source);
  cairo_mask_surface(cr, surface_, dx, dy);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// ---- shading ---------------------------------------------------------------

cairo_pattern_t* MetalGradient(const Livery& livery, const Box& box) {
  // Along the light's direction (upper left to lower right), with the
  // highlight kept near the lit corner the way polished plate catches it.
  cairo_pattern_t* p = cairo_pattern_create_linear(box.x0, box.y0, box.x1, box.y1);
  // For kGreen the red channel runs 150, 114, 70, 34 across the four stops. Past the box, the
  // gradient's default padding carries on the end colours.
  AddStop(p, 0.0, livery.light);
  AddStop(p, 0.25, Mix(livery.light, livery.base, 0.45));
  AddStop(p, 0.6, livery.base);
  AddStop(p, 1.0, Mix(livery.base, livery.dark, 0.8));
  return p;
}

void PaintOutline(cairo_t* cr, const Mask& shape, double width_px, Rgb colour) {
  // This fills the whole grown shape, not just a ring, so it has to be painted before the body
  // that covers its middle.
  shape.Dilated(width_px).Paint(cr, colour);
}

void PaintMetal(cairo_t* cr, const Mask& shape, const MetalStyle& style, const Box& box) {
  // Layers go from the bottom up: rim, body, then the two edges. A size of zero leaves its layer
  // out.
  if (style.rim_px > 0) PaintOutline(cr, shape, style.rim_px, style.rim);
  cairo_pattern_t* body = MetalGradient(style.livery, box);
  shape.Paint(cr, body);
  cairo_pattern_destroy(body);
  if (style.edge_px > 0) {
    // Cutting away a copy moved down and right leaves a strip on the upper-left side: with 1
    // pixel, a 10-pixel square keeps its top row and left column.
    shape.Without(shape, style.edge_px, style.edge_px).Paint(cr, style.livery.light, style.edge_alpha);
  }
  if (style.shade_px > 0) {
    // The same cut with the copy moved up and left keeps the bottom row and right column instead.
    shape.Without(shape, -style.shade_px, -style.shade_px)
        .Paint(cr, style.livery.dark, style.shade_alpha);
  }
}

void PaintGlow(cairo_t* cr, const Mask& shape, Rgb colour, int radius, double strength,
               bool additive) {
  // Save and restore keep the blend operator and source from leaking into the caller's later
  // drawing.
  cairo_save(cr);
  if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  shape.Blurred(radius).Paint(cr, colour, strength);
  cairo_restore(cr);
}

// Expects no unfinished path in cr: the arc would join onto it, and the fill would paint and clear
// it.
void PaintRadialGlow(cairo_t* cr, double x, double y, double radius, Rgb colour,
                     double strength, bool additive) {
  cairo_save(cr);
  if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  AddStop(p, 0.0, palette::kWhite, strength);
  AddStop(p, 0.18, Mix(palette::kWhite, colour, 0.5), strength);
  AddStop(p, 0.45, colour, strength * 0.55);
  // The last stop keeps the hue and drops only the alpha, so the glow has already faded out where
  // the arc ends and no hard edge shows.
  AddStop(p, 1.0, colour, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void PaintGlint(cairo_t* cr, double x, double y, double size, Rgb colour, double strength) {
  cairo_save(cr);
  // Two thin crossed diamonds: long spikes on the axes, a shorter diagonal
  // pair, so the catch-light does not look like a plus sign.
  auto spike = [&](double len, double width, double angle) {
    // Restoring undoes the move and rotation but keeps the path, which is not part of cairo's
    // saved state. Two spikes can therefore gather into one fill, and their crossing is not
    // painted twice.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -len, 0);
    cairo_line_to(cr, 0, -width);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, 0, width);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  SetSource(cr, colour, strength);
  // At size 20 the axis spikes reach 20 pixels and are 1.8 to each side at the middle; the
  // diagonal pair reaches 9 with 1.2.
  spike(size, size * 0.09, 0);
  spike(size, size * 0.09, M_PI / 2);
  cairo_fill(cr);
  SetSource(cr, colour, strength * 0.7);
  spike(size * 0.45, size * 0.06, M_PI / 4);
  spike(size * 0.45, size * 0.06, -M_PI / 4);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn last, so the soft core lies over the crossing of the spikes.
  PaintRadialGlow(cr, x, y, size * 0.45, colour, strength * 0.9, false);
}

Mask LensStreak(int width, int height, double x0, double x1, double y, double peak, double half,
                double rise, double fall) {
  return Mask::Draw(width, height, [=](cairo_t* m) {
    cairo_move_to(m, x0, y);
    // The upper edge goes out to x1 and the lower edge mirrors it back, making the streak 2 * half
    // thick at the peak. rise and fall place curve handles, so they shape the swelling and do not
    // mark exact start and end points.
    cairo_curve_to(m, peak - rise, y - half, peak, y - half, peak, y - half);
    cairo_curve_to(m, peak + fall, y - half, x1 - 30, y, x1, y);
    cairo_curve_to(m, x1 - 30, y, peak + fall, y + half, peak, y + half);
    cairo_curve_to(m, peak, y + half, peak - rise, y + half, x0, y);
    cairo_close_path(m);
    cairo_fill(m);
  });
}

}  // namespace assetgen
