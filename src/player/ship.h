// Ship: the trail the options follow, movement from the input word with
// its slow-down, banking, the options' spread and focus, the shot-mode switch,
// and the drawing of the ship, its options and its hit marker.
#pragma once

struct Game;

// The ship's position trail and the options along it; runs every update,
// menus included.
void UpdateOptionTrail(Game& game);

// Movement, options and the shot-mode switch while the ship can fly.
void MovePlayerShip(Game& game);

// Ship, options and hit marker.
void DrawPlayerShip(Game& game);
