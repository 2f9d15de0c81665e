// Wrecks: the smouldering marks destroyed ground enemies leave, moving with
// the ground and drawn beneath the enemies. A wreck takes the slot number of
// the enemy that left it; the table is never cleared, so wrecks still on
// screen when a stage ends scroll away in the next.
#pragma once

#include <cstdint>

struct Game;

constexpr int kWreckSlots = 128;  // one per enemy slot

// Wreck kinds: the image and layout each size of ground enemy leaves.
enum : int {
  kWreckSmall = 0,     // 64 x 64
  kWreckTall = 1,      // 64 x 128
  kWreckWide = 2,      // 128 x 64
  kWreckLarge = 3,     // 128 x 128
  kWreckLargeTall = 4, // three large marks in a column
  kWreckLargeWide = 5, // three large marks in a row
  kWreckBoss = 6,      // both of those together
};

struct Wreck {
  int kind = 0;
  int variant = 0;  // 0..3, random: picks the image and its mirroring
  float x = 0, y = 0;
  uint8_t active = 0;
};

struct WreckTable {
  Wreck wrecks[kWreckSlots];
};

// Leaves a wreck of `kind` at (x, y) in `slot`, replacing whatever was there.
void CreateWreck(Game& game, int kind, float x, float y, int slot);

// Moves the wrecks with the ground and draws them.
void UpdateWrecks(Game& game);
