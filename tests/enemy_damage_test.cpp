// Enemy damage, death and scoring: shots and the laser, shields and
// turrets, hit flashes and sounds, death with its explosion sound, wreck
// mark, item, revenge volley and kill value, extends, and the boss's
// destruction that clears the stage.
#include <cmath>

#include "enemy/enemy_damage.h"
#include "enemy/enemy_pass.h"
#include "enemy_fixture.h"
#include "player/shots.h"

namespace {

using namespace enemy_test;

// Overwrites the whole slot, so hit marks from an earlier use do not carry over. The slot is
// written directly, without the ship's gun, and the caller must choose one that is not in use.
void Shoot(Game& g, int slot, float x, float y) {
  PlayerShot& s = g.shots.shots[slot];
  s = PlayerShot{};
  s.x = x;
  s.y = y;
  s.active = 1;
}

// Damage dealt is summed in the ring's current slot, so this must be read before the index moves
// on.
int BeatNow(const Game& g) { return g.beat_ring.slots[g.beat_ring.index]; }

// All three shots count within one step, 3 x 10 against 30 hit points, and death is decided after
// the damage in the same call. The beat receives the same 30.
TEST(EnemyDamage, ShotsTakeTenEachAndAreMarked) {
  EnemyFixture fx;
  fx.ClockQuiet();
  const int s = fx.Spawn(EnemyFixture::Body(2, 300, 200, 30, 0));
  for (int i = 0; i < 3; ++i) Shoot(fx.g, i, 300 + i, 200);
  DamageAndDeathStep(fx.g, s, EnemyHitBox(2));
  EXPECT_EQ(fx.E(s).hp, 0);
  EXPECT_EQ(fx.E(s).state, kEnemyExploding);  // killed in that same update
  EXPECT_EQ(BeatNow(fx.g), 30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fx.g.shots.shots[i].hit_age, 1);
    EXPECT_EQ(fx.g.shots.shots[i].hit_damaged, 1);
    EXPECT_EQ(fx.g.shots.shots[i].active, 1);  // the spark pass retires it
  }
}

// The reach on each axis is the body's size times 1.25 plus 4, and the limit itself misses. For
// type 20 that is 36 x 1.25 + 4 = 49 across and 16 x 1.25 + 4 = 24 down; type 30 has the two
// swapped.
TEST(EnemyDamage, TheShotBoxReachesAQuarterPastTheBody) {
  struct Case {
    int type;
    float dx, dy;
    bool hit;
  } cases[] = {
      {0, 13.9f, 0, true},  {0, 14, 0, false},     {0, 0, -13.9f, true},   // 8 x 8: 10 + 4
      {20, 48.9f, 0, true}, {20, 49, 0, false},    {20, 0, 23.9f, true},   // 36 x 16: 45, 20
      {20, 0, 24, false},   {30, 23.9f, 48.9f, true}, {140, 96.4f, 0, true}, // 74: 92.5
      {140, 96.5f, 0, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 300, 200, 100, 0));
    Shoot(fx.g, 0, 300 + c.dx, 200 + c.dy);
    DamageAndDeathStep(fx.g, s, EnemyHitBox(c.type));
    EXPECT_EQ(fx.E(s).hp, c.hit ? 90 : 100) << c.type << " " << c.dx << " " << c.dy;
    // A miss must leave the shot unmarked as well as the enemy unhurt, or the shot would be
    // treated as spent without having struck.
    EXPECT_EQ(fx.g.shots.shots[0].hit_age, c.hit ? 1 : 0);
  }
}

// Negative hit points are markers, not amounts: -2 stops shots without harm and -1 lets them pass.
// They must survive a hit unchanged, because subtracting from them would lose their meaning.
TEST(EnemyDamage, ShieldsTurretsAndLaserModeShots) {
  struct Case {
    int hp, shot_code;
    int want_hp, want_flash, want_hit_age, want_damaged, want_beat;
  } cases[] = {
      {-2, 1, -2, 0, 1, 0, 0},    // shield: struck, no damage, no flash
      {-1, 1, -1, 0, 0, 0, 0},    // turret: shots fly through
      {50, 80, 50, 1, 1, 1, 0},   // laser mode: old shots strike harmlessly
      {50, 8, 40, 1, 1, 1, 10},   // vulcan at level 8
      {5, 1, 0, 1, 1, 1, 10},     // hp never below 0, the beat gets all 10
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    fx.g.player.shot_code = c.shot_code;
    const int s = fx.Spawn(EnemyFixture::Body(2, 300, 200, 50, 0));
    // Set after spawning so that the enemy starts the step with exactly the value in the table.
    fx.E(s).hp = c.hp;
    Shoot(fx.g, 0, 300, 200);
    DamageAndDeathStep(fx.g, s, EnemyHitBox(2));
    SCOPED_TRACE(c.hp);
    EXPECT_EQ(fx.E(s).hp, c.want_hp);
    EXPECT_EQ(fx.E(s).flash, c.want_flash);
    EXPECT_EQ(fx.g.shots.shots[0].hit_age, c.want_hit_age);
    EXPECT_EQ(fx.g.shots.shots[0].hit_damaged, c.want_damaged);
    EXPECT_EQ(BeatNow(fx.g), c.want_beat);
  }
}

// Without the boost the damage is 9 plus twice the sub-level: 11 at 1, 15 at 3, 25 at 8. The boost
// adds 3 at level 1 and 8 at level 8, so it grows with the damage and is not a fixed amount.
TEST(EnemyDamage, LaserDamageGrowsWithSubLevelAndBoost) {
  struct Case {
    int sub_level, boost, want;
  } cases[] = {{1, 0, 11}, {3, 0, 15}, {8, 0, 25}, {1, 1, 14}, {8, 1, 33}};
  for (const Case& c : cases) EXPECT_EQ(LaserDamage(c.sub_level, c.boost), c.want);
}

// A ship at (320, 400) with the laser firing and its options 70 to each side, and one enemy whose
// 1000 hit points outlast the ticks. The beams from ship and options are far enough apart for an
// enemy to stand in only one of them.
struct LaserScene {
  EnemyFixture fx;
  int slot;
  explicit LaserScene(float ex, float ey, float width = 20) {
    Game& g = fx.g;
    g.player.shot_code = kLaserShotCode;
    g.player.sub_level = 1;  // 11 a tick
    g.player.player_x = 320;
    g.player.player_y = 400;
    g.player.option_left_x = 250;
    g.player.option_left_y = 420;
    g.player.option_right_x = 390;
    g.player.option_right_y = 420;
    g.laser.laser_width = width;
    // The laser works only while the shot button is held, so each scene starts with it pressed.
    g.input.pad_held = g.input.shot_button;
    slot = fx.Spawn(EnemyFixture::Body(2, ex, ey, 1000, 0));
  }
  // Runs a single step at the given clock and returns the hit points lost in it. The clock is set
  // outright, not advanced, so a test chooses which beams tick.
  int DamageAt(double clock) {
    fx.g.frame.anim_clock = clock;
    const int before = fx.E(slot).hp;
    DamageAndDeathStep(fx.g, slot, EnemyHitBox(2));
    return before - fx.E(slot).hp;
  }
};

// Each beam does damage when the whole part of the clock is a multiple of its period. The clocks
// are chosen to part them: 170 divides by 17 but not by 7 or 20, 210 only by 7, 200 only by 20,
// while 119 is 7 x 17 and lets two beams strike at once. An option deals half of 11, cut to 5.
TEST(EnemyDamage, LaserBeamsTickAtTheirOwnPeriods) {
  struct Case {
    float ex, ey;
    double clock;
    int slow;  // slow button held
    float focus;
    int want;
  } cases[] = {
      {320, 200, 17 * 10 + 0.5, 0, 0, 11},   // main beam, 17-tick
      {320, 200, 17 * 10 + 2.5, 0, 0, 0},    // between ticks
      {320, 200, 7 * 30 + 0.5, 0, 0, 0},     // a 7-tick is not the main beam's
      {320, 200, 7 * 30 + 0.5, 0, 1, 11},    // focused: every 7
      {320, 350, 7 * 30 + 0.5, 0, 0, 11},    // within 70 above the ship: the root
      {320, 350, 7 * 17 + 0.5, 0, 0, 22},    // 119: both the main beam and the root
      {250, 200, 20 * 10 + 0.5, 0, 0, 5},    // left option: half
      {390, 200, 20 * 10 + 0.5, 0, 0, 5},    // right option
      {250, 200, 20 * 10 + 0.5, 1, 0, 0},    // slow held: no option beams
      {320, 420, 17 * 10 + 0.5, 0, 0, 0},    // below the ship
      {349, 200, 17 * 10 + 0.5, 0, 0, 11},   // 20 + 20 wide either side
      {360, 200, 17 * 10 + 0.5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LaserScene scene(c.ex, c.ey);
    Game& g = scene.fx.g;
    g.player.option_focus = c.focus;
    // Adds the slow button to the held bits and leaves the shot button down, so losing the option
    // beams is due to slow alone.
    if (c.slow) g.input.pad_held |= g.input.slow_button;
    EXPECT_EQ(scene.DamageAt(c.clock), c.want) << c.ex << " " << c.ey << " @" << c.clock;
    EXPECT_EQ(scene.fx.E(scene.slot).flash, c.want ? 1 : 0);
    // The sound and the flash follow from damage having been done, not from the number of beams:
    // the double tick of 22 still plays one sound.
    EXPECT_EQ(scene.fx.Plays(Sfx::kHit), c.want ? 1 : 0);
  }
}

// A width of exactly 10 is enough. An invulnerable ship can still fire, but one that is entering,
// or whose run is lost, cannot, even with the button held.
TEST(EnemyDamage, LaserNeedsWidthTheButtonAndAShipInPlay) {
  struct Case {
    float width;
    bool held;
    uint8_t player_state, game_over;
    int want;
  } cases[] = {
      {10, true, kPlayerAlive, 0, 11},       {9.9f, true, kPlayerAlive, 0, 0},
      {20, false, kPlayerAlive, 0, 0},       {20, true, kPlayerInvulnerable, 0, 11},
      {20, true, kPlayerEntering, 0, 0},     {20, true, kPlayerAlive, kRunLost, 0},
  };
  for (const Case& c : cases) {
    LaserScene scene(320, 200, c.width);
    Game& g = scene.fx.g;
    if (!c.held) g.input.pad_held = 0;
    g.player.player_state = c.player_state;
    g.frame.game_over = c.game_over;
    EXPECT_EQ(scene.DamageAt(17 * 10 + 0.5), c.want) << c.width;
  }
  // Shields take no laser damage.
  LaserScene shield(320, 200);
  // The marker must stay as it is: subtracting a tick of 11 would turn -2 into -13.
  shield.fx.E(shield.slot).hp = -2;
  shield.DamageAt(17 * 10 + 0.5);
  EXPECT_EQ(shield.fx.E(shield.slot).hp, -2);
  EXPECT_EQ(shield.fx.E(shield.slot).flash, 0);
}

// The beam is not stopped by the first enemy, so both in the same column lose 11. The full
// UpdateEnemies is needed here, since the limit of one sound covers all enemies of an update and
// is lifted for the next tick at 187.
TEST(EnemyDamage, OneLaserHitSoundPerUpdate) {
  LaserScene scene(320, 200);
  Game& g = scene.fx.g;
  const int second = scene.fx.Spawn(EnemyFixture::Body(2, 320, 150, 1000, 0));
  g.frame.anim_clock = 17 * 10 + 0.5;
  UpdateEnemies(g);
  EXPECT_EQ(scene.fx.E(scene.slot).hp, 989);
  EXPECT_EQ(scene.fx.E(second).hp, 989);
  EXPECT_EQ(scene.fx.Plays(Sfx::kHit), 1);
  g.frame.anim_clock = 17 * 11 + 0.5;
  UpdateEnemies(g);
  EXPECT_EQ(scene.fx.Plays(Sfx::kHit), 2);
}

// Kills the enemy of `p` with one shot in an update at `clock`.
int KillWithAShot(EnemyFixture& fx, const SpawnParams& p) {
  // Ten hit points make one shot an exact kill, whatever the spawn set. The shot uses the same
  // index as the enemy, so enemies killed in separate slots use separate shots. The caller sets up
  // the clock and the game state first.
  const int s = fx.Spawn(p);
  fx.E(s).hp = 10;
  Shoot(fx.g, s, fx.E(s).x, fx.E(s).y);
  DamageAndDeathStep(fx.g, s, EnemyHitBox(p.type));
  return s;
}

// A kill is worth twice a value that is cut to an integer before doubling, so results are even.
// With beat_rate 500 the factor is 1 + 500 / 1000: 1.5 x 11 = 16.5 is cut to 16 and gives 32,
// where doubling first would give 33.
TEST(EnemyDeath, KillValuesByTypeGunAndBeat) {
  struct Case {
    int type, pattern, ways;
    float beat_rate;
    float want;
  } cases[] = {
      {0, 2, 1, 0, 22},       // 2 x (int)(1.1 x 10)
      {105, 12, 1, 0, 560},   // 2 x (int)(700 x 4 / 10)
      {4, 0, 1, 0, 40},       // 2 x 20
      {100, 0, 0, 0, 20},
      {20, 4, 5, 0, 90},      // 2 x (int)(1.5 x 30)
      {130, 6, 1, 0, 720},    // 2 x (int)(400 x 9 / 10)
      {60, 1, 3, 0, 52},      // 2 x (int)(1.3 x 20)
      {0, 2, 1, 500, 32},     // 2 x (int)(1.5 x 11)
      {90, 1, 1, 0, 10000},   // a boss: no kill value, its own bonus
      {101, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    fx.g.frame.game_over = kRunLost;  // keeps a boss from turning its kill into the clear total
    fx.g.frame.beat_rate = c.beat_rate;
    SpawnParams p = EnemyFixture::Body(c.type, 300, 200, 10, 0);
    p.pattern = c.pattern;
    p.ways = c.ways;
    p.start = p.end = 0;
    KillWithAShot(fx, p);
    EXPECT_EQ(fx.g.score.stage_score, c.want) << c.type;
  }
}

// The first death silences later ones until the clock enters its next block of 16. 1011 and 1021
// both lie in block 63, so the third death is silent; 1024.5 lies in block 64 and the sound
// returns. The deaths themselves are not held back.
TEST(EnemyDeath, OneExplosionSoundForDeathsCloseTogether) {
  EnemyFixture fx;
  Game& g = fx.g;
  g.frame.anim_clock = 1011;  // 3 past a multiple of 16: no release in this update
  const int a = fx.Spawn(EnemyFixture::Body(2, 200, 200, 10, 0));
  const int b = fx.Spawn(EnemyFixture::Body(2, 400, 200, 10, 0));
  Shoot(g, 0, 200, 200);
  Shoot(g, 1, 400, 200);
  UpdateEnemies(g);
  EXPECT_EQ(fx.E(a).state, kEnemyExploding);
  EXPECT_EQ(fx.E(b).state, kEnemyExploding);
  EXPECT_EQ(fx.Plays(Sfx::kZakobaku), 1);
  // Ten units later, no multiple of 16 passed: silent.
  g.frame.anim_clock += 10;
  const int c = fx.Spawn(EnemyFixture::Body(2, 300, 100, 10, 0));
  Shoot(g, 2, 300, 100);
  UpdateEnemies(g);
  EXPECT_EQ(fx.E(c).state, kEnemyExploding);
  EXPECT_EQ(fx.Plays(Sfx::kZakobaku), 1);
  // Once the clock passes 1024 the next death sounds again.
  g.frame.anim_clock = 1024.5;
  const int d = fx.Spawn(EnemyFixture::Body(2, 300, 300, 10, 0));
  Shoot(g, 3, 300, 300);
  UpdateEnemies(g);
  EXPECT_EQ(fx.E(d).state, kEnemyExploding);
  EXPECT_EQ(fx.Plays(Sfx::kZakobaku), 2);
}

// Types 50 to 69 leave kind 0, 70 to 79 kind 2 and 80 to 89 kind 1; -1 in the table means no
// wreck. The mark appears in the step that kills the enemy, at the enemy's own position.
TEST(EnemyDeath, SmallGroundEnemiesLeaveTheirWreckAtOnce) {
  struct Case {
    int type, kind;
  } cases[] = {{50, 0}, {69, 0}, {70, 2}, {79, 2}, {80, 1}, {89, 1}, {20, -1}, {150, -1}, {90, -1}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    fx.g.frame.game_over = kRunLost;
    // The cursor is moved off 0 so that the check of the wreck's slot against the enemy's own slot
    // means something.
    fx.g.enemies.enemy_cursor = 9;
    const int s = KillWithAShot(fx, EnemyFixture::Body(c.type, 300, 200, 10, 0));
    const Wreck& w = fx.g.wrecks.wrecks[s];
    EXPECT_EQ(w.active, c.kind >= 0 ? 1 : 0) << c.type;
    if (c.kind < 0) continue;
    EXPECT_EQ(w.kind, c.kind);
    EXPECT_EQ(w.x, 300);
    EXPECT_EQ(w.y, 200);
  }
}

// Only the slot under the item cursor is considered. If it is busy the drop is lost, with no
// search for another free slot, and the item already there keeps its kind.
TEST(EnemyDeath, CarriersDropTheirItemIfTheSlotIsFree) {
  EnemyFixture fx;
  fx.ClockQuiet();
  SpawnParams p = EnemyFixture::Body(20, 250, 150, 10, 0);
  p.item = 3;  // a super item
  KillWithAShot(fx, p);
  const Item& it = fx.g.items.items[0];
  EXPECT_EQ(it.active, 1);
  EXPECT_EQ(it.kind, kItemSuper);
  EXPECT_EQ(it.x, 250);
  EXPECT_EQ(it.y, 150);
  EXPECT_EQ(fx.g.items.item_cursor, 1);

  // The cursor's slot is busy: no item, and the cursor waits.
  EnemyFixture busy;
  busy.ClockQuiet();
  busy.g.items.items[0].active = 1;
  busy.g.items.items[0].kind = kItemBomb;
  p.item = 1;
  KillWithAShot(busy, p);
  EXPECT_EQ(CountActiveItems(busy.g), 1);
  EXPECT_EQ(busy.g.items.items[0].kind, kItemBomb);
  EXPECT_EQ(busy.g.items.item_cursor, 0);
}

// A dying enemy may answer with an aimed spray whose size depends on type and difficulty: type 20
// fires three bullets at 3 and five at 4, type 120 none at 2. Boss type 90 and type 100 fire none
// even at 6.
TEST(EnemyDeath, RevengeVolleysOnTheHardSettings) {
  struct Case {
    int difficulty, type, bullets;
    float speed;
    int spread;  // after the difficulty's own adjustment
  } cases[] = {
      {2, 120, 0, 0, 0},     {3, 0, 0, 0, 0},      {3, 2, 0, 0, 0},       {3, 20, 3, 0.57f, 41},
      {3, 105, 8, 0.57f, 43}, {3, 120, 11, 0.57f, 50}, {4, 2, 1, 0.52f, 38},  {4, 20, 5, 0.52f, 41},
      {5, 0, 1, 0.47f, 38},  {5, 50, 4, 0.47f, 38},  {6, 1, 6, 0.45f, 33},  {6, 170, 25, 0.45f, 50},
      {6, 100, 0, 0, 0},     {6, 90, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EnemyFixture fx(c.difficulty);
    fx.ClockQuiet();
    fx.g.frame.game_over = kRunLost;
    // The bullet type is looked up by stage, so the flag is set for stage 2 only and the volley
    // must come out as type 1.
    fx.g.shell.stage_index = 2;
    fx.g.frame.stage_bullet_flags[2] = 1;  // the stage's bullet type
    fx.g.player.player_x = 300;
    fx.g.player.player_y = 400;  // straight below the enemy
    // Copied before the kill, because the death itself may draw numbers before the volley does.
    RandomState copy = fx.g.random;
    KillWithAShot(fx, EnemyFixture::Body(c.type, 300, 200, 10, 0));
    if (c.type >= 50 && c.type <= 89) Rand(copy);  // the wreck's variant comes first
    ASSERT_EQ(fx.g.bullets.bullet_cursor, c.bullets) << c.difficulty << " type " << c.type;
    const double dt = fx.g.shell.scroll_step;
    const double term = (c.difficulty - 2) * 0.09 * (c.difficulty == 6 ? 2 : 1);
    for (int i = 0; i < c.bullets; ++i) {
      const EnemyBullet& b = fx.g.bullets.bullets[i];
      // Rows with a spread of 0 expect no bullets, so this loop is not entered and there is no
      // remainder by zero. A spread of 41 is halved to 20, which puts the angles between 70 and
      // 110.
      const int angle_roll = Rand(copy) % c.spread, speed_roll = Rand(copy) % 41;
      EXPECT_EQ(b.type, 1);
      EXPECT_NEAR(b.angle, 90 - c.spread / 2 + angle_roll, 1e-3);
      EXPECT_NEAR(b.speed, (speed_roll + 80) / 100.0 * c.speed * dt + term, 1e-5);
    }
  }
}

// One kill can cross several thresholds, and each must give its own life and sound: 99000 rises to
// 604260 and the lives go from 2 to 4. A single check per kill would grant only one.
TEST(EnemyDeath, ExtendsForEveryThresholdTheKillCrosses) {
  EnemyFixture fx;
  fx.ClockQuiet();
  Game& g = fx.g;
  g.score.stage_score = 99000;
  g.player.lives = 2;
  g.frame.beat_rate = 400000;  // (1 + 400) x 630 = 252630, doubled
  SpawnParams p = EnemyFixture::Body(120, 300, 200, 10, 0);
  p.pattern = 12;
  KillWithAShot(fx, p);
  EXPECT_EQ(g.score.stage_score, 99000 + 505260);
  EXPECT_EQ(g.player.lives, 4);
  EXPECT_EQ(fx.Plays(Sfx::kPup), 2);
  // The previous score is brought level with the new one, so the thresholds just passed lie behind
  // both.
  EXPECT_EQ(g.score.prev_score, 99000 + 505260);
}

// The bonus is the distance left to a limit times a factor for the stage, and 0 from the limit on,
// not negative. Stage 0 pays (100000 - 60000) / 2 = 20000; stage 4 pays (120000 - 70000) x 6 =
// 300000, and with half a unit left still 3.
TEST(EnemyDeath, BossBonusShrinksWithTheDistance) {
  struct Case {
    int stage;
    double distance;
    int want;
  } cases[] = {
      {0, 60000, 20000},  {0, 100000, 0},     {0, 130000, 0},      {1, 50000, 50000},
      {2, 50000, 100000}, {3, 60000, 200000}, {4, 70000, 300000},  {4, 119999.5, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(BossBonus(c.stage, c.distance), c.want) << c.stage << " " << c.distance;
}

// Only the boss is stepped, yet its death also destroys its follower and an unrelated fighter and
// removes the bullets. The follower's -1 hit points, which let shots pass, do not save it.
TEST(EnemyDeath, TheBossTakesTheFieldWithItAndClearsTheStage) {
  struct Case {
    int type, stage, beat_machine;
    float score_before;
    int max_bpm;
    double distance;
    int kill_bonus, boss_bonus, bpm_bonus;
  } cases[] = {
      {90, 0, 0, 5000, 400, 60000, 10000, 20000, 500},
      {143, 4, 0, 1000, 0, 100000, 250000, 120000, 0},
      {141, 2, 1, 0, 100, 40000, 40000, 120000, 62},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    Game& g = fx.g;
    g.shell.stage_index = int8_t(c.stage);
    g.shell.beat_machine = c.beat_machine;
    g.stage.scroll_distance = c.distance;
    g.score.stage_score = c.score_before;
    g.frame.max_bpm = c.max_bpm;
    // A value other than 0 shows that the boss's death restarts the timer.
    g.frame.end_timer = 99;
    g.enemies.enemy_cursor = 0;
    const int boss = fx.Spawn(EnemyFixture::Body(c.type, 320, 150, 10, kGroupLeader));
    const int part = fx.Spawn(EnemyFixture::Body(16, 280, 150, -1, kGroupFollower));
    const int fighter = fx.Spawn(EnemyFixture::Body(2, 200, 300, 30, 0));
    g.bullets.bullets[100].active = 1;
    fx.E(boss).hp = 10;
    Shoot(g, 0, 320, 150);
    DamageAndDeathStep(g, boss, EnemyHitBox(c.type));
    SCOPED_TRACE(c.type);
    EXPECT_EQ(fx.E(boss).state, kEnemyExploding);
    EXPECT_EQ(fx.E(part).state, kEnemyExploding);
    EXPECT_EQ(fx.E(fighter).state, kEnemyExploding);
    EXPECT_EQ(CountActiveBullets(g), 0);
    EXPECT_EQ(fx.Plays(Sfx::kBigbomb), 2);
    EXPECT_EQ(g.frame.boss_bonus, c.boss_bonus);
    EXPECT_EQ(g.frame.max_bpm_bonus, c.bpm_bonus);
    // The score before the kill, the kill value and both bonuses are added together: 5000 + 10000
    // + 20000 + 500 = 35500 in the first row. The same total must reach the clear screen's value,
    // the running score and the stage's own entry.
    const int total = int(c.score_before) + c.kill_bonus + c.boss_bonus + c.bpm_bonus;
    EXPECT_EQ(g.frame.clear_total, total);
    EXPECT_EQ(g.score.stage_score, float(total));
    EXPECT_EQ(g.score.stage_scores[c.stage], total);
    // With beat_machine set the bonuses are still paid, but game_over stays 0 and the stage is not
    // marked as cleared.
    EXPECT_EQ(g.frame.game_over, c.beat_machine ? 0 : kStageCleared);
    EXPECT_EQ(g.frame.end_timer, 0);
  }
}

// A lost run must not turn into a cleared one. The boss still explodes and pays its 10000, but the
// distance bonus is left out, no clear total is formed and game_over keeps its value.
TEST(EnemyDeath, ABossKilledAfterTheRunWasLostKeepsTheScore) {
  EnemyFixture fx;
  fx.ClockQuiet();
  Game& g = fx.g;
  g.frame.game_over = kRunLost;
  g.score.stage_score = 3000;
  g.stage.scroll_distance = 60000;
  const int boss = KillWithAShot(fx, EnemyFixture::Body(90, 320, 150, 10, 0));
  EXPECT_EQ(fx.E(boss).state, kEnemyExploding);
  EXPECT_EQ(g.score.stage_score, 13000);  // the kill bonus only
  EXPECT_EQ(g.frame.clear_total, 0);
  EXPECT_EQ(g.frame.game_over, kRunLost);
}

}  // namespace
