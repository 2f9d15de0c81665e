// Bombs: the trigger, both bomb kinds' growth, damage and drawing.
#pragma once

struct Game;

// Starts, grows, draws and ends a bomb.
void UpdateBomb(Game& game);
