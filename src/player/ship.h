// Ship: the trail the options follow, movement from the input word with its
// slow-down rules, banking, the options' spread and focus, the shot-mode
// switch, and the drawing of the ship, its options and its hit marker, with
// the blinking of the invulnerable time after an entry.
#pragma once

struct Game;
struct Player;
struct Sheet;

// The ship's position trail and the options along it; runs every update,
// paused or not and in every player state.
void UpdateOptionTrail(Game& game);

// Movement, options and the shot-mode switch while the ship can fly.
void MovePlayerShip(Game& game);

// Ship, options and hit marker on drawn frames; counts the invulnerable
// time down on every update.
void DrawPlayerShip(Game& game);

// The banking frame: 0 level, 1..10 rolling right, 11..20 rolling left.
int ShipFrameIndex(float ship_tilt);

// The ship's 21 frames.
const Sheet& ShipFrames(const Game& game);

// Both options at the spinning frame of the moment.
void DrawOptions(Game& game);
