// Enemy damage, death and scoring: the player's shots and laser against an
// enemy, the hit flash and hit sound, and when the hit points run out the
// death with its explosion sound, wreck mark, item, revenge volley and kill
// value. A boss's death sweeps the field, adds the stage's bonuses and
// clears the stage.
#pragma once

#include "enemy/enemy_types.h"

struct Game;
struct Enemy;

constexpr int kShotHalfSize = 4;

// Damage per tick of the laser's main beam and root; an option's beam does half.
int LaserDamage(int sub_level, int boost);

// What a kill is worth before the beat rate and the doubling: more for guns
// that fire more, and for bigger enemies.
float KillValue(const Enemy& e);

// The stage's bonus for a boss destroyed at `scroll_distance`: the sooner,
// the more; never below 0.
int BossBonus(int stage_index, double scroll_distance);

// Takes `d` off the enemy's hit points (never below 0) and counts all of it
// on the beat meter.
void ApplyDamage(Game& game, Enemy& e, int d);

// The damage tests and the death of the enemy in `slot`, whose hit half-size
// is `box`.
void DamageAndDeathStep(Game& game, int slot, HitBox box);
