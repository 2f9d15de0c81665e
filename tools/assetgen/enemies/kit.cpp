// Enemy drawing kit: placing frames, the shaded materials and the lights.
#include "enemies/kit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/alpha_rule.h"

namespace assetgen::enemies {

Sketch::Sketch(cairo_t* cr, int width, int height, const Livery& livery, double scale)
    : cr_(cr), width_(width), height_(height), livery_(livery), scale_(scale) {
  // Translate comes before scale, so the centring offset is in pixels and design units are scaled
  // about the tile's middle. On a 64 by 64 canvas at scale 2, design point (10, 0) lands on pixel
  // (52, 32).
  cairo_matrix_init_translate(&frame_, width / 2.0, height / 2.0);
  cairo_matrix_scale(&frame_, scale, scale);
}

Livery Sketch::PaintDeep() const {
  // Each tone is blended with its darker neighbour; dark has none, so it is blended with the rim
  // colour.
  return Livery{Mix(livery_.base, livery_.dark, 0.45), Mix(livery_.light, livery_.base, 0.55),
                Mix(livery_.dark, palette::kRim, 0.35)};
}

Livery Sketch::PaintPale() const {
  // Dark is passed through unblended, so the shade Metal lays on pale parts has the same colour as
  // on the plain paint.
  return Livery{Mix(livery_.base, livery_.light, 0.35), Mix(livery_.light, palette::kWhite, 0.35),
                livery_.dark};
}

// Stacks the design frame alone. Clip, operator and source belong to cr_ and are not covered by
// this pair.
void Sketch::Save() { stack_.push_back(frame_); }

void Sketch::Restore() {
  // A Restore without a matching Save leaves the frame as it is.
  if (stack_.empty()) return;
  frame_ = stack_.back();
  stack_.pop_back();
}

// New transforms act in the current, already turned axes. Translate then Rotate therefore spins a
// drawing about the new origin, and a Rotate stays in force for later calls until Restore.
void Sketch::Translate(double x, double y) { cairo_matrix_translate(&frame_, x, y); }
void Sketch::Rotate(double radians) { cairo_matrix_rotate(&frame_, radians); }
void Sketch::MirrorX() { cairo_matrix_scale(&frame_, -1, 1); }

void Sketch::ToPixel(double& x, double& y) const { cairo_matrix_transform_point(&frame_, &x, &y); }

namespace {

// Builds `path` in design space under `frame` on `cr`, moved by (-ox, -oy),
// then returns to pixel space (the path stays where it was put).
void PlacePath(cairo_t* cr, const cairo_matrix_t& frame, const PathFn& path, double ox = 0,
               double oy = 0) {
  cairo_new_path(cr);
  cairo_save(cr);
  // Drops any shift the caller has on cr, such as AtPart's, which would otherwise be added to the
  // frame's own placement.
  cairo_identity_matrix(cr);
  // Set before the frame, so the offset counts in whole canvas pixels and is neither scaled nor
  // turned.
  cairo_translate(cr, -ox, -oy);
  cairo_transform(cr, &frame);
  path(cr);
  // Cairo keeps path points in device space, so they survive this. With the old matrix back, a
  // following stroke has its width in pixels, not design units.
  cairo_restore(cr);
}

// Room round a part's bounds for its rim, lit edges and cast shade.
constexpr int kPartMargin = 4;

}  // namespace

// Cuts a pixel mask just large enough for the path under the current frame. The path function runs
// twice, once to measure and once to fill, so it must build the same outline both times. Later
// changes to the frame don't move the finished part.
Part Sketch::Shape(const PathFn& path) const {
  // Measure first, on a scratch context, so the mask can be cut to size.
  // One scratch surface a thread: a cairo surface is not to be drawn on
  // from two threads at once.
  thread_local const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> scratch(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  Box box{0, 0, 0, 0};
  {
    cairo_t* m = cairo_create(scratch.get());
    PlacePath(m, frame_, path);
    // Fill extents ignore the surface's size, so one pixel is enough to measure on. A path with no
    // area gives a box of zeros.
    cairo_fill_extents(m, &box.x0, &box.y0, &box.x1, &box.y1);
    cairo_destroy(m);
  }
  // Rounding outward keeps the mask on the canvas's pixel grid. A box from 10.3 to 20.6 gives ox =
  // 10 - 4 = 6 and w = 21 - 6 + 4 = 19, which leaves at least four pixels free on either side.
  const double ox = std::floor(box.x0) - kPartMargin;
  const double oy = std::floor(box.y0) - kPartMargin;
  const int w = std::max(1, int(std::ceil(box.x1) - ox) + kPartMargin);
  const int h = std::max(1, int(std::ceil(box.y1) - oy) + kPartMargin);
  Mask mask = Mask::Draw(w, h, [&](cairo_t* m) {
    PlacePath(m, frame_, path, ox, oy);
    cairo_fill(m);
  });
  // The box stays in canvas pixels while the mask counts from (ox, oy), so painters that need both
  // subtract the offset first.
  return Part{std::move(mask), box, ox, oy};
}

// Moves the origin to the mask's corner while paint runs. Gradients made inside must use mask
// coordinates too, hence the subtractions in Metal, Dome, Glass and Flame.
void Sketch::AtPart(const Part& part, const std::function<void()>& paint) const {
  cairo_save(cr_);
  cairo_translate(cr_, part.ox, part.oy);
  paint();
  cairo_restore(cr_);
}

void Sketch::Metal(const Part& part, const Livery& tone, double rim_px) {
  MetalStyle style;
  style.livery = tone;
  style.rim_px = rim_px;
  style.edge_alpha = 0.8;
  style.shade_alpha = 0.6;
  // The larger sets get a bevel twice as wide, so both sizes read alike.
  style.edge_px = scale_ > 1.5 ? 1.6 : 1.0;
  style.shade_px = style.edge_px;
  const Box local{part.box.x0 - part.ox, part.box.y0 - part.oy, part.box.x1 - part.ox,
                  part.box.y1 - part.oy};
  AtPart(part, [&] {
    PaintMetal(cr_, part.mask, style, local);
    // Plates are slightly domed: a soft shade gathers inside the edges that
    // face away from the light, and a soft sheen inside the lit ones.
    const double d = 2.5 * scale_;
    const int blur = scale_ > 1.5 ? 2 : 1;
    // Taking away a copy moved up and left by d leaves a band along the lower right edges, 2.5
    // pixels at scale 1. Blurring spreads it past the outline, and the intersection trims it back
    // so the surroundings stay unshaded.
    part.mask.Without(part.mask, -d, -d).Blurred(blur).Intersected(part.mask)
        .Paint(cr_, tone.dark, 0.45);
    // The opposite shift leaves the band on the upper left, the lit side.
    part.mask.Without(part.mask, d, d).Blurred(blur).Intersected(part.mask)
        .Paint(cr_, tone.light, 0.3);
  });
}

void Sketch::Plate(const PathFn& path, const Livery& tone, double rim_px) {
  // Shape and Metal are separate so that a turret can be shaped first, cast its shade, have its
  // barrel drawn, and then be painted over the barrel's root.
  Metal(Shape(path), tone, rim_px);
}

void Sketch::Dome(double x, double y, double r, const Livery& tone, double rim_px) {
  Part part = Shape([&](cairo_t* c) { Circle(c, x, y, r); });
  double px = x, py = y;
  ToPixel(px, py);
  px -= part.ox;
  py -= part.oy;
  // The frame's other transforms turn, move or mirror but don't resize, so scale_ alone converts a
  // length.
  const double pr = r * scale_;
  AtPart(part, [&] {
    if (rim_px > 0) PaintOutline(cr_, part.mask, rim_px);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(px - 0.4 * pr, py - 0.45 * pr, 0.05 * pr, px, py, pr * 1.05);
    AddStop(p, 0.0, Mix(tone.light, palette::kWhite, 0.3));
    AddStop(p, 0.3, tone.light);
    AddStop(p, 0.62, tone.base);
    AddStop(p, 1.0, Mix(tone.base, tone.dark, 0.85));
    part.mask.Paint(cr_, p);
    cairo_pattern_destroy(p);
  });
}

void Sketch::Glass(const PathFn& path, const GlassTone& glass) {
  Part part = Shape(path);
  const Box b{part.box.x0 - part.ox, part.box.y0 - part.oy, part.box.x1 - part.ox,
              part.box.y1 - part.oy};
  AtPart(part, [&] {
    PaintOutline(cr_, part.mask, 1.0);
    // Runs between the box's corners in pixel axes, so the bright end stays at the upper left
    // under rotation.
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x0, b.y0, b.x1, b.y1);
    AddStop(p, 0.0, glass.mid);
    AddStop(p, 0.45, Mix(glass.mid, glass.deep, 0.6));
    AddStop(p, 1.0, glass.deep);
    part.mask.Paint(cr_, p);
    cairo_pattern_destroy(p);
    // The catch-light: a sliver along the lit side.
    part.mask.Without(part.mask, 1.5, 1.5).Paint(cr_, glass.glint, 0.85);
  });
}

void Sketch::Groove(const PathFn& path, Rgb colour, double width_px, double alpha) {
  cairo_save(cr_);
  PlacePath(cr_, frame_, path);
  // The width doesn't grow with the design scale; callers that want it to, such as the walker's
  // legs, multiply by Scale() themselves.
  cairo_set_line_width(cr_, width_px);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr_, colour, alpha);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Sketch::Fill(const PathFn& path, Rgb colour, double alpha) {
  cairo_save(cr_);
  PlacePath(cr_, frame_, path);
  SetSource(cr_, colour, alpha);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Sketch::Fill(const Part& part, Rgb colour, double alpha) {
  part.mask.Paint(cr_, colour, alpha, part.ox, part.oy);
}

void Sketch::FillClipped(const PathFn& clip, const PathFn& path, Rgb colour, double alpha) {
  cairo_save(cr_);
  PlacePath(cr_, frame_, clip);
  // Clipping consumes the path, so the next PlacePath starts afresh. The surrounding save and
  // restore lift the clip afterwards.
  cairo_clip(cr_);
  PlacePath(cr_, frame_, path);
  SetSource(cr_, colour, alpha);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Sketch::GrooveClipped(const PathFn& clip, const PathFn& path, Rgb colour, double width_px,
                           double alpha) {
  cairo_save(cr_);
  PlacePath(cr_, frame_, clip);
  cairo_clip(cr_);
  // Groove's own save and restore nest inside this one, so the clip holds for its stroke.
  Groove(path, colour, width_px, alpha);
  cairo_restore(cr_);
}

void Sketch::CastShade(const Part& over, double offset_px, double alpha) {
  cairo_save(cr_);
  // ATOP colours what is already drawn and leaves its alpha alone, so the shade falls on the hull
  // but not on the transparent ground. Cast it before painting the part itself, or it darkens that
  // part too.
  cairo_set_operator(cr_, CAIRO_OPERATOR_ATOP);
  over.mask.Blurred(1).Paint(cr_, palette::kRim, alpha, over.ox + offset_px, over.oy + offset_px);
  cairo_restore(cr_);
}

void Sketch::Glow(double x, double y, double r, Rgb colour, double strength) {
  ToPixel(x, y);
  const double pr = r * scale_;
  cairo_save(cr_);
  // ADD brightens what lies beneath, and on bare canvas it also builds up alpha, which
  // ResolveSprite later tests against its threshold.
  cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, pr);
  AddStop(p, 0.0, colour, strength);
  AddStop(p, 0.5, colour, strength * 0.45);
  AddStop(p, 1.0, colour, 0.0);
  cairo_set_source(cr_, p);
  cairo_arc(cr_, x, y, pr, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

void Sketch::Lamp(double x, double y, double r, Rgb colour, double strength) {
  // Glow converts to pixels itself, so it gets the design coordinates; passing converted ones
  // would apply the frame twice.
  Glow(x, y, r * 2.2, colour, 0.55 * strength);
  double px = x, py = y;
  ToPixel(px, py);
  // The floor keeps tiny lamps visible: r = 0.7 at scale 1 is drawn at 0.8 pixels.
  const double pr = std::max(r * scale_, 0.8);
  cairo_save(cr_);
  cairo_pattern_t* p = cairo_pattern_create_radial(px - 0.25 * pr, py - 0.25 * pr, 0, px, py, pr);
  // Lower strength tints the core and darkens the edge instead of making the lamp transparent. At
  // 0.45 the colour's share here is 0.1 + 0.4 * 0.55 = 0.32, against 0.1 at full strength.
  AddStop(p, 0.0, Mix(palette::kWhite, colour, 0.1 + 0.4 * (1 - strength)));
  AddStop(p, 0.45, Mix(palette::kWhite, colour, 0.55));
  AddStop(p, 1.0, Mix(colour, palette::kRim, 0.15 + 0.3 * (1 - strength)));
  cairo_set_source(cr_, p);
  cairo_arc(cr_, px, py, pr, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

void Sketch::Flame(double x, double y, double dir, double length, double width, Rgb colour,
                   double flicker) {
  // Flicker 0 gives 55% of the length and 1 gives all of it; a length of 10 at 0.5 comes to 7.75.
  const double len = length * (0.55 + 0.45 * flicker);
  const double c = std::cos(dir), s = std::sin(dir);
  // Normal to the flame's axis.
  const double nx = -s, ny = c;
  Part part = Shape([&](cairo_t* m) {
    // The mouth reaches `width` to both sides of the axis, so it is twice that across. The two
    // curves meet at the tip and the close runs back along the mouth.
    cairo_move_to(m, x + nx * width, y + ny * width);
    cairo_curve_to(m, x + nx * width + c * len * 0.4, y + ny * width + s * len * 0.4,
                   x + c * len * 0.8 + nx * width * 0.3, y + s * len * 0.8 + ny * width * 0.3,
                   x + c * len, y + s * len);
    cairo_curve_to(m, x + c * len * 0.8 - nx * width * 0.3, y + s * len * 0.8 - ny * width * 0.3,
                   x - nx * width + c * len * 0.4, y - ny * width + s * len * 0.4, x - nx * width,
                   y - ny * width);
    cairo_close_path(m);
  });
  double x0 = x, y0 = y, x1 = x + c * len, y1 = y + s * len;
  // Both axis ends go through the frame, so the gradient turns with the flame, unlike the fixed
  // light on Dome.
  ToPixel(x0, y0);
  ToPixel(x1, y1);
  AtPart(part, [&] {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0 - part.ox, y0 - part.oy, x1 - part.ox,
                                                     y1 - part.oy);
    AddStop(p, 0.0, Mix(palette::kWhite, colour, 0.15));
    AddStop(p, 0.3, Mix(palette::kWhite, colour, 0.55));
    AddStop(p, 0.65, colour);
    AddStop(p, 1.0, Mix(colour, Rgb{120, 20, 10}, 0.6), 0.6);
    part.mask.Paint(cr_, p);
    cairo_pattern_destroy(p);
  });
}

void Sketch::Sight(double x, double y) {
  Glow(x, y, 2.0, kLampAmber, 0.65);
  ToPixel(x, y);
  // The minimum applies below scale 1.24: scale 1 gives 1.55 pixels, scale 2 gives 2.5.
  const double r = std::max(1.55, 1.25 * scale_);
  cairo_save(cr_);
  SetSource(cr_, kSightLamp);
  cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

Raster ResolveSprite(cairo_surface_t* surface, int threshold) {
  // Cairo may hold pending drawing, so flush before reading the pixels directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Raster out(w, h);
  const Rgb rim = palette::kRim;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by stride because they can be padded. Reading whole 32-bit words, as ARGB32
    // stores them, makes the shifts below independent of byte order.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = row[x];
      const int a = int(argb >> 24);
      if (a < threshold) continue;
      // Channels are premultiplied, so the rim colour alone is weighted, by 255 - a, and 127
      // rounds to nearest. With a = 128, c = 64 and m = 10 the result is 64 + 5 = 69.
      auto over = [a](int c, int m) { return uint8_t(std::min(255, c + (m * (255 - a) + 127) / 255)); };
      out.At(x, y) = OpaqueColour(Rgb{over(int((argb >> 16) & 0xFF), rim.r),
                                      over(int((argb >> 8) & 0xFF), rim.g),
                                      over(int(argb & 0xFF), rim.b)});
    }
  }
  return out;
}

// ---- path helpers ------------------------------------------------------------

void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (const auto& [x, y] : pts) {
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

void MirroredPoly(cairo_t* cr, const std::vector<std::pair<double, double>>& half) {
  if (half.empty()) return;
  cairo_move_to(cr, half.front().first, half.front().second);
  for (size_t i = 1; i < half.size(); ++i) cairo_line_to(cr, half[i].first, half[i].second);
  // Walks the same points backwards with x negated. The test comes before the decrement, so the
  // unsigned index reaches 0 and stops. Points on the axis come out twice, which doesn't change
  // the filled area.
  for (size_t i = half.size(); i-- > 0;) cairo_line_to(cr, -half[i].first, half[i].second);
  cairo_close_path(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so that corners can't overlap: a 2 by 10 bar asked
  // for 3 gets 1.
  r = std::min({r, w / 2, h / 2});
  // Without a new subpath, cairo_arc would draw a line from the previous point. Between the arcs
  // that same joining line forms the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Neither radius may be zero, since cairo rejects a scale that can't be inverted and the context
  // stays in error.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::enemies
