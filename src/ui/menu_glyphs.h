// Words, numbers and the arrow of the menus, drawn tile by tile from the
// glyph fonts: 0..9 are the digits, 10..35 the letters A..Z.
#pragma once

#include <cstdint>
#include <string_view>

struct Game;
struct Sheet;

// The glyph of a digit or capital letter; -1 for anything else.
int GlyphOf(char c);

void DrawGlyph(Game& game, const Sheet& font, int x, int y, int glyph);
// Character k at x + step x k; a space leaves its place empty.
void DrawGlyphWord(Game& game, const Sheet& font, int x, int y, int step, std::string_view text);
// `digits` digits with leading zeros; a longer number shows its last digits.
void DrawGlyphNumber(Game& game, const Sheet& font, int x, int y, int step, int64_t value,
                     int digits);
// The turning menu arrow, centred at (x, y).
void DrawMenuArrow(Game& game, int x, int y, double scale);
