// The turning arrow that points at the chosen row of a menu; the menus'
// words and numbers come from the glyph text helpers.
#pragma once

#include "ui/glyphs.h"

struct Game;

// The arrow centred at (x, y).
void DrawMenuArrow(Game& game, int x, int y, double scale);
