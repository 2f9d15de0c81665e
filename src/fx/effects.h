// Effects: the muzzle flashes the vulcan leaves at each barrel, and the
// spark and sound of a player shot striking something. Both are drawn
// additively or faded from "bmp\attack.bmp" and never cleared between
// stages: they end by age.
#pragma once

#include <cstdint>

struct Game;

constexpr int kFlashSlots = 256;  // one per shot slot

struct MuzzleFlash {
  float x = 0, y = 0;
  float age = 0;  // in 60 Hz updates
  uint8_t active = 0;
};

struct Effects {
  MuzzleFlash flashes[kFlashSlots];
  int spark_sound_lock = 0;  // 1 after a hit sound, until the next 16-unit tick
};

// A flash at (x, y) in the slot of the shot that made it.
void CreateMuzzleFlash(Game& game, int slot, float x, float y);

// Ages and draws the flashes, then the sparks of shots that hit.
void UpdateEffects(Game& game);
