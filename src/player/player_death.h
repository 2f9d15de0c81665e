// Player death: the explosion, the loss of a spare ship or of the run, the
// power and bomb changes of a lost ship, and the fly-in of the next ship
// that hands over to the invulnerable time.
#pragma once

struct Game;

// A hit on the ship: destroys it when it is alive (and the test aid that
// keeps it from dying is off).
void HitPlayer(Game& game);

// Plays the loss and re-entry of a hit ship.
void UpdatePlayerDeath(Game& game);
