#include "fx/items.h"

#include <algorithm>
#include <cmath>

#include "player/power_levels.h"
#include "shell/game.h"

namespace {

// The counts at which one more item raises the weapon level.
bool IsLevelUp(int count) {
  for (int p : {2, 5, 9, 14, 20, 27, 34})
    if (count == p) return true;
  return false;
}

// A random sign, drawn before the magnitude it goes with.
float RandomSign(Game& game) { return Rand(game.random) % 2 == 1 ? -1.0f : 1.0f; }

void CollectPower(Game& game) {
  Player& p = game.player;
  Hud& hud = game.hud;
  bool level_up;
  if (p.ship_type == 2) {
    // Ship 2 raises both counts; its sound follows the sub weapon.
    if (IsLevelUp(p.main_power)) hud.main_level_pop = 256;
    level_up = IsLevelUp(p.sub_power);
    if (level_up) hud.sub_level_pop = 256;
    p.main_power += 1;
    p.sub_power += 1;
  } else {
    int& count = p.shot_mode == 0 ? p.main_power : p.sub_power;
    level_up = IsLevelUp(count);
    if (level_up) (p.shot_mode == 0 ? hud.main_level_pop : hud.sub_level_pop) = 256;
    count += 1;
  }
  PlaySfx(game, level_up ? Sfx::kEf2 : Sfx::kEf1);
  p.main_power = std::min(p.main_power, kMaxPower);
  p.sub_power = std::min(p.sub_power, kMaxPower);
  p.main_level = PowerLevel(p.main_power, p.main_level);
  p.sub_level = PowerLevel(p.sub_power, p.sub_level);
}

void Collect(Game& game, int kind) {
  switch (kind) {
    case kItemPower:
      CollectPower(game);
      break;
    case kItemBomb:
      // At a full stock the item is simply used up.
      game.player.bomb_stock = std::min(game.player.bomb_stock + 1, kMaxBombs);
      PlaySfx(game, Sfx::kEf1);
      break;
    case kItemSuper:
      game.player.boost = 1;
      game.player.boost_time = kBoostTime;
      PlaySfx(game, Sfx::kEf6);
      break;
  }
}

// Bounces off the playfield's edges while bounces remain, then lets the item
// drift out and drops it beyond a 16-pixel margin.
void Edges(Item& it) {
  if (it.bounces < kItemBounces) {
    if (it.x < 128 || it.x > 512) {
      it.vx = -it.vx;
      it.bounces += 1;
    }
    if (it.y < 0 || it.y > 480) {
      it.vy = -it.vy;
      it.bounces += 1;
    }
    it.x = std::clamp(it.x, 128.0f, 512.0f);
    it.y = std::clamp(it.y, 0.0f, 480.0f);
  } else if (it.x < 112 || it.x > 528 || it.y < -16 || it.y > 496) {
    it.active = 0;
    it.bounces = 0;
  }
}

int ItemImage(const Game& game, int kind, int tile) {
  const SharedImages& img = game.assets.images;
  switch (kind) {
    case kItemPower:
      return img.powerup[tile];
    case kItemBomb:
      return img.bombup[tile];
    case kItemSuper:
      return img.super[tile];
  }
  return -1;
}

}  // namespace

void FreeAllItems(Game& game) {
  for (Item& item : game.items.items) item.active = 0;
}

int CountActiveItems(const Game& game) {
  int n = 0;
  for (const Item& item : game.items.items) n += item.active;
  return n;
}

void ReleaseItem(Game& game, int kind, float x, float y) {
  ItemTable& t = game.items;
  Item& it = t.items[t.item_cursor];
  if (it.active) return;
  const double step = game.shell.scroll_step;
  it.active = 1;
  it.kind = uint8_t(kind);
  it.x = x;
  it.y = y;
  it.bounces = 0;
  const float sx = RandomSign(game);
  it.vx = float(sx * (0.3 - (Rand(game.random) % 17) / 200.0) * step / 1.3);
  const float sy = RandomSign(game);
  it.vy = float(sy * (0.2 - (Rand(game.random) % 17) / 300.0) * step / 1.3);
  t.item_cursor = t.item_cursor >= kItemSlots - 1 ? 0 : t.item_cursor + 1;
}

void UpdateItems(Game& game) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  const bool can_collect = (pl.player_state == kPlayerAlive || pl.player_state == kPlayerInvulnerable) &&
                           game.frame.game_over == kRunGoesOn;
  const int tile = (int(game.frame.anim_clock) / 16) % 4;
  for (Item& it : game.items.items) {
    if (!it.active) continue;
    Edges(it);
    it.x += it.vx;
    it.y += it.vy;
    // An item leaving in this update can still be caught by a ship hugging
    // the wall, and is drawn once more either way.
    if (can_collect && std::fabs(it.x - pl.player_x) < 26 && std::fabs(it.y - pl.player_y) < 26) {
      Collect(game, it.kind);
      it.active = 0;
    }
    p.DrawImage(int(it.x - 16), int(it.y - 16), ItemImage(game, it.kind, tile), 1);
  }
}
