// Lettering: the game's geometric letterforms. Each glyph is a few straight
// strokes on a 4 x 6 grid with chamfered corners, drawn with a thick pen and
// cut square at the cap and base lines. The splash and title logos use these
// shapes, and so do the large glyph font, the warning banner and the labels,
// so the game's writing has one face everywhere.
//
// The face covers A..Z, 0..9, the ASCII punctuation the screens may want and
// a few symbols that have no ASCII character; those are named in `symbol`
// below and use codes from the control range, which no text ever contains.
#pragma once

#include <cairo.h>

#include <string_view>

namespace assetgen {

namespace symbol {
inline constexpr char kTimes = '\x01';        // multiplication sign: "icon x 3"
inline constexpr char kDiamond = '\x02';      // a filled diamond, for list bullets
inline constexpr char kBlock = '\x03';        // a filled square
inline constexpr char kArrowUp = '\x04';
inline constexpr char kArrowDown = '\x05';
inline constexpr char kArrowLeft = '\x06';
inline constexpr char kArrowRight = '\x07';
inline constexpr char kTriangleUp = '\x0E';   // solid pointers, for cursors and markers
inline constexpr char kTriangleDown = '\x0F';
inline constexpr char kTriangleLeft = '\x10';
inline constexpr char kTriangleRight = '\x11';
inline constexpr char kStar = '\x12';
inline constexpr char kHeart = '\x13';
inline constexpr char kNote = '\x14';         // a quaver: the beat
inline constexpr char kMiddleDot = '\x15';
inline constexpr char kShip = '\x16';         // the player's fighter, nose up
inline constexpr char kBomb = '\x17';
}  // namespace symbol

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
