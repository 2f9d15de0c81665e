/*
 * Moves a box over the ground map and turns each contact into the effect its mode asks for.
 * MoveWithTerrain probes four corners for each axis, ProbeGround carries out the reaction, and
 * IsGroundSolid answers for a single map point.
 */
#include "player/terrain.h"

#include "player/player_death.h"
#include "shell/game.h"

int IsGroundSolid(const Game& game, float x, float y) {
  // The same answer as the cell test below for every point, without
  // converting far-away (or NaN) coordinates to int.
  if (!(x > -32 && x < 32 * kMapColumns && y > -32 && y < 32 * kMapRows)) return 0;
  const int col = int(x) / 32, row = int(y) / 32;
  if (col >= kMapColumns || row >= kMapRows || col < 0 || row < 0) return 0;
  return game.shell.ground_map.cells[row][col];
}

void ProbeGround(Game& game, float cx, float cy, float dx, float dy, uint8_t mode, uint8_t* ref) {
  // Subtracting map_offset turns the y of the moving object into a map y; only a cell value of
  // exactly 1 counts as contact.
  if (IsGroundSolid(game, cx + dx, cy + dy - game.stage.map_offset) != 1) return;
  switch (mode) {
    case kContactShip:
      HitPlayer(game);
      break;
    case kContactShot:
      *ref = 1;
      break;
    case kContactBullet:
      *ref = 0;
      break;
  }
}

void MoveWithTerrain(Game& game, float& x, float& y, float dx, float dy, float size, uint8_t mode,
                     uint8_t* ref) {
  const float h = size * 0.5f, z = 0;
  auto probe_corners = [&](float step_x, float step_y) {
    ProbeGround(game, x - h, y + h, step_x, step_y, mode, ref);
    ProbeGround(game, x + h, y + h, step_x, step_y, mode, ref);
    ProbeGround(game, x - h, y - h, step_x, step_y, mode, ref);
    ProbeGround(game, x + h, y - h, step_x, step_y, mode, ref);
  };
  probe_corners(z, dy);
  y += dy;
  // These corners already use the new y, so the sideways test is made at the height just reached.
  probe_corners(dx, z);
  x += dx;
}
