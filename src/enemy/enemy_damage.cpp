/*
 * Turns the player's fire into lost hit points and, at zero, into an enemy's death.
 * DamageAndDeathStep handles one slot per call: shots, then laser beams, then a single check of
 * hp, so several hits in one update still cause one death. Die leads on to the score and, for a
 * boss, to DestroyBoss, which changes the whole table and closes the stage's totals. The sound
 * flags in the enemy table are shared by all slots, and stage_score and prev_score must move
 * together for the extends.
 */
#include "enemy/enemy_damage.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_table.h"
#include "enemy/enemy_volleys.h"
#include "fx/items.h"
#include "fx/wrecks.h"
#include "player/shots.h"
#include "shell/beat_meter.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

// A tick of period n holds in the update in which anim_clock passes a
// multiple of n.
bool Tick(const Game& game, double n) { return AnimClockCrossed(game, n); }

// A running flash is left alone; restarting it on each hit would hold it at its first step under
// steady fire.
void Flash(Enemy& e) {
  if (e.flash == 0) e.flash = 1;
}

void ShotHits(Game& game, Enemy& e, float W, float H) {
  const int code = game.player.shot_code;
  for (PlayerShot& s : game.shots.shots) {
    if (!s.active) continue;
    if (!(std::fabs(s.x - e.x) < kShotHalfSize + W && std::fabs(s.y - e.y) < kShotHalfSize + H))
      continue;
    // In laser mode the shots still in flight strike but do no harm.
    if (e.hp != kHpShield && code < 20) ApplyDamage(game, e, kShotDamage);
    if (e.hp != kHpShield) Flash(e);
    // Tells a shielded enemy from an ordinary one, not whether hit points were lost: it is 1 in
    // laser mode too.
    s.hit_damaged = e.hp == kHpShield ? 0 : 1;
    s.hit_age = 1;
  }
}

void LaserHit(Game& game, Enemy& e, int damage) {
  ApplyDamage(game, e, damage);
  Flash(e);
  // The flag is shared by all enemies and only set here, so one sound covers every beam hit until
  // it is cleared elsewhere.
  if (!game.enemies.hit_sound_played) {
    PlaySfx(game, Sfx::kHit);
    game.enemies.hit_sound_played = 1;
  }
}

void LaserHits(Game& game, Enemy& e, float W, float H) {
  const Player& pl = game.player;
  const InputState& in = game.input;
  const float width = game.laser.laser_width;
  if (!(pl.shot_code == kLaserShotCode && (in.pad_held & in.shot_button) && width >= 10 &&
        (pl.player_state == kPlayerAlive || pl.player_state == kPlayerInvulnerable) &&
        game.frame.game_over == kRunGoesOn))
    return;
  const int damage = LaserDamage(pl.sub_level, pl.boost);
  // Tests the enemy's box against an upright column; y grows downward, so top is the smaller
  // value. With half_width 16 and W 20, the centres must be less than 36 apart.
  auto beam = [&](float cx, float half_width, float top, float bottom) {
    return std::fabs(e.x - cx) < half_width + W && top - H < e.y && e.y < bottom + H;
  };
  // Focused options feed the main beam, which then ticks faster.
  if (beam(pl.player_x, width, pl.player_y - 512, pl.player_y - 16) &&
      Tick(game, pl.option_focus < 1 ? 17 : 7) && e.hp != kHpShield)
    LaserHit(game, e, damage);
  // The root is wider than the main beam but lies within its height, so a close enemy can take
  // both hits in one update.
  if (beam(pl.player_x, 1.5f * width, pl.player_y - 70, pl.player_y - 16) && Tick(game, 7) &&
      e.hp != kHpShield)
    LaserHit(game, e, damage);
  if (in.pad_held & in.slow_button) return;
  for (int side = 0; side < 2; ++side) {
    const float ox = side == 0 ? pl.option_left_x : pl.option_right_x;
    const float oy = side == 0 ? pl.option_left_y : pl.option_right_y;
    // Each option is tested on its own, so an enemy under both takes two hits. The halving drops
    // the fraction: 31 gives 15.
    if (beam(ox, width / 2, oy - 512, oy - 16) && Tick(game, 20) && e.hp != kHpShield)
      LaserHit(game, e, damage / 2);
  }
}

// The aimed spray a dying enemy leaves behind on the hard settings:
// speed, spread, ways by difficulty 3..6 and size class.
struct Revenge {
  float speed;
  int spread, ways;
};
constexpr Revenge kNone{0, 0, 0};
// Rows are difficulty 3 to 6, columns come from RevengeClass; zero ways means no volley.
// Difficulty 4 with column 2 fires 3 ways at speed 0.52.
constexpr Revenge kRevenge[4][5] = {
    {kNone, kNone, {0.57f, 41, 3}, {0.57f, 43, 6}, {0.57f, 50, 7}},
    {kNone, {0.52f, 38, 1}, {0.52f, 41, 3}, {0.52f, 43, 7}, {0.52f, 50, 11}},
    {{0.47f, 38, 1}, {0.47f, 38, 2}, {0.47f, 41, 5}, {0.47f, 43, 9}, {0.47f, 50, 17}},
    {{0.45f, 33, 2}, {0.45f, 33, 2}, {0.45f, 38, 5}, {0.45f, 39, 9}, {0.45f, 50, 17}},
};

// The revenge table's column by size class, or -1 for types that leave
// none (bosses, and the missile family).
int RevengeClass(int t) {
  constexpr int kColumns[kSizeClasses] = {0, 1, 2, 2, 3, 4, 4, -1, -1};
  return IsMissileFamily(t) ? -1 : kColumns[SizeClass(t)];
}

void RevengeVolley(Game& game, const Enemy& e) {
  const int d = game.shell.difficulty, c = RevengeClass(e.type);
  if (d < 3 || c < 0) return;
  const Revenge& r = kRevenge[std::min(d, 6) - 3][c];
  if (r.ways == 0) return;
  const FrameLoop& f = game.frame;
  const GunParams spray{.bullet_type = f.stage_bullet_flags[game.shell.stage_index],
                       .pattern = kGunAimedSpray,
                       .speed = r.speed,
                       .spread = r.spread,
                       .ways = r.ways};
  FireEnemyGun(game, spray, e.x, e.y);
}

// The small ground enemies leave their wreck at once; the large ones when
// their explosion breaks up.
int SmallWreckKind(int t) {
  if (InRange(t, 50, 69)) return kWreckSmall;
  if (InRange(t, 70, 79)) return kWreckWide;
  if (InRange(t, 80, 89)) return kWreckTall;
  return -1;
}

void AddScore(Game& game, float amount) {
  ScoreRecord& s = game.score;
  // Keeps the score from before the addition, which Extends hands to AwardExtends; call Extends
  // after adding.
  s.prev_score = int(s.stage_score);
  s.stage_score += amount;
}

void Extends(Game& game) {
  AwardExtends(game, game.score.prev_score);
  game.score.prev_score = int(game.score.stage_score);
}

int BossKillScore(int type) {
  switch (type) {
    case 90:
      return 10000;
    case 140:
      return 20000;
    case 141:
      return 40000;
    case 142:
      return 110000;
    case 143:
      return 250000;
  }
  return 0;
}

// The boss is down: everything else on the field explodes with it, its fire
// vanishes, and the stage's bonuses make up the clear total.
void DestroyBoss(Game& game, int slot) {
  ScoreRecord& s = game.score;
  FrameLoop& f = game.frame;
  const Enemy& boss = game.enemies.enemies[slot];
  s.stage_score += float(BossKillScore(boss.type));
  for (int i = 0; i < kEnemySlots; ++i) {
    Enemy& e = game.enemies.enemies[i];
    // Only the state is set, without going through Die, so these enemies give no score, item or
    // revenge volley.
    if (i != slot && e.state == kEnemyAlive) e.state = kEnemyExploding;
  }
  FreeAllEnemyBullets(game);
  PlaySfx(game, Sfx::kBigbomb);
  PlaySfx(game, Sfx::kBigbomb);
  f.boss_bonus = BossBonus(game.shell.stage_index, game.stage.scroll_distance);
  if (f.game_over == kRunGoesOn) {
    // With beat_machine nonzero the run is not marked cleared here, but the bonuses below are
    // still counted.
    if (game.shell.beat_machine == 0) f.game_over = kStageCleared;
    // Grows with the power 1.5 of the peak: 144 gives 144 * 12 / 16 = 108.
    f.max_bpm_bonus = int(f.max_bpm * std::sqrt(double(f.max_bpm)) / 16);
    f.clear_total = int(float(f.boss_bonus) + s.stage_score + float(f.max_bpm_bonus));
    s.prev_score = int(s.stage_score);
    // Replaces the score rather than adding to it, because clear_total already contains
    // stage_score.
    s.stage_score = float(f.clear_total);
    Extends(game);
    s.stage_scores[game.shell.stage_index] = int(s.stage_score);
  }
  f.end_timer = 0;
}

void Die(Game& game, int slot) {
  EnemyTable& t = game.enemies;
  Enemy& e = t.enemies[slot];
  // Leaving the alive state first is what keeps a later step from killing the same enemy again.
  e.state = kEnemyExploding;
  // One explosion sound covers every enemy dying within 16 age units.
  if (t.explosion_sound_lock == 0) PlaySfx(game, Sfx::kZakobaku);
  t.explosion_sound_lock = 1;
  if (const int kind = SmallWreckKind(e.type); kind >= 0) CreateWreck(game, kind, e.x, e.y, slot);
  // item is stored one higher than the kind released, leaving 0 to mean none.
  if (e.item != 0) ReleaseItem(game, e.item - 1, e.x, e.y);
  RevengeVolley(game, e);
  // The fraction is cut before doubling, so a kill adds an even number. At beat_rate 1000 a value
  // of 125 becomes 250, then 500. This comes before DestroyBoss so that the clear total includes
  // it.
  AddScore(game, 2.0f * float(int((1 + game.frame.beat_rate / 1000) * KillValue(e))));
  if (IsBossType(e.type)) DestroyBoss(game, slot);
  Extends(game);
}

}  // namespace

int LaserDamage(int sub_level, int boost) {
  // The result is cut to a whole number: sub_level 5 and boost 2 give 19.5 * 1.6 = 31.2, so 31.
  return int((sub_level * 2.1 + 9.0) * (boost * 0.3 + 1.0));
}

float KillValue(const Enemy& e) {
  // Only the first gun counts. With a factor of 10, pattern 2 with 5 ways is worth 150, and
  // pattern 6 is worth 400 whatever its ways.
  const int p = e.pattern[0], n = e.ways[0];
  const float m = float(KillFactor(e.type));
  if (p >= 1 && p <= 4) return (1 + float(n) / 10) * 100 * m / 10;
  return float(100 + 50 * p) * m / 10;
}

int BossBonus(int stage_index, double scroll_distance) {
  double bonus = 0;
  switch (stage_index) {
    case 0:
      bonus = (100000 - scroll_distance) / 2;
      break;
    case 1:
      bonus = 100000 - scroll_distance;
      break;
    case 2:
      bonus = (100000 - scroll_distance) * 2;
      break;
    case 3:
      bonus = (110000 - scroll_distance) * 4;
      break;
    case 4:
      bonus = (120000 - scroll_distance) * 6;
      break;
  }
  // A late kill would go negative and gives 0, as does a stage outside 0 to 4. Stage 2 at distance
  // 40000 gives 60000 * 2 = 120000.
  return bonus < 0 ? 0 : int(bonus);
}

void ApplyDamage(Game& game, Enemy& e, int d) {
  // Does not check for the special hp values, so callers must rule out kHpShield and kHpUnhittable
  // first.
  e.hp = e.hp > d ? e.hp - d : 0;
  AddBeat(game, d);
}

void DamageAndDeathStep(Game& game, int slot, HitBox box) {
  Enemy& e = game.enemies.enemies[slot];
  // Shots and beams reach a little past the body's own box.
  const float W = box.w * 20 / 16, H = box.h * 20 / 16;
  if (game.player.shot_code <= kLaserShotCode && e.hp != kHpUnhittable && e.state == kEnemyAlive)
    ShotHits(game, e, W, H);
  if (e.state == kEnemyAlive && e.hp != kHpUnhittable) LaserHits(game, e, W, H);
  // The lock opens at the next multiple of 16 on the clock, not 16 units after the sound: set at
  // 30, it is cleared at 32.
  if (Tick(game, 16)) game.enemies.explosion_sound_lock = 0;
  if (e.hp == 0 && e.state == kEnemyAlive) Die(game, slot);
}
