#include "shell/stage_run.h"

#include "shell/game.h"

void RunStage(Game&) {
  // The stage's frame loop runs here; until it exists a stage ends at once.
}
