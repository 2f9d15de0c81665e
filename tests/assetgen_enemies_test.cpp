// The generated air and ground enemy sheets (enbmp\hikou... and
// enbmp\tijou...), read back the way the game reads them: every file at its
// size and tile grid, art in every tile and clear of the tile's edges, no
// pinholes and nothing darker than the rim, turning frames that point where the
// game's direction rule expects, liveries that repaint one silhouette, the
// large set matching the small one at twice the size, and animation steps
// that actually move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"

namespace {

enum class Kind { kTurn16, kTurn8, kAnimated, kStill };

struct EnemySet {
  const char* name;  // set name with its size letter
  int tile_w, tile_h, columns, rows, count;
  std::vector<const char*> colours;
  Kind kind;
};

// The image sets as the loader lists them: tile sizes, grids and colour files.
const std::vector<EnemySet>& Sets() {
  const Kind t16 = Kind::kTurn16, t8 = Kind::kTurn8, anim = Kind::kAnimated, still = Kind::kStill;
  static const std::vector<EnemySet> kSets = {
      {"hikou1m", 32, 32, 8, 8, 64, {"green", "blue", "red"}, t16},
      {"hikou2m", 32, 32, 8, 4, 32, {"brown", "blue", "red"}, t16},
      {"hikou1b", 64, 64, 8, 4, 32, {"green", "brown", "purple"}, t16},
      {"hikou2b", 64, 64, 8, 4, 32, {"brown", "blue", "red"}, t16},
      {"hikou3m", 64, 64, 2, 1, 2, {"green", "purple", "red"}, anim},
      {"hikou4m", 64, 64, 2, 1, 2, {"gray", "brown", "red"}, anim},
      {"hikou5m", 64, 64, 2, 1, 2, {"gray", "red"}, anim},
      {"hikou6m", 64, 64, 2, 1, 2, {"green", "purple", "red"}, anim},
      {"hikou7m", 64, 64, 2, 2, 4, {"green", "brown", "blue"}, anim},
      {"hikou8m", 64, 64, 1, 1, 1, {"green", "brown", "purple"}, still},
      {"hikou9m", 64, 64, 1, 1, 1, {"brown", "blue", "red"}, still},
      {"hikou10m", 128, 64, 1, 2, 2, {"gray", "green", "red"}, anim},
      {"hikou11m", 128, 64, 1, 2, 2, {"brown", "green", "blue"}, anim},
      {"hikou12m", 128, 64, 1, 1, 1, {"brown", "green", "purple"}, still},
      {"hikou13m", 128, 64, 1, 1, 1, {"brown", "green", "purple"}, still},
      {"hikou20m", 64, 128, 2, 1, 2, {"green", "blue", "red"}, anim},
      {"hikou21m", 64, 128, 1, 1, 1, {"green", "brown", "blue"}, still},
      {"hikou22m", 64, 128, 1, 1, 1, {"gray", "green", "blue"}, still},
      {"hikou23m", 64, 128, 1, 1, 1, {"gray", "blue", "red"}, still},
      {"hikou3b", 128, 128, 2, 1, 2, {"green", "purple", "red"}, anim},
      {"hikou4b", 128, 128, 2, 1, 2, {"gray", "green", "red"}, anim},
      {"hikou5b", 128, 128, 2, 1, 2, {"gray", "red"}, anim},
      {"hikou6b", 128, 128, 2, 1, 2, {"green", "purple", "red"}, anim},
      {"hikou7b", 128, 128, 2, 2, 4, {"green", "brown", "blue"}, anim},
      {"hikou8b", 128, 128, 1, 1, 1, {"green", "brown", "purple"}, still},
      {"hikou9b", 128, 128, 1, 1, 1, {"brown", "blue", "red"}, still},
      {"hikou10b", 256, 128, 1, 2, 2, {"green", "blue", "red"}, anim},
      {"hikou11b", 256, 128, 1, 2, 2, {"brown", "green", "blue"}, anim},
      {"hikou12b", 256, 128, 1, 1, 1, {"brown", "blue", "purple"}, still},
      {"hikou13b", 256, 128, 1, 1, 1, {"brown", "green", "red"}, still},
      {"hikou20b", 128, 256, 2, 1, 2, {"green", "blue", "red"}, anim},
      {"hikou21b", 128, 256, 1, 1, 1, {"green", "blue", "red"}, still},
      {"hikou22b", 128, 256, 1, 1, 1, {"gray", "green", "red"}, still},
      {"hikou23b", 128, 256, 1, 1, 1, {"gray", "blue", "red"}, still},
      {"tijou1m", 64, 64, 8, 4, 32, {"brown", "green", "red"}, t8},
      {"tijou2m", 64, 64, 4, 4, 16, {"green", "blue", "red"}, t8},
      {"tijou3m", 64, 64, 4, 4, 16, {"brown", "blue"}, t8},
      {"tijou4m", 64, 64, 4, 4, 16, {"green", "red"}, t8},
      {"tijou5m", 64, 64, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou6m", 64, 64, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou7m", 64, 64, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou10m", 64, 64, 2, 2, 4, {"green", "brown", "gray"}, anim},
      {"tijou11m", 64, 64, 2, 2, 4, {"green", "red"}, anim},
      {"tijou12m", 64, 64, 2, 2, 4, {"gray", "green"}, anim},
      {"tijou13m", 64, 64, 2, 2, 4, {"brown", "green", "red"}, anim},
      {"tijou20m", 128, 64, 2, 2, 4, {"gray", "brown"}, anim},
      {"tijou21m", 128, 64, 1, 1, 1, {"brown", "green", "red"}, still},
      {"tijou22m", 128, 64, 2, 2, 4, {"green", "red"}, anim},
      {"tijou23m", 128, 64, 2, 2, 4, {"brown", "blue"}, anim},
      {"tijou8m", 64, 128, 8, 2, 16, {"brown", "gray", "purple"}, t16},
      {"tijou30m", 64, 128, 4, 1, 4, {"green", "blue", "red"}, anim},
      {"tijou31m", 64, 128, 4, 1, 4, {"green", "purple"}, anim},
      {"tijou1b", 128, 128, 4, 4, 16, {"green", "blue", "red"}, t8},
      {"tijou2b", 128, 128, 4, 4, 16, {"green", "blue", "red"}, t8},
      {"tijou3b", 128, 128, 4, 4, 16, {"brown", "red"}, t8},
      {"tijou4b", 128, 128, 4, 4, 16, {"blue", "red"}, t8},
      {"tijou5b", 128, 128, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou6b", 128, 128, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou7b", 128, 128, 4, 4, 16, {"gray", "blue", "red"}, t16},
      {"tijou10b", 128, 128, 2, 2, 4, {"green", "gray", "red"}, anim},
      {"tijou11b", 128, 128, 2, 2, 4, {"brown", "purple"}, anim},
      {"tijou12b", 128, 128, 2, 2, 4, {"brown", "red"}, anim},
      {"tijou13b", 128, 128, 2, 2, 4, {"brown", "green", "red"}, anim},
      {"tijou20b", 256, 128, 2, 2, 4, {"green", "red"}, anim},
      {"tijou21b", 256, 128, 1, 1, 1, {"brown", "green", "red"}, still},
      {"tijou22b", 256, 128, 2, 2, 4, {"green", "gray"}, anim},
      {"tijou23b", 256, 128, 2, 2, 4, {"green", "red"}, anim},
      {"tijou8b", 128, 256, 8, 2, 16, {"brown", "gray", "purple"}, t16},
      {"tijou30b", 128, 256, 4, 1, 4, {"green", "blue", "red"}, anim},
      {"tijou31b", 128, 256, 4, 1, 4, {"green", "purple"}, anim},
  };
  return kSets;
}

// Loaded files, cut into tiles the way the game cuts them. Cached: several
// tests read the same files.
const std::vector<Image>& TilesOf(const EnemySet& set, const std::string& colour) {
  static std::map<std::string, std::vector<Image>> cache;
  const std::string name = std::string(set.name) + colour + ".bmp";
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  std::vector<Image>& tiles = cache[name];
  Image img;
  std::string error;
  if (!LoadBitmapFile(kBuildDir + "/enbmp/" + name, img, error)) {
    ADD_FAILURE() << name << ": " << error;
    return tiles;
  }
  if (img.w != set.tile_w * set.columns || img.h != set.tile_h * set.rows) {
    ADD_FAILURE() << name << " is " << img.w << " x " << img.h << ", expected "
                  << set.tile_w * set.columns << " x " << set.tile_h * set.rows;
    return tiles;
  }
  for (int i = 0; i < set.count; ++i)
    tiles.push_back(TileOf(img, set.tile_w, set.tile_h, set.columns, i));
  return tiles;
}

std::string Label(const EnemySet& set, const std::string& colour, int tile) {
  return std::string(set.name) + colour + " tile " + std::to_string(tile);
}

// ---- sizes, grids, art in every tile -----------------------------------------

TEST(GeneratedEnemySheets, EveryFileHasItsGridAndArtInEveryTileClearOfItsEdges) {
  for (const EnemySet& set : Sets()) {
    for (const char* colour : set.colours) {
      const std::vector<Image>& tiles = TilesOf(set, colour);
      ASSERT_EQ(int(tiles.size()), set.count) << set.name << colour;
      for (int i = 0; i < set.count; ++i) {
        SCOPED_TRACE(Label(set, colour, i));
        const Image& t = tiles[size_t(i)];
        int lit = 0;
        for (const Px& p : PixelsOf(t)) lit += p.Lit();
        // A craft, not a speck: at least a tenth of its tile.
        EXPECT_GE(lit * 10, t.w * t.h);
        // Nothing touches the tile's edge: the art is not cut off, and a
        // neighbouring tile's art cannot show.
        int edge = 0;
        for (int x = 0; x < t.w; ++x) edge += At(t, x, 0).Lit() + At(t, x, t.h - 1).Lit();
        for (int y = 0; y < t.h; ++y) edge += At(t, 0, y).Lit() + At(t, t.w - 1, y).Lit();
        EXPECT_EQ(edge, 0);
      }
    }
  }
}

// ---- the colour key ----------------------------------------------------------

TEST(GeneratedEnemySheets, NoPinholesAndNoOpaquePixelDarkerThanTheRim) {
  for (const EnemySet& set : Sets()) {
    for (const char* colour : set.colours) {
      const std::vector<Image>& tiles = TilesOf(set, colour);
      for (size_t i = 0; i < tiles.size(); ++i) {
        const Image& t = tiles[i];
        // Black is see-through: find what the border reaches.
        std::vector<char> reached(t.px.size(), 0);
        std::vector<int> stack;
        for (int x = 0; x < t.w; ++x) stack.insert(stack.end(), {x, (t.h - 1) * t.w + x});
        for (int y = 0; y < t.h; ++y) stack.insert(stack.end(), {y * t.w, y * t.w + t.w - 1});
        while (!stack.empty()) {
          const int p = stack.back();
          stack.pop_back();
          const int x = p % t.w, y = p / t.w;
          if (reached[size_t(p)] || ToPx(t.px[size_t(p)]).Lit()) continue;
          reached[size_t(p)] = 1;
          if (x > 0) stack.push_back(p - 1);
          if (x + 1 < t.w) stack.push_back(p + 1);
          if (y > 0) stack.push_back(p - t.w);
          if (y + 1 < t.h) stack.push_back(p + t.w);
        }
        // A gap the design leaves open (between rotor blades, say) is a
        // wide patch; a pixel or two cut off is an opaque pixel that came
        // out black.
        int pinholes = 0, murky = 0;
        std::vector<char> seen(reached);
        for (size_t p = 0; p < t.px.size(); ++p) {
          // The darkest tone is the rim, (12, 12, 20); anything much darker
          // is an edge that faded towards the key colour and reads as dirt.
          murky += ToPx(t.px[p]).Lit() && ToPx(t.px[p]).Sum() < 36;
          if (ToPx(t.px[p]).Lit() || seen[p]) continue;
          int size = 0;
          stack.push_back(int(p));
          while (!stack.empty()) {
            const int q = stack.back();
            stack.pop_back();
            const int x = q % t.w, y = q / t.w;
            if (seen[size_t(q)] || ToPx(t.px[size_t(q)]).Lit()) continue;
            seen[size_t(q)] = 1;
            ++size;
            if (x > 0) stack.push_back(q - 1);
            if (x + 1 < t.w) stack.push_back(q + 1);
            if (y > 0) stack.push_back(q - t.w);
            if (y + 1 < t.h) stack.push_back(q + t.w);
          }
          pinholes += size <= 4;
        }
        EXPECT_EQ(pinholes, 0) << Label(set, colour, int(i));
        EXPECT_EQ(murky, 0) << Label(set, colour, int(i));
      }
    }
  }
}

// ---- turning frames ------------------------------------------------------------

// Every turning gun and nose carries a small lamp of this exact colour at its
// muzzle; nothing else in the sheets has it.
constexpr Px kSightLamp{255, 226, 140};

// The pixels of one tile in the sight lamp's colour.
std::vector<std::pair<int, int>> SightPixels(const Image& t) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < t.h; ++y) {
    for (int x = 0; x < t.w; ++x) {
      const Px& p = At(t, x, y);
      if (p.r == kSightLamp.r && p.g == kSightLamp.g && p.b == kSightLamp.b) found.push_back({x, y});
    }
  }
  return found;
}

TEST(GeneratedEnemySheets, TurningFramesPointWhereTheGameAims) {
  for (const EnemySet& set : Sets()) {
    const bool turning = set.kind == Kind::kTurn16 || set.kind == Kind::kTurn8;
    const int directions = set.kind == Kind::kTurn16 ? 16 : 8;
    for (const char* colour : set.colours) {
      const std::vector<Image>& tiles = TilesOf(set, colour);
      for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(Label(set, colour, int(i)));
        const Image& t = tiles[i];
        const std::vector<std::pair<int, int>> lamp = SightPixels(t);
        if (!turning) {
          // Only turning guns carry it, or the aim read below would lie.
          EXPECT_TRUE(lamp.empty());
          continue;
        }
        ASSERT_FALSE(lamp.empty()) << "no sight lamp";
        double sx = 0, sy = 0;
        for (const auto& [x, y] : lamp) sx += x + 0.5, sy += y + 0.5;
        const int n = int(lamp.size());
        // One small lamp, not a colour scattered over the craft.
        for (const auto& [x, y] : lamp) {
          EXPECT_LT(std::hypot(x + 0.5 - sx / n, y + 0.5 - sy / n), 4.0);
        }
        const double dx = sx / n - t.w / 2.0, dy = sy / n - t.h / 2.0;
        // Far enough out that the angle means something.
        EXPECT_GT(std::hypot(dx, dy), 0.2 * std::min(t.w, t.h));
        // Image d of n directions faces 90 + d x 360 / n degrees on screen
        // (0 right, 90 down): the game picks it from the angle to the player.
        const double expected = 90 + (int(i) % directions) * 360.0 / directions;
        const double found = std::atan2(dy, dx) * 180 / M_PI;
        const double off = std::remainder(found - expected, 360.0);
        EXPECT_LT(std::fabs(off), 6.0) << "points at " << found << " degrees";
      }
    }
  }
}

// ---- liveries ------------------------------------------------------------------

struct Rgbd {
  double r, g, b;
};

Rgbd LiveryBase(const std::string& word) {
  static const std::map<std::string, Rgbd> kBase = {
      {"green", {70, 150, 80}}, {"blue", {60, 110, 210}}, {"red", {200, 60, 55}},
      {"brown", {150, 105, 60}}, {"purple", {135, 80, 200}}, {"gray", {130, 135, 145}}};
  return kBase.at(word);
}

TEST(GeneratedEnemySheets, LiveriesRepaintOneSilhouette) {
  for (const EnemySet& set : Sets()) {
    const std::vector<Image>& first = TilesOf(set, set.colours[0]);
    std::vector<Rgbd> means;
    for (const char* colour : set.colours) {
      const std::vector<Image>& tiles = TilesOf(set, colour);
      ASSERT_EQ(tiles.size(), first.size()) << set.name << colour;
      Rgbd sum{0, 0, 0};
      long n = 0;
      for (size_t i = 0; i < tiles.size(); ++i) {
        int differ = 0;
        for (size_t p = 0; p < tiles[i].px.size(); ++p) {
          const Px a = ToPx(tiles[i].px[p]);
          differ += a.Lit() != ToPx(first[i].px[p]).Lit();
          if (a.Lit()) sum.r += a.r, sum.g += a.g, sum.b += a.b, ++n;
        }
        EXPECT_EQ(differ, 0) << Label(set, colour, int(i)) << " has another outline than "
                             << set.colours[0];
      }
      means.push_back({sum.r / double(n), sum.g / double(n), sum.b / double(n)});
    }
    // Between two liveries the sheet's average colour moves the way the
    // paint does: towards the other livery's base colour, by a good part of
    // the way (the machinery under the paint is the same in all).
    for (size_t a = 0; a < means.size(); ++a) {
      for (size_t b = a + 1; b < means.size(); ++b) {
        const Rgbd pa = LiveryBase(set.colours[a]), pb = LiveryBase(set.colours[b]);
        const Rgbd dp{pa.r - pb.r, pa.g - pb.g, pa.b - pb.b};
        const Rgbd dm{means[a].r - means[b].r, means[a].g - means[b].g, means[a].b - means[b].b};
        const double along = (dm.r * dp.r + dm.g * dp.g + dm.b * dp.b) /
                             (dp.r * dp.r + dp.g * dp.g + dp.b * dp.b);
        EXPECT_GT(along, 0.2) << set.name << ": " << set.colours[a] << " against "
                               << set.colours[b];
      }
    }
  }
}

// ---- the gunboat -------------------------------------------------------------------

// The gunboat crosses grass, runways and rivers at its own pace, so it is an
// air-cushion craft: its flanks are a skirt of dark, neutral rubber, the same
// in every livery, where a hull would show the paint down to the waterline.
// Looked at along both flanks, just inside the rim, between the propellers
// at the stern and the rounding of the bow.
TEST(GeneratedEnemySheets, GunboatRidesOnARubberSkirtInEveryLivery) {
  for (const char* name : {"tijou8m", "tijou8b"}) {
    const auto set = std::find_if(Sets().begin(), Sets().end(),
                                  [&](const EnemySet& s) { return std::string(s.name) == name; });
    ASSERT_NE(set, Sets().end()) << name;
    const int band = set->tile_w / 32;  // two pixels deep in the small set, four in the large
    // The band's pixels of tile 0 (gun straight down, clear of the flanks).
    auto flanks = [&](const Image& t) {
      std::vector<Px> out;
      for (int y = t.h * 3 / 10; y < t.h * 8 / 10; ++y) {
        int left = 0, right = t.w - 1;
        while (left < t.w && !At(t, left, y).Lit()) ++left;
        while (right >= 0 && !At(t, right, y).Lit()) --right;
        if (right - left < 4 * band) continue;
        for (int k = 1; k <= band; ++k) out.insert(out.end(), {At(t, left + k, y), At(t, right - k, y)});
      }
      return out;
    };
    const std::vector<Px> first = flanks(TilesOf(*set, set->colours[0])[0]);
    ASSERT_GT(first.size(), size_t(40 * band)) << name;
    for (const char* colour : set->colours) {
      const std::vector<Px> px = flanks(TilesOf(*set, colour)[0]);
      ASSERT_EQ(px.size(), first.size()) << name << colour;
      int rubber = 0, repainted = 0;
      for (size_t i = 0; i < px.size(); ++i) {
        rubber += px[i].Luma() < 0.5 && px[i].Saturation() < 0.2;
        repainted += Diff(px[i], first[i]) > 24;
      }
      EXPECT_GT(rubber, int(0.9 * double(px.size()))) << name << colour << ": the flanks are not dark rubber";
      EXPECT_LT(repainted, int(0.1 * double(px.size())))
          << name << colour << ": the flanks change with the livery";
    }
  }
}

// ---- the two sizes of a set ------------------------------------------------------

// The large tile shrunk to half: a pixel is opaque when most of its 2 x 2
// block is.
std::vector<char> HalfMask(const Image& t) {
  std::vector<char> m(size_t(t.w / 2) * size_t(t.h / 2));
  for (int y = 0; y < t.h / 2; ++y) {
    for (int x = 0; x < t.w / 2; ++x) {
      const int lit = At(t, 2 * x, 2 * y).Lit() + At(t, 2 * x + 1, 2 * y).Lit() +
                      At(t, 2 * x, 2 * y + 1).Lit() + At(t, 2 * x + 1, 2 * y + 1).Lit();
      m[size_t(y) * size_t(t.w / 2) + size_t(x)] = lit >= 2;
    }
  }
  return m;
}

TEST(GeneratedEnemySheets, LargeSetIsTheSmallOneAtTwiceTheSize) {
  for (const EnemySet& big : Sets()) {
    std::string name = big.name;
    if (name.back() != 'b') continue;
    name.back() = 'm';
    const auto small = std::find_if(Sets().begin(), Sets().end(),
                                    [&](const EnemySet& s) { return name == s.name; });
    ASSERT_NE(small, Sets().end()) << big.name;
    ASSERT_EQ(big.tile_w, 2 * small->tile_w);
    ASSERT_EQ(big.tile_h, 2 * small->tile_h);
    ASSERT_EQ(big.kind, small->kind);
    // The sets' first animation step: every direction, or every tile.
    const int compare = big.kind == Kind::kTurn16 ? 16 : big.kind == Kind::kTurn8 ? 8 : big.count;
    const std::vector<Image>& bt = TilesOf(big, big.colours[0]);
    const std::vector<Image>& st = TilesOf(*small, small->colours[0]);
    ASSERT_GE(int(bt.size()), compare);
    ASSERT_GE(int(st.size()), compare);
    for (int i = 0; i < compare; ++i) {
      const std::vector<char> half = HalfMask(bt[size_t(i)]);
      int both = 0, either = 0;
      for (size_t p = 0; p < half.size(); ++p) {
        const bool s = ToPx(st[size_t(i)].px[p]).Lit();
        both += s && half[p];
        either += s || half[p];
      }
      EXPECT_GT(double(both) / either, 0.8) << big.name << " against " << small->name << " tile " << i;
    }
  }
}

// ---- animation -------------------------------------------------------------------

TEST(GeneratedEnemySheets, AnimationStepsMove) {
  for (const EnemySet& set : Sets()) {
    const std::vector<Image>& tiles = TilesOf(set, set.colours[0]);
    // The tiles that show the same thing one step apart: the same direction
    // in the next cycle, or the next tile of an animated set.
    const int stride = set.kind == Kind::kTurn16 ? 16 : set.kind == Kind::kTurn8 ? 8 : 1;
    if (set.kind == Kind::kStill || set.count == stride) continue;
    for (int i = 0; i + stride < set.count; ++i) {
      const Image& a = tiles[size_t(i)];
      const long diff = TileDiff(a, tiles[size_t(i + stride)]);
      // At least a few pixels changed plainly (more in larger tiles).
      const double least = 600 * std::sqrt(a.w * a.h / 1024.0);
      EXPECT_GT(diff, least) << set.name << " tiles " << i << " and " << i + stride
                                   << " are (nearly) the same picture";
    }
  }
}

}  // namespace
