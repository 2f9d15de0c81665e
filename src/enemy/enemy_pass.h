// The enemy pass: movement programs, group motion, ramming, damage and
// death, guns and beams, and drawing, layer by layer.
#pragma once

struct Game;

// One update of every live enemy.
void UpdateEnemies(Game& game);
