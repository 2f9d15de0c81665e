// The side panels: the left panel's scores, ships and bombs; the right
// panel's gauges with their textures, colours, covers and boost bar, the
// BPM figures with the new-maximum flash, the levels and their pops; and the
// BEAT MACHINE drawing its overlay instead of either panel.
#include "screen_fixture.h"
#include "ui/glyphs.h"
#include "ui/panels.h"

namespace {

using namespace screen_test;

// About 2.042, the amount one DrawRightPanel call takes off the flash and pop timers in these
// tests. A timer set to 256 therefore draws at 253.958, which is where the expected opacity of 253
// comes from.
constexpr double kStep60 = 122.52239990234375 / 60;

// DigitOf counts k from the left of an n-digit field, so k = 0 is the highest digit shown. The
// fraction is cut and not rounded: 99999.99 stays 99999, where rounding would roll all five digits
// over to 00000. Digits above the field are lost, so 15 in one place shows 5.
TEST(Glyphs, DigitFieldsKeepLeadingZerosAndDropHighDigits) {
  struct Case {
    double value;
    int n;
    std::string digits;
  } cases[] = {
      {0, 8, "00000000"},           {1234.9, 8, "00001234"},   {12345678, 8, "12345678"},
      {123456789, 8, "23456789"},   {99999.99f, 5, "99999"},    {7, 1, "7"},
      {15, 1, "5"},                 {100000000, 8, "00000000"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (int k = 0; k < c.n; ++k) got += char('0' + DigitOf(c.value, c.n, k));
    EXPECT_EQ(got, c.digits) << c.value;
  }
  // Glyph numbers run through the digits first and then the letters, so 'A' follows '9' at 10. A
  // character without a glyph gives -1, as the space does.
  EXPECT_EQ(GlyphOf('A'), 10);
  EXPECT_EQ(GlyphOf('Z'), 35);
  EXPECT_EQ(GlyphOf('9'), 9);
  EXPECT_EQ(GlyphOf(' '), -1);
}

TEST(LeftPanel, ScoresAtTheirPlaces) {
  ScreenFixture fx;
  Game& g = fx.g;
  // Index 2 means the stages at 0 and 1 are finished. The total is their 3000 plus the running
  // stage_score; the 999999 in slot 2 would show up in it at once if that slot were added too.
  g.shell.stage_index = 2;
  g.score.stage_scores[0] = 1000;
  g.score.stage_scores[1] = 2000;
  g.score.stage_scores[2] = 999999;  // the stage in progress: not counted
  // Floats of this size are 8 apart, so 123456789 is stored as 123456792. The eight-digit field
  // then drops the leading 1 and shows 23456792.
  g.score.stage_score = 123456789.0f;
  // Drawing the panel also works out total_score and stores it in the game, which the last check
  // of this test reads back.
  DrawLeftPanel(g);
  struct Line {
    int y;
    std::string text;
    std::vector<int> xs;
  } rows[] = {
      {202, "SCORE", Row(5, 16, 5)},
      {232, "STAGE", Row(21, 16, 5)},
      {250, "23456792", Row(11, 14, 8)},  // the float holds 123456792
      {282, "TOTAL", Row(21, 16, 5)},
      {300, "23459792", Row(11, 14, 8)},
  };
  for (const Line& r : rows) {
    EXPECT_EQ(fx.TextAt(kFontSm, r.y), r.text) << r.y;
    EXPECT_EQ(fx.XsAt(kFontSm, r.y), r.xs) << r.y;
  }
  // The stored total keeps all nine digits: 1000 + 2000 + 123456792 = 123459792. Only the figure
  // on the screen is cut to eight.
  EXPECT_EQ(g.score.total_score, 123459792);
}

// Ships 0 and 1 take tiles 0 and 1 of one sheet, while ship 2 has its icon in a sheet of its own,
// again at tile 0. The bomb icon is tile 3 whichever ship is flown.
TEST(LeftPanel, ShipIconLivesAndBombs) {
  struct Case {
    int ship;
    int lives, bombs;
    int icon_sheet, icon_tile;
    std::string lives_row, bombs_row;
  } cases[] = {
      {0, 2, 4, kLeft, 0, "x2", "x4"},
      {1, 0, 3, kLeft, 1, "x0", "x3"},
      {2, 9, 1, kLeft2, 0, "x9", "x1"},
      // Past 9 the count's own glyph shows: a letter, not two digits.
      {0, 12, 10, kLeft, 0, "xC", "xA"},
  };
  for (const Case& c : cases) {
    // The ship is handed to the fixture when it is built, so each case needs a new one. That also
    // keeps the recorded calls of one case out of the next.
    ScreenFixture fx(c.ship);
    fx.g.player.lives = uint8_t(c.lives);
    fx.g.player.bomb_stock = c.bombs;
    DrawLeftPanel(fx.g);
    std::vector<Call> icon = fx.Of(c.icon_sheet);
    // Exactly one icon may be drawn, and the size has to be asserted before icon[0] is read,
    // because an empty vector has no first element.
    ASSERT_EQ(icon.size(), 1u) << c.ship;
    EXPECT_EQ(ScreenFixture::Tile(icon[0].handle), c.icon_tile);
    EXPECT_EQ(icon[0].x, 10);
    EXPECT_EQ(icon[0].y, 376);
    std::vector<Call> bomb = fx.Of(kBombup);
    ASSERT_EQ(bomb.size(), 1u);
    EXPECT_EQ(ScreenFixture::Tile(bomb[0].handle), 3);
    EXPECT_EQ(bomb[0].x, 10);
    EXPECT_EQ(bomb[0].y, 436);
    EXPECT_EQ(fx.TextAt(kFontSm, 386), c.lives_row) << c.ship;
    // The "x" stands at 42 and the count at 60. The count has a single place, which is why 12
    // lives come out as glyph 12, the letter C.
    EXPECT_EQ(fx.XsAt(kFontSm, 386), (std::vector<int>{42, 60}));
    EXPECT_EQ(fx.TextAt(kFontSm, 446), c.bombs_row) << c.ship;
    EXPECT_EQ(fx.XsAt(kFontSm, 446), (std::vector<int>{42, 60}));
  }
}

// The expected figures follow from q, a tenth of the beat rate. At 1000, q is 100: red is 100 /
// 1.4 = 71.4, green is 255 - 71.4 = 183.6 and blue is a third of green, 61.2, each with its
// fraction cut. Past q 357 red would exceed 255 and the others would go negative, so they are held
// at the ends of the range.
TEST(BeatGauge, ColourTurnsRedAndIsHeldInRange) {
  struct Case {
    float beat_rate;
    int r, g, b;
  } cases[] = {
      {0, 0, 255, 85},
      {1000, 71, 183, 61},
      {3560, 254, 0, 0},   // q 356: 254.3, 0.7, 0.2
      {3600, 255, 0, 0},   // q 360: red 257, the others below 0
      {9000, 255, 0, 0},
  };
  for (const Case& c : cases) {
    GaugeColour got = BeatGaugeColour(c.beat_rate);
    EXPECT_EQ(got.r, c.r) << c.beat_rate;
    EXPECT_EQ(got.g, c.g) << c.beat_rate;
    EXPECT_EQ(got.b, c.b) << c.beat_rate;
  }
  // And that colour is what fills the gauge.
  ScreenFixture fx;
  // At 6000 the gauge is full, so no black cover is drawn. On an empty gauge the cover would have
  // this same box, x 532 from 100 to 450, and the search below would meet it as well.
  fx.g.frame.beat_rate = 6000;
  DrawRightPanel(fx.g);
  // The colour is only checked inside the loop when the box turns up. Without this flag the test
  // would pass if the gauge were never filled at all.
  bool filled = false;
  for (const Call& c : fx.Fills())
    if (c.x == 532 && c.y == 100 && c.y2 == 450) {
      EXPECT_EQ(c.colour, MakeColor(255, 0, 0));
      filled = true;
    }
  EXPECT_TRUE(filled);
}

// The cover boxes over the empty top of the gauges, by their x.
std::map<int, int> CoverBottoms(const ScreenFixture& fx) {
  // The covers are told from the other fills by being black and starting at the gauge top, y 100.
  // A full gauge has no entry, so an empty map means that all three are full.
  std::map<int, int> out;
  for (const Call& c : fx.Fills())
    if (c.colour == 0 && c.y == 100) out[c.x] = c.y2;
  return out;
}

// A cover hangs from y 100 and its bottom rises ten pixels for each point of power: main power 5
// gives 450 - 50 = 400. The beat gauge moves a pixel for every 10 of beat rate, so 1234.5 gives
// 450 - 123.45, cut to 326. Main power is at x 580, sub power at 620 and beat at 532.
TEST(RightPanel, GaugeCoversFollowPowerAndBeat) {
  struct Case {
    int main_power, sub_power;
    float beat_rate;
    std::map<int, int> covers;  // x -> bottom of the black cover
  } cases[] = {
      {5, 1, 1234.5f, {{580, 400}, {620, 440}, {532, 326}}},
      {1, 20, 0, {{580, 440}, {620, 250}, {532, 450}}},
      // Full at 35 and at 3500; more leaves them full, nothing covered.
      {35, 40, 3500, {}},
      {12, 35, 5000, {{580, 330}}},
  };
  for (const Case& c : cases) {
    ScreenFixture fx;
    fx.g.player.main_power = c.main_power;
    fx.g.player.sub_power = c.sub_power;
    fx.g.frame.beat_rate = c.beat_rate;
    DrawRightPanel(fx.g);
    // The whole map is compared, so a cover that should not be there fails the case just as a
    // missing one does.
    EXPECT_EQ(CoverBottoms(fx), c.covers) << c.main_power << " " << c.sub_power << " " << c.beat_rate;
  }
}

TEST(RightPanel, GaugeTexturesScrollWithTheClockInTheirBlends) {
  ScreenFixture fx;
  // The window moves one step for every 6 of the clock: 390 / 6 = 65, which wraps to 1. A clock
  // below 384 would not reach the wrap.
  fx.g.frame.anim_clock = 390;  // window step 65: 1 after wrapping at 64
  // 1000 is two whole 350s and 300 over. 300 / 1.4 is 214, and (255 - 214) / 1.9 = 21.6, cut to
  // 21. Only the two beat layers take this opacity; the power gauges keep fixed blends.
  fx.g.frame.beat_rate = 1000;  // 300 into its 350: opacity (255 - 214) / 1.9 = 21
  DrawRightPanel(fx.g);
  // The order of the rows matters, since they are matched by index against the calls as drawn: two
  // layers for each gauge, the base first and the blended one over it.
  struct Expect {
    int x, sx, sy, mode, opacity;
  } expect[] = {
      {620, 30, 23, 0, 0}, {620, 191, 22, 3, 128},  // sub power
      {580, 190, 3, 0, 0}, {580, 36, 32, 3, 128},   // main power
      {532, 30, 3, 2, 21}, {532, 36, 32, 3, 21},    // beat
  };
  std::vector<Call> got = fx.Of(kBomben);
  ASSERT_EQ(got.size(), std::size(expect));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, Call::kRegion);
    EXPECT_EQ(got[i].x, expect[i].x) << i;
    EXPECT_EQ(got[i].y, 100) << i;
    // In a recorded kRegion call x2 and y2 hold the corner of the source window, not a far corner
    // on the screen.
    EXPECT_EQ(got[i].x2, expect[i].sx) << i;
    EXPECT_EQ(got[i].y2, expect[i].sy) << i;
    EXPECT_EQ(got[i].blend_mode, expect[i].mode) << i;
    EXPECT_EQ(got[i].blend_opacity, expect[i].opacity) << i;
  }
  // At a whole 350 of beat the texture is at its strongest.
  ScreenFixture full;
  // 1400 is exactly four times 350, so nothing is left over and the opacity is 255 / 1.9 = 134.
  // Index 4 below is the first beat layer, after two layers each for sub and main power.
  full.g.frame.beat_rate = 1400;
  DrawRightPanel(full.g);
  EXPECT_EQ(full.Of(kBomben)[4].blend_opacity, 134);
  // The panel has to hand the blend state back as plain. A mode left set would tint whatever is
  // drawn next.
  EXPECT_EQ(full.platform.blend_mode, 0);
  EXPECT_EQ(full.platform.blend_opacity, 0);
}

TEST(RightPanel, ScalesFramesAndLabels) {
  ScreenFixture fx;
  DrawRightPanel(fx.g);
  // Lists the calls of one sheet in drawing order, so the comparisons below fix the order as well
  // as the places: sub power, then main power, then beat, from right to left.
  auto places = [&](int sheet) {
    std::vector<std::tuple<int, int, int>> out;  // tile, x, y
    for (const Call& c : fx.Of(sheet)) out.emplace_back(ScreenFixture::Tile(c.handle), c.x, c.y);
    return out;
  };
  using P = std::vector<std::tuple<int, int, int>>;
  EXPECT_EQ(places(kLevel), (P{{0, 606, 96}, {0, 566, 96}, {1, 516, 96}}));
  EXPECT_EQ(places(kBombglass), (P{{0, 620, 100}, {0, 580, 100}, {0, 532, 100}}));
  EXPECT_EQ(places(kVlb), (P{{1, 608, 448}, {0, 568, 448}, {2, 520, 448}}));
  // The glass is drawn as a region that starts at the source corner (0, 0), unlike the textures
  // behind it, whose corner moves with the clock.
  for (const Call& c : fx.Of(kBombglass)) {
    EXPECT_EQ(c.kind, Call::kRegion);
    EXPECT_EQ(c.x2, 0);
    EXPECT_EQ(c.y2, 0);
  }
}

TEST(RightPanel, BoostBarPulsesInBothPowerGauges) {
  ScreenFixture fx;
  fx.g.player.boost = 1;
  // The bar is as tall as the boost time left and stands on the gauge floor: 450 - 50.5 = 399.5,
  // cut to a top of 399.
  fx.g.player.boost_time = 50.5f;
  // The pulse moves 4 for each unit of the clock and repeats after 510. Its opacity is the
  // distance from 255, so it falls to 0 and climbs back.
  fx.g.frame.anim_clock = 100;  // 400 into the 510 pulse: |255 - 400| = 145
  DrawRightPanel(fx.g);
  std::vector<Call> bars;
  for (const Call& c : fx.Fills())
    if (c.colour == MakeColor(255, 225, 0)) bars.push_back(c);
  // Asserted, because the two bars are read by index further down: sub power at 620 first, then
  // main power at 580.
  ASSERT_EQ(bars.size(), 2u);
  for (const Call& c : bars) {
    EXPECT_EQ(c.y, 399);
    EXPECT_EQ(c.y2, 450);
    EXPECT_EQ(c.x2 - c.x, 16);
    EXPECT_EQ(c.blend_mode, 2);
    EXPECT_EQ(c.blend_opacity, 145);
  }
  EXPECT_EQ(bars[0].x, 620);
  EXPECT_EQ(bars[1].x, 580);
  // No boost, no bar.
  ScreenFixture plain;
  // A boost time without the boost flag must draw nothing; the flag decides and the time only sets
  // the height.
  plain.g.player.boost_time = 50;
  DrawRightPanel(plain.g);
  for (const Call& c : plain.Fills()) EXPECT_NE(c.colour, MakeColor(255, 225, 0));
}

TEST(RightPanel, BpmFiguresAndLevels) {
  ScreenFixture fx;
  // The rate loses its fraction before it is doubled for display: 456 * 2 = 912. Doubling first
  // would give 913.
  fx.g.frame.beat_rate = 456.7f;
  // Six digits in a field of five, so the leading 1 is dropped and 23456 shows. Unlike the current
  // rate, the maximum is shown as stored, without doubling.
  fx.g.frame.max_bpm = 123456;
  fx.g.player.main_level = 3;
  fx.g.player.sub_level = 7;
  DrawRightPanel(fx.g);
  EXPECT_EQ(fx.TextAt(kFontSm, 1), "BPM");
  EXPECT_EQ(fx.XsAt(kFontSm, 1), Row(537, 16, 3));
  EXPECT_EQ(fx.TextAt(kFontSm, 19), "PRE00912");
  EXPECT_EQ(fx.XsAt(kFontSm, 19), (std::vector<int>{512, 526, 540, 559, 573, 587, 601, 615}));
  EXPECT_EQ(fx.TextAt(kFontSm, 39), "MAX23456");
  EXPECT_EQ(fx.XsAt(kFontSm, 39), (std::vector<int>{512, 526, 540, 559, 573, 587, 601, 615}));
  EXPECT_EQ(fx.TextAt(kFontSm, 70), "LV3LV7");
  EXPECT_EQ(fx.XsAt(kFontSm, 70), (std::vector<int>{558, 569, 580, 599, 610, 621}));
  // No pop or flash without their timers.
  EXPECT_EQ(fx.Of(kFontSm).size(), size_t(3 + 8 + 8 + 6));
}

// Every 16 of the clock the row changes colour while a boost runs: 49 / 16 is 3, odd, so it
// flashes, and 65 / 16 is 4, even, so it is plain. In the text that TextAt returns, ^ marks a
// glyph in the flashing colour. The last case has boost time but no boost, and stays plain.
TEST(RightPanel, LevelsFlashDuringABoost) {
  struct Case {
    uint8_t boost;
    double clock;
    std::string row;
  } cases[] = {
      {1, 16 * 3 + 1, "^L^V^3^L^V^7"},
      {1, 16 * 4 + 1, "LV3LV7"},
      {0, 16 * 3 + 1, "LV3LV7"},
  };
  for (const Case& c : cases) {
    ScreenFixture fx;
    fx.g.player.boost = c.boost;
    fx.g.player.boost_time = 100;
    fx.g.frame.anim_clock = c.clock;
    fx.g.player.main_level = 3;
    fx.g.player.sub_level = 7;
    DrawRightPanel(fx.g);
    EXPECT_EQ(fx.TextAt(kFontSm, 70), c.row) << int(c.boost) << " " << c.clock;
  }
}

// The timer is lowered first and the figures are drawn from the new value t. The whole part of t
// is the opacity, and u = 256 - t drives size and spacing. From u 2.04 to 154.5 the scale goes
// from 1.016 to 2.188 and the digits from about 14 to 27 pixels apart.
TEST(RightPanel, NewMaximumSwellsSpreadsAndFades) {
  struct Case {
    double flash;  // before the frame
    int opacity;
    std::vector<int> xs;
    double scale;
    std::string digits;
  } cases[] = {
      // Just set: t 253.96, u 2.04; (t / 8) 31 is odd, the flashing colour.
      {256, 253, {566, 580, 594, 609, 623}, 1 + (kStep60) / 130, "^0^1^2^3^4"},
      // t 101.5, u 154.5; (t / 8) 12 is even.
      {101.5 + kStep60, 101, {528, 555, 582, 609, 635}, 1 + 154.5 / 130, "01234"},
  };
  for (const Case& c : cases) {
    ScreenFixture fx;
    fx.g.frame.max_bpm = 1234;
    fx.g.frame.max_bpm_flash = c.flash;
    DrawRightPanel(fx.g);
    EXPECT_NEAR(fx.g.frame.max_bpm_flash, c.flash - kStep60, 1e-9);
    EXPECT_EQ(fx.TextAt(kFontSm, 47), c.digits) << c.flash;
    std::vector<int> xs;
    // The ordinary BPM and level figures use the same font sheet, so the swelling digits are
    // picked out by their row, y 47.
    for (const Call& d : fx.Of(kFontSm)) {
      if (d.y != 47) continue;
      xs.push_back(d.x);
      EXPECT_EQ(d.kind, Call::kRotated);
      EXPECT_NEAR(d.scale, c.scale, 1e-6);
      EXPECT_EQ(d.blend_mode, 2);
      EXPECT_EQ(d.blend_opacity, c.opacity);
    }
    EXPECT_EQ(xs, c.xs) << c.flash;
  }
  // Run out: the timer stops at its last value below zero and nothing shows.
  ScreenFixture done;
  // One step takes 1 to about -1.04. The second draw must leave that value alone, so the timer
  // does not go on falling for the rest of the game.
  done.g.frame.max_bpm_flash = 1;
  DrawRightPanel(done.g);
  double left = done.g.frame.max_bpm_flash;
  // Forgets the calls of the first draw, so the last check looks at the second draw alone.
  done.Clear();
  DrawRightPanel(done.g);
  EXPECT_EQ(done.g.frame.max_bpm_flash, left);
  EXPECT_EQ(done.TextAt(kFontSm, 47), "");
}

// Both pops go by the same timer rule as the new maximum, but grow faster, by u / 70. Main at t
// 150.5 has scale 2.507 and opacity 150, and 150.5 / 8 is 18, even, so it is plain. Sub at t
// 253.96 has 31, odd, and so flashes.
TEST(RightPanel, LevelPopsGrowFromTheirDigits) {
  ScreenFixture fx;
  fx.g.player.main_level = 4;
  fx.g.player.sub_level = 6;
  fx.g.hud.main_level_pop = 150.5 + kStep60;  // t 150.5, u 105.5
  fx.g.hud.sub_level_pop = 256;             // t 253.96: the flashing colour
  DrawRightPanel(fx.g);
  std::vector<Call> pops;
  for (const Call& c : fx.Of(kFontSm))
    if (c.y == 78) pops.push_back(c);
  // Three glyphs for each weapon, main first, so indexes 0 and 3 below are the first glyphs of the
  // two pops.
  ASSERT_EQ(pops.size(), 6u);
  EXPECT_EQ(fx.TextAt(kFontSm, 78), "LV4^L^V^6");
  const int xs[6] = {544, 577, 609, 606, 617, 629};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pops[i].kind, Call::kRotated);
    EXPECT_EQ(pops[i].x, xs[i]) << i;
    EXPECT_EQ(pops[i].blend_mode, 2);
  }
  EXPECT_NEAR(pops[0].scale, 1 + 105.5 / 70, 1e-6);
  EXPECT_EQ(pops[0].blend_opacity, 150);
  EXPECT_EQ(pops[3].blend_opacity, 253);
  EXPECT_NEAR(pops[3].scale, 1 + kStep60 / 70, 1e-6);
  EXPECT_EQ(fx.platform.blend_mode, 0);
}

// A drawn frame of play on the recording platform.
void PlayOneFrame(ScreenFixture& fx) {
  // The limit has to be set before RunStage, which runs the stage's own loop and comes back only
  // once that loop is told to end.
  fx.platform.SetFrameLimit(1);
  RunStage(fx.g);
}

TEST(Panels, BeatMachineDrawsItsOverlayInstead) {
  for (int machine : {0, 1}) {
    ScreenFixture fx;
    fx.g.shell.beat_machine = machine;
    fx.g.player.boost = 1;
    PlayOneFrame(fx);
    // With the BEAT MACHINE on, neither the left panel's text nor the right panel's glass may
    // appear, which is why the two signs are joined with "or".
    const bool panels = !fx.TextAt(kFontSm, 202).empty() || !fx.Of(kBombglass).empty();
    EXPECT_EQ(panels, machine == 0) << machine;
    // Both are drawn on every update of the frame.
    EXPECT_EQ(fx.TextAt(kFontSm, 30).rfind("DIFFICULTY", 0) == 0, machine == 1) << machine;
    if (machine == 0) {
      // One presented frame holds three updates here, and each draws the panel, so its title is
      // recorded three times over.
      EXPECT_EQ(fx.TextAt(kFontSm, 202), "SCORESCORESCORE");
    }
  }
}

TEST(Panels, EveryDrawnFrameLaysTheBackdropsUnderThePanels) {
  for (int machine : {0, 1}) {
    ScreenFixture fx;
    fx.g.shell.beat_machine = machine;
    PlayOneFrame(fx);
    const std::vector<Call> backdrops = fx.Of(kPanels);
    ASSERT_EQ(backdrops.size(), 2u) << machine;
    // Right then left, each whole.
    EXPECT_EQ(ScreenFixture::Tile(backdrops[0].handle), 1);
    EXPECT_EQ(backdrops[0].x, 512);
    EXPECT_EQ(ScreenFixture::Tile(backdrops[1].handle), 0);
    EXPECT_EQ(backdrops[1].x, 0);
    for (const Call& b : backdrops) {
      EXPECT_EQ(b.y, 0);
      EXPECT_EQ(b.kind, Call::kImage);
    }
    // Under what the panels show on the drawn update: the panels draw on
    // every update, and the backdrop goes down on the last, before them.
    const auto& calls = fx.platform.calls;
    // base() of a reverse iterator points one past the element found, so this is the index of the
    // first call after the last backdrop. Starting at the backdrop itself would do no harm, but
    // anything earlier would count panels it has covered.
    const size_t after = size_t(std::find_if(calls.rbegin(), calls.rend(), [](const Call& c) {
                                  return ScreenFixture::Sheet(c.handle) == kPanels;
                                }).base() - calls.begin());
    int text = 0, glass = 0;
    for (size_t i = after; i < calls.size(); ++i) {
      text += ScreenFixture::Sheet(calls[i].handle) == kFontSm;
      glass += ScreenFixture::Sheet(calls[i].handle) == kBombglass;
    }
    // Text must follow in both modes, from the panels or from the overlay. Three pieces of glass,
    // one for each gauge, mean that exactly one update's panels lie over the backdrop; the earlier
    // updates came before it.
    EXPECT_GT(text, 0) << machine;
    EXPECT_EQ(glass, machine == 0 ? 3 : 0) << machine;
  }
}

TEST(Panels, BoostRunsDownOnlyInPlay) {
  for (int machine : {0, 1}) {
    ScreenFixture fx;
    fx.g.shell.beat_machine = machine;
    fx.platform.SetFrameLimit(1);
    // The run start clears the boost; give it one after the first frame.
    fx.platform.OnPresent([&](int frame) {
      if (frame == 1) {
        fx.g.player.boost = 1;
        fx.g.player.boost_time = 30;
      }
    });
    // The first frame starts the run and the second is the one measured, since the boost is given
    // as the first is presented.
    fx.platform.SetFrameLimit(2);
    RunStage(fx.g);
    // Each of the frame's three updates takes kStep60 / 20, about 0.102, so play ends near 29.694.
    // Under the BEAT MACHINE the time must stay at 30.
    const float expected = machine ? 30.0f : 30.0f - 3 * float(kStep60 / 20);
    EXPECT_NEAR(fx.g.player.boost_time, expected, 1e-4) << machine;
  }
}

}  // namespace
