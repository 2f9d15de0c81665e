// The JSON summary of the game state that orvanta-sim writes: the same keys
// always, each null until the part of the game it describes is built.
#pragma once

#include <string>

struct Game;

std::string StateJson(const Game& game, int frames);
