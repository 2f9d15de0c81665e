#include "stage/stage_routines.h"

#include "shell/game.h"

void UpdateStage1(Game&) {}
void UpdateStage2(Game&) {}
void UpdateStage3(Game&) {}
void UpdateStage4(Game&) {}
void UpdateStage5(Game&) {}
void UpdateStage3Bands(Game&) {}
