// The title and menus driven by scripted keys on the headless backend:
// navigation and wrapping, the input gate of the first frames, Esc, the
// games and BEAT MACHINE runs they set up, the key configuration and its
// pad file, the score view's tables and the ship screen's note.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "recording_platform.h"
#include "shell/game.h"
#include "shell/save_files.h"
#include "shell/startup.h"
#include "test_files.h"
#include "ui/menu_pages.h"
#include "ui/menus.h"

namespace {

// Made-up handles: a call names exactly which glyph, tile or sound it wanted.
constexpr int kSmallFont = FakeHandle(1, 0), kLargeFont = FakeHandle(2, 0),
              kArrow = FakeHandle(3, 0), kSound = FakeHandle(4, 0);

// The recording platform, keeping the glyph and arrow draws of each
// presented frame.
class SpyPlatform : public RecordingPlatform {
 public:
  explicit SpyPlatform(double hz) : RecordingPlatform("/nonexistent", hz) {}

  void PresentFrame() override {
    last_frame = Of({RecordedCall::kImage, RecordedCall::kRotated});
    calls.clear();
    RecordingPlatform::PresentFrame();
  }
  // Sfx values, in play order.
  std::vector<int> Sounds() const {
    std::vector<int> out;
    for (int handle : play_order) out.push_back(handle - kSound);
    return out;
  }

  std::vector<RecordedCall> last_frame;  // the draws of the latest presented frame
};

struct Snapshot {
  MenuScreen screen;
  int cursor;
  bool note;  // the text log holds the third ship's note
};

struct MenuRun {
  SpyPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  std::vector<Snapshot> frames;

  explicit MenuRun(double hz = 60) : platform(hz) {
    game->platform = &platform;
    platform.PlatformInit();
    SetTimeStep(*game, platform.QueryDisplayHz());
    SharedImages& img = game->assets.images;
    for (int i = 0; i < 200; ++i) {
      img.fontsm.tiles.push_back(kSmallFont + i);
      img.fonts.tiles.push_back(kLargeFont + i);
    }
    for (int i = 0; i < 30; ++i) img.yajirusir.tiles.push_back(kArrow + i);
    for (int i = 0; i < int(Sfx::kCount); ++i) game->assets.sounds[i] = kSound + i;
    platform.OnPresent([this](int) {
      frames.push_back({game->menus.screen, MenuCursor(game->menus),
                        platform.screen_text().find("低速移動") != std::string::npos});
    });
  }
  // Runs the menus until they return or `frame_limit` frames were shown.
  void Run(const std::string& script, int frame_limit = 200) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
    platform.SetInput(events);
    platform.SetFrameLimit(frame_limit);
    RunMenus(*game);
  }
  // True when the menus returned by themselves, before the window closed.
  bool Returned() { return platform.ProcessMessage() == 0; }
  const MenuState& menus() const { return game->menus; }
};

// A script pressing each key in turn for one frame, one key every other
// frame from frame `first` on; `first` = 5 is the first frame whose presses
// count at 60 Hz.
std::string Presses(const std::vector<std::string>& keys, int first = 5) {
  std::ostringstream s;
  int frame = first - 1;  // a key down after frame F is seen in frame F + 1
  for (const std::string& k : keys) {
    s << frame << " +" << k << "\n" << frame + 1 << " -" << k << "\n";
    frame += 2;
  }
  return s.str();
}

std::vector<std::string> Repeat(std::vector<std::string> keys, const std::string& key, int n) {
  for (int i = 0; i < n; ++i) keys.push_back(key);
  return keys;
}

TEST(Menus, KeysMoveBetweenScreensAndCursorsWrap) {
  using S = MenuScreen;
  struct Case {
    std::vector<std::string> keys;
    S screen;
    int cursor;
  } cases[] = {
      {{}, S::kTitle, 0},
      {{"x"}, S::kTitle, 0},
      {{"z"}, S::kMain, 0},
      {{"z", "down", "down"}, S::kMain, 2},
      {{"z", "up"}, S::kMain, 4},
      {{"z", "up", "down"}, S::kMain, 0},
      {{"z", "x"}, S::kTitle, 0},
      {{"z", "z"}, S::kDifficulty, 2},
      {Repeat({"z", "z"}, "down", 4), S::kDifficulty, 6},
      {Repeat({"z", "z"}, "down", 5), S::kDifficulty, -1},
      {Repeat({"z", "z"}, "up", 3), S::kDifficulty, -1},
      {Repeat({"z", "z"}, "up", 4), S::kDifficulty, 6},
      {{"z", "z", "x"}, S::kMain, 0},
      {{"z", "z", "z"}, S::kShip, 0},
      {{"z", "z", "z", "left"}, S::kShip, 2},
      {{"z", "z", "z", "right", "right", "right"}, S::kShip, 0},
      {{"z", "z", "down", "z", "x"}, S::kDifficulty, 3},
      {{"z", "down", "z"}, S::kKeyConfig, 0},
      {{"z", "down", "z", "up"}, S::kKeyConfig, 5},
      {{"z", "down", "z", "down", "down", "x"}, S::kKeyConfig, 2},  // no way back but OK
      {{"z", "down", "down", "z"}, S::kScoreView, 0},
      {{"z", "down", "down", "z", "left"}, S::kScoreView, 5},
      {{"z", "down", "down", "z", "right", "right"}, S::kScoreView, 2},
      {{"z", "down", "down", "z", "x"}, S::kMain, 2},
      {{"z", "down", "down", "z", "z"}, S::kMain, 2},
      {{"z", "up", "up", "z"}, S::kStageSelect, 0},
      {{"z", "up", "up", "z", "up"}, S::kStageSelect, 4},
      {{"z", "up", "up", "z", "down", "down", "down", "down", "down"}, S::kStageSelect, 0},
      {{"z", "up", "up", "z", "x"}, S::kMain, 3},
  };
  for (const Case& c : cases) {
    std::string script = Presses(c.keys);
    MenuRun run;
    run.Run(script, 60);
    EXPECT_FALSE(run.Returned()) << script;
    EXPECT_EQ(run.menus().screen, c.screen) << script;
    EXPECT_EQ(MenuCursor(run.menus()), c.cursor) << script;
    EXPECT_EQ(run.game->shell.menu_result, 0) << script;
  }
}

TEST(Menus, ScoreViewMovesColumnAndDifficultyApart) {
  MenuRun run;
  run.Run(Presses({"z", "down", "down", "z", "right", "down", "down", "down", "down", "down"}), 60);
  EXPECT_EQ(run.menus().score_column, 1);
  EXPECT_EQ(run.menus().score_difficulty, -1);  // NORMAL, then down past UNBELIEVABLE
}

TEST(Menus, ExitQuitsAndEveryMoveDecideAndBackSounds) {
  MenuRun run;
  run.Run(Presses({"x", "z", "down", "x", "z", "up", "up", "z"}));
  EXPECT_TRUE(run.Returned());
  EXPECT_EQ(run.game->shell.menu_result, 2);
  auto s = [](Sfx x) { return int(x); };
  EXPECT_EQ(run.platform.Sounds(),
            (std::vector<int>{s(Sfx::kCancel), s(Sfx::kDecide), s(Sfx::kSelect), s(Sfx::kCancel),
                              s(Sfx::kDecide), s(Sfx::kSelect), s(Sfx::kSelect), s(Sfx::kDecide)}));
}

TEST(Menus, PressesDuringTheFirstFramesAreIgnored) {
  // The clock gate lasts while the menu clock is below 10: four frames at
  // 60 Hz, eleven at 144 Hz. A key pressed inside it and held is never new.
  struct Case {
    double hz;
    int first_counted_frame;
    MenuScreen screen;
  } cases[] = {
      {60, 4, MenuScreen::kTitle},   {60, 5, MenuScreen::kMain},
      {144, 11, MenuScreen::kTitle}, {144, 12, MenuScreen::kMain},
  };
  for (const Case& c : cases) {
    MenuRun run(c.hz);
    run.Run(std::to_string(c.first_counted_frame - 1) + " +z\n", 40);
    EXPECT_EQ(run.menus().screen, c.screen) << c.hz << " Hz, frame " << c.first_counted_frame;
  }
}

TEST(Menus, EscQuitsOnAFreshPressFromAnyScreen) {
  const std::vector<std::vector<std::string>> ways = {
      {}, {"z"}, {"z", "z"}, {"z", "z", "z"}, {"z", "down", "z"}, {"z", "up", "up", "z"}};
  for (const auto& keys : ways) {
    MenuRun run;
    run.Run(Presses(Repeat(keys, "esc", 1)));
    EXPECT_TRUE(run.Returned()) << Presses(keys);
    EXPECT_EQ(run.game->shell.menu_result, 2) << Presses(keys);
    // Quit in the frame the press is seen, before presenting it.
    EXPECT_EQ(int(run.frames.size()), 4 + 2 * int(keys.size())) << Presses(keys);
  }
}

TEST(Menus, EscHeldFromTheRunDoesNotQuitUntilPressedAgain) {
  MenuRun run;
  run.platform.SetKey(1, true);
  run.game->input.esc_down = 1;  // as the run that just ended read it
  run.Run("20 -esc\n", 40);
  EXPECT_FALSE(run.Returned());
  EXPECT_EQ(run.game->shell.menu_result, 0);

  MenuRun again;
  again.platform.SetKey(1, true);
  again.game->input.esc_down = 1;
  again.Run("20 -esc\n25 +esc\n", 40);
  EXPECT_TRUE(again.Returned());
  EXPECT_EQ(again.game->shell.menu_result, 2);
  EXPECT_EQ(again.frames.size(), 25u);
}

TEST(Menus, ShipDecideSetsUpAGameAtTheChosenDifficulty) {
  struct Case {
    int difficulty, ship, bombs;
  } cases[] = {{-1, 0, 4}, {2, 1, 3}, {6, 2, 1}, {0, 2, 1}, {4, 0, 4}};
  for (const Case& c : cases) {
    std::vector<std::string> keys = {"z", "z"};
    keys = Repeat(keys, c.difficulty >= 2 ? "down" : "up", std::abs(c.difficulty - 2));
    keys = Repeat(keys, "z", 1);
    keys = Repeat(keys, "right", c.ship);
    keys = Repeat(keys, "z", 1);
    MenuRun run;
    Game& g = *run.game;
    // Leftovers of an earlier game that the new one must not keep.
    g.player.lives = 0;
    g.player.bomb_stock = 9;
    g.player.main_power = 30;
    g.score.stage_scores[1] = 5000;
    g.frame.game_over = 1;
    g.shell.beat_machine = 0;
    run.Run(Presses(keys), 100);
    SCOPED_TRACE(Presses(keys));
    ASSERT_TRUE(run.Returned());
    EXPECT_EQ(g.shell.menu_result, 0);
    EXPECT_EQ(g.shell.difficulty, c.difficulty);
    EXPECT_EQ(g.player.ship_type, c.ship);
    EXPECT_EQ(g.player.bomb_stock, c.bombs);
    EXPECT_EQ(g.player.lives, 2);
    EXPECT_EQ(g.player.main_power, 1);
    EXPECT_EQ(g.score.stage_scores[1], 0);
    EXPECT_EQ(g.frame.game_over, 0);
    EXPECT_EQ(g.shell.beat_machine, 0);
    EXPECT_EQ(run.menus().screen, MenuScreen::kTitle);  // where the next call starts
    EXPECT_TRUE(run.platform.screen_text().empty());
  }
}

TEST(Menus, StageSelectStartsTheBeatMachineAndItsEndReturnsThere) {
  for (int stage = 0; stage < 5; ++stage) {
    MenuRun run;
    Game& g = *run.game;
    g.shell.difficulty = 5;
    g.frame.machine_cursor = 0;
    run.Run(Presses(Repeat(Repeat({"z", "up", "up", "z"}, "down", stage), "z", 1)), 100);
    ASSERT_TRUE(run.Returned()) << stage;
    EXPECT_EQ(g.shell.stage_index, stage);
    EXPECT_EQ(g.shell.beat_machine, 1);
    EXPECT_EQ(g.shell.difficulty, 2);
    EXPECT_EQ(g.frame.machine_cursor, 2);
    EXPECT_EQ(g.player.ship_type, 0);

  }
  // The next call, after a BEAT MACHINE run, opens on the stage list with a
  // fresh cursor.
  MenuRun next;
  next.game->shell.beat_machine = 1;
  next.game->menus.stage_cursor = 3;
  next.Run("", 3);
  EXPECT_EQ(next.game->shell.beat_machine, 0);
  ASSERT_FALSE(next.frames.empty());
  EXPECT_EQ(next.frames[0].screen, MenuScreen::kStageSelect);
  EXPECT_EQ(next.frames[0].cursor, 0);
}

TEST(Menus, ThirdShipNoteShowsOnlyWhileItIsUnderTheCursor) {
  MenuRun run;
  // Frames 9..: SHIP; 11: ship 1; 13: ship 2; 15: ship 0; 17: ship 2; 19: back.
  run.Run(Presses({"z", "z", "z", "right", "right", "right", "left", "x"}), 30);
  auto note = [&](int frame) { return run.frames.at(size_t(frame - 1)).note; };
  EXPECT_EQ(run.frames.at(8).screen, MenuScreen::kShip);
  EXPECT_FALSE(note(9));
  EXPECT_FALSE(note(11));
  EXPECT_TRUE(note(13));
  EXPECT_TRUE(note(14));
  EXPECT_FALSE(note(15));
  EXPECT_TRUE(note(17));
  EXPECT_EQ(run.frames.at(18).screen, MenuScreen::kDifficulty);
  EXPECT_FALSE(note(19));
}

// The pad file as the game writes it.
std::vector<int32_t> ReadPadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<int32_t> v(4, -1);
  in.read(reinterpret_cast<char*>(v.data()), 16);
  return in.gcount() == 16 ? v : std::vector<int32_t>{};
}

TEST(KeyConfig, EveryButtonAssignsOnActionRowsAndOkWritesThePadFile) {
  ScratchDir dir;
  MenuRun run;
  Game& g = *run.game;
  g.shell.save_dir = dir.path();
  // Row 0: C (button 3) for shot, which slow gave up; row 1: Z, the decide
  // button, assigned to bomb rather than confirming anything; row 3: Space
  // (button 10) for the switch.
  std::vector<std::string> keys = {"z", "down", "z", "c", "down", "z", "down", "down", "space"};
  run.Run(Presses(keys), 40);
  EXPECT_EQ(run.menus().screen, MenuScreen::kKeyConfig);
  EXPECT_EQ(std::vector<int32_t>(g.input.pad_assign, g.input.pad_assign + 4),
            (std::vector<int32_t>{3, 1, 2, 10}));
  // The masks wait for OK, and nothing is written yet.
  EXPECT_EQ(g.input.shot_button, 0x10);
  EXPECT_TRUE(ReadPadFileBytes(dir / "pad.dat").empty());

  // OK is confirmed with the decide button still in force (Z).
  MenuRun ok;
  Game& h = *ok.game;
  h.shell.save_dir = dir.path();
  keys = Repeat(Repeat(keys, "down", 2), "z", 1);
  ok.Run(Presses(keys), 60);
  EXPECT_EQ(ok.menus().screen, MenuScreen::kMain);
  EXPECT_EQ(ReadPadFileBytes(dir / "pad.dat"), (std::vector<int32_t>{3, 1, 2, 10}));
  EXPECT_EQ(h.input.shot_button, 0x40);
  EXPECT_EQ(h.input.bomb_button, 0x10);
  EXPECT_EQ(h.input.slow_button, 0x20);
  EXPECT_EQ(h.input.switch_button, 0x2000);
}

TEST(KeyConfig, ResetRestoresTheDefaultsWhichOkThenSaves) {
  ScratchDir dir;
  MenuRun run;
  Game& g = *run.game;
  g.shell.save_dir = dir.path();
  g.input.pad_assign[0] = 4;
  g.input.pad_assign[3] = 1;
  // Row 4, RESET: Z is still the decide button (the masks were not applied).
  std::vector<std::string> keys = {"z", "down", "z", "up", "up", "z"};
  run.Run(Presses(keys), 40);
  EXPECT_EQ(std::vector<int32_t>(g.input.pad_assign, g.input.pad_assign + 4),
            (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(ReadPadFileBytes(dir / "pad.dat").empty());
  MenuRun ok;
  ok.game->shell.save_dir = dir.path();
  ok.game->input.pad_assign[0] = 4;
  ok.game->input.pad_assign[3] = 1;
  ok.Run(Presses({"z", "down", "z", "up", "up", "z", "down", "z"}), 40);
  EXPECT_EQ(ReadPadFileBytes(dir / "pad.dat"), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(ok.menus().screen, MenuScreen::kMain);
}

TEST(Menus, DifficultyGaugesClimbToTheirTargetsAndUnbelievableAddsAFourth) {
  for (int d = -1; d <= 6; ++d) {
    MenuRun run;
    run.Run(Presses(Repeat({"z", "z"}, d >= 2 ? "down" : "up", std::abs(d - 2))), 400);
    const MenuState& m = run.menus();
    GaugeTargets t = DifficultyGaugeTargets(d);
    EXPECT_EQ(m.difficulty_cursor, d);
    EXPECT_EQ(m.gauge_a, t.a) << d;
    EXPECT_EQ(m.gauge_b, t.b) << d;
    EXPECT_EQ(m.gauge_c, t.c) << d;
    EXPECT_EQ(m.gauge_extra, d == 6 ? 414 : 0) << d;
  }
  // The fourth gauge waits for the green one to top out, then grows by 3.
  MenuRun early;
  early.Run(Presses(Repeat({"z", "z"}, "down", 4)), 100);
  EXPECT_LT(early.menus().gauge_b, 412);
  EXPECT_EQ(early.menus().gauge_extra, 0);
  // Leaving UNBELIEVABLE drops it at once.
  MenuRun run;
  run.Run(Presses(Repeat({"z", "z"}, "down", 4)) + Presses({"up"}, 300), 302);
  EXPECT_EQ(run.menus().difficulty_cursor, 5);
  EXPECT_EQ(run.menus().gauge_extra, 0);
  EXPECT_EQ(run.menus().gauge_b, 412 - 3 * 3);  // heading for 400 in frames 300..302
}

TEST(Menus, GaugesMoveThreeStepsAFrame) {
  MenuRun run;
  run.Run(Presses({"z", "z"}), 10);  // DIFFICULTY seen from frame 7
  // NORMAL aims every gauge at 200: frames 7..10 drew it.
  EXPECT_EQ(run.menus().gauge_a, 12);
  EXPECT_EQ(run.menus().gauge_b, 12);
}

// The number drawn as 8 small digits at (x0 + 14k, y), or -1 if any is missing.
int64_t NumberAt(const std::vector<RecordedCall>& draws, int x0, int y) {
  int64_t value = 0;
  for (int k = 0; k < 8; ++k) {
    int digit = -1;
    for (const auto& d : draws)
      if (d.x == x0 + 14 * k && d.y == y && d.handle >= kSmallFont && d.handle < kSmallFont + 10)
        digit = d.handle - kSmallFont;
    if (digit < 0) return -1;
    value = value * 10 + digit;
  }
  return value;
}

int GlyphAt(const std::vector<RecordedCall>& draws, int x, int y) {
  for (const auto& d : draws)
    if (d.x == x && d.y == y && d.handle >= kSmallFont && d.handle < kSmallFont + 200)
      return d.handle - kSmallFont;
  return -1;
}

TEST(ScoreView, ShowsTheChosenTableWithRanks) {
  ScratchDir dir;
  // A score file whose every entry names its place: difficulty block b,
  // row r, place p holds 2200000 - 100000 p + 1000 b + r.
  std::vector<uint8_t> bytes;
  for (int b = 0; b < 8; ++b)
    for (int r = 0; r < 6; ++r)
      for (int p = 0; p < 10; ++p) PutLe(bytes, uint32_t(2200000 - 100000 * p + 1000 * b + r), 4);
  WriteBytes(dir / "scoredata2.dat", bytes);

  struct Case {
    std::vector<std::string> moves;
    int column, difficulty;
  } cases[] = {
      {{}, 0, 2},
      {{"right"}, 1, 2},
      {{"left"}, 5, 2},
      {{"down"}, 0, 3},
      {{"up", "up", "up"}, 0, -1},
      {{"right", "right", "right", "up"}, 3, 1},
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.game->shell.save_dir = dir.path();
    ReadScoreFile(*run.game);
    std::vector<std::string> keys = {"z", "down", "down", "z"};
    keys.insert(keys.end(), c.moves.begin(), c.moves.end());
    run.Run(Presses(keys), 30);
    SCOPED_TRACE(Presses(keys));
    ASSERT_EQ(run.menus().screen, MenuScreen::kScoreView);
    const auto& draws = run.platform.last_frame;
    int row = c.column == 0 ? 5 : c.column - 1;
    for (int p = 0; p < 10; ++p) {
      int64_t want = 2200000 - 100000 * p + 1000 * (c.difficulty + 1) + row;
      EXPECT_EQ(NumberAt(draws, 320, 90 + 30 * p), want) << "place " << p;
      EXPECT_EQ(GlyphAt(draws, 544, 90 + 30 * p), ScoreRankLetter(c.column, int32_t(want)) - 'A' + 10)
          << "place " << p;
    }
    // The heading: TOTAL, or STAGE and its digit.
    if (c.column == 0) {
      EXPECT_EQ(GlyphAt(draws, 300, 50), 10 + ('T' - 'A'));
    } else {
      EXPECT_EQ(GlyphAt(draws, 290, 50), 10 + ('S' - 'A'));
      EXPECT_EQ(GlyphAt(draws, 378, 50), c.column);
    }
    // The arrows point at the difficulty and the column.
    int arrows = 0;
    for (const auto& d : draws) {
      if (d.handle < kArrow || d.handle >= kArrow + 30) continue;
      ++arrows;
      EXPECT_TRUE((d.x == 19 && d.y == 157 + 30 * c.difficulty) ||
                  (d.x == 70 + 80 * c.column && d.y == 440))
          << d.x << "," << d.y;
    }
    EXPECT_EQ(arrows, 2);
  }
}

TEST(ScoreView, RankLettersFollowEachColumnsBounds) {
  struct Case {
    int column;
    int32_t score;
    char letter;
  } cases[] = {
      {0, 2100000, 'S'}, {0, 2099999, 'A'}, {0, 1500000, 'A'}, {0, 1499999, 'B'},
      {0, 1000000, 'B'}, {0, 999999, 'C'},  {0, 0, 'C'},       {0, -1, 0},
      {1, 110000, 'S'},  {1, 109999, 'A'},  {1, 100000, 'A'},  {1, 99999, 'B'},
      {1, 80000, 'B'},   {1, 79999, 'C'},   {2, 160000, 'S'},  {2, 140000, 'A'},
      {2, 109999, 'C'},  {3, 250000, 'S'},  {3, 150000, 'B'},  {4, 599999, 'A'},
      {4, 300000, 'B'},  {5, 1000000, 'S'}, {5, 800000, 'A'},  {5, 599999, 'C'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScoreRankLetter(c.column, c.score), c.letter) << c.column << " " << c.score;
}

TEST(Menus, WindowCloseReturnsWithoutQuitting) {
  MenuRun run;
  run.Run(Presses({"z", "down"}) + "12 close\n", 100);
  EXPECT_EQ(run.frames.size(), 12u);
  EXPECT_EQ(run.game->shell.menu_result, 0);
  EXPECT_FALSE(run.menus().open);
}

}  // namespace
