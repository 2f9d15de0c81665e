// Effects: muzzle flashes and hit sparks.
#pragma once

struct Game;

// Ages and draws the flashes and sparks.
void UpdateEffects(Game& game);
