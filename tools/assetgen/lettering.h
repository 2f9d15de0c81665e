// Lettering: the game's geometric letterforms. Each glyph is a few straight
// strokes on a 4 x 6 grid with chamfered corners, drawn with a thick pen and
// cut square at the cap and base lines. The splash and title logos use these
// shapes, and so will the bitmap glyph fonts, so the game's writing has one
// face everywhere.
#pragma once

#include <cairo.h>

#include <string_view>

namespace assetgen {

struct LetterStyle {
  double cap_height = 16;  // pixels, from the top of the pen to its bottom
  double weight = 1.5;     // pen width in grid units (the grid is 4 wide, 6 tall)
  double tracking = 1.0;   // space between glyphs, in grid units
  double slant = 0.0;      // horizontal shear: x moves right by slant * height
};

bool HasGlyph(char c);

// Width in pixels of `text` set in `style`, slant not included.
double TextWidth(std::string_view text, const LetterStyle& style);

// Fills the coverage of `text` with the current source, the pen's top-left
// at (x, y). Throws std::invalid_argument for a character without a glyph.
void DrawText(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& style);

}  // namespace assetgen
