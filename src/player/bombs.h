// Bombs: the trigger, both bomb kinds' growth, damage and drawing.
//
// The vulcan's bomb is a spinning blast centred on the ship that grows,
// erases the enemy bullets it covers and wears down every enemy inside it;
// the laser's bomb is a fan of five lightning columns above the ship that
// erases every bullet on screen while it lasts and wears down everything
// ahead. Both wash the playfield in a blue flash and follow the ship.
#pragma once

#include <cstdint>

struct Game;

// bomb_active values.
enum : uint8_t { kBombNone = 0, kBombBlast = 1, kBombLightning = 2 };

struct Bomb {
  uint8_t bomb_active = kBombNone;
  // Progress: the blast runs from 0.03 to 2.2 (its scale), the lightning
  // from 20 to 240 (it fades as this rises).
  float bomb_size = 0;
  float bomb_growth = 0;  // added to bomb_size twice per update
};

// The blast's reach around the ship at `bomb_size`.
inline float BlastRadius(float bomb_size) { return bomb_size * 1.7f * 180; }

// Starts, grows, draws and ends a bomb.
void UpdateBomb(Game& game);
