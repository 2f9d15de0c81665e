/*
 * Draws the menu pages from the cursors and timers in game.menus. UpdateMenuVeils moves the veil
 * opacities according to the open screen, and the difficulty, ship, score and stage pages darken
 * the backdrop by those values before drawing their words. The difficulty page also advances its
 * own gauges while drawing, so its calls change state and must keep pace with the updates. Rows
 * and arrows are placed by fixed pixel arithmetic, so a row's position and its arrow's have to be
 * changed together.
 */
#include "ui/menu_pages.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "ui/menu_glyphs.h"
#include "ui/menus.h"

namespace {
constexpr int kLargeStep = 24;
// Indexed by difficulty + 1, because difficulties run from -1 to 6.
const char* const kDifficultyNames[8] = {"SUPER EASY", "VERY EASY", "EASY",       "NORMAL",
                                         "HARD",       "VERY HARD", "SUPER HARD", "UNBELIEVABLE"};

// A black veil over the backdrop so the page's words read.
void DrawVeil(Platform& p, int opacity) {
  p.SetBlend(kBlendAlpha, opacity);
  p.FillBox(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  p.SetBlend(kBlendNone, 0);
}

// Moves `value` by `amount` toward `target`, stopping on it.
void StepToward(float& value, int target, float amount) {
  // The clamp prevents overshoot and jitter: 198.5 moved by 3 toward 200 becomes 200, and a value
  // already on its target stays there.
  value = value < target ? std::min(value + amount, float(target)) : std::max(value - amount, float(target));
}

// A difficulty gauge of height h standing on y = 412: the bright beam fades
// in over the faint one as the gauge fills.
void DrawGauge(Game& game, int x, int h, int tile) {
  Platform& p = *game.platform;
  const SharedImages& img = game.assets.images;
  // The source row moves 2 pixels per clock unit and wraps at 480, which makes the beam flow
  // inside a gauge that stands still.
  int sy = int(2 * game.frame.anim_clock) % 480;
  // The two opacities add up to 255: at h = 206 the bright beam gets 127 and the faint one 128. A
  // height above 412 would push them out of range, so the targets stop there.
  p.SetBlend(kBlendAdd, 255 * h / 412);
  p.DrawImageRegion(x, 412 - h, 8, sy, 16, h, img.lazermini2[tile], 0, 0);
  p.SetBlend(kBlendAdd, 255 - 255 * h / 412);
  p.DrawImageRegion(x, 412 - h, 8, sy, 16, h, img.lazermini[tile], 0, 0);
  p.SetBlend(kBlendNone, 0);
}
}  // namespace

// Fades the veils in at twice the step up to 120. The difficulty, score and stage pages share
// menu_dim, so moving between them causes no flicker; the ship page has its own value, which also
// fades out at double speed.
void UpdateMenuVeils(Game& game) {
  MenuState& m = game.menus;
  const float step = float(game.shell.scroll_step);
  bool dim_page = m.screen == MenuScreen::kDifficulty || m.screen == MenuScreen::kScoreView ||
                  m.screen == MenuScreen::kStageSelect;
  m.menu_dim = dim_page ? std::min(120.0f, m.menu_dim + 2 * step) : std::max(0.0f, m.menu_dim - step);
  m.ship_dim = m.screen == MenuScreen::kShip ? std::min(120.0f, m.ship_dim + 2 * step)
                                             : std::max(0.0f, m.ship_dim - 2 * step);
}

GaugeTargets DifficultyGaugeTargets(int difficulty) {
  static constexpr GaugeTargets kTargets[8] = {
      {80, 40, 80},    {120, 100, 110}, {160, 170, 150}, {200, 200, 200},
      {200, 250, 240}, {200, 320, 280}, {200, 400, 340}, {200, 412, 412}};
  // Clamping first keeps a stray difficulty inside the table; difficulty 3 then reads entry 4,
  // which is {200, 250, 240}.
  return kTargets[std::clamp(difficulty, -1, 6) + 1];
}

void DrawMainPage(Game& game) {
  static const char* const kRows[5] = {"GAME START", "KEY CONFIG", "SCORE", "BEAT MACHINE",
                                       "EXIT"};
  const Sheet& font = game.assets.images.fonts;
  for (int r = 0; r < 5; ++r) DrawWord(game, font, 70, 250 + 48 * r, kLargeStep, kRows[r]);
  // The arrow is placed by its centre, 16 pixels below the top of the 32-pixel letters.
  DrawMenuArrow(game, 41, 266 + 48 * game.menus.main_cursor, 1.5);
}

void DrawDifficultyPage(Game& game) {
  Platform& p = *game.platform;
  MenuState& m = game.menus;
  const SharedImages& img = game.assets.images;
  const double clock = game.frame.anim_clock;
  DrawVeil(p, int(m.menu_dim));
  // Difficulty -1 lands at y = 78 and 6 at y = 414; the arrow below uses the same formula plus 16.
  for (int d = -1; d <= 6; ++d)
    DrawWord(game, img.fonts, 70, 174 + 48 * (d - 1), kLargeStep, kDifficultyNames[d + 1]);
  DrawMenuArrow(game, 41, 190 + 48 * (m.difficulty_cursor - 1), 1.5);

  // Red, green and blue columns for the three ways the game gets harder.
  p.FillBox(430, -100, 446, 412, MakeColor(100, 0, 0), 1);
  p.FillBox(500, -100, 516, 412, MakeColor(0, 100, 0), 1);
  p.FillBox(570, -100, 586, 412, MakeColor(0, 0, 100), 1);
  // The gauges move 3 pixels a 60 Hz frame.
  const float rise = float(3 * game.shell.update_scale);
  GaugeTargets target = DifficultyGaugeTargets(m.difficulty_cursor);
  // Each call moves the gauges from where they stand, so changing the cursor midway turns them
  // smoothly toward the new targets.
  StepToward(m.gauge_a, target.a, rise);
  StepToward(m.gauge_b, target.b, rise);
  StepToward(m.gauge_c, target.c, rise);
  const int tile = int(clock / 11) % 4;
  DrawGauge(game, 430, int(m.gauge_a), tile);
  DrawGauge(game, 500, int(m.gauge_b), tile);
  DrawGauge(game, 570, int(m.gauge_c), tile);

  // UNBELIEVABLE: once the green gauge tops out a fourth one rises between
  // the others and the lot flashes.
  const bool unbelievable = m.difficulty_cursor == 6;
  // Leaving the last difficulty drops the fourth gauge at once, so it rises from the bottom again
  // next time. It waits for gauge_b because only that difficulty has a green target above 411.
  if (!unbelievable)
    m.gauge_extra = 0;
  else if (m.gauge_b > 411)
    m.gauge_extra = std::min(414.0f, m.gauge_extra + rise);
  const int extra = int(m.gauge_extra);
  // Full opacity is reached early in the rise, at a height of 64 pixels.
  const int extra_opacity = std::min(255, 4 * extra);
  if (unbelievable) {
    p.SetBlend(kBlendAlpha, extra_opacity);
    p.FillBox(480, -100, 496, 412, MakeColor(100, 40, 0), 1);
    p.SetBlend(kBlendAdd, 255);
    p.DrawImageRegion(480, 412 - extra, 8, int(2 * clock) % 480, 16, extra, img.lazermini2[tile], 0, 0);
    // Green runs from 0 to 254 and starts over, sweeping the flash from red to yellow. Its opacity
    // wraps at a different rate: at clock 10 green is 170 and opacity 320 - 255 = 65.
    uint32_t flash = MakeColor(255, int(std::fmod(17 * clock, 255)), 0);
    p.SetBlend(kBlendAlpha, int(std::fmod(32 * clock, 255)));
    // The flash covers the green, blue and fourth gauges up to their current heights; the red one
    // is left out.
    p.FillBox(500, 412 - int(m.gauge_b), 516, 412, flash, 1);
    p.FillBox(570, 412 - int(m.gauge_c), 586, 412, flash, 1);
    p.FillBox(480, 412 - extra, 496, 412, flash, 1);
    p.SetBlend(kBlendNone, 0);
  }

  // The glass goes on after the beams and flashes so that it lies over them; the fourth glass
  // fades in with its column.
  for (int x : {430, 500, 570}) p.DrawImage(x, -100, img.bombglass[0], 1);
  if (unbelievable) {
    p.SetBlend(kBlendAlpha, extra_opacity);
    p.DrawImage(480, -100, img.bombglass[0], 1);
    p.SetBlend(kBlendNone, 0);
  }
  for (int i = 0; i < 3; ++i) p.DrawImage(406 + 70 * i, 420, img.para[i], 0);
}

void DrawShipPage(Game& game) {
  Platform& p = *game.platform;
  const MenuState& m = game.menus;
  const SharedImages& img = game.assets.images;
  DrawVeil(p, int(m.ship_dim));
  p.DrawImage(88, 219, img.machine[0], 1);
  p.DrawImage(288, 219, img.machine[1], 1);
  p.DrawImage(488, 219, img.nerthus[0], 1);
  DrawMenuArrow(game, 56 + 200 * m.ship_cursor, 307, 1.5);
  // The bombs each ship starts with.
  int bomb = img.bombup[int(game.frame.anim_clock / 6) % 4];
  // Four icons for the first ship, three for the second and one for the third. The positions are
  // literals, so a change to the starting bombs has to be repeated here.
  for (int x : {88, 120, 152, 184, 304, 336, 368, 536}) p.DrawImage(x, 409, bomb, 1);
  if (m.ship_cursor == 2) {
    // The third ship has no switch button to spare: its note sits at the
    // foot of the screen, below 28 empty lines of the text log.
    p.PrintScreenText("\n\n\n\n\n\n\n\n\n\n");
    p.PrintScreenText("\n\n\n\n\n\n\n\n\n\n");
    p.PrintScreenText(
        "\n\n\n\n\n\n\n\n　　注:この機体は切替ボタンではなく、低速移動でショットを切替えます");
  }
}

void DrawKeyConfigPage(Game& game) {
  static const char kKeyLetters[8] = {'Z', 'X', 'C', 'A', 'S', 'D', 'Q', 'W'};
  constexpr int kBetween = 38;  // the glyph between an action and its button
  const MenuState& m = game.menus;
  const SharedImages& img = game.assets.images;
  const Sheet& small = img.fontsm;
  DrawVeil(*game.platform, 128);
  DrawWord(game, img.fonts, 200, 140, kLargeStep, "KEY CONFIG");
  // Converts a character position to pixels at the small font's pitch of 12, so position 7 on a
  // line starting at 100 is x = 184.
  auto at = [](int x, int position) { return x + 12 * position; };
  auto row_y = [](int r) { return 220 + 43 * r; };
  DrawWord(game, small, 100, row_y(0), 12, "DECIDE");
  DrawGlyph(game, small, at(100, 7), row_y(0), kBetween);
  DrawWord(game, small, at(100, 9), row_y(0), 12, "SHOT");
  DrawWord(game, small, 100, row_y(1), 12, "CANCEL");
  DrawGlyph(game, small, at(100, 7), row_y(1), kBetween);
  DrawWord(game, small, at(100, 9), row_y(1), 12, "BOMB");
  DrawWord(game, small, 100, row_y(2), 12, "SLOW");
  DrawWord(game, small, 100, row_y(3), 12, "CHANGE");
  DrawWord(game, small, at(100, 7), row_y(3), 12, "SHOT");
  DrawWord(game, small, 100, row_y(4), 12, "RESET");
  DrawWord(game, small, 100, row_y(5), 12, "OK");
  for (int action = 0; action < kActionCount; ++action) {
    int y = row_y(action);
    int button = game.input.pad_assign[action];
    DrawWord(game, small, 320, y, 12, "PAD");
    DrawDigits(game, small, at(320, 4), y, 12, button, 2);
    // Only buttons 1 to 8 have a matching letter; others show just their number. Button 3 reads
    // \"PAD 03\" followed by C, from index 2.
    if (button >= 1 && button <= 8) {
      DrawGlyph(game, small, at(320, 8), y, kBetween);
      DrawGlyph(game, small, at(320, 11), y, GlyphOf(kKeyLetters[button - 1]));
      DrawWord(game, small, at(320, 13), y, 12, "KEY");
    }
  }
  // The 8 pixels added to the row's 220 centre the arrow on the 16-pixel letters.
  DrawMenuArrow(game, 71, 228 + 43 * m.key_cursor, 1.5);
}

void DrawScorePage(Game& game) {
  static const char* const kSuffix[10] = {"ST", "ND", "RD", "TH", "TH",
                                          "TH", "TH", "TH", "TH", "TH"};
  const MenuState& m = game.menus;
  const SharedImages& img = game.assets.images;
  const Sheet& small = img.fontsm;
  DrawVeil(*game.platform, int(m.menu_dim));
  DrawWord(game, img.fonts, 270, 3, 28, "SCORE");
  if (m.score_column == 0) {
    DrawWord(game, small, 300, 50, 16, "TOTAL");
  } else {
    DrawWord(game, small, 290, 50, 16, "STAGE");
    DrawGlyph(game, small, 378, 50, m.score_column);
  }
  // Column 0 is the total, kept in its own row; columns 1 to 5 map to stage rows 0 to 4.
  const int row = m.score_column == 0 ? kTotalRow : m.score_column - 1;
  const int32_t(&places)[kScorePlaces] = game.score.score_tables[m.score_difficulty + 1][row];
  for (int place = 0; place < kScorePlaces; ++place) {
    int y = 90 + 30 * place;
    if (place < 9) {
      DrawGlyph(game, small, 250, y, place + 1);
      DrawWord(game, small, 266, y, 16, kSuffix[place]);
    } else {
      // The tenth place needs two digits, so it is drawn as one word starting a glyph further
      // left: 234 + 2 * 16 = 266 lines its TH up with the suffixes above.
      DrawWord(game, small, 234, y, 16, "10TH");
    }
    // Eight digits with leading zeros; a score of 100000000 or more would lose its leading digits.
    DrawDigits(game, small, 320, y, 14, places[place], 8);
    DrawWord(game, small, 474, y, 14, "RANK");
    char letter = ScoreRankLetter(m.score_column, places[place]);
    // A zero letter means no rank to show, leaving the space after RANK empty.
    if (letter) DrawGlyph(game, small, 544, y, GlyphOf(letter));
  }
  for (int d = -1; d <= 6; ++d)
    DrawWord(game, small, 32, 150 + 30 * d, 16, kDifficultyNames[d + 1]);
  static const char kColumns[] = "T12345";
  for (int i = 0; i < 6; ++i) DrawGlyph(game, small, 100 + 80 * i, 430, GlyphOf(kColumns[i]));
  DrawMenuArrow(game, 19, 157 + 30 * m.score_difficulty, 1);
  DrawMenuArrow(game, 70 + 80 * m.score_column, 440, 1);
}

void DrawStageSelectPage(Game& game) {
  Platform& p = *game.platform;
  const MenuState& m = game.menus;
  const SharedImages& img = game.assets.images;
  DrawVeil(p, int(m.menu_dim));
  for (int i = 0; i < 5; ++i) {
    int x = 70 + 50 * i, y = 58 + 96 * i;
    DrawWord(game, img.fonts, x, y, kLargeStep, "STAGE");
    // Five letters take 120 pixels, and the sixth step leaves a one-glyph gap before the number.
    DrawGlyph(game, img.fonts, x + kLargeStep * 6, y, i + 1);
    p.DrawImage(280 + 50 * i, 3 + 96 * i, img.bosson[i], 0);
  }
  // The rows run diagonally, so the arrow moves 50 pixels right as well as 96 down per stage.
  DrawMenuArrow(game, 20 + 50 * m.stage_cursor, 74 + 96 * m.stage_cursor, 1.5);
}
