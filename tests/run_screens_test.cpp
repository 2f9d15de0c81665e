// The screens inside a stage run: the pause and continue menus over the
// captured frame, RESULT with its timings, skip and the score it records,
// STAGE CLEAR with its bonuses, skips, rank and the end of the run, the
// congratulations after the fifth stage, and the BEAT MACHINE overlay.
#include <fstream>

#include "screen_fixture.h"
#include "test_files.h"
#include "ui/run_screens.h"

namespace {

using namespace screen_test;

// About 2.042. The end timers below move by fractions of it in each update: 0.4 of it (0.817)
// through RESULT, 1.2 of it (2.450) in RESULT's fade-out and 0.8 of it (1.634) through STAGE
// CLEAR.
constexpr float kStep60 = float(122.52239990234375 / 60);

// One int32 of the score file: difficulty block, row, place.
int32_t ScoreFileEntry(const std::string& path, int block, int row, int place) {
  // A file that is missing or too short leaves the four bytes at zero, so the result is 0 and no
  // error shows. An expected 0 therefore proves something only next to a non-zero entry read from
  // the same file.
  std::ifstream in(path, std::ios::binary);
  // A place takes 4 bytes, a row 40 (ten places) and a block 240 (six rows: the five stages and
  // the total). Block 4, row 2, place 0 starts at byte 960 + 80 = 1040.
  in.seekg(240 * block + 40 * row + 4 * place);
  uint8_t b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  // The lowest byte comes first, whatever the host's own byte order. The top byte is widened to
  // unsigned before its shift, so a negative score does not shift into the sign bit of an int.
  return int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

// Only the opening is tested, so an empty file counts as present.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// The arrow sits 8 above its line of text, at 192 or 242 for the lines at 200 and 250. Its tile
// moves on every 5 units of the clock and wraps after 30 tiles: 157 / 5 gives 31, so tile 1, and
// 291 / 5 gives 58, so tile 28.
TEST(PauseMenu, DrawsTheChoicesOverTheDimmedCapture) {
  struct Case {
    int cursor;
    double clock;
    int arrow_y, arrow_tile;
  } cases[] = {{0, 0, 192, 0}, {1, 157, 242, 1}, {0, 5 * 31 + 1, 192, 1}, {1, 5 * 58 + 1, 242, 28}};
  for (const Case& c : cases) {
    ScreenFixture fx;
    fx.g.frame.pause_cursor = c.cursor;
    fx.g.frame.pause_clock = c.clock;
    DrawPauseMenu(fx.g);
    const std::vector<Call>& calls = fx.platform.calls;
    // Stops the test here if too little was drawn, since calls[0] and calls[1] are read next.
    ASSERT_GE(calls.size(), 2u);
    // The frozen frame first, then the dimmed playfield.
    EXPECT_EQ(calls[0].handle, FakeHandle(kCapture, 0));
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[0].y, 0);
    EXPECT_EQ(calls[1].kind, Call::kFill);
    EXPECT_EQ(std::tie(calls[1].x, calls[1].y, calls[1].x2, calls[1].y2),
              std::make_tuple(128, 0, 512, 480));
    EXPECT_EQ(std::tie(calls[1].blend_mode, calls[1].blend_opacity), std::make_tuple(1, 100));
    EXPECT_EQ(fx.TextAt(kFontSm, 200), "CONTINUE");
    EXPECT_EQ(fx.XsAt(kFontSm, 200), Row(208, 16, 8));
    EXPECT_EQ(fx.TextAt(kFontSm, 250), "RETURNTOTITLE");
    // Blanks draw nothing, so TextAt runs the words together and only the x positions show the
    // gaps: RETURN ends at 288, 304 stays free, TO starts at 320 and TITLE at 368.
    std::vector<int> xs = Row(208, 16, 6);
    for (int x : {320, 336, 368, 384, 400, 416, 432}) xs.push_back(x);
    EXPECT_EQ(fx.XsAt(kFontSm, 250), xs);
    std::vector<Call> arrow = fx.Of(kArrow);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(arrow[0].x, 176);
    EXPECT_EQ(arrow[0].y, c.arrow_y);
    EXPECT_EQ(ScreenFixture::Tile(arrow[0].handle), c.arrow_tile) << c.clock;
    // The blend used for dimming must be switched off again before the arrow, or the arrow would
    // be drawn with it too.
    EXPECT_EQ(arrow[0].blend_mode, 0);
    EXPECT_EQ(fx.Plays(Sfx::kCancel), 0);
  }
  // The bomb button only sounds a cancel.
  ScreenFixture fx;
  fx.g.input.pad_pressed = fx.g.input.bomb_button;
  DrawPauseMenu(fx.g);
  EXPECT_EQ(fx.Plays(Sfx::kCancel), 1);
  EXPECT_EQ(fx.g.frame.pause_state, kPlaying);
}

// A fixture in the middle of RESULT.
struct ResultFixture : ScreenFixture {
  // Each fixture holds its own folder, so a score file written by one case cannot make Exists true
  // in the next.
  ScratchDir dir;
  explicit ResultFixture(float timer) {
    g.frame.game_over = kRunLost;
    g.frame.end_timer = timer;
    g.shell.save_dir = dir.path();
  }
  std::string ScoreFile() const { return dir / kScoreFileName; }
};

// The expected values fit one order of steps: add 0.4 of a step, jump to 1000 if a skip button is
// held and the timer has reached 550, then add another 0.8 from 1000 on. So 900 with bomb held
// ends at 1000 + 1.634, while 1100 gains the full 2.450. The sequence is over once the timer
// passes 1255, as 1253 + 2.450 does.
TEST(Result, TimerSkipAndEnd) {
  const int shot = 0x10, bomb = 0x20, slow = 0x40, switch_button = 0x80;
  struct Case {
    float start;
    int held;
    float after;
    bool ends;
  } cases[] = {
      {0, 0, 0.4f * kStep60, false},
      {500, shot, 500 + 0.4f * kStep60, false},  // too early to skip
      {549.5f, 0, 549.5f + 0.4f * kStep60, false},
      {549.5f, shot, 1000 + 0.8f * kStep60, false},  // reaches 550 in this update
      {900, slow, 1000 + 0.8f * kStep60, false},
      {900, bomb, 1000 + 0.8f * kStep60, false},
      {900, switch_button, 900 + 0.4f * kStep60, false},
      {1100, 0, 1100 + 1.2f * kStep60, false},  // the fade-out runs three times as fast
      {1100, shot, 1100 + 1.2f * kStep60, false},
      {1253, 0, 1253 + 1.2f * kStep60, true},
  };
  for (const Case& c : cases) {
    ResultFixture fx(c.start);
    fx.g.input.pad_held = c.held;
    RunResultSequence(fx.g);
    EXPECT_NEAR(fx.g.frame.end_timer, c.after, 1e-3) << c.start << " " << c.held;
    // The end clears game_over and raises continue_request in the same update that writes the
    // score file; before it, none of the three may change.
    EXPECT_EQ(fx.g.frame.game_over, c.ends ? 0 : kRunLost) << c.start;
    EXPECT_EQ(fx.g.frame.continue_request, c.ends ? 1 : 0) << c.start;
    EXPECT_EQ(Exists(fx.ScoreFile()), c.ends) << c.start;
  }
}

TEST(Result, RunsItsCourseUnskipped) {
  ResultFixture fx(0);
  int updates = 0;
  // The cap turns a timer that never gets to its end into a failed count instead of a test that
  // hangs.
  while (fx.g.frame.continue_request == 0 && updates < 10000) {
    RunResultSequence(fx.g);
    ++updates;
  }
  // 1000 / (0.4 step) updates to the fade-out, 255 / (1.2 step) more.
  EXPECT_NEAR(updates, 1000 / (0.4 * kStep60) + 255 / (1.2 * kStep60), 2);
}

// Opacity follows the timer one for one, held between 0 and 255, and the total runs 200 behind the
// title: 350.8 gives 255 and 150. The 154 at 1100 shows that the lines are drawn after the first
// 0.4 of a step and before the faster part of the fade-out, which would give 152.
TEST(Result, DarkensAndFadesItsLinesInAndOut) {
  struct Case {
    float start;
    int result_opacity, total_opacity;
  } cases[] = {
      {150, 150, 0},      // the total is not up yet
      {350, 255, 150},
      {1100, 154, 154},   // 1255 - 1100.82: both fade out together
  };
  for (const Case& c : cases) {
    ResultFixture fx(c.start);
    fx.g.shell.stage_index = 1;
    fx.g.score.stage_scores[0] = 40000;
    fx.g.score.stage_score = 2345.6f;
    RunResultSequence(fx.g);
    std::vector<Call> fills = fx.Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(std::tie(fills[0].x, fills[0].y, fills[0].x2, fills[0].y2),
              std::make_tuple(128, 0, 512, 480));
    EXPECT_EQ(fills[0].blend_mode, 1);
    EXPECT_EQ(fills[0].blend_opacity, 100);
    EXPECT_EQ(fx.TextAt(kFonts, 220), "RESULT");
    EXPECT_EQ(fx.XsAt(kFonts, 220), Row(222, 28, 6));
    for (const Call& d : fx.Of(kFonts)) EXPECT_EQ(d.blend_opacity, c.result_opacity) << c.start;
    // The total is drawn even at opacity 0, so its text and positions can be checked in all three
    // cases.
    EXPECT_EQ(fx.TextAt(kFontSm, 270), "TOTALSCORE");
    std::vector<int> xs = Row(200, 16, 5);
    for (int x : Row(296, 16, 5)) xs.push_back(x);
    EXPECT_EQ(fx.XsAt(kFontSm, 270), xs);
    // 40000 from stage 1 plus 2345.6 from the running stage; the fraction is cut off, not rounded,
    // or this would read 42346.
    EXPECT_EQ(fx.TextAt(kFontSm, 300), "00042345");
    EXPECT_EQ(fx.XsAt(kFontSm, 300), Row(220, 14, 8));
    for (const Call& d : fx.Of(kFontSm)) EXPECT_EQ(d.blend_opacity, c.total_opacity) << c.start;
    EXPECT_EQ(fx.platform.blend_mode, 0);
  }
}

// The finished game's total is 5000 + 7000 + 3000 = 15000, which has to slip in between the 20000
// and 10000 already in the table and push the latter down to third place.
TEST(Result, RecordsTheGameIntoTheTablesOfItsDifficulty) {
  // A game over in stage 3 on HARD: the total and stages 1 to 3.
  ResultFixture fx(1254);
  Game& g = fx.g;
  g.shell.stage_index = 2;
  g.shell.difficulty = 3;
  g.score.stage_scores[0] = 5000;
  g.score.stage_scores[1] = 7000;
  g.score.stage_score = 3000.7f;
  // Difficulty 3 uses block 4, in memory as in the file: the blocks are numbered one above the
  // difficulty.
  int32_t(&hard)[kScoreRows][kScorePlaces] = g.score.score_tables[4];
  hard[kTotalRow][0] = 20000;
  hard[kTotalRow][1] = 10000;
  // A score for the fourth stage, which this game never reached; recording must leave it alone.
  hard[3][0] = 123;
  RunResultSequence(g);
  ASSERT_EQ(g.frame.continue_request, 1);
  const std::string file = fx.ScoreFile();
  struct Entry {
    int row, place, value;
  } entries[] = {
      {kTotalRow, 0, 20000}, {kTotalRow, 1, 15000}, {kTotalRow, 2, 10000},
      {0, 0, 5000},          {1, 0, 7000},          {2, 0, 3000},
      {3, 0, 123},           {4, 0, 0},
  };
  for (const Entry& e : entries)
    EXPECT_EQ(ScoreFileEntry(file, 4, e.row, e.place), e.value) << e.row << " " << e.place;
  // Other difficulties are untouched.
  EXPECT_EQ(ScoreFileEntry(file, 3, kTotalRow, 0), 0);
  // The running score is also stored as the third stage's own, with its .7 cut off.
  EXPECT_EQ(g.score.stage_scores[2], 3000);
}

// A fixture in the middle of STAGE CLEAR. The bonuses and the total all differ, so a number drawn
// on the wrong line shows up.
struct ClearFixture : ScreenFixture {
  ScratchDir dir;
  ClearFixture(float timer, int stage_index = 0) {
    g.frame.game_over = kStageCleared;
    g.frame.end_timer = timer;
    g.shell.stage_index = int8_t(stage_index);
    g.shell.save_dir = dir.path();
    g.frame.boss_bonus = 20000;
    g.frame.max_bpm_bonus = 1234;
    g.frame.clear_total = 121234;
    // Two different handles, so that the end of the run can be checked to release both tunes, the
    // stage's before the boss's.
    g.shell.stage_assets.bgm_stage = 500;
    g.shell.stage_assets.bgm_boss = 501;
  }
  std::string ScoreFile() const { return dir / kScoreFileName; }
};

// Each line fades in from its own point on the timer, one step of opacity per unit. At 1051.6 the
// total's caption has come to 151, counted from 900, and its figure to 51, counted from 1000; the
// lines above are full.
TEST(StageClear, BonusLinesComeUpInTurn) {
  ClearFixture fx(1050);  // 1051.6 after the update
  RunStageClearSequence(fx.g);
  struct Line {
    int y;
    std::string text;
    std::vector<int> xs;
    int opacity;
  } lines[] = {
      {10, "STAGECLEAR", {166, 189, 212, 235, 258, 334, 357, 380, 403, 426}, 255},
      {55, "BOSSBONUS", {194, 217, 240, 263, 334, 357, 380, 403, 426}, 255},
      {95, "00020000", Row(234, 24, 8), 255},
      {180, "MAXBPMBONUS", {166, 189, 212, 278, 301, 324, 390, 413, 436, 459, 482}, 255},
      {220, "00001234", Row(234, 24, 8), 255},
      {310, "TOTALSCORE", {166, 189, 212, 235, 258, 334, 357, 380, 403, 426}, 151},
      {350, "00121234", Row(234, 24, 8), 51},
  };
  for (const Line& l : lines) {
    EXPECT_EQ(fx.TextAt(kFonts, l.y), l.text);
    EXPECT_EQ(fx.XsAt(kFonts, l.y), l.xs) << l.y;
    for (const Call& d : fx.Of(kFonts))
      if (d.y == l.y) {
        EXPECT_EQ(d.blend_opacity, l.opacity) << l.y;
      }
  }
  std::vector<Call> fills = fx.Fills();
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(std::tie(fills[0].x2, fills[0].y2, fills[0].blend_opacity), std::make_tuple(512, 480, 100));
  // The second box covers the whole screen, not just the playfield. It is drawn from the start, at
  // opacity 0 until the fade begins.
  EXPECT_EQ(std::tie(fills[1].x2, fills[1].y2, fills[1].blend_opacity), std::make_tuple(640, 480, 0));
  EXPECT_EQ(fx.TextAt(kFonts, 200), "");  // no rank before the fade
  EXPECT_EQ(fx.platform.blend_mode, 0);

  // Early on only the title shows, barely.
  ClearFixture early(0);
  RunStageClearSequence(early.g);
  // The timer is at 1.6 after one update, cut to opacity 1 for the title; the other lines are
  // drawn too, at 0.
  for (const Call& d : early.Of(kFonts)) EXPECT_EQ(d.blend_opacity, d.y == 10 ? 1 : 0) << d.y;
}

// A skip sets the timer to exactly 2000 or 2500, with no further step added in that update. It
// also clears the skip button's bit, so one press serves one skip: 0x11 leaves 0x1. A press that
// skips nothing stays in pad_pressed untouched.
TEST(StageClear, EachPressSkipsOneStep) {
  const int shot = 0x10, bomb = 0x20, slow = 0x40, switch_button = 0x80;
  const float d = 0.8f * kStep60;
  struct Case {
    float start;
    int pressed;
    float after;
    int pressed_after;
  } cases[] = {
      {1100, shot, 1100 + d, shot},           // too early
      {1199, shot, 2000, 0},                  // 1200.6: to the rank
      {1199, shot | 0x1, 2000, 0x1},          // only the skip buttons are used up
      {1500, slow, 2000, 0},
      {1500, bomb, 2000, 0},
      {1500, switch_button, 1500 + d, switch_button},
      {2100, shot, 2100 + d, shot},           // between the steps: nothing
      {2255, shot, 2500, 0},                  // 2256.6: to the loading
      {2400, bomb, 2500, 0},
      {2600, shot, 2600 + d, shot},
      {1199, 0, 1199 + d, 0},
  };
  for (const Case& c : cases) {
    ClearFixture fx(c.start);
    fx.g.input.pad_pressed = c.pressed;
    RunStageClearSequence(fx.g);
    EXPECT_NEAR(fx.g.frame.end_timer, c.after, 1e-3) << c.start << " " << c.pressed;
    EXPECT_EQ(fx.g.input.pad_pressed, c.pressed_after) << c.start << " " << c.pressed;
  }
}

// Each bound belongs to the better rank, so 110000 is still an S in the first stage and 109999 an
// A. The bounds differ from stage to stage. A negative total gives the character 0, meaning no
// letter.
TEST(StageClear, RankBounds) {
  struct Case {
    int stage_index, total;
    char rank;
  } cases[] = {
      {0, 110000, 'S'}, {0, 109999, 'A'}, {0, 100000, 'A'}, {0, 99999, 'B'},
      {0, 80000, 'B'},  {0, 79999, 'C'},  {0, 0, 'C'},      {0, -1, 0},
      {1, 160000, 'S'}, {1, 159999, 'A'}, {1, 110000, 'B'}, {2, 250000, 'S'},
      {2, 150000, 'B'}, {2, 149999, 'C'}, {3, 600000, 'S'}, {3, 450000, 'A'},
      {3, 299999, 'C'}, {4, 1000000, 'S'}, {4, 999999, 'A'}, {4, 600000, 'B'},
      {4, 599999, 'C'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StageRank(c.stage_index, c.total), c.rank) << c.stage_index << " " << c.total;
}

// The timer reaches 2101.6, and these lines count their opacity from 2000, hence 101. The
// congratulations depend on the stage alone: even a negative total in the fifth stage gets them.
TEST(StageClear, RankAndCongratulationsThroughTheFade) {
  struct Case {
    int stage_index;
    int clear_total;
    std::string rank_row;
    bool congratulations;
  } cases[] = {
      {0, 110000, "RANKS", false},
      {3, 300000, "RANKB", false},
      {4, 850000, "RANKA", true},
      {4, -5, "RANK", true},  // no letter for a negative total
  };
  for (const Case& c : cases) {
    ClearFixture fx(2100, c.stage_index);  // opacity 101
    fx.g.frame.clear_total = c.clear_total;
    RunStageClearSequence(fx.g);
    EXPECT_EQ(fx.TextAt(kFonts, 200), c.rank_row) << c.stage_index;
    std::vector<int> xs = Row(231, 24, 4);
    // The letter stands one free place after RANK: 231 + 5 x 24 = 351.
    if (c.rank_row.size() == 5) xs.push_back(351);
    EXPECT_EQ(fx.XsAt(kFonts, 200), xs);
    if (c.congratulations) {
      EXPECT_EQ(fx.TextAt(kFonts, 40), "ALLSTAGECLEAR");
      EXPECT_EQ(fx.XsAt(kFonts, 40),
                (std::vector<int>{116, 140, 164, 212, 236, 260, 284, 308, 356, 380, 404, 428, 452}));
      EXPECT_EQ(fx.TextAt(kFonts, 100), "CONGRATULATIONS!");
      EXPECT_EQ(fx.XsAt(kFonts, 100), Row(116, 24, 16));
    } else {
      EXPECT_EQ(fx.TextAt(kFonts, 40), "");
      EXPECT_EQ(fx.TextAt(kFonts, 100), "");
    }
    for (const Call& d : fx.Of(kFonts))
      if (d.y == 40 || d.y == 100 || d.y == 200) {
        EXPECT_EQ(d.blend_opacity, 101);
      }
  }
}

// The same clock value of 20 hides the word at 2600 and shows it at 2753, so near the end the
// timer overrules the blinking.
TEST(StageClear, LoadingBlinksUntilItStays) {
  struct Case {
    float start;
    double clock;
    bool shown;
  } cases[] = {
      {2600, 10, true}, {2600, 20, false}, {2700, 44.5, true}, {2700, 50, false},
      {2753, 20, true},  // 254 into the fade: it stays
  };
  for (const Case& c : cases) {
    ClearFixture fx(c.start);
    fx.g.frame.anim_clock = c.clock;
    RunStageClearSequence(fx.g);
    EXPECT_EQ(fx.TextAt(kFonts, 390), c.shown ? "LOADING" : "") << c.start << " " << c.clock;
    if (c.shown) {
      EXPECT_EQ(fx.XsAt(kFonts, 390), Row(431, 24, 7));
    }
    // Even the latest case only gets to 2754.6, just short of the 2755 at which the run is over.
    EXPECT_FALSE(fx.g.frame.run_over);
  }
}

// One update takes 2754 to 2755.6, past the end. Both stages must end the run and release their
// tunes, but only the fifth may write the score file.
TEST(StageClear, EndsTheRunAndRecordsOnlyAfterTheFifthStage) {
  for (int stage_index : {1, 4}) {
    ClearFixture fx(2754, stage_index);
    Game& g = fx.g;
    g.score.stage_scores[0] = 100;
    g.score.stage_scores[1] = 200;
    g.score.stage_scores[2] = 300;
    g.score.stage_scores[3] = 400;
    g.score.stage_scores[stage_index] = 121234;  // stored when the boss died
    g.score.stage_score = 121234;
    RunStageClearSequence(g);
    EXPECT_TRUE(g.frame.run_over);
    EXPECT_EQ(g.shell.stage_index, stage_index);  // the next stage follows, or the title
    EXPECT_EQ(g.score.stage_score, 121234.0f);
    EXPECT_EQ(fx.platform.released_sounds, (std::vector<int>{500, 501}));
    if (stage_index == 4) {
      ASSERT_TRUE(Exists(fx.ScoreFile()));
      // The last stage's score is present both in stage_scores[4] and in stage_score, and must be
      // counted once: the total is 122234.
      EXPECT_EQ(ScoreFileEntry(fx.ScoreFile(), 3, kTotalRow, 0), 100 + 200 + 300 + 400 + 121234);
      EXPECT_EQ(ScoreFileEntry(fx.ScoreFile(), 3, 4, 0), 121234);
      EXPECT_EQ(ScoreFileEntry(fx.ScoreFile(), 3, 0, 0), 100);
    } else {
      EXPECT_FALSE(Exists(fx.ScoreFile()));
    }
  }
}

TEST(StageClear, FrameLoopRunsItToTheEndOfTheRun) {
  // The boss's death as the enemy pass leaves it, on the first frame.
  ClearFixture fx(0, 4);
  fx.g.shell.invulnerable = true;  // nothing may end the run another way
  // The state is set when the first frame is presented, so the timer is known to start from 0
  // there and the frame count below can be worked out.
  fx.platform.OnPresent([&](int frame) {
    if (frame != 1) return;
    fx.g.frame.game_over = kStageCleared;
    fx.g.frame.end_timer = 0;
    fx.g.frame.clear_total = 900000;
  });
  // Well above the frames needed, so a sequence that never ends stops here and fails the count.
  fx.platform.SetFrameLimit(2000);
  RunStage(fx.g);
  // 2755 / (0.8 step) updates, three a frame.
  EXPECT_NEAR(fx.platform.frames_presented(), 1 + 2755 / (0.8 * kStep60) / 3, 2);
  EXPECT_EQ(fx.g.shell.stage_index, 4);
  // Nothing here but clear_total was set to 900000, so the sequence must have carried it over into
  // stage_score.
  EXPECT_EQ(fx.g.score.stage_score, 900000.0f);
  EXPECT_TRUE(Exists(fx.ScoreFile()));
}

// Cursor and difficulty both count from -1, the S-EASY row, in steps of 24. REPLAY, cursor 7, has
// a free row before it, so its arrow is at 270 and not 246. The glow's opacity is twice the clock,
// wrapped at 255: 151 gives 302, so 47.
TEST(MachineOverlay, RowsArrowAndGlow) {
  struct Case {
    int cursor, arrow_y;
    int difficulty;
    double clock;
    int arrow_tile, glow_opacity;
  } cases[] = {
      {-1, 54, -1, 0, 0, 0},
      {0, 78, 2, 100, 20, 200},
      {6, 222, 6, 130, 26, 5},  // 260 wraps at 255
      {7, 270, 0, 151, 0, 47},
  };
  for (const Case& c : cases) {
    ScreenFixture fx;
    fx.g.frame.machine_cursor = c.cursor;
    fx.g.shell.difficulty = c.difficulty;
    fx.g.frame.anim_clock = c.clock;
    DrawMachineOverlay(fx.g);
    struct RowText {
      int y;
      std::string text;
    } rows[] = {{30, "DIFFICULTY"}, {62, "S-EASY"}, {86, "V-EASY"}, {110, "EASY"},
                {134, "NORMAL"},    {158, "HARD"},  {182, "V-HARD"}, {206, "S-HARD"},
                {230, "UNBELI"},    {278, "REPLAY"}};
    for (const RowText& r : rows) {
      EXPECT_EQ(fx.TextAt(kFontSm, r.y), r.text);
      EXPECT_EQ(fx.XsAt(kFontSm, r.y), Row(r.y == 30 ? 5 : 37, 11, int(r.text.size()))) << r.y;
    }
    std::vector<Call> arrow = fx.Of(kArrowR);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(arrow[0].x, 0);
    EXPECT_EQ(arrow[0].y, c.arrow_y) << c.cursor;
    EXPECT_EQ(ScreenFixture::Tile(arrow[0].handle), c.arrow_tile) << c.clock;
    std::vector<Call> glow = fx.Fills();
    ASSERT_EQ(glow.size(), 1u);
    // The glow marks the difficulty in force, not the cursor: in the last case it lies on V-EASY
    // while the arrow points at REPLAY.
    EXPECT_EQ(std::tie(glow[0].x, glow[0].y, glow[0].x2, glow[0].y2),
              std::make_tuple(35, 84 + 24 * c.difficulty, 135, 104 + 24 * c.difficulty));
    EXPECT_EQ(glow[0].colour, MakeColor(70, 130, 255));
    EXPECT_EQ(glow[0].blend_mode, 2);
    EXPECT_EQ(glow[0].blend_opacity, c.glow_opacity) << c.clock;
    EXPECT_EQ(fx.platform.blend_mode, 0);
  }
}

}  // namespace
