// The boss of each stage: its spawn at the end of the stage and the script
// of emitters that fire on its rhythm grid.
#pragma once

struct Game;

// The boss spawn and boss script of the current stage, once per update.
void UpdateBoss(Game& game);
