// Items: the 32-slot table of power, bomb and super pickups, their release,
// bounces, pickup effects and sounds.
#pragma once

#include <cstdint>

struct Game;

constexpr int kItemSlots = 32;

// Item kinds as ReleaseItem takes them.
enum : int { kItemPower = 0, kItemBomb = 1, kItemSuper = 2 };

struct Item {
  uint8_t active = 0;
};

struct ItemTable {
  Item items[kItemSlots];
  int item_cursor = 0;
};

void FreeAllItems(Game& game);

// Releases an item of `kind` at (x, y).
void ReleaseItem(Game& game, int kind, float x, float y);

// Moves, collects and draws the live items.
void UpdateItems(Game& game);
