#include "fx/wrecks.h"

#include "shell/game.h"

void UpdateWrecks(Game&) {}
