#include "shell/input.h"

#include "shell/game.h"

void ClearInputWords(Game& game) {
  game.input.pad_held = 0;
  game.input.pad_pressed = 0;
}

void ApplyPadAssignment(Game&) {
  // The button assignment and its action masks arrive with the save files.
}
