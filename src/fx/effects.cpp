#include "fx/effects.h"

#include "shell/game.h"

void UpdateEffects(Game&) {}
