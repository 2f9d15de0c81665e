// The enemy pass: for every slot in order its movement, leaving the field,
// ramming, damage and death, and guns; then the drawing layer by layer, the
// explosions and the beams; and last the sway taken back out of the stored
// positions.
#pragma once

struct Game;

// One update of every enemy.
void UpdateEnemies(Game& game);

// An alive air enemy that touches the ship destroys it and flies on.
void RamPlayer(Game& game, int slot, float w, float h);
