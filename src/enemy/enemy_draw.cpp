#include "enemy/enemy_draw.h"

#include <cmath>

#include "enemy/enemy_aim.h"
#include "enemy/enemy_table.h"
#include "enemy/enemy_types.h"
#include "fx/wrecks.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

// ---- animation values -------------------------------------------------------

int Cycle(const Game& game, double p, int n) { return int(game.frame.anim_clock / p) % n; }
// 0..3 and back.
int PingPong(const Game& game, double p) { return std::abs(Cycle(game, p, 6) - 3); }

int Dir16(float face) { return int((face + 270 + 11.5f) / 22.5f) % 16; }
int Dir8(float face) { return int((face + 270 + 22.5f) / 45) % 8; }

// ---- the image of each type ---------------------------------------------------

enum class Frames {
  kStill,       // tile 0
  kCycle,       // cyc(p, n)
  kPingPong,    // pp(p)
  kDir16,       // one tile per 22.5 degrees toward the ship
  kDir16Cycle,  // dir16 + 16 x cyc(p, n)
  kDir8Cycle,   // dir8 + 8 x cyc(p, n)
};

struct ImageRule {
  int first, last;  // types; consecutive types take consecutive sets
  EnemySet set;
  Frames frames;
  int p, n;
  bool mirrored;  // faces the way it drives: mirrored while motion2 >= 0
};

using S = EnemySet;
using F = Frames;
constexpr ImageRule kImageRules[] = {
    {0, 0, S::kHikou1m, F::kDir16Cycle, 8, 4, false},
    {1, 1, S::kHikou2m, F::kDir16Cycle, 12, 2, false},
    {2, 2, S::kHikou1b, F::kDir16Cycle, 12, 2, false},
    {3, 3, S::kHikou2b, F::kDir16Cycle, 12, 2, false},
    {4, 7, S::kHikou3m, F::kCycle, 12, 2, false},
    {8, 8, S::kHikou7m, F::kPingPong, 8, 0, false},
    {9, 10, S::kHikou8m, F::kStill, 0, 0, false},
    {20, 21, S::kHikou10m, F::kCycle, 12, 2, false},
    {22, 23, S::kHikou12m, F::kStill, 0, 0, false},
    {30, 30, S::kHikou20m, F::kCycle, 12, 2, false},
    {31, 33, S::kHikou21m, F::kStill, 0, 0, false},
    {104, 107, S::kHikou3b, F::kCycle, 12, 2, false},
    {108, 108, S::kHikou7b, F::kPingPong, 8, 0, false},
    {109, 110, S::kHikou8b, F::kStill, 0, 0, false},
    {120, 121, S::kHikou10b, F::kCycle, 12, 2, false},
    {122, 123, S::kHikou12b, F::kStill, 0, 0, false},
    {130, 130, S::kHikou20b, F::kCycle, 12, 2, false},
    {131, 133, S::kHikou21b, F::kStill, 0, 0, false},
    {50, 50, S::kTijou1m, F::kDir8Cycle, 32, 4, true},
    {51, 51, S::kTijou2m, F::kDir8Cycle, 32, 2, false},
    {52, 52, S::kTijou3m, F::kDir8Cycle, 32, 2, true},
    {53, 53, S::kTijou4m, F::kDir8Cycle, 32, 2, false},
    {54, 56, S::kTijou5m, F::kDir16, 0, 0, false},
    {57, 58, S::kTijou10m, F::kPingPong, 16, 0, false},
    {59, 59, S::kTijou12m, F::kPingPong, 24, 0, false},
    {60, 60, S::kTijou13m, F::kCycle, 16, 4, false},
    {70, 70, S::kTijou20m, F::kPingPong, 24, 0, false},
    {71, 71, S::kTijou21m, F::kStill, 0, 0, false},
    {72, 73, S::kTijou22m, F::kPingPong, 24, 0, false},
    {80, 80, S::kTijou8m, F::kDir16, 0, 0, false},
    {81, 82, S::kTijou30m, F::kPingPong, 24, 0, false},
    {150, 150, S::kTijou1b, F::kDir8Cycle, 32, 2, true},
    {151, 151, S::kTijou2b, F::kDir8Cycle, 32, 2, false},
    {152, 152, S::kTijou3b, F::kDir8Cycle, 32, 2, true},
    {153, 153, S::kTijou4b, F::kDir8Cycle, 32, 2, false},
    {154, 156, S::kTijou5b, F::kDir16, 0, 0, false},
    {157, 158, S::kTijou10b, F::kPingPong, 16, 0, false},
    {159, 159, S::kTijou12b, F::kPingPong, 24, 0, false},
    {160, 160, S::kTijou13b, F::kCycle, 16, 4, false},
    {170, 170, S::kTijou20b, F::kPingPong, 24, 0, false},
    {171, 171, S::kTijou21b, F::kStill, 0, 0, false},
    {172, 173, S::kTijou22b, F::kPingPong, 24, 0, false},
    {180, 180, S::kTijou8b, F::kDir16, 0, 0, false},
    {181, 182, S::kTijou30b, F::kPingPong, 24, 0, false},
};

const ImageRule* RuleFor(int type) {
  for (const ImageRule& r : kImageRules)
    if (type >= r.first && type <= r.last) return &r;
  return nullptr;
}

int RuleTile(const Game& game, const ImageRule& r, float face) {
  switch (r.frames) {
    case F::kStill:
      return 0;
    case F::kCycle:
      return Cycle(game, r.p, r.n);
    case F::kPingPong:
      return PingPong(game, r.p);
    case F::kDir16:
      return Dir16(face);
    case F::kDir16Cycle:
      return Dir16(face) + 16 * Cycle(game, r.p, r.n);
    case F::kDir8Cycle:
      return Dir8(face) + 8 * Cycle(game, r.p, r.n);
  }
  return 0;
}

void DrawPlain(Platform& p, int x, int y, int handle, bool mirrored) {
  if (mirrored)
    p.DrawImageMirrored(x, y, handle, 1);
  else
    p.DrawImage(x, y, handle, 1);
}

// Ground enemies cast a dark copy of themselves down and to the right.
void DrawWithShadow(Platform& p, float left, float top, int shadow_dx, int shadow_dy, int handle,
                    bool mirrored, bool shadow) {
  if (shadow) {
    p.SetTint(8, 8, 8);
    DrawPlain(p, int(left + float(shadow_dx)), int(top + float(shadow_dy)), handle, mirrored);
  }
  p.SetTint(255, 255, 255);
  DrawPlain(p, int(left), int(top), handle, mirrored);
}

void DrawFromSet(Game& game, float x, float y, int type, uint8_t colour, float motion2) {
  const ImageRule* rule = RuleFor(type);
  if (!rule) return;
  const Sheet& sheet = game.assets.images[EnemySet(int(rule->set) + (type - rule->first))];
  const bool mirrored = rule->mirrored && motion2 >= 0;
  float face = RadiansToDegrees(AimAngle(x, y, game.player.player_x, game.player.player_y));
  // The tank's mirrored image turns the other way round.
  if (mirrored && (type == 50 || type == 150)) face = 180 - face;
  const int tile = RuleTile(game, *rule, face) + colour * sheet.tiles_per_file;
  const int s = DrawHalfSize(type);
  const float w = float(IsWideType(type) ? 4 * s : 2 * s), h = float(IsTallType(type) ? 4 * s : 2 * s);
  const float left = x - w / 2, top = y - h / 2;
  Platform& p = *game.platform;
  if (IsGroundType(type))
    DrawWithShadow(p, left, top, s / 4, s / 8, sheet[tile], mirrored, true);
  else
    DrawPlain(p, int(left), int(top), sheet[tile], false);
}

void DrawFortress(Game& game, float x, float y) {
  const int s = DrawHalfSize(kFortressType);
  const float left = x - s, top = y - 2 * s;
  // The last stage's fortress stands in the open sky: no shadow there.
  DrawWithShadow(*game.platform, left, top, s / 8, s / 8, game.shell.stage_assets.fortress_image,
                 x >= 320, game.shell.stage_index != kFinalStageIndex);
}

// ---- the bosses -----------------------------------------------------------------

int PartImage(const Game& game, int set, int tile) {
  return game.shell.stage_assets.boss_parts[set][((tile % 8) + 8) % 8];
}

// A 64 x 64 part centred on (px, py).
void DrawPart(Game& game, float px, float py, int set, int tile, bool mirrored) {
  DrawPlain(*game.platform, int(px - 32), int(py - 32), PartImage(game, set, tile), mirrored);
}

// A part and its mirror image on the other side of the body.
void DrawPartPair(Game& game, float x, float px, float py, int set, int tile) {
  DrawPart(game, px, py, set, tile, false);
  DrawPart(game, 2 * x - px, py, set, tile, true);
}

void DrawBoss(Game& game, float x, float y, int type) {
  Platform& p = *game.platform;
  const int body = game.shell.stage_assets.boss_image;
  const float left = x - 128, top = y - 128;
  if (type == 90) {
    p.SetTint(8, 8, 8);
    p.DrawImage(int(left + 32), int(top + 16), body, 1);
    p.SetTint(255, 255, 255);
  }
  p.DrawImage(int(left), int(top), body, 1);
  const double clock = game.frame.anim_clock;
  auto cyc = [&](double period) { return Cycle(game, period, 8); };
  switch (type) {
    case 90:
      DrawPart(game, x - 36, y + 80, 0, cyc(12), false);
      DrawPart(game, x + 36, y + 80, 1, cyc(12), false);
      DrawPart(game, x - 64, y - 80, 2, cyc(8), false);
      DrawPart(game, x + 64, y - 80, 3, cyc(8), false);
      break;
    case 140:
      DrawPartPair(game, x, x - 48, y + 32, 0, cyc(12));
      DrawPartPair(game, x, x - 32, y, 1, cyc(3));
      DrawPartPair(game, x, x - 84, y - 37, 1, cyc(4));
      break;
    case 141: {
      // The side pods' frames run faster and slower in a slow swell.
      const int swell = int(clock / 12 + 2 * std::sin(clock / 32) * game.shell.scroll_step);
      DrawPartPair(game, x, x - 64, y, 0, swell);
      DrawPartPair(game, x, x - 32, y + 16, 1, cyc(3));
      DrawPartPair(game, x, x - 96, y - 16, 1, cyc(4));
      break;
    }
    case 142:
      DrawPartPair(game, x, x - 74, y + 18, 0, cyc(4));
      DrawPart(game, x - 15, y - 38, 1, cyc(9), false);
      DrawPart(game, x + 15, y - 38, 1, int(clock / 9 + 4), true);
      break;
    case 143:
      DrawPartPair(game, x, x - 36, y - 32, 0, cyc(4));
      DrawPartPair(game, x, x - 28, y + 8, 1, cyc(4));
      break;
  }
}

// ---- flashes --------------------------------------------------------------------

void Additive(Game& game, const Enemy& e, float heading, int opacity = 255) {
  game.platform->SetBlend(kBlendAdd, opacity);
  DrawEnemy(game, e.x, e.y, heading, e.type, e.move_mode, e.colour, e.motion2);
  game.platform->SetBlend(kBlendNone, 0);
}

// The hit flash: a bright copy over the enemy. Under sustained fire a hit
// lands as soon as the last one has faded, so the flash turns on and off
// about twelve times a second for as long as the fire lasts. On a small
// enemy that is a spark; a copy at full strength over a large enemy or a
// boss would strobe a quarter of the screen, a seizure risk, and wash out
// the bullets over it. Large ones get a faint glow instead, a luminance
// change well under what counts as a flash.
void HitFlash(Game& game, const Enemy& e, float heading) {
  Additive(game, e, heading, DrawHalfSize(e.type) >= 64 ? kLargeHitFlashOpacity : 255);
}

// A hit shows for 15 updates of a 60 Hz display.
void AdvanceFlash(const Game& game, Enemy& e) {
  e.flash += float(game.shell.update_scale);
  if (e.flash >= 16) e.flash = 0;
}

// The direction of flight of the programs that show it.
float Heading(const Game& game, int slot) {
  const Enemy& e = game.enemies.enemies[slot];
  switch (e.move_mode) {
    case kMoveLineTurned:
      return VectorAngle(e.motion2, e.motion0);
    case kMoveAimedTurned: {
      const float a = game.enemies.aim_angle[slot];
      return VectorAngle(float(std::cos(a) * e.motion0), float(std::sin(a) * e.motion0));
    }
    default:
      return VectorAngle(e.motion3, e.motion4);
  }
}

bool BlinksWhenWeak(int t) { return InRange(t, 20, 49) || InRange(t, 70, 99) || InRange(t, 104, 199); }

// One alive enemy: the image, the red blink below a quarter of its hit
// points, and the hit flash.
void DrawAlive(Game& game, int slot) {
  Enemy& e = game.enemies.enemies[slot];
  const bool last = LastUpdate(game);
  if (e.move_mode >= kMoveLineTurned) {
    const float heading = float(Heading(game, slot) - kQuarterTurn);
    if (last) DrawEnemy(game, e.x, e.y, heading, e.type, e.move_mode, e.colour, e.motion2);
    if (e.flash != 0) {
      if (last) HitFlash(game, e, heading);
      AdvanceFlash(game, e);
    }
    return;
  }
  // Drawn on every update: the background of the next update covers the
  // copies that are not shown.
  DrawEnemy(game, e.x, e.y, 0, e.type, e.move_mode, e.colour, e.motion2);
  // Twice in every 140 units. Ground images set their own tint for the
  // shadow and the picture, so on them the blink shows as a bright copy.
  const int n = int(game.frame.anim_clock) % 140;
  if (last && BlinksWhenWeak(e.type) && e.hp >= 0 && e.hp < e.hp_max / 4 &&
      (n < 20 || (n >= 40 && n < 60))) {
    game.platform->SetTint(255, 0, 0);
    Additive(game, e, 0);
    game.platform->SetTint(255, 255, 255);
  }
  if (e.flash != 0 && e.hp >= 0) {
    if (last) HitFlash(game, e, 0);
    AdvanceFlash(game, e);
  }
}

// ---- explosions -----------------------------------------------------------------

bool HasSmallExplosion(int t) { return InRange(t, 0, 39) || InRange(t, 50, 89) || t == kMissileType; }
bool IsAirWreck(int t) { return InRange(t, 104, 149) || InRange(t, 190, 199); }
bool IsGroundWreck(int t) { return InRange(t, 90, 99) || InRange(t, 150, 189); }

// A flame of the burning wreck: its point relative to the enemy (with a
// slot-dependent shift of sign x ((k x slot) mod 16) on x), scale and period.
struct Flame {
  float dx, dy;
  int shift_sign, shift_k;
  float scale;
  int period;
};
// A burst as the wreck breaks up: it starts at the point plus (cx, cy) x d^2
// and closes in on it as d runs from -24 to -1.
struct Burst {
  float dx, dy, cx, cy, k;
};

struct ExplosionClass {
  const Flame* flames;
  int flame_count;
  const Burst* bursts;
  int burst_count;
};

constexpr Flame kFlamesSquare[] = {
    {-32, -32, 0, 0, 1.1f, 9}, {8, -39, -1, 7, 2.1f, 5}, {29, -29, 0, 0, 1.5f, 7}};
constexpr Burst kBurstsSquare[] = {
    {-70, -60, 0.16f, 0.12f, 0.6f}, {70, -60, -0.16f, 0.12f, 0.6f}, {0, 0, 0, 0, 0.8f}};
constexpr Flame kFlamesWide[] = {{-37, -22, 0, 0, 1.3f, 5},
                                 {4, -19, -1, 7, 2.1f, 8},
                                 {-69, -59, 0, 0, 2.1f, 9},
                                 {30, -59, -1, 13, 1.7f, 6},
                                 {59, -15, 0, 0, 1.9f, 7}};
constexpr Burst kBurstsWide[] = {
    {-96, -60, 0.2f, 0.12f, 0.6f}, {96, -60, -0.2f, 0.12f, 0.6f}, {0, 0, 0, 0, 0.9f}};
constexpr Flame kFlamesTall[] = {{-27, -12, 0, 0, 1.4f, 5},
                                 {11, -69, -1, 7, 2.1f, 8},
                                 {-15, 19, 1, 13, 2.1f, 8},
                                 {-32, 29, 0, 0, 1.1f, 6},
                                 {24, 33, 0, 0, 1.9f, 7}};
constexpr Burst kBurstsTall[] = {{-70, -60, 0.2f, 0.12f, 0.6f},
                                 {70, -60, -0.2f, 0.12f, 0.6f},
                                 {0, 0, 0, 0, 0.9f},
                                 {0, 54, 0, 0, 0.7f},
                                 {0, -74, 0, 0, 0.8f}};
constexpr Flame kFlamesHuge[] = {{-57, -17, 0, 0, 2.3f, 5}, {-27, -49, 1, 5, 2.5f, 7},
                                 {-2, -39, 0, 0, 2.2f, 8},  {20, -19, -1, 13, 2.4f, 6},
                                 {55, -45, -1, 7, 2.6f, 9}, {-36, -67, 0, 0, 2.3f, 5},
                                 {-17, -5, 1, 5, 2.5f, 7},  {-5, 12, 0, 0, 2.2f, 8}};
constexpr Burst kBurstsHuge[] = {{-96, -70, 0.2f, 0.16f, 0.8f},
                                 {96, -70, -0.2f, 0.16f, 0.8f},
                                 {-96, 70, 0.2f, -0.16f, 0.8f},
                                 {96, 70, -0.2f, -0.16f, 0.8f},
                                 {0, 0, 0, 0, 0.9f}};

template <size_t F, size_t B>
constexpr ExplosionClass Class(const Flame (&f)[F], const Burst (&b)[B]) {
  return {f, int(F), b, int(B)};
}

// The flames and bursts of a large explosion by the enemy's size class;
// the small classes burn without them.
ExplosionClass ClassOf(int t) {
  constexpr ExplosionClass kNoFlames{nullptr, 0, nullptr, 0};
  constexpr ExplosionClass kClasses[kSizeClasses] = {
      kNoFlames,
      kNoFlames,
      kNoFlames,
      kNoFlames,
      Class(kFlamesSquare, kBurstsSquare),
      Class(kFlamesWide, kBurstsWide),
      Class(kFlamesTall, kBurstsTall),
      Class(kFlamesHuge, kBurstsHuge),
      kNoFlames};
  return kClasses[SizeClass(t)];
}

// The wreck mark a large ground enemy leaves as its explosion breaks up.
int LargeWreckKind(int t) {
  if (InRange(t, 150, 169)) return kWreckLarge;
  if (InRange(t, 170, 179)) return kWreckLargeWide;
  if (InRange(t, 180, 189)) return kWreckLargeTall;
  if (InRange(t, 90, 99)) return kWreckBoss;
  return -1;
}

bool ExplosionTick(const Game& game) { return AnimClockCrossed(game, 9); }

// The terrain picture's speed, whatever the stage's ground is.
float TerrainDrift(const Game& game) { return game.stage.terrain_speed / game.stage.terrain_parallax; }

void SmallExplosion(Game& game, int slot) {
  Enemy& e = game.enemies.enemies[slot];
  if (LastUpdate(game) && e.state < 24) {
    const bool tiny = e.type == 0 || e.type == 1 || e.type == kMissileType;
    game.platform->DrawImageRotated(int(e.x), int(e.y), tiny ? 0.5 : e.state / 48.0 + 0.8, 0,
                                    game.assets.images.bakuall[e.state], 1, 0);
  }
  if (e.state >= 24) {
    e.state = kEnemyFree;
    return;
  }
  if (e.type >= 50) e.y += TerrainDrift(game);
  if (ExplosionTick(game)) e.state += 1;
}

void DrawFlamesOrBursts(Game& game, const Enemy& e, int slot) {
  Platform& p = *game.platform;
  const ExplosionClass c = ClassOf(e.type);
  if (e.state < 32) {
    DrawEnemy(game, e.x, e.y, 0, e.type, e.move_mode, e.colour, e.motion2);
    const int clock = int(game.frame.anim_clock);
    for (int i = 0; i < c.flame_count; ++i) {
      const Flame& f = c.flames[i];
      const float px = e.x + f.dx + float(f.shift_sign * ((f.shift_k * slot) % 16));
      p.DrawImageRotated(int(px), int(e.y + f.dy), f.scale, 0,
                         game.assets.images.upfire[(clock / f.period) % 8], 1, 0);
    }
    return;
  }
  const int d = e.state - 56;
  const int tile = game.assets.images.bakuall[e.state - 32];
  for (int i = 0; i < c.burst_count; ++i) {
    const Burst& b = c.bursts[i];
    const float px = e.x + b.dx + b.cx * float(d * d), py = e.y + b.dy + b.cy * float(d * d);
    p.DrawImageRotated(int(px), int(py), (e.state - 32) / 48.0 + b.k, 0, tile, 1, 0);
  }
}

void LargeExplosion(Game& game, int slot) {
  Enemy& e = game.enemies.enemies[slot];
  if (e.state >= 56) {
    e.state = kEnemyFree;
    return;
  }
  if (LastUpdate(game)) DrawFlamesOrBursts(game, e, slot);
  // The burning wreck slides on its last heading (air) or rides the ground;
  // once it bursts, only the ground keeps carrying it.
  if (IsGroundWreck(e.type)) {
    e.y += float(GroundSpeed(game));
  } else if (IsAirWreck(e.type) && e.state < 32) {
    const float scale = float(game.shell.update_scale);
    e.y += e.state / 128.0f * scale;
    e.x += 0.5f / e.state * scale;
  }
  if (!ExplosionTick(game)) return;
  e.state += 1;
  if (e.state == 32) {
    PlaySfx(game, Sfx::kBigbomb);
    if (const int kind = LargeWreckKind(e.type); kind >= 0) CreateWreck(game, kind, e.x, e.y, slot);
  }
}

}  // namespace

void DrawEnemy(Game& game, float x, float y, float heading, int type, int move_mode, uint8_t colour,
               float motion2) {
  if (type == kMissileType) {
    if (move_mode >= kMoveHoming) {
      const int tile = (int(game.frame.anim_clock) / 6) % 10;
      game.platform->DrawImageRotated(int(x), int(y), 1.0, heading,
                                      game.assets.images.missiletall[tile], 1, 0);
    }
    return;
  }
  if (type == kFortressType) return DrawFortress(game, x, y);
  if (IsBossType(type)) return DrawBoss(game, x, y, type);
  DrawFromSet(game, x, y, type, colour, motion2);
}

void DrawBossLayer(Game& game) {
  const bool last = LastUpdate(game);
  for (int i = 0; i < kEnemySlots; ++i) {
    Enemy& e = game.enemies.enemies[i];
    if (e.state != kEnemyAlive || !IsBossType(e.type)) continue;
    // A boss gets an extra copy, and its flash runs twice as fast on drawn frames.
    if (last) {
      DrawEnemy(game, e.x, e.y, 0, e.type, e.move_mode, e.colour, e.motion2);
      if (e.flash >= 1) {
        HitFlash(game, e, 0);
        AdvanceFlash(game, e);
      }
    }
    DrawAlive(game, i);
  }
}

void DrawEnemyLayers(Game& game) {
  auto layer = [&](auto in_layer) {
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = game.enemies.enemies[i];
      if (e.state == kEnemyAlive && in_layer(e.type)) DrawAlive(game, i);
    }
  };
  layer([](int t) { return IsGroundType(t) && !IsBossType(t); });
  layer([](int t) { return InRange(t, 100, 149) && !IsBossType(t); });
  layer([](int t) { return InRange(t, 0, 49); });
}

void UpdateExplosions(Game& game) {
  for (int i = 0; i < kEnemySlots; ++i) {
    const Enemy& e = game.enemies.enemies[i];
    if (e.state < kEnemyExploding) continue;
    if (HasSmallExplosion(e.type))
      SmallExplosion(game, i);
    else
      LargeExplosion(game, i);
  }
}
