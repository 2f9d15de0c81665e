// A small world for the panel and run-screen tests: a fresh Game on the
// recording platform with no asset folder, whose fonts and panel pictures
// hold made-up handles (so a test can tell which file and glyph a draw
// used).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"

namespace screen_test {

using Call = RecordedCall;

enum SheetId { kFontSm = 1, kFonts, kLeft, kLeft2, kBombup, kLevel, kVlb, kBomben, kBombglass,
               kArrow, kArrowR, kCapture, kPanels };

struct ScreenFixture {
  RecordingPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;

  explicit ScreenFixture(int ship = 0) {
    g.platform = &platform;
    SetTimeStep(g, 60);
    SetUpNewGame(g, ship);
    for (int i = 0; i < int(Sfx::kCount); ++i) g.assets.sounds[i] = 100 + i;
    SharedImages& img = g.assets.images;
    Fake(img.fontsm, kFontSm, 200);
    Fake(img.fonts, kFonts, 200);
    Fake(img.left, kLeft, 2);
    Fake(img.left2, kLeft2, 1);
    Fake(img.bombup, kBombup, 4);
    Fake(img.level, kLevel, 2);
    Fake(img.vlb, kVlb, 3);
    Fake(img.bomben, kBomben, 1);
    Fake(img.bombglass, kBombglass, 1);
    Fake(img.yajirusi, kArrow, 30);
    Fake(img.yajirusir, kArrowR, 30);
    Fake(img.panels, kPanels, 2);
    g.frame.pause_capture = FakeHandle(kCapture, 0);
    g.frame.update_index = kLastUpdateIndex;
  }

  static void Fake(Sheet& sheet, int id, int tiles) {
    sheet.tiles.clear();
    for (int i = 0; i < tiles; ++i) sheet.tiles.push_back(FakeHandle(id, i));
    sheet.tiles_per_file = tiles;
  }
  static int Sheet(int handle) { return FakeSheetOf(handle); }
  static int Tile(int handle) { return FakeTileOf(handle); }

  int Plays(Sfx s) { return platform.plays[100 + int(s)]; }
  void Clear() {
    platform.calls.clear();
    platform.blends.clear();
  }

  // The draws of one sheet, in order.
  std::vector<Call> Of(int sheet) const {
    std::vector<Call> out;
    for (const Call& c : platform.Of({Call::kImage, Call::kRegion, Call::kRotated}))
      if (Sheet(c.handle) == sheet) out.push_back(c);
    return out;
  }
  std::vector<Call> Fills() const { return platform.Of({Call::kFill}); }
  // The text a font drew on row y: glyphs in drawing order, digits and
  // letters as themselves, glyph 42 '!', 45 '-', 46 'x', others '#'; a glyph
  // in the alternate colour has '^' before it.
  std::string TextAt(int sheet, int y) const {
    std::string s;
    for (const Call& c : Of(sheet)) {
      if (c.y != y) continue;
      int glyph = Tile(c.handle);
      if (glyph >= 120) {
        s += '^';
        glyph -= 120;
      }
      s += glyph < 10   ? char('0' + glyph)
           : glyph < 36 ? char('A' + glyph - 10)
           : glyph == 42 ? '!'
           : glyph == 45 ? '-'
           : glyph == 46 ? 'x'
                         : '#';
    }
    return s;
  }
  // The x of every glyph a font drew on row y.
  std::vector<int> XsAt(int sheet, int y) const {
    std::vector<int> xs;
    for (const Call& c : Of(sheet))
      if (c.y == y) xs.push_back(c.x);
    return xs;
  }
};

// x0, x0 + pitch, ... for n glyphs.
inline std::vector<int> Row(int x0, int pitch, int n) {
  std::vector<int> xs;
  for (int k = 0; k < n; ++k) xs.push_back(x0 + pitch * k);
  return xs;
}

}  // namespace screen_test
