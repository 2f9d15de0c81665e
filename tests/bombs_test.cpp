// Bombs: the trigger and the stock, a hit cancelling a running bomb, both
// kinds' growth and lifetime, their damage ticks and reach, the bullets they
// erase, the beat credits and sounds, and what they draw.
#include <cmath>

#include "weapons_fixture.h"

namespace {

using enemy_test::DrawCall;
using enemy_test::EnemyFixture;
using weapons_test::WeaponsFixture;

// A clock at which no bomb damage tick falls (1007.5 is 7.5 past a multiple of 20).
constexpr double kQuietClock = 1007.5;

void PressBomb(Game& g) {
  g.input.pad_pressed = g.input.bomb_button;
  g.input.pad_held = g.input.bomb_button;
  UpdateBomb(g);
  g.input.pad_pressed = 0;
}

void Bullet(Game& g, int slot, float x, float y) {
  EnemyBullet& b = g.bullets.bullets[slot];
  b = EnemyBullet{};
  b.x = x;
  b.y = y;
  b.active = 1;
}

TEST(Bombs, ThePressStartsTheBombOfTheShotModeWhileStockLasts) {
  struct Case {
    const char* what;
    int stock;
    uint8_t shot_mode, player_state, game_over, running;
    bool pressed;
    uint8_t want_active;
    int want_stock, want_sounds;
  } cases[] = {
      {"vulcan: blast", 3, 0, kPlayerAlive, 0, kBombNone, true, kBombBlast, 2, 1},
      {"laser: lightning", 3, 1, kPlayerAlive, 0, kBombNone, true, kBombLightning, 2, 1},
      {"blinking ship may bomb", 1, 0, kPlayerInvulnerable, 0, kBombNone, true, kBombBlast, 0, 1},
      {"no bombs left", 0, 0, kPlayerAlive, 0, kBombNone, true, kBombNone, 0, 0},
      {"held, not newly pressed", 3, 0, kPlayerAlive, 0, kBombNone, false, kBombNone, 3, 0},
      {"second press while running", 3, 1, kPlayerAlive, 0, kBombBlast, true, kBombBlast, 3, 0},
      {"ship flying in", 3, 0, kPlayerEntering, 0, kBombNone, true, kBombNone, 3, 0},
      {"stage over", 3, 0, kPlayerAlive, kStageCleared, kBombNone, true, kBombNone, 3, 0},
  };
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    g.player.bomb_stock = c.stock;
    g.player.shot_mode = c.shot_mode;
    g.player.player_state = c.player_state;
    g.frame.game_over = c.game_over;
    if (c.running) {
      g.bomb.bomb_active = c.running;
      g.bomb.bomb_size = 1;
      g.bomb.bomb_growth = 0.005f;
    }
    g.input.pad_held = g.input.bomb_button;
    if (c.pressed) g.input.pad_pressed = g.input.bomb_button;
    UpdateBomb(g);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.bomb.bomb_active, c.want_active);
    EXPECT_EQ(g.player.bomb_stock, c.want_stock);
    EXPECT_EQ(w.Plays(Sfx::kBomb), c.want_sounds);
  }
}

TEST(Bombs, EachKindStartsFromItsOwnSizeAndGrowsTwiceAnUpdate) {
  struct Case {
    uint8_t shot_mode;
    double size, growth, rate;
  } cases[] = {{0, 0.03, 0.01, 0.996}, {1, 20, 0.1, 1.003}};
  for (const Case& c : cases) {
    WeaponsFixture w;
    w.g.player.shot_mode = c.shot_mode;
    w.g.frame.anim_clock = kQuietClock;
    PressBomb(w.g);
    // Started and grown in the same update: two half steps.
    const double g1 = c.growth * c.rate, g2 = g1 * c.rate;
    EXPECT_NEAR(w.g.bomb.bomb_growth, g2, 1e-6);
    EXPECT_NEAR(w.g.bomb.bomb_size, c.size + g1 + g2, 1e-5);
  }
}

// The blast creeps to its end size as the growth decays; the lightning's
// growth speeds up. Both end in the update that reaches the end size.
TEST(Bombs, BlastLasts256UpdatesAndLightning339) {
  struct Case {
    uint8_t shot_mode;
    int want_updates;
  } cases[] = {{0, 256}, {1, 339}};
  for (const Case& c : cases) {
    WeaponsFixture w;
    w.g.player.shot_mode = c.shot_mode;
    PressBomb(w.g);
    int updates = 1;
    while (w.g.bomb.bomb_active != kBombNone && updates < 1000) {
      UpdateBomb(w.g);
      ++updates;
    }
    EXPECT_EQ(updates, c.want_updates) << int(c.shot_mode);
    EXPECT_EQ(w.g.bomb.bomb_size, 0);
  }
}

TEST(Bombs, AHitEndsTheBombAtOnceWithoutRefund) {
  for (uint8_t shot_mode : {0, 1}) {
    for (uint8_t state : {kPlayerExploding, kPlayerEntering, kPlayerOut}) {
      WeaponsFixture w;
      Game& g = w.g;
      g.player.bomb_stock = 2;
      g.player.shot_mode = shot_mode;
      PressBomb(g);
      ASSERT_NE(g.bomb.bomb_active, kBombNone);
      UpdateBomb(g);
      g.player.player_state = state;
      Bullet(g, 0, 322, 400);  // right beside the ship
      UpdateBomb(g);
      EXPECT_EQ(g.bomb.bomb_active, kBombNone) << int(state);
      EXPECT_EQ(g.player.bomb_stock, 1);
      EXPECT_EQ(g.bullets.bullets[0].active, 1);  // the cancelled bomb erases nothing
      // Back in play, the same press is needed again and spends another.
      g.player.player_state = kPlayerAlive;
      UpdateBomb(g);
      EXPECT_EQ(g.bomb.bomb_active, kBombNone);
    }
  }
}

// The blast erases the bullets within its radius of the ship: about 15 px
// after its first update (0.0499 x 1.7 x 180), about 673 px just before it
// ends. The bullet pass tests bullets against the ship first, so the
// blast's own ring is what it clears.
TEST(Bombs, BlastErasesBulletsWithinItsRadius) {
  WeaponsFixture w;
  Game& g = w.g;
  g.frame.anim_clock = kQuietClock;
  Bullet(g, 0, 320 + 15, 400);  // 15 px: inside
  Bullet(g, 1, 320, 400 - 16);  // 16 px: outside
  Bullet(g, 2, 320 + 9, 400 + 12);
  PressBomb(g);
  EXPECT_NEAR(BlastRadius(g.bomb.bomb_size), 15.27f, 0.01f);
  EXPECT_EQ(g.bullets.bullets[0].active, 0);
  EXPECT_EQ(g.bullets.bullets[1].active, 1);
  EXPECT_EQ(g.bullets.bullets[2].active, 0);

  // Run to the last update before the end.
  for (int u = 2; u < 255; ++u) UpdateBomb(g);
  ASSERT_EQ(g.bomb.bomb_active, kBombBlast);
  EXPECT_NEAR(BlastRadius(g.bomb.bomb_size), 673, 1.5f);
  Bullet(g, 3, 130, 20);    // the far corner of the playfield: 424 px away
  Bullet(g, 4, 320, -300);  // 700 px above: beyond even the widest ring
  UpdateBomb(g);
  EXPECT_EQ(g.bomb.bomb_active, kBombBlast);
  EXPECT_EQ(g.bullets.bullets[3].active, 0);
  EXPECT_EQ(g.bullets.bullets[4].active, 1);
}

TEST(Bombs, LightningErasesEveryBulletOnScreenEachUpdate) {
  WeaponsFixture w;
  Game& g = w.g;
  g.player.shot_mode = 1;
  g.frame.anim_clock = kQuietClock;
  Bullet(g, 0, 130, 470);
  Bullet(g, 1023, 500, 5);
  PressBomb(g);
  EXPECT_EQ(CountActiveBullets(g), 0);
  Bullet(g, 7, 320, 300);
  UpdateBomb(g);
  EXPECT_EQ(CountActiveBullets(g), 0);
}

// One damage tick each time the common clock passes a multiple of 20: the
// blast takes 40 from every enemy it covers, the lightning 50 from every
// enemy above the ship within 256 px either side; a hit leaves the beat 20
// or 25 whatever the enemy had left, and the hit sound plays once.
TEST(Bombs, DamageTicksWearDownWhatTheBombCovers) {
  struct Case {
    const char* what;
    uint8_t shot_mode;
    float x, y;  // ship at (320, 400)
    int hp;
    int8_t state;
    double clock;
    int want_hp, want_beat;
  } cases[] = {
      {"blast covers", 0, 325, 400, 100, kEnemyAlive, 200.5, 60, 20},
      {"blast: 40 left is gone", 0, 325, 400, 40, kEnemyAlive, 200.5, 0, 20},
      {"blast: 41 keeps one", 0, 325, 400, 41, kEnemyAlive, 200.5, 1, 20},
      {"blast: between ticks", 0, 325, 400, 100, kEnemyAlive, 205, 100, 0},
      {"blast: beyond the radius", 0, 320, 380, 100, kEnemyAlive, 200.5, 100, 0},
      {"blast: shield", 0, 325, 400, kHpShield, kEnemyAlive, 200.5, kHpShield, 0},
      {"blast: cannot be hit", 0, 325, 400, kHpUnhittable, kEnemyAlive, 200.5, kHpUnhittable, 0},
      {"blast: exploding", 0, 325, 400, 100, kEnemyExploding, 200.5, 100, 0},
      {"lightning ahead", 1, 320, 100, 100, kEnemyAlive, 200.5, 50, 25},
      {"lightning: 50 left is gone", 1, 320, 100, 50, kEnemyAlive, 200.5, 0, 25},
      {"lightning: 51 keeps one", 1, 320, 100, 51, kEnemyAlive, 200.5, 1, 25},
      {"lightning: wide left", 1, 65, 200, 100, kEnemyAlive, 200.5, 50, 25},
      {"lightning: 256 to the right is out", 1, 576, 200, 100, kEnemyAlive, 200.5, 100, 0},
      {"lightning: just below the ship", 1, 320, 431, 100, kEnemyAlive, 200.5, 50, 25},
      {"lightning: 32 below is out", 1, 320, 432, 100, kEnemyAlive, 200.5, 100, 0},
      {"lightning: between ticks", 1, 320, 100, 100, kEnemyAlive, 215, 100, 0},
      {"lightning: shield", 1, 320, 100, kHpShield, kEnemyAlive, 200.5, kHpShield, 0},
  };
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    g.player.shot_mode = c.shot_mode;
    const int slot = w.fx.Spawn(EnemyFixture::Body(2, c.x, c.y, 1000, 0));
    w.fx.E(slot).hp = c.hp;
    w.fx.E(slot).state = c.state;
    g.frame.anim_clock = c.clock;
    PressBomb(g);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(w.fx.E(slot).hp, c.want_hp);
    EXPECT_EQ(w.Beat(), c.want_beat);
    EXPECT_EQ(w.Plays(Sfx::kHit), c.want_beat ? 1 : 0);
  }
}

TEST(Bombs, OneHitSoundForManyEnemiesAndTicksFollowTheClock) {
  WeaponsFixture w;
  Game& g = w.g;
  g.player.shot_mode = 1;
  int slots[3];
  for (int i = 0; i < 3; ++i) slots[i] = w.fx.Spawn(EnemyFixture::Body(2, 250.0f + 50 * i, 150, 400, 0));
  g.frame.anim_clock = 200.5;
  PressBomb(g);
  EXPECT_EQ(w.Beat(), 75);
  EXPECT_EQ(w.Plays(Sfx::kHit), 1);
  // Run the bomb with the clock: 100 clock units hold five ticks.
  for (int u = 0; u < 49; ++u) {
    w.Tick();
    UpdateBomb(g);
  }
  ASSERT_LT(g.frame.anim_clock, 301);
  for (int s : slots) EXPECT_EQ(w.fx.E(s).hp, 400 - 6 * 50);
  EXPECT_EQ(w.Plays(Sfx::kHit), 6);
}

TEST(Bombs, BlastDrawsTheFlashAndTwoSpinningLayersOnTheLastUpdate) {
  WeaponsFixture w;
  Game& g = w.g;
  g.frame.anim_clock = kQuietClock;
  PressBomb(g);  // update 0: nothing drawn
  EXPECT_TRUE(w.Fills().empty());
  EXPECT_TRUE(w.Draws().empty());
  g.frame.update_index = kLastUpdateIndex;
  g.player.player_x = 300.7f;
  g.player.player_y = 350.2f;
  UpdateBomb(g);
  const float growth = g.bomb.bomb_growth, size = g.bomb.bomb_size;
  ASSERT_EQ(w.Fills().size(), 1u);
  const weapons_test::FillCall f = w.Fills()[0];
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.y, 0);
  EXPECT_EQ(f.x2, 512);  // the left panel is drawn over the rest later
  EXPECT_EQ(f.y2, 480);
  EXPECT_EQ(f.colour, MakeColor(77, 77, 255));
  EXPECT_EQ(f.blend_mode, 2);
  EXPECT_EQ(f.blend_opacity, int(growth * 255 * 50));
  ASSERT_EQ(w.Draws().size(), 2u);
  const int t = int(g.frame.anim_clock);
  struct Want {
    int mode;
    double angle;
  } want[] = {{3, t * 0.03}, {2, -t * 0.02}};
  for (int i = 0; i < 2; ++i) {
    const DrawCall d = w.Draws()[i];
    EXPECT_EQ(w.fx.SheetOf(d.handle), "bombblue");
    EXPECT_EQ(EnemyFixture::TileOf(d.handle), 0);
    EXPECT_EQ(d.x, 300);
    EXPECT_EQ(d.y, 350);
    EXPECT_NEAR(d.scale, size * 1.7, 1e-6);
    EXPECT_NEAR(d.angle, want[i].angle, 1e-9);
    EXPECT_EQ(d.blend_mode, want[i].mode);
    EXPECT_EQ(d.blend_opacity, int(growth * 200 * 100));
  }
  EXPECT_EQ(w.platform.blend_mode, 0);
}

TEST(Bombs, LightningDrawsFiveFadingColumnsAboveTheShip) {
  WeaponsFixture w;
  Game& g = w.g;
  g.player.shot_mode = 1;
  g.frame.update_index = kLastUpdateIndex;
  g.frame.anim_clock = 1007.5;
  PressBomb(g);
  const int fade = int(255 - g.bomb.bomb_size);
  ASSERT_EQ(w.Fills().size(), 1u);
  EXPECT_EQ(w.Fills()[0].blend_mode, 2);
  EXPECT_EQ(w.Fills()[0].blend_opacity, fade);
  struct Want {
    int x;
    double angle;
    int tile;
  } want[] = {{320, 0, (1007 / 21) % 4},
              {397, 0.24, (1007 / 19) % 4},
              {243, -0.24, (1007 / 17) % 4},
              {478, 0.24, (1007 / 23) % 4},
              {162, -0.24, (1007 / 18) % 4}};
  ASSERT_EQ(w.Draws().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const DrawCall d = w.Draws()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(w.fx.SheetOf(d.handle), "thundershot");
    EXPECT_EQ(EnemyFixture::TileOf(d.handle), want[i].tile);
    EXPECT_EQ(d.x, want[i].x);
    EXPECT_EQ(d.y, 400 - 16 - 480);
    EXPECT_EQ(d.scale, 1);
    EXPECT_NEAR(d.angle, want[i].angle, 1e-9);
    EXPECT_EQ(d.blend_mode, 2);
    EXPECT_EQ(d.blend_opacity, fade);
  }
  EXPECT_EQ(w.platform.blend_mode, 0);
}

}  // namespace
