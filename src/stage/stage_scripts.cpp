#include "stage/stage_scripts.h"

#include "shell/game.h"

void RunStageScript(Game&) {}
