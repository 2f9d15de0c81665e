// Every word the game prints, measured with the glyphs it is printed in,
// against the area it belongs to: a side panel's words stay on the panel, a
// playfield screen's on the playfield, a full-screen page's clear of the
// screen's edges. The places where the words start are fixed; what decides
// whether they fit is how wide the font's glyphs are and how far apart the
// game sets them, so a wider glyph or a looser step shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "art_probe.h"
#include "screen_fixture.h"
#include "test_files.h"
#include "ui/menu_pages.h"
#include "ui/panels.h"
#include "shell/stage_run.h"
#include "ui/run_screens.h"

namespace screen_test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

// The lit pixels of every glyph of a generated font, relative to the
// glyph's top-left; an empty glyph has x0 >= x1.
std::vector<Box> GlyphInk(const char* file, int size) {
  const Image font = LoadArt(file);
  std::vector<Box> ink;
  if (font.w <= 0) return ink;
  const int columns = font.w / size, tiles = columns * (font.h / size);
  for (int t = 0; t < tiles; ++t) {
    Box b{size, size, 0, 0};
    const int ox = t % columns * size, oy = t / columns * size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (At(font, ox + x, oy + y).Lit()) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x + 1);
          b.y1 = std::max(b.y1, y + 1);
        }
    ink.push_back(b);
  }
  return ink;
}

// Where a screen's words may go.
const Box kScreen{4, 4, 636, 476};  // the whole screen, short of its very edges
const Box kPlayfield{128, 0, 512, 480};
const Box kLeftPanel{0, 0, 124, 480};  // short of the rail facing the playfield
const Box kRightPanel{512, 0, 640, 480};
const Box kUnderStageClear{0, 0, 508, 480};  // what the bonus lines darken, short of its edge

struct Scene {
  const char* name;
  Box area;
  std::function<void(ScreenFixture&)> draw;
};

std::vector<Scene> Scenes() {
  std::vector<Scene> scenes = {
      {"main menu", kScreen, [](ScreenFixture& fx) { DrawMainPage(fx.g); }},
      {"difficulty page", kScreen, [](ScreenFixture& fx) { DrawDifficultyPage(fx.g); }},
      {"key config page", kScreen, [](ScreenFixture& fx) { DrawKeyConfigPage(fx.g); }},
      {"stage select page", kScreen, [](ScreenFixture& fx) { DrawStageSelectPage(fx.g); }},
      {"pause menu", kPlayfield,
       [](ScreenFixture& fx) {
         fx.g.frame.pause_state = 1;
         DrawPauseMenu(fx.g);
       }},
      {"continue menu", kPlayfield,
       [](ScreenFixture& fx) {
         fx.g.frame.pause_state = 2;
         DrawPauseMenu(fx.g);
       }},
      {"result", kPlayfield,
       [](ScreenFixture& fx) {
         fx.g.frame.game_over = 1;
         fx.g.frame.end_timer = 600;
         RunResultSequence(fx.g);
       }},
      {"stage clear bonuses", kUnderStageClear,
       [](ScreenFixture& fx) {
         fx.g.frame.game_over = kStageCleared;
         fx.g.frame.end_timer = 1500;
         RunStageClearSequence(fx.g);
       }},
      {"beat machine", kLeftPanel, [](ScreenFixture& fx) { DrawMachineOverlay(fx.g); }},
      {"left panel", kLeftPanel, [](ScreenFixture& fx) { DrawLeftPanel(fx.g); }},
      {"right panel", kRightPanel, [](ScreenFixture& fx) { DrawRightPanel(fx.g); }},
  };
  // The rank, the congratulations after the last stage and LOADING come up
  // over the whole screen gone black.
  for (int stage : {0, 4})
    scenes.push_back({stage == 4 ? "final rank" : "rank", kScreen, [stage](ScreenFixture& fx) {
                        fx.g.frame.game_over = kStageCleared;
                        fx.g.frame.end_timer = 2600;
                        fx.g.frame.clear_total = 121234;
                        fx.g.shell.stage_index = int8_t(stage);
                        RunStageClearSequence(fx.g);
                      }});
  // Every column of the score tables.
  for (int column = 0; column <= 5; ++column)
    scenes.push_back({"score page", kScreen, [column](ScreenFixture& fx) {
                        fx.g.menus.score_column = column;
                        DrawScorePage(fx.g);
                      }});
  return scenes;
}

TEST(TextFit, EveryWordStaysInsideItsArea) {
  const std::map<int, std::vector<Box>> ink = {{kFontSm, GlyphInk("bmp/fontsm.bmp", 16)},
                                               {kFonts, GlyphInk("bmp/fonts.bmp", 32)}};
  for (const auto& [sheet, glyphs] : ink) ASSERT_EQ(glyphs.size(), 200u) << sheet;
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    ScratchDir dir;
    ScreenFixture fx;
    fx.g.shell.save_dir = dir.path();
    scene.draw(fx);
    int words = 0;
    for (const auto& [sheet, glyphs] : ink) {
      // A row of glyphs at one height is one line of text.
      std::map<int, Box> lines;
      std::map<int, std::string> texts;
      for (const Call& c : fx.Of(sheet)) {
        const Box& g = glyphs.at(size_t(ScreenFixture::Tile(c.handle)));
        if (g.x0 >= g.x1) continue;
        auto [it, fresh] = lines.try_emplace(c.y, Box{c.x + g.x0, c.y + g.y0, c.x + g.x1, c.y + g.y1});
        Box& b = it->second;
        b = {std::min(b.x0, c.x + g.x0), std::min(b.y0, c.y + g.y0), std::max(b.x1, c.x + g.x1),
             std::max(b.y1, c.y + g.y1)};
        texts[c.y] = fx.TextAt(sheet, c.y);
      }
      for (const auto& [y, b] : lines) {
        ++words;
        const Box& a = scene.area;
        EXPECT_TRUE(b.x0 >= a.x0 && b.y0 >= a.y0 && b.x1 <= a.x1 && b.y1 <= a.y1)
            << "\"" << texts[y] << "\" at y " << y << " covers x " << b.x0 << ".." << b.x1 - 1
            << ", y " << b.y0 << ".." << b.y1 - 1 << "; its area is x " << a.x0 << ".." << a.x1 - 1
            << ", y " << a.y0 << ".." << a.y1 - 1;
      }
    }
    EXPECT_GT(words, 0) << "the scene printed nothing";
  }
}

}  // namespace
}  // namespace screen_test
