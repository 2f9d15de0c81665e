#include "ui/run_screens.h"

#include "shell/game.h"

void DrawPauseMenu(Game&) {}
void DrawMachineOverlay(Game&) {}
void RunResultSequence(Game&) {}
void RunStageClearSequence(Game&) {}
