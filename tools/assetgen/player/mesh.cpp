// Player art, the ship renderer: lofted triangles, a z-buffer over a grid of
// sub-pixel samples, and shading by surface kind.
#include "player/mesh.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/alpha_rule.h"
#include "draw/art.h"
#include "draw/noise.h"

namespace assetgen::player {
namespace {

Vec3 Centre(const Mesh::Ring& ring) {
  Vec3 c;
  for (const Vec3& p : ring) c = c + p;
  return c * (1.0 / double(ring.size()));
}

// The light comes from the upper left of the screen and from in front of
// the picture; the viewer looks straight down the z axis.
const Vec3 kLight = Normalized({-0.62, 0.55, 0.56});
const Vec3 kHalf = Normalized(kLight + Vec3{0, 0, 1});

struct Colour {
  double r = 0, g = 0, b = 0;
};
Colour C(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }
Colour Lerp(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Colour Add(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Painted metal: a ramp from the dark tone through the base to the light
// tone as the surface turns to the light, a tight highlight, and the edges
// that turn away from the viewer falling off, which rounds the forms.
Colour Metal(Rgb dark, Rgb base, Rgb light, Vec3 n, double shine) {
  const double diffuse = std::max(0.0, Dot(n, kLight));
  const double t = Clamp01(0.12 + 0.95 * diffuse);
  Colour c = t < 0.62 ? Lerp(C(dark), C(base), t / 0.62)
                      : Lerp(C(base), C(light), (t - 0.62) / 0.38);
  const double glint = std::pow(std::max(0.0, Dot(n, kHalf)), 28.0) * shine;
  c = Add(c, Colour{255 * glint, 255 * glint, 255 * glint});
  return Scale(c, 0.62 + 0.38 * SmoothStep(0.0, 0.55, n.z));
}

Colour Shade(Surface s, Vec3 n, const ShipPaint& p) {
  switch (s) {
    case Surface::kHull:
      return Metal(p.hull_dark, p.hull, p.hull_light, n, 0.55);
    case Surface::kTrim:
      return Metal(Mix(p.trim, palette::kRim, 0.55), p.trim, Mix(p.trim, p.hull_light, 0.5), n,
                   0.3);
    case Surface::kAccent:
      return Metal(p.accent_dark, p.accent, Mix(p.accent, palette::kWhite, 0.55), n, 0.6);
    case Surface::kGlass: {
      // Dark tinted glass that mirrors the sky where it faces the light.
      const double diffuse = std::max(0.0, Dot(n, kLight));
      Colour c = Lerp(C(Mix(p.glass, palette::kRim, 0.6)), C(p.glass), SmoothStep(0.1, 0.9, diffuse));
      const double glint = std::pow(std::max(0.0, Dot(n, kHalf)), 18.0);
      return Add(c, Colour{255 * glint * 0.95, 255 * glint * 0.95, 255 * glint * 0.95});
    }
    case Surface::kGlow:
      return Lerp(C(p.glow), C(palette::kWhite), 0.75 * std::pow(Clamp01(n.z), 3.0));
    case Surface::kEngine:
      return Lerp(C(palette::kEngineBlue), C(palette::kWhite), 0.8 * std::pow(Clamp01(n.z), 2.0));
  }
  return {};
}

struct Sample {
  float z = -std::numeric_limits<float>::infinity();
  Vec3 normal;
  Vec3 model;  // the point on the model, before it was turned
  Surface surface = Surface::kHull;
  int16_t part = -1;
};

}  // namespace

void Mesh::Loft(const std::vector<Ring>& rings, Surface surface, bool smooth, int part) {
  if (rings.size() < 2) return;
  const size_t m = rings[0].size();
  const size_t base = pos.size();
  std::vector<Vec3> centres;
  for (const Ring& r : rings) centres.push_back(Centre(r));

  auto oriented = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 centre) {
    Vec3 n = Cross(b - a, c - a);
    const Vec3 mid = (a + b + c) * (1.0 / 3.0);
    if (Dot(n, mid - centre) < 0) n = n * -1.0;
    return n;  // not normalised: its length weighs the smoothing by area
  };

  if (smooth) {
    for (const Ring& r : rings) {
      for (const Vec3& p : r) {
        pos.push_back(p);
        normal.push_back({});
      }
    }
    auto index = [&](size_t i, size_t j) { return int(base + i * m + (j % m)); };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      const Vec3 centre = (centres[i] + centres[i + 1]) * 0.5;
      for (size_t j = 0; j < m; ++j) {
        const int q[4] = {index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j)};
        for (const std::array<int, 3> t : {std::array<int, 3>{q[0], q[1], q[2]},
                                           std::array<int, 3>{q[0], q[2], q[3]}}) {
          const Vec3 n = oriented(pos[size_t(t[0])], pos[size_t(t[1])], pos[size_t(t[2])], centre);
          if (Length(n) < 1e-9) continue;
          for (int v : t) normal[size_t(v)] = normal[size_t(v)] + n;
          tris.push_back({t, surface, part});
        }
      }
    }
    for (size_t v = base; v < pos.size(); ++v) normal[v] = Normalized(normal[v]);
  } else {
    auto facet = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 centre) {
      const Vec3 n = oriented(a, b, c, centre);
      if (Length(n) < 1e-9) return;
      const Vec3 u = Normalized(n);
      const int first = int(pos.size());
      for (const Vec3& p : {a, b, c}) {
        pos.push_back(p);
        normal.push_back(u);
      }
      tris.push_back({{first, first + 1, first + 2}, surface, part});
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      const Vec3 centre = (centres[i] + centres[i + 1]) * 0.5;
      for (size_t j = 0; j < m; ++j) {
        const Vec3 a = rings[i][j], b = rings[i][(j + 1) % m];
        const Vec3 c = rings[i + 1][(j + 1) % m], d = rings[i + 1][j];
        facet(a, b, c, centre);
        facet(a, c, d, centre);
      }
    }
  }

  // Caps: a fan from the ring's centre, facing away from the next ring in.
  for (size_t end : {size_t(0), rings.size() - 1}) {
    const Ring& r = rings[end];
    const Vec3 c = centres[end];
    const Vec3 inner = centres[end == 0 ? 1 : end - 1];
    const Vec3 out = Normalized(c - inner);
    double spread = 0;
    for (const Vec3& p : r) spread = std::max(spread, Length(p - c));
    if (spread < 1e-6) continue;
    for (size_t j = 0; j < m; ++j) {
      const int first = int(pos.size());
      for (const Vec3& p : {c, r[j], r[(j + 1) % m]}) {
        pos.push_back(p);
        normal.push_back(out);
      }
      tris.push_back({{first, first + 1, first + 2}, surface, part});
    }
  }
}

void Mesh::MirrorLast(size_t first_tri) {
  const size_t end = tris.size();
  for (size_t t = first_tri; t < end; ++t) {
    Tri copy = tris[t];
    for (int& v : copy.v) {
      const Vec3 p = pos[size_t(v)];
      const Vec3 n = normal[size_t(v)];
      v = int(pos.size());
      pos.push_back({-p.x, p.y, p.z});
      normal.push_back({-n.x, n.y, n.z});
    }
    copy.part += 1000;  // the mirrored twin is a part of its own
    tris.push_back(copy);
  }
}

void Mesh::Repaint(size_t first_tri, Surface surface, const std::function<bool(Vec3)>& pick) {
  for (size_t t = first_tri; t < tris.size(); ++t) {
    const Vec3 c = (pos[size_t(tris[t].v[0])] + pos[size_t(tris[t].v[1])] +
                    pos[size_t(tris[t].v[2])]) *
                   (1.0 / 3.0);
    if (pick(c)) tris[t].surface = surface;
  }
}

Render RenderMesh(const Mesh& mesh, const ShipPaint& paint, const View& view, int width,
                  int height) {
  const int ss = view.supersample;
  const int sw = width * ss, sh = height * ss;
  std::vector<Sample> samples(size_t(sw) * size_t(sh));

  const double cr = std::cos(view.roll), sr = std::sin(view.roll);
  const double cp = std::cos(view.pitch), sp = std::sin(view.pitch);
  const double cy = std::cos(view.yaw), sy = std::sin(view.yaw);
  auto turn = [&](Vec3 v) {
    // Clockwise on screen, where y points up the screen.
    v = {v.x * cy + v.y * sy, -v.x * sy + v.y * cy, v.z};
    // Roll about the long axis: the right side goes down (away) for a
    // positive roll, and the top turns to face the right.
    const Vec3 r{v.x * cr + v.z * sr, v.y, -v.x * sr + v.z * cr};
    return Vec3{r.x, r.y * cp - r.z * sp, r.y * sp + r.z * cp};
  };

  std::vector<Vec3> screen(mesh.pos.size());
  std::vector<Vec3> normals(mesh.pos.size());
  for (size_t i = 0; i < mesh.pos.size(); ++i) {
    const Vec3 p = turn(mesh.pos[i]);
    const double k = view.perspective / (view.perspective - p.z) * view.scale * ss;
    screen[i] = {view.centre_x * ss + p.x * k, view.centre_y * ss - p.y * k, p.z};
    normals[i] = Normalized(turn(mesh.normal[i]));
  }

  for (const Mesh::Tri& t : mesh.tris) {
    const Vec3 a = screen[size_t(t.v[0])], b = screen[size_t(t.v[1])], c = screen[size_t(t.v[2])];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) continue;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(sw - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(sh - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    const Vec3 na = normals[size_t(t.v[0])], nb = normals[size_t(t.v[1])],
               nc = normals[size_t(t.v[2])];
    for (int y = y0; y <= y1; ++y) {
      const double py = y + 0.5;
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5;
        double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        double w2 = 1 - w0 - w1;
        if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
        const double z = w0 * a.z + w1 * b.z + w2 * c.z;
        Sample& s = samples[size_t(y) * size_t(sw) + size_t(x)];
        if (z <= s.z) continue;
        s.z = float(z);
        Vec3 n = Normalized(na * w0 + nb * w1 + nc * w2);
        if (n.z < 0) n = n * -1.0;  // a surface seen from behind is lit from our side
        s.normal = n;
        s.model = mesh.pos[size_t(t.v[0])] * w0 + mesh.pos[size_t(t.v[1])] * w1 +
                  mesh.pos[size_t(t.v[2])] * w2;
        s.surface = t.surface;
        s.part = int16_t(t.part);
      }
    }
  }

  Render out;
  out.width = width;
  out.height = height;
  out.px.assign(size_t(width) * size_t(height), {0, 0, 0, 0});
  const int seam = std::max(1, ss * 3 / 4);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const Sample& s = samples[size_t(y) * size_t(sw) + size_t(x)];
      if (s.part < 0) continue;
      Colour c = Shade(s.surface, s.normal, paint);
      const bool lit = s.surface == Surface::kGlow || s.surface == Surface::kEngine;
      if (!lit) {
        // The whole craft is a touch lighter towards the upper left, as
        // the house gradient has it, and panel lines break up the plates.
        const double gx = (x / double(ss) - view.centre_x) / (view.scale * 32);
        const double gy = (y / double(ss) - view.centre_y) / (view.scale * 32);
        c = Scale(c, std::clamp(1.0 - 0.16 * (gx + gy), 0.7, 1.2));
        if (mesh.panel_lines) c = Scale(c, 1.0 - 0.6 * mesh.panel_lines(s.model, s.surface));
      }
      // A part standing in front of this one, a pixel away, casts a thin
      // dark seam on it: where plates meet the join reads as an edge.
      if (!lit) {
        bool behind = false;
        for (const auto& [dx, dy] : {std::pair{seam, 0}, std::pair{-seam, 0}, std::pair{0, seam},
                                    std::pair{0, -seam}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= sw || ny >= sh) continue;
          const Sample& o = samples[size_t(ny) * size_t(sw) + size_t(nx)];
          if (o.part >= 0 && o.part != s.part && o.z > s.z + 1.2) behind = true;
        }
        if (behind) c = Scale(c, 0.45);
      }
      auto& p = out.At(x / ss, y / ss);
      const double w = 1.0 / double(ss * ss);
      p[0] += std::min(255.0, c.r) * w;
      p[1] += std::min(255.0, c.g) * w;
      p[2] += std::min(255.0, c.b) * w;
      p[3] += w;
    }
  }
  return out;
}

Raster SpriteFromRender(const Render& render, Rgb rim) {
  Raster out(render.width, render.height);
  auto solid = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < render.width && y < render.height && render.At(x, y)[3] >= 0.5;
  };
  for (int y = 0; y < render.height; ++y) {
    for (int x = 0; x < render.width; ++x) {
      const auto& p = render.At(x, y);
      const bool inside = solid(x, y);
      const bool edge = !inside && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) ||
                                    solid(x, y + 1));
      if (!inside && !edge) continue;
      // Coverage blends towards the rim, so the anti-aliased edge turns
      // into the dark outline instead of into see-through black.
      const double a = std::min(1.0, p[3]);
      auto ch = [&](double v, uint8_t m) {
        return uint8_t(std::clamp(std::lround(v + m * (1 - a)), 0L, 255L));
      };
      out.At(x, y) = OpaqueColour(Rgb{ch(p[0], rim.r), ch(p[1], rim.g), ch(p[2], rim.b)});
    }
  }
  // A gap closed in on all sides (between a fin and the hull, seen at a
  // bank) would be a pinhole of background through the craft: it is the
  // shadow between the parts, so it takes the rim's colour.
  std::vector<uint8_t> outside(out.pixels.size(), 0);
  std::vector<std::pair<int, int>> stack;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= out.width || y >= out.height) return;
    const size_t i = size_t(y) * size_t(out.width) + size_t(x);
    if (outside[i] || out.pixels[i] != kTransparent) return;
    outside[i] = 1;
    stack.push_back({x, y});
  };
  for (int x = 0; x < out.width; ++x) {
    visit(x, 0);
    visit(x, out.height - 1);
  }
  for (int y = 0; y < out.height; ++y) {
    visit(0, y);
    visit(out.width - 1, y);
  }
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    visit(x + 1, y);
    visit(x - 1, y);
    visit(x, y + 1);
    visit(x, y - 1);
  }
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    if (out.pixels[i] == kTransparent && !outside[i]) out.pixels[i] = rim;
  }
  return out;
}

// ---- modelling kit ---------------------------------------------------------

// A soft line of darkening `width` wide around `at`.
double Line(double v, double at, double width) {
  return std::max(0.0, 1.0 - std::abs(v - at) / width);
}

Mesh::Ring Body(double y, double w, double top, double bottom, double z0, double e, int n) {
  Mesh::Ring r;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double c = std::cos(a), s = std::sin(a);
    const double px = std::copysign(std::pow(std::abs(c), 2 / e), c);
    const double pz = std::copysign(std::pow(std::abs(s), 2 / e), s);
    r.push_back({w * px, y, z0 + (s > 0 ? top : bottom) * pz});
  }
  return r;
}

// A section through a blade (wing, fin, canard) from its leading edge to its
// trailing edge; `up` is the side of the blade facing the sky. The upper
// surface has a ridge a third of the way back, so it catches the light as
// two facets.
Mesh::Ring Foil(Vec3 le, Vec3 te, Vec3 up, double thick) {
  auto at = [&](double f) { return le + (te - le) * f; };
  return {le,
          at(0.3) + up * (thick * 0.55),
          at(0.7) + up * (thick * 0.35),
          te + up * (thick * 0.05),
          at(0.7) - up * (thick * 0.2),
          at(0.3) - up * (thick * 0.3)};
}

void Blade(Mesh& mesh, const std::vector<Station>& stations, Surface surface, int part,
           const std::function<Vec3(double span, double y)>& place, Vec3 up, bool mirror) {
  std::vector<Mesh::Ring> rings;
  for (const Station& s : stations) {
    rings.push_back(Foil(place(s.span, s.le), place(s.span, s.te), up, s.thick));
  }
  const size_t first = mesh.tris.size();
  mesh.Loft(rings, surface, false, part);
  if (mirror) mesh.MirrorLast(first);
}

size_t Hull(Mesh& mesh, const std::vector<BodyStation>& stations, Surface surface, int part,
            double e, double x, bool mirror) {
  std::vector<Mesh::Ring> rings;
  for (const BodyStation& s : stations) {
    Mesh::Ring r = Body(s.y, s.w, s.top, s.bottom, s.z0, e);
    for (Vec3& p : r) p.x += x;
    rings.push_back(r);
  }
  const size_t first = mesh.tris.size();
  mesh.Loft(rings, surface, true, part);
  if (mirror) mesh.MirrorLast(first);
  return first;
}

// The engine: a short trim-coloured nozzle whose mouth glows.
void Nozzle(Mesh& mesh, double x, double y_front, double y_back, double r, double z0, int part,
            bool mirror) {
  Hull(mesh, {{y_front, r, r, r, z0}, {y_back + 0.6, r * 1.05, r * 1.05, r * 1.05, z0},
              {y_back, r * 0.98, r * 0.98, r * 0.98, z0}},
       Surface::kTrim, part, 2.0, x, mirror);
  Hull(mesh, {{y_back + 0.2, r * 0.78, r * 0.78, r * 0.78, z0},
              {y_back - 0.1, r * 0.5, r * 0.5, r * 0.5, z0},
              {y_back - 0.2, 0.01, 0.01, 0.01, z0}},
       Surface::kEngine, part + 1, 2.0, x, mirror);
}

}  // namespace assetgen::player
