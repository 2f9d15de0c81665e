// Wrecks: the smouldering marks destroyed ground enemies leave, moving with
// the ground.
#pragma once

struct Game;

// Moves and draws the wrecks.
void UpdateWrecks(Game& game);
