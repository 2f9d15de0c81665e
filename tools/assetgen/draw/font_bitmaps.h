// Font bitmaps: the lettering face redrawn by hand on the pixel grid, for
// sizes where a scaled outline would smear. The small face is 10 x 12 pixels
// with two-pixel strokes and the same chamfers as the large letters (upper
// left and lower right), so a word in either font looks like the same
// writing; the tiny face (one-pixel strokes, at most 5 x 7) labels the side
// panel's gauges, where a 32-pixel badge has to hold a whole word.
//
// Characters are those of draw/lettering.h, symbols included.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PixelGlyph {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;  // top to bottom, '#' where the face is

  bool Ink(int x, int y) const { return rows[size_t(y)][size_t(x)] == '#'; }
};

inline constexpr int kSmallGlyphWidth = 10;
inline constexpr int kSmallGlyphHeight = 12;
inline constexpr int kTinyGlyphHeight = 7;

// nullptr when the face has no glyph for `c`. Small glyphs are all
// kSmallGlyphWidth wide; tiny ones are as wide as their ink.
const PixelGlyph* SmallGlyph(char c);
const PixelGlyph* TinyGlyph(char c);

}  // namespace assetgen
