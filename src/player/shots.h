// Player shots: the vulcan's 256-slot shot table, the fire clock that paces
// volleys, shot motion against the ground, and drawing.
#pragma once

#include <cstdint>

struct Game;

constexpr int kShotSlots = 256;
constexpr int kShotDamage = 10;  // what one shot takes off an enemy
constexpr int kLaserShotCode = 80;

struct PlayerShot {
  float x = 0, y = 0;
  float angle = 0;  // degrees from straight up, positive turned left
  float speed = 0;  // along the angle per update, negative = upward
  float hit_age = 0;        // 0: not hit; the hit spark's age in 60 Hz updates
  uint8_t hit_damaged = 0;  // 1: the hit did damage, 0: it struck armour
  uint8_t active = 0;
};

struct ShotTable {
  PlayerShot shots[kShotSlots];
  int shot_cursor = 0;
  double fire_clock = 0;
  double since_shot = 0;  // 60 Hz updates' worth of time since the last volley
};

// Fires volleys while the shot button is held (shot_code 1..8 is the main
// level; the laser's 80 fires nothing here) and moves every live shot.
void UpdatePlayerShots(Game& game);
void DrawPlayerShots(Game& game);
int CountActiveShots(const Game& game);
// The shot-pass counters a new game starts from.
void ResetShotCounters(Game& game);
