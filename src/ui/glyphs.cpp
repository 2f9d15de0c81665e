#include "ui/glyphs.h"

#include <cmath>

#include "shell/game.h"

int GlyphOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  return -1;
}

int DigitOf(double value, int n, int k) {
  // Divided first and truncated after, as the fields always did; a negative
  // value gives negative digits, which have no glyph and draw nothing.
  const double place = std::pow(10.0, n - 1 - k);
  const double shifted = std::trunc(value / place);
  return int(std::fmod(shifted, 10.0));
}

void DrawGlyph(Game& game, const Sheet& font, int x, int y, int glyph, bool alt) {
  if (glyph < 0) return;
  game.platform->DrawImage(x, y, font[glyph + (alt ? kAltGlyph : 0)], 1);
}

void DrawWord(Game& game, const Sheet& font, int x, int y, int pitch, const char* word, bool alt) {
  for (int k = 0; word[k] != '\0'; ++k) DrawGlyph(game, font, x + pitch * k, y, GlyphOf(word[k]), alt);
}

void DrawDigits(Game& game, const Sheet& font, int x, int y, int pitch, double value, int n,
                bool alt) {
  for (int k = 0; k < n; ++k) DrawGlyph(game, font, x + pitch * k, y, DigitOf(value, n, k), alt);
}

int Opacity(double value) {
  if (!(value > 0)) return 0;
  return value >= 255 ? 255 : int(value);
}
