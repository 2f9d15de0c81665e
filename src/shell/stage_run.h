// One stage run: the per-stage reset and the frame loop until the stage is
// cleared, the player returns to the title or the window closes.
#pragma once

struct Game;

void RunStage(Game& game);
