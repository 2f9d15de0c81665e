#include "ui/menu_glyphs.h"

#include "shell/game.h"

int GlyphOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  return -1;
}

void DrawGlyph(Game& game, const Sheet& font, int x, int y, int glyph) {
  game.platform->DrawImage(x, y, font[glyph], 1);
}

void DrawGlyphWord(Game& game, const Sheet& font, int x, int y, int step, std::string_view text) {
  for (size_t k = 0; k < text.size(); ++k) {
    int glyph = GlyphOf(text[k]);
    if (glyph >= 0) DrawGlyph(game, font, x + step * int(k), y, glyph);
  }
}

void DrawGlyphNumber(Game& game, const Sheet& font, int x, int y, int step, int64_t value,
                     int digits) {
  int64_t place = 1;
  for (int k = 1; k < digits; ++k) place *= 10;
  for (int k = 0; k < digits; ++k, place /= 10) {
    int digit = int((value / place) % 10);
    DrawGlyph(game, font, x + step * k, y, digit < 0 ? -digit : digit);
  }
}

void DrawMenuArrow(Game& game, int x, int y, double scale) {
  int tile = int(game.frame.anim_clock / 5) % 30;
  game.platform->DrawImageRotated(x, y, scale, 0, game.assets.images.yajirusir[tile], 1, 0);
}
