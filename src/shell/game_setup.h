// Setting up a game or the BEAT MACHINE, as the ship screen and the stage
// selection do when the player decides (and as orvanta-sim --start and
// --machine do without the menus).
#pragma once

struct Game;

// A new game with ship `ship_type` (0..2): fresh ships, bombs, powers and
// scores. The difficulty is whatever was chosen before.
void SetUpNewGame(Game& game, int ship_type);

// The BEAT MACHINE for stage `stage_index` (0..4): a game with ship 0 at
// NORMAL, played from the stage's boss without a ship.
void SetUpBeatMachine(Game& game, int stage_index);
