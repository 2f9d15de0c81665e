// Laser: its width, damage geometry and drawing while the ship fires it.
#pragma once

struct Game;

struct Laser {
  // 0 when idle; the enemies take laser damage only from 10 up.
  float laser_width = 0;
};

// Grows or fades the laser and draws it.
void UpdateLaser(Game& game);
