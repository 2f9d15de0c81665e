// Player art, the ship renderer: the three ships are small 3D models, so a
// banking frame is the same model rolled about its long axis and every frame
// of the roll agrees with the others (the wings foreshorten, the fins swing
// into view, the light slides across the plates). This file holds the model
// (triangles built from lofted cross-sections) and a supersampled z-buffer
// renderer that shades with the house light from the upper left.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/raster.h"

namespace assetgen::player {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
  const double l = Length(a);
  return l > 1e-12 ? a * (1.0 / l) : Vec3{0, 0, 1};
}

// What a surface is made of. The renderer shades each kind differently;
// the colours come from the ship's paint (ShipPaint).
enum class Surface : uint8_t {
  kHull,      // the main plating
  kTrim,      // darker plating: intakes, panels, nozzles
  kAccent,    // the ship's accent colour, painted metal
  kGlass,     // canopy
  kGlow,      // the accent colour as light (emitters, crystals)
  kEngine,    // engine light, blue-white
};

struct ShipPaint {
  Rgb hull_light, hull, hull_dark;
  Rgb trim;
  Rgb accent, accent_dark;
  Rgb glass;
  Rgb glow;
};

// Model space: x to the ship's right, y forward (up the screen), z up
// towards the viewer; one unit is one pixel at scale 1. The origin is the
// ship's hit point.
struct Mesh {
  struct Tri {
    std::array<int, 3> v;
    Surface surface;
    int part;  // parts meeting at an edge get a dark seam between them
  };
  std::vector<Vec3> pos;
  std::vector<Vec3> normal;
  std::vector<Tri> tris;
  // Panel lines and painted marks: how much darker the plating is at a
  // point of the model (0 none, 1 black); empty for clean plates.
  std::function<double(Vec3, Surface)> panel_lines;

  // A ring of points around the long or the span axis, one per station.
  using Ring = std::vector<Vec3>;

  // Skins consecutive rings (all the same point count, in the same turning
  // order) into a closed tube. Smooth parts share normals along the skin;
  // flat parts get one normal per facet, which keeps plates and blades
  // crisp. Normals point away from the rings' centres, so each part is
  // lit on the outside whichever way its rings were listed. An end ring
  // that is not a single point is closed with a flat cap.
  void Loft(const std::vector<Ring>& rings, Surface surface, bool smooth, int part);

  // The same part mirrored to the other side (x -> -x).
  void MirrorLast(size_t first_tri);

  // Paints the triangles whose centre `pick` selects with `surface`.
  void Repaint(size_t first_tri, Surface surface, const std::function<bool(Vec3)>& pick);
};

struct View {
  double roll = 0;      // radians; positive dips the right wing (banking right)
  double pitch = 0;     // radians; positive lifts the nose towards the viewer
  double yaw = 0;       // radians, about the view axis first; positive turns clockwise
  double scale = 1;
  double centre_x = 32;  // where the model origin lands in the picture
  double centre_y = 39;
  double perspective = 260;  // viewer distance in model units; bigger is flatter
  int supersample = 4;
};

// Premultiplied light and coverage per pixel (0..255 colour, 0..1 alpha).
struct Render {
  int width = 0, height = 0;
  std::vector<std::array<double, 4>> px;  // r, g, b, alpha
  const std::array<double, 4>& At(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
  std::array<double, 4>& At(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

// ---- modelling kit ---------------------------------------------------------

// A soft line of darkening `width` wide around `at` (for panel lines).
double Line(double v, double at, double width = 0.35);

// A cross-section of a body at station y: a rounded box w to each side,
// `top` above and `bottom` below z0. The exponent squares the corners off
// as it grows (2 is an ellipse).
Mesh::Ring Body(double y, double w, double top, double bottom, double z0 = 0, double e = 2.6,
                int n = 16);

// A section through a blade (wing, fin, canard) from its leading edge to its
// trailing edge; `up` is the side of the blade facing the sky. The upper
// surface has a ridge a third of the way back, so it catches the light as
// two facets.
Mesh::Ring Foil(Vec3 le, Vec3 te, Vec3 up, double thick);

// A blade as a list of (span position, leading-edge y, trailing-edge y,
// thickness) stations running out from the root; `place` turns a span
// position and a chordwise y into a point, `up` is the blade's sky side.
// Mirrored to the other side unless told not to.
struct Station {
  double span, le, te, thick;
};
void Blade(Mesh& mesh, const std::vector<Station>& stations, Surface surface, int part,
           const std::function<Vec3(double span, double y)>& place, Vec3 up, bool mirror = true);

// A smooth body from stations along y: (y, half-width, height above and
// depth below the centre line z0), offset sideways by x and optionally
// mirrored. Returns the index of its first triangle, for repainting.
struct BodyStation {
  double y, w, top, bottom, z0;
};
size_t Hull(Mesh& mesh, const std::vector<BodyStation>& stations, Surface surface, int part,
            double e = 2.6, double x = 0, bool mirror = false);

// An engine: a short trim-coloured nozzle whose mouth glows (uses parts
// `part` and `part` + 1).
void Nozzle(Mesh& mesh, double x, double y_front, double y_back, double r, double z0, int part,
            bool mirror = false);

Render RenderMesh(const Mesh& mesh, const ShipPaint& paint, const View& view, int width,
                  int height);

// The render as 24-bit sprite art: opaque where covered, a one-pixel dark
// rim all round the silhouette (never pure black), transparent elsewhere.
Raster SpriteFromRender(const Render& render, Rgb rim);

}  // namespace assetgen::player
