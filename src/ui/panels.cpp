#include "ui/panels.h"

#include "shell/game.h"

void CountDownBoost(Game& game) {
  Hud& hud = game.hud;
  if (hud.boost_time > 0) {
    hud.boost_time -= float(game.shell.scroll_step / 20);
  } else {
    hud.boost = 0;
    hud.boost_time = 0;
  }
}

void DrawLeftPanel(Game&) {}
void DrawRightPanel(Game&) {}
