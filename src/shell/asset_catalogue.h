// The shared images and sounds that stay loaded for the whole program,
// loaded once in the middle of the splash.
#pragma once

struct Game;

void LoadAllAssets(Game& game);
