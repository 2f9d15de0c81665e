// Terrain contact: moves the ship, its shots and the enemy bullets against
// the ground map. A box is moved vertically then horizontally, its four
// corners probed against the map before each step; the motion itself is
// never stopped, a contact only triggers the reaction of its mode.
#pragma once

#include <cstdint>

struct Game;

enum ContactMode : uint8_t {
  kContactShip = 1,    // kills the ship (only while it is alive)
  kContactShot = 2,    // marks the shot as hit: *ref = 1
  kContactBullet = 3,  // removes the bullet: *ref = 0
};

// 1 where the map point (x, y) is solid; outside the map 0. Coordinates
// truncate toward zero, so points just left of or above the map fall into
// its first column or row.
int IsGroundSolid(const Game& game, float x, float y);

// Tests the corner (cx, cy) moved by (dx, dy) against the map.
void ProbeGround(Game& game, float cx, float cy, float dx, float dy, uint8_t mode, uint8_t* ref);

// Moves (x, y) by (dx, dy), probing the box of side `size` around it.
void MoveWithTerrain(Game& game, float& x, float& y, float dx, float dy, float size, uint8_t mode,
                     uint8_t* ref);
