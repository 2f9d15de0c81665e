// Items and wrecks: releasing items into the cursor's slot, their bounces
// and drift, pickups with their effects and sounds, and their drawing;
// wrecks left in an enemy's slot, riding the ground, and their layouts.
#include <cmath>

#include "enemy_fixture.h"
#include "fx/items.h"
#include "fx/wrecks.h"

namespace {

using namespace enemy_test;

// Speeds scale with scroll_step: at k = 1 the x speed lies between 0.22 (0.3 - 16/200) and 0.30,
// the y speed between about 0.147 (0.2 - 16/300) and 0.2. One release per slot fills the whole
// table, so the cursor is seen wrapping back to 0.
TEST(Items, ReleaseDrawsSignThenSizeForEachAxis) {
  EnemyFixture fx;
  Game& g = fx.g;
  const double k = g.shell.scroll_step / 1.3;
  bool saw_left = false, saw_right = false, saw_up = false, saw_down = false;
  for (int i = 0; i < kItemSlots; ++i) {
    // Taken before the release, the copy replays the same random sequence. The Rand(copy) calls
    // below must therefore stay in the order sign x, size x, sign y, size y, or every later value
    // shifts.
    RandomState copy = g.random;
    ReleaseItem(g, i % 3, 200, 300);
    const Item& it = g.items.items[i];
    const float sx = Rand(copy) % 2 == 1 ? -1.0f : 1.0f;
    const double mx = 0.3 - (Rand(copy) % 17) / 200.0;
    const float sy = Rand(copy) % 2 == 1 ? -1.0f : 1.0f;
    const double my = 0.2 - (Rand(copy) % 17) / 300.0;
    EXPECT_EQ(copy.seed, g.random.seed);  // four draws, no more
    EXPECT_NEAR(it.vx, sx * mx * k, 1e-6);
    EXPECT_NEAR(it.vy, sy * my * k, 1e-6);
    EXPECT_GE(std::fabs(it.vx), 0.22 * k - 1e-6);
    EXPECT_LE(std::fabs(it.vx), 0.30 * k + 1e-6);
    EXPECT_GE(std::fabs(it.vy), (0.2 - 16 / 300.0) * k - 1e-6);
    EXPECT_LE(std::fabs(it.vy), 0.2 * k + 1e-6);
    // One release shows only one sign per axis, so the directions are gathered over all slots and
    // checked after the loop.
    saw_left |= it.vx < 0;
    saw_right |= it.vx > 0;
    saw_up |= it.vy < 0;
    saw_down |= it.vy > 0;
    EXPECT_EQ(it.active, 1);
    EXPECT_EQ(it.kind, i % 3);
    EXPECT_EQ(it.bounces, 0);
    EXPECT_EQ(it.x, 200);
    EXPECT_EQ(it.y, 300);
    EXPECT_EQ(g.items.item_cursor, i == kItemSlots - 1 ? 0 : i + 1);
  }
  EXPECT_TRUE(saw_left && saw_right && saw_up && saw_down);
}

TEST(Items, ABusySlotTakesNoItemAndTheCursorWaits) {
  EnemyFixture fx;
  Game& g = fx.g;
  g.items.item_cursor = 5;
  g.items.items[5].active = 1;
  g.items.items[5].kind = kItemBomb;
  // The seed is kept to show that a refused release uses up no random numbers, so it cannot change
  // what later code draws from the shared sequence.
  const uint32_t seed = g.random.seed;
  ReleaseItem(g, kItemSuper, 300, 200);
  EXPECT_EQ(g.items.items[5].kind, kItemBomb);
  EXPECT_EQ(g.items.item_cursor, 5);
  EXPECT_EQ(CountActiveItems(g), 1);
  EXPECT_EQ(g.random.seed, seed);
  // The next release tries the same slot again.
  g.items.items[5].active = 0;
  // Freeing slot 5 is enough for the release to succeed: the cursor stayed on it, takes it now and
  // moves on to 6.
  ReleaseItem(g, kItemSuper, 300, 200);
  EXPECT_EQ(g.items.items[5].kind, kItemSuper);
  EXPECT_EQ(g.items.item_cursor, 6);
}

// Builds an item already in flight, without ReleaseItem's random speeds and without moving the
// cursor. It is active from the start, so UpdateItems handles it on the next call.
Item Make(float x, float y, float vx, float vy, int bounces = 0, int kind = kItemPower) {
  Item it;
  it.x = x;
  it.y = y;
  it.vx = vx;
  it.vy = vy;
  it.bounces = bounces;
  it.kind = uint8_t(kind);
  it.active = 1;
  return it;
}

TEST(Items, BounceOffTheEdgesSixTimesThenDriftAway) {
  // An item past an edge is turned and clamped to it before it moves: x 127 with vx -0.5 becomes
  // 128 with +0.5, then 128.5. After six bounces the edges let it through, and it is dropped, its
  // bounce count cleared, once well outside at the left, right or bottom. The last case shows that
  // y -16.4 above the top does not end it.
  struct Case {
    Item before;
    float x, y, vx, vy;
    int bounces;
    bool active;
  } cases[] = {
      {Make(127, 200, -0.5f, 0.2f), 128.5f, 200.2f, 0.5f, 0.2f, 1, true},
      {Make(513, 200, 0.5f, 0.2f), 511.5f, 200.2f, -0.5f, 0.2f, 1, true},
      {Make(300, -1, 0.5f, -0.2f), 300.5f, 0.2f, 0.5f, 0.2f, 1, true},
      {Make(300, 481, 0.5f, 0.2f), 300.5f, 479.8f, 0.5f, -0.2f, 1, true},
      {Make(127, -1, -0.5f, -0.2f), 128.5f, 0.2f, 0.5f, 0.2f, 2, true},  // a corner costs two
      {Make(127, 200, -0.5f, 0, 5), 128.5f, 200, 0.5f, 0, 6, true},     // the sixth: still clamped
      {Make(127, 200, -0.5f, 0, 6), 126.5f, 200, -0.5f, 0, 6, true},    // then it drifts out
      {Make(111.9f, 200, -0.5f, 0, 6), 111.4f, 200, -0.5f, 0, 0, false},
      {Make(300, 496.5f, 0, 0.5f, 7), 300, 497, 0, 0.5f, 0, false},
      {Make(528.5f, 100, 0.5f, 0, 6), 529, 100, 0.5f, 0, 0, false},
      {Make(300, -15.9f, 0, -0.5f, 6), 300, -16.4f, 0, -0.5f, 6, true},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    // The ship stands at least 100 pixels from each case in y, so no item is picked up and a
    // cleared active flag can only mean that it left the field.
    fx.g.player.player_x = 320;
    fx.g.player.player_y = 300;
    fx.g.items.items[0] = c.before;
    UpdateItems(fx.g);
    const Item& it = fx.g.items.items[0];
    SCOPED_TRACE(std::to_string(c.before.x) + " " + std::to_string(c.before.y));
    EXPECT_NEAR(it.x, c.x, 1e-4);
    EXPECT_NEAR(it.y, c.y, 1e-4);
    // Exact comparison is fine here: a bounce changes only the sign of the speed, while the
    // positions above go through float additions and need a tolerance.
    EXPECT_EQ(it.vx, c.vx);
    EXPECT_EQ(it.vy, c.vy);
    EXPECT_EQ(it.bounces, c.bounces);
    EXPECT_EQ(it.active, c.active ? 1 : 0);
    EXPECT_EQ(fx.Draws().size(), 1u);  // drawn, even on its way out
  }
  // Released outside while heading in: turned out and clamped, then back in.
  EnemyFixture fx;
  // A bounce negates the speed instead of pointing it inwards. At x 120 the inward 0.5 becomes
  // -0.5, giving 128 - 0.5 = 127.5; the next update turns it again and gives 128.5. The detour
  // uses up two of the six bounces.
  fx.g.items.items[0] = Make(120, 200, 0.5f, 0);
  UpdateItems(fx.g);
  EXPECT_NEAR(fx.g.items.items[0].x, 127.5f, 1e-4);
  UpdateItems(fx.g);
  EXPECT_NEAR(fx.g.items.items[0].x, 128.5f, 1e-4);
  EXPECT_EQ(fx.g.items.items[0].bounces, 2);
}

TEST(Items, PickupsRaisePowerWithLevelUpPopsAndSounds) {
  // Ships 0 and 1 raise the power of the current shot mode, main for 0 and sub for 1, up to 35. A
  // pop comes from the power reaching a step such as 3, not from the level field changing: main 3
  // to 4 moves the level from 1 to 2 with no pop.
  struct Case {
    int ship, shot_mode, main, sub;
    int want_main, want_sub, want_main_level;
    bool main_pop, sub_pop;
    Sfx sound;
  } cases[] = {
      {0, 0, 2, 1, 3, 1, 2, true, false, Sfx::kEf2},
      {0, 0, 3, 1, 4, 1, 2, false, false, Sfx::kEf1},
      {0, 1, 1, 5, 1, 6, 1, false, true, Sfx::kEf2},
      {1, 1, 9, 9, 9, 10, 3, false, true, Sfx::kEf2},
      {1, 0, 34, 1, 35, 1, 8, true, false, Sfx::kEf2},
      {0, 0, 35, 1, 35, 1, 8, false, false, Sfx::kEf1},  // capped
      {2, 0, 2, 4, 3, 5, 2, true, false, Sfx::kEf1},      // ship 2: both; the sub picks the sound
      {2, 1, 3, 5, 4, 6, 2, false, true, Sfx::kEf2},
      {2, 0, 35, 34, 35, 35, 8, false, true, Sfx::kEf2},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    g.player.ship_type = c.ship;
    g.player.shot_mode = uint8_t(c.shot_mode);
    g.player.main_power = c.main;
    g.player.sub_power = c.sub;
    // Both levels start at 1 whatever the powers are, so want_main_level shows that a pickup works
    // the level out again from main power. Main 9 gives level 3 even when only the sub power rose.
    g.player.main_level = g.player.sub_level = 1;
    // 25.9 off on both axes is over 36 pixels away in a straight line, yet the item is taken: the
    // reach is a box tested per axis, not a circle.
    g.items.items[0] = Make(g.player.player_x + 25.9f, g.player.player_y - 25.9f, 0, 0);
    UpdateItems(g);
    SCOPED_TRACE(std::to_string(c.ship) + " " + std::to_string(c.main) + "/" + std::to_string(c.sub));
    EXPECT_EQ(g.items.items[0].active, 0);
    EXPECT_EQ(g.player.main_power, c.want_main);
    EXPECT_EQ(g.player.sub_power, c.want_sub);
    EXPECT_EQ(g.player.main_level, c.want_main_level);
    EXPECT_EQ(g.hud.main_level_pop, c.main_pop ? 256 : 0);
    EXPECT_EQ(g.hud.sub_level_pop, c.sub_pop ? 256 : 0);
    EXPECT_EQ(fx.Plays(c.sound), 1);
    // Even when ship 2 raises both powers, one pickup makes a single sound, either the plain one
    // or the level-up one.
    EXPECT_EQ(fx.Plays(Sfx::kEf1) + fx.Plays(Sfx::kEf2), 1);
  }
}

TEST(Items, BombsSuperItemsAndWhoCanCollect) {
  struct Case {
    int kind, bombs_before;
    uint8_t player_state, game_over;
    bool taken;
    int bombs_after;
    Sfx sound;
  } cases[] = {
      {kItemBomb, 3, kPlayerAlive, 0, true, 4, Sfx::kEf1},
      {kItemBomb, 9, kPlayerAlive, 0, true, 9, Sfx::kEf1},  // lost at a full stock
      {kItemSuper, 3, kPlayerInvulnerable, 0, true, 3, Sfx::kEf6},
      {kItemBomb, 3, kPlayerExploding, 0, false, 3, Sfx::kEf1},
      {kItemBomb, 3, kPlayerEntering, 0, false, 3, Sfx::kEf1},
      {kItemBomb, 3, kPlayerAlive, kStageCleared, false, 3, Sfx::kEf1},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    g.player.player_state = c.player_state;
    g.frame.game_over = c.game_over;
    g.player.bomb_stock = c.bombs_before;
    g.items.items[0] = Make(g.player.player_x, g.player.player_y, 0, 0, 0, c.kind);
    UpdateItems(g);
    // A ship that cannot collect leaves the item active and in place. A full stock of 9 is
    // different: the bomb is used up and its sound plays, but the count stays.
    EXPECT_EQ(g.items.items[0].active, c.taken ? 0 : 1) << c.kind << " " << int(c.player_state);
    EXPECT_EQ(g.player.bomb_stock, c.bombs_after);
    EXPECT_EQ(fx.Plays(c.sound), c.taken ? 1 : 0);
    if (c.kind == kItemSuper && c.taken) {
      // The time is still the full 350 after the call, so UpdateItems starts the boost without
      // counting it down in the same update.
      EXPECT_EQ(g.player.boost, 1);
      EXPECT_EQ(g.player.boost_time, 350);
    }
  }
  // Two items in reach are both taken, each with its sound; one 26 away is not.
  EnemyFixture fx;
  Game& g = fx.g;
  g.items.items[3] = Make(g.player.player_x + 10, g.player.player_y, 0, 0, 0, kItemBomb);
  g.items.items[9] = Make(g.player.player_x, g.player.player_y + 10, 0, 0, 0, kItemBomb);
  // Exactly 26 away is out of reach, so the limit is strict; together with the 25.9 of the power
  // test it pins the box's edge from both sides.
  g.items.items[12] = Make(g.player.player_x + 26, g.player.player_y, 0, 0, 0, kItemBomb);
  UpdateItems(g);
  EXPECT_EQ(g.items.items[3].active, 0);
  EXPECT_EQ(g.items.items[9].active, 0);
  EXPECT_EQ(g.items.items[12].active, 1);
  EXPECT_EQ(fx.Plays(Sfx::kEf1), 2);

  // A ship hugging the wall catches an item in the update it leaves.
  EnemyFixture wall;
  wall.g.player.player_x = 130;
  wall.g.player.player_y = 200;
  // With six bounces used the item is not clamped back, and it moves to x 111, where it is
  // dropped. The ship at 130 is 19 away, so the pickup must still be tested in that same update.
  wall.g.items.items[0] = Make(111.5f, 200, -0.5f, 0, 6, kItemBomb);
  wall.g.player.bomb_stock = 1;
  UpdateItems(wall.g);
  EXPECT_EQ(wall.g.player.bomb_stock, 2);
}

TEST(Items, DrawnOnEveryUpdateWithTheirKindsImage) {
  struct Case {
    int kind;
    std::string sheet;
  } cases[] = {{kItemPower, "powerup"}, {kItemBomb, "bombup"}, {kItemSuper, "super"}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    // The laser draws nothing on update 0, but items do not wait for the last update of a frame.
    fx.g.frame.update_index = 0;
    // The clock is 99.5, and 99 / 16 = 6 whole steps; over four tiles that is 6 % 4 = 2.
    fx.g.frame.anim_clock = 16 * 6 + 3.5;  // tile 2
    fx.g.items.items[0] = Make(200.5f, 100.7f, 0.25f, 0.25f, 0, c.kind);
    UpdateItems(fx.g);
    ASSERT_EQ(fx.Draws().size(), 1u);
    const DrawCall d = fx.Draws()[0];
    EXPECT_EQ(fx.SheetOf(d.handle), c.sheet);
    EXPECT_EQ(EnemyFixture::TileOf(d.handle), 2);
    // Coordinates are cut to whole pixels after the move: 184.75 gives 184 and 84.95 gives 84,
    // where rounding would give 185 and 85.
    EXPECT_EQ(d.x, 184);  // 200.75 - 16
    EXPECT_EQ(d.y, 84);   // 100.95 - 16
  }
}

// ---- wrecks ---------------------------------------------------------------------

TEST(Wrecks, TakeTheEnemysSlotWithARandomVariant) {
  EnemyFixture fx;
  Game& g = fx.g;
  RandomState copy = g.random;
  CreateWreck(g, kWreckWide, 250, 150, 17);
  // A reference to the slot, not a copy, so the checks after the second CreateWreck see the new
  // wreck.
  const Wreck& w = g.wrecks.wrecks[17];
  EXPECT_EQ(w.active, 1);
  EXPECT_EQ(w.kind, kWreckWide);
  EXPECT_EQ(w.variant, Rand(copy) % 4);
  EXPECT_EQ(w.x, 250);
  EXPECT_EQ(w.y, 150);
  // A new wreck in the slot replaces the old one at once.
  CreateWreck(g, kWreckLarge, 100, 50, 17);
  EXPECT_EQ(w.kind, kWreckLarge);
  EXPECT_EQ(w.x, 100);
  // The copy has advanced by one draw so far, so this match also shows that the first CreateWreck
  // took exactly one random number.
  EXPECT_EQ(w.variant, Rand(copy) % 4);
}

TEST(Wrecks, RideTheGroundAndLeaveBelowTheScreen) {
  struct Case {
    int stage;
    float y;
    float want_y;
    bool active;
  } cases[] = {
      {0, 100, 100.5f, true},   // the terrain: 0.6 / 1.2
      {3, 100, 100.5f, true},
      {2, 100, 100.25f, true},  // stage 3: the map's own speed
      {0, 543.5f, 544, true},
      {0, 543.6f, 544.1f, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    g.shell.stage_index = int8_t(c.stage);
    // The quotient is exactly 0.5 in floats, since 0.6f is half of 1.2f. That lets 543.5 land on
    // 544 precisely, where the wreck is still kept; anything beyond 544, which is 64 below the
    // 480-line screen, is dropped.
    g.stage.terrain_speed = 0.6f;
    g.stage.terrain_parallax = 1.2f;
    g.stage.map_speed = 0.25f;
    CreateWreck(g, kWreckSmall, 300, c.y, 0);
    UpdateWrecks(g);
    EXPECT_NEAR(g.wrecks.wrecks[0].y, c.want_y, 1e-4) << c.stage << " " << c.y;
    EXPECT_EQ(g.wrecks.wrecks[0].active, c.active ? 1 : 0);
    EXPECT_EQ(fx.Draws().size(), 1u);  // drawn on its way out too
  }
  // Only drawn frames show them.
  EnemyFixture fx;
  fx.g.frame.update_index = 1;
  CreateWreck(fx.g, kWreckSmall, 300, 100, 0);
  UpdateWrecks(fx.g);
  EXPECT_TRUE(fx.Draws().empty());
}

TEST(Wrecks, EachKindItsImagesAndLayout) {
  // dx and dy run from the wreck's position to the image's top left corner. The order of marks is
  // the drawing order, which decides what covers what where images overlap.
  struct Mark {
    std::string sheet;
    int dx, dy;
    bool mirrored;
  };
  // Kind 0 picks its sheet by odd or even variant and mirrors variants 0 and 1; in the rows of
  // kinds 1 to 3 the odd variants are mirrored. Kind 4 stacks three images, kind 5 sets three side
  // by side, and kind 6 is a cross of both: 6/0 is the list of 5/2 followed by that of 4/0.
  struct Case {
    int kind, variant;
    std::vector<Mark> marks;
  } cases[] = {
      {0, 0, {{"bigcrasha1", -32, -32, true}}},
      {0, 1, {{"bigcrasha2", -32, -32, true}}},
      {0, 2, {{"bigcrasha1", -32, -32, false}}},
      {0, 3, {{"bigcrasha2", -32, -32, false}}},
      {1, 2, {{"bigcrashb", -32, -64, false}}},
      {1, 3, {{"bigcrashb", -32, -64, true}}},
      {2, 0, {{"bigcrashc", -64, -32, false}}},
      {2, 1, {{"bigcrashc", -64, -32, true}}},
      {3, 0, {{"bigcrashd", -64, -64, false}}},
      {3, 3, {{"bigcrashd", -64, -64, true}}},
      {4, 0, {{"bigcrashd", -61, -24, true}, {"bigcrashd", -60, -104, true}, {"bigcrashd", -67, -64, false}}},
      {4, 1, {{"bigcrashd", -61, -64, true}, {"bigcrashd", -67, -24, false}, {"bigcrashd", -69, -104, false}}},
      {5, 2, {{"bigcrashd", -104, -67, true}, {"bigcrashd", -24, -69, true}, {"bigcrashd", -64, -61, false}}},
      {5, 3, {{"bigcrashd", -64, -69, true}, {"bigcrashd", -104, -61, false}, {"bigcrashd", -24, -60, false}}},
      {6, 0, {{"bigcrashd", -104, -67, true}, {"bigcrashd", -24, -69, true}, {"bigcrashd", -64, -61, false},
              {"bigcrashd", -61, -24, true}, {"bigcrashd", -60, -104, true}, {"bigcrashd", -67, -64, false}}},
      {6, 1, {{"bigcrashd", -64, -69, true}, {"bigcrashd", -104, -61, false}, {"bigcrashd", -24, -60, false},
              {"bigcrashd", -61, -64, true}, {"bigcrashd", -67, -24, false}, {"bigcrashd", -69, -104, false}}},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    // With the terrain at rest the update leaves y at 200, so the offsets can be compared exactly.
    fx.g.stage.terrain_speed = 0;
    // The clock is 89, and 89 / 12 = 7 whole steps, which over four tiles gives 7 % 4 = 3.
    fx.g.frame.anim_clock = 12 * 7 + 5;  // tile 3
    // The slot is filled by hand because CreateWreck would pick the variant at random.
    Wreck& w = fx.g.wrecks.wrecks[40];
    w.kind = c.kind;
    w.variant = c.variant;
    w.x = 300;
    w.y = 200;
    w.active = 1;
    UpdateWrecks(fx.g);
    const std::vector<DrawCall>& d = fx.Draws();
    // This has to stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(d.size(), c.marks.size()) << c.kind << "/" << c.variant;
    for (size_t i = 0; i < d.size(); ++i) {
      SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.variant) + " #" + std::to_string(i));
      EXPECT_EQ(fx.SheetOf(d[i].handle), c.marks[i].sheet);
      EXPECT_EQ(EnemyFixture::TileOf(d[i].handle), 3);
      EXPECT_EQ(d[i].x, 300 + c.marks[i].dx);
      EXPECT_EQ(d[i].y, 200 + c.marks[i].dy);
      EXPECT_EQ(d[i].kind, c.marks[i].mirrored ? DrawCall::kMirrored : DrawCall::kImage);
    }
  }
}

}  // namespace
