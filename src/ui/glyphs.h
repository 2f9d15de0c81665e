// Glyph text: the screen words and numbers drawn from the tile fonts
// "bmp\fontsm.bmp" (16 x 16) and "bmp\fonts.bmp" (32 x 32). Glyphs 0..9 are
// the digits, 10..35 the letters A..Z, and 120 + g is glyph g in the warm
// alternate colour used for flashing.
#pragma once

#include <cstdint>

struct Game;
struct Sheet;

constexpr int kAltGlyph = 120;  // glyph g in the flashing colour
constexpr int kGlyphTimes = 46;  // between an icon and its count
constexpr int kGlyphDash = 45;   // joins the S and V prefixes to a difficulty
constexpr int kGlyphBang = 42;   // closes the congratulation line

// The glyph of a digit or capital letter; -1 (nothing) for anything else.
int GlyphOf(char c);

// The digit k (0 at the left) of an n-digit field of `value`, leading zeros
// included; larger values lose their leading digits.
int DigitOf(double value, int n, int k);

// One glyph, top-left at (x, y).
void DrawGlyph(Game& game, const Sheet& font, int x, int y, int glyph, bool alt = false);
// A word, one glyph every `pitch` pixels.
void DrawWord(Game& game, const Sheet& font, int x, int y, int pitch, const char* word,
              bool alt = false);
// An n-digit field of `value`, one digit every `pitch` pixels.
void DrawDigits(Game& game, const Sheet& font, int x, int y, int pitch, double value, int n,
                bool alt = false);

// An opacity for SetBlend from a running timer: truncated and held in 0..255.
int Opacity(double value);
