// Stage scripts: each stage's spawn entries, fired as the scroll distance
// passes their thresholds.
#pragma once

struct Game;

// Fires the entries of stage `stage_index` whose threshold this update's
// distance step passed.
void RunStageScript(Game& game);
