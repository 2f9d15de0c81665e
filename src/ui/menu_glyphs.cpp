/*
 * Draws the menu arrow, cycling through 30 tiles, one per 5 clock units.
 */
#include "ui/menu_glyphs.h"

#include "shell/game.h"

void DrawMenuArrow(Game& game, int x, int y, double scale) {
  int tile = int(game.frame.anim_clock / 5) % 30;
  game.platform->DrawImageRotated(x, y, scale, 0, game.assets.images.yajirusir[tile], 1, 0);
}
