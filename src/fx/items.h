// Items: the 32-slot table of power, bomb and super pickups that destroyed
// carriers, a lost ship and a continue release; their drift and bounces off
// the playfield's edges, pickup effects and sounds, and their drawing.
#pragma once

#include <cstdint>

struct Game;

constexpr int kItemSlots = 32;

// Item kinds as ReleaseItem takes them.
enum : int { kItemPower = 0, kItemBomb = 1, kItemSuper = 2 };

constexpr int kMaxBombs = 9;
constexpr int kMaxPower = 35;
constexpr float kBoostTime = 350;  // units of boost a super item gives
// Items bounce off the playfield's edges this many times, then drift away.
constexpr int kItemBounces = 6;

struct Item {
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // per update
  uint8_t active = 0;
  int bounces = 0;
  uint8_t kind = kItemPower;
};

struct ItemTable {
  Item items[kItemSlots];
  int item_cursor = 0;
};

void FreeAllItems(Game& game);
int CountActiveItems(const Game& game);

// Releases an item of `kind` at (x, y) into the slot at the cursor, drifting
// in a random diagonal. Nothing happens when that slot is busy: the cursor
// waits there for the next release.
void ReleaseItem(Game& game, int kind, float x, float y);

// Moves, collects and draws the live items.
void UpdateItems(Game& game);
