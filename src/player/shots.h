// Player shots: firing volleys from the ship and its options, moving them,
// and drawing them.
#pragma once

struct Game;

// Fires volleys and moves the live shots.
void UpdatePlayerShots(Game& game);

// Draws the live shots and their sparks.
void DrawPlayerShots(Game& game);
