// Laser: its width, damage geometry and drawing while the ship fires it.
#pragma once

struct Game;

// Grows or fades the laser and draws it.
void UpdateLaser(Game& game);
