// Player death: the explosion, the loss of a ship or of the run, and the
// fly-in of the next ship.
#pragma once

struct Game;

// Plays the loss and re-entry of a hit ship.
void UpdatePlayerDeath(Game& game);
