// The stage run's frame loop: three updates a drawn frame, the clocks, the
// pause and continue menus with their input, the beat meter and its score,
// the BEAT MACHINE's overlay input, and how a run ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/headless_platform.h"
#include "player/power_levels.h"
#include "shell/beat_meter.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"
#include "test_files.h"

namespace {

struct Snapshot {
  double anim_clock, pause_clock;
  int tick_count;
  uint8_t pause_state;
  int pause_cursor;
};

// A stage run on the headless backend with no asset files: every image and
// sound handle is a failed one, which draws and plays nothing.
struct StageRun {
  HeadlessPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  std::vector<Snapshot> frames;  // one per presented frame
  std::function<void(Game&, int frame)> poke;

  explicit StageRun(double hz = 60, int ship = 0) : platform("/nonexistent", hz) {
    game->platform = &platform;
    platform.PlatformInit();
    SetTimeStep(*game, platform.QueryDisplayHz());
    SetUpNewGame(*game, ship);
    platform.OnPresent([this](int frame) {
      const FrameLoop& f = game->frame;
      frames.push_back({f.anim_clock, f.pause_clock, game->shell.tick_count, f.pause_state,
                        f.pause_cursor});
      if (poke) poke(*game, frame);
    });
  }
  // Runs until the run ends or `frame_limit` frames were presented.
  void Run(const std::string& script, int frame_limit) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
    platform.SetInput(events);
    platform.SetFrameLimit(frame_limit);
    RunStage(*game);
  }
  const Snapshot& At(int frame) const { return frames.at(size_t(frame - 1)); }
  double step() const { return game->shell.scroll_step; }
};

TEST(FrameLoop, ThreeUpdatesADrawnFrameAtAnyRefreshRate) {
  for (double hz : {60.0, 120.0, 144.0, 59.94, 240.0}) {
    StageRun run(hz);
    const int frames = int(hz);  // about one second of display time
    run.Run("", frames);
    ASSERT_EQ(int(run.frames.size()), frames) << hz;
    EXPECT_EQ(run.At(frames).tick_count, 3 * frames) << hz;
    EXPECT_DOUBLE_EQ(run.At(1).anim_clock, 3 * run.step()) << hz;
    // The same game time for each second of display time.
    EXPECT_NEAR(run.At(frames).anim_clock / (frames / hz), 367.5672, 1e-3) << hz;
  }
}

TEST(FrameLoop, RunStartResetsTheStage) {
  StageRun run;
  Game& g = *run.game;
  g.frame.game_over = 1;
  g.frame.max_bpm = 999;
  g.beat_ring.slots[7] = 50;
  g.score.stage_score = 1234;
  g.stage.scroll_distance = 99;
  g.enemies.enemies[5].state = 1;
  g.enemies.aim_angle[5] = 1.0f;
  g.bullets.bullets[1000].active = 1;
  g.items.items[31].active = 1;
  g.player.boost = 1;
  g.player.boost_time = 50;
  g.player.player_state = kPlayerAlive;
  // Seen after the first frame, whose passes have already moved the ship
  // and the scroll on: only what they leave alone is checked here.
  run.poke = [](Game& game, int) {
    EXPECT_EQ(game.frame.game_over, 0);
    EXPECT_EQ(game.frame.max_bpm, 0);
    EXPECT_EQ(game.beat_ring.slots[7], 0);
    EXPECT_EQ(game.score.stage_score, 0.0f);
    EXPECT_EQ(game.enemies.enemies[5].state, 0);
    EXPECT_EQ(game.enemies.aim_angle[5], kNotAimed);
    EXPECT_EQ(game.bullets.bullets[1000].active, 0);
    EXPECT_EQ(game.items.items[31].active, 0);
    EXPECT_EQ(game.player.boost, 0);
    EXPECT_EQ(game.player.player_state, kPlayerEntering);
    EXPECT_EQ(game.player.option_spread, 20.0f);
    EXPECT_EQ(game.player.player_x, 320.0f);
    EXPECT_EQ(game.frame.stage_bullet_flags[4], 0);
    EXPECT_EQ(game.frame.stage_bullet_flags[5], 1);
  };
  run.Run("", 1);
}

// Z is the shot (decide) button, Esc pauses.
TEST(PauseMenu, EscHeldAtTheEndOfAFrameOpensItAndFreezesTheClocks) {
  StageRun run;
  run.Run("3 +esc\n4 -esc\n", 12);
  // Esc went down after frame 3; frame 4's updates saw it and the menu
  // opened at its end, over frame 4's own picture.
  EXPECT_EQ(run.At(3).pause_state, kPlaying);
  EXPECT_EQ(run.At(4).pause_state, kPauseMenu);
  EXPECT_EQ(run.At(4).tick_count, 12);
  for (int f = 5; f <= 12; ++f) {
    EXPECT_EQ(run.At(f).pause_state, kPauseMenu) << f;
    EXPECT_EQ(run.At(f).tick_count, 12) << f;
    EXPECT_EQ(run.At(f).anim_clock, run.At(4).anim_clock) << f;
    // One menu update a frame, not three.
    EXPECT_DOUBLE_EQ(run.At(f).pause_clock - run.At(f - 1).pause_clock, 2 * run.step()) << f;
  }
  EXPECT_GE(run.game->frame.pause_capture, 0);
}

TEST(PauseMenu, TheLaserFallsSilentOverTheMenuAndHumsAgainAfterIt) {
  ScratchDir dir;
  WriteWav(dir / "wav/sdw.wav", 2000);
  StageRun run;
  HeadlessPlatform sounding(dir.path());
  run.game->platform = &sounding;
  sounding.PlatformInit();
  run.game->assets.sounds[int(Sfx::kSdw)] = sounding.LoadSound("wav\\sdw.wav", 1);
  run.game->player.shot_mode = 1;  // laser
  std::vector<int> humming;
  sounding.OnPresent([&](int) {
    humming.push_back(sounding.IsSoundPlaying(run.game->assets.sounds[int(Sfx::kSdw)]));
  });
  std::vector<InputEvent> events;
  std::string error;
  // The ship has flown in by frame 100; Z held throughout, Esc pauses after
  // frame 110 and Z (CONTINUE) resumes after frame 114.
  ASSERT_TRUE(ParseInputScript("0 +z\n110 +esc\n111 -esc\n112 -z\n113 +z\n", events, error))
      << error;
  sounding.SetInput(events);
  sounding.SetFrameLimit(120);
  RunStage(*run.game);
  ASSERT_EQ(humming.size(), 120u);
  EXPECT_EQ(humming[109], 1);                           // firing
  EXPECT_EQ(humming[110], 0);                           // the menu opened at frame 111's end
  EXPECT_EQ(run.game->frame.pause_state, kPlaying);     // continued
  EXPECT_EQ(humming[119], 1);                           // firing again
}

TEST(PauseMenu, CursorTogglesOncePerPressAndContinueResumes) {
  StageRun run;
  run.Run(
      "2 +esc\n3 -esc\n"
      "5 +down\n6 -down\n"          // to RETURN TO TITLE
      "7 +up\n8 -up\n"              // back to CONTINUE
      "9 +down\n9 +up\n10 -down\n10 -up\n"  // both at once: toggled twice
      "11 +z\n12 -z\n",
      16);
  EXPECT_EQ(run.At(6).pause_cursor, 1);
  EXPECT_EQ(run.At(8).pause_cursor, 0);
  EXPECT_EQ(run.At(10).pause_cursor, 0);
  EXPECT_EQ(run.At(12).pause_state, kPlaying);  // chosen in frame 12's only update
  EXPECT_EQ(run.At(13).tick_count - run.At(12).tick_count, 3);
  EXPECT_EQ(run.game->shell.stage_index, 0);  // the run goes on
}

TEST(PauseMenu, EscStillHeldAtContinueReopensItAfterTheNextFrame) {
  StageRun run;
  run.Run("2 +esc\n6 +z\n7 -z\n", 12);
  EXPECT_EQ(run.At(3).pause_state, kPauseMenu);
  EXPECT_EQ(run.At(7).pause_state, kPlaying);      // CONTINUE with Esc held
  EXPECT_EQ(run.At(8).pause_state, kPauseMenu);    // one frame of play, then paused again
  EXPECT_EQ(run.At(8).tick_count - run.At(7).tick_count, 3);
}

TEST(PauseMenu, ReturnToTitleEndsTheRun) {
  StageRun run;
  run.game->shell.stage_index = 2;
  run.Run("2 +esc\n3 -esc\n4 +down\n5 -down\n6 +z\n", 100);
  EXPECT_EQ(run.game->shell.stage_index, 4);
  EXPECT_EQ(run.frames.size(), 6u);  // the run ended in frame 7's menu update
  EXPECT_FALSE(run.platform.ended());
}

TEST(PauseMenu, EscOrFocusLossDoNothingDuringResultStageClearOrAPendingContinue) {
  for (const char* trigger : {"2 +esc\n", "2 unfocus\n"}) {
    for (int which : {0, 1, 2}) {
      StageRun run;
      run.poke = [which](Game& g, int frame) {
        if (frame != 2) return;
        if (which == 0) g.frame.game_over = kRunLost;
        if (which == 1) g.frame.game_over = kStageCleared;
        if (which == 2) g.frame.continue_request = 1;
      };
      run.Run(trigger, 6);
      for (int f = 3; f <= 6; ++f)
        EXPECT_NE(run.At(f).pause_state, kPauseMenu) << trigger << which << " frame " << f;
    }
  }
}

TEST(PauseMenu, LosingTheWindowFocusOpensItAsEscWouldAndOnlyThePlayerClosesIt) {
  StageRun run;
  run.Run("3 unfocus\n300 +z\n301 -z\n", 320);
  // Lost after frame 3: frame 4 ends with the menu open over its picture.
  EXPECT_EQ(run.At(3).pause_state, kPlaying);
  EXPECT_EQ(run.At(4).pause_state, kPauseMenu);
  EXPECT_EQ(run.At(4).pause_cursor, 0);
  EXPECT_GE(run.game->frame.pause_capture, 0);
  // Five seconds later it is still open and the stage has not moved.
  for (int f = 5; f <= 300; ++f) {
    ASSERT_EQ(run.At(f).pause_state, kPauseMenu) << f;
    ASSERT_EQ(run.At(f).tick_count, 12) << f;
  }
  // CONTINUE: play goes on, and the one loss does not pause again.
  for (int f = 301; f <= 320; ++f) EXPECT_EQ(run.At(f).pause_state, kPlaying) << f;
  EXPECT_EQ(run.At(320).tick_count, 12 + 3 * 19);
}

TEST(PauseMenu, FocusLostWhilePausedOrBeforeTheStageDoesNotPauseLater) {
  // Before the stage: lost in the menus, which the player left by choosing
  // a stage, so the player is back.
  StageRun before;
  before.Run("0 unfocus\n", 10);
  for (int f = 1; f <= 10; ++f) EXPECT_EQ(before.At(f).pause_state, kPlaying) << f;
  // While paused: CONTINUE resumes for good.
  StageRun paused;
  paused.Run("2 +esc\n3 -esc\n5 unfocus\n8 +z\n9 -z\n", 16);
  EXPECT_EQ(paused.At(3).pause_state, kPauseMenu);
  for (int f = 9; f <= 16; ++f) EXPECT_EQ(paused.At(f).pause_state, kPlaying) << f;
}

TEST(BeatMachine, LosingTheWindowFocusNeitherPausesNorEndsIt) {
  StageRun run;
  SetUpBeatMachine(*run.game, 3);
  run.Run("2 unfocus\n", 20);
  EXPECT_EQ(run.frames.size(), 20u);
  EXPECT_EQ(run.game->shell.stage_index, 3);
  for (int f = 1; f <= 20; ++f) EXPECT_EQ(run.At(f).pause_state, kPlaying) << f;
}

TEST(ContinueMenu, OpensAfterResultAndRestartsThePlayer) {
  StageRun run(60, /*ship=*/1);
  run.poke = [](Game& g, int frame) {
    if (frame != 3) return;
    // What the end of RESULT leaves behind.
    g.frame.continue_request = 1;
    g.player.lives = 0;
    g.player.bomb_stock = 0;
    g.player.player_state = kPlayerOut;
    g.player.main_power = 12;  // level 4
    g.player.sub_power = 3;    // level 2
    g.player.main_level = 7;
    g.player.sub_level = 7;
    g.score.stage_score = 5000;
    g.score.stage_scores[0] = 70000;
    g.frame.clear_total = 9;
  };
  run.Run("3 +esc\n5 -esc\n7 +z\n8 -z\n", 10);
  EXPECT_EQ(run.At(4).pause_state, kContinueMenu);
  EXPECT_EQ(run.At(4).pause_cursor, 0);
  EXPECT_EQ(run.At(7).pause_state, kContinueMenu);  // Esc means nothing here
  EXPECT_EQ(run.At(8).pause_state, kPlaying);
  const Game& g = *run.game;
  EXPECT_EQ(g.player.lives, 2);
  EXPECT_EQ(g.player.bomb_stock, 3);
  EXPECT_EQ(g.player.player_state, kPlayerEntering);
  EXPECT_EQ(g.player.main_level, 4);
  EXPECT_EQ(g.player.sub_level, 2);
  EXPECT_EQ(g.score.stage_scores[0], 0);
  EXPECT_EQ(g.frame.clear_total, 0);
  EXPECT_EQ(g.frame.pause_state, kPlaying);
}

TEST(Continue, LevelsComeFromThePowerCounts) {
  struct Case {
    int power, level;
  } cases[] = {{1, 1},  {2, 1},  {3, 2},  {5, 2},  {6, 3},  {9, 3},  {10, 4}, {14, 4},
               {15, 5}, {20, 5}, {21, 6}, {27, 6}, {28, 7}, {34, 7}, {35, 8}, {50, 8}};
  for (const Case& c : cases) EXPECT_EQ(PowerLevel(c.power, 0), c.level) << c.power;
  EXPECT_EQ(PowerLevel(0, 6), 6);  // no power: the level stays
  EXPECT_EQ(PowerLevel(-3, 2), 2);
}

// ---- the beat meter -----------------------------------------------------------

struct BeatFixture {
  HeadlessPlatform platform{"/nonexistent"};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  explicit BeatFixture(double hz = 60) {
    game->platform = &platform;
    SetTimeStep(*game, hz);
  }
};

TEST(BeatMeter, SumsTheRingIntoBeatRateScoreAndMaxBpm) {
  BeatFixture fx;
  Game& g = *fx.game;
  g.beat_ring.slots[0] = 300;
  g.beat_ring.slots[179] = 100;  // the last slot of a 60 Hz ring
  g.beat_ring.slots[180] = 5000;  // outside it: never counted at 60 Hz
  g.score.stage_score = 10;
  StepBeatAndScore(g);
  EXPECT_EQ(g.frame.beat_rate, 400.0f);
  EXPECT_EQ(g.frame.max_bpm, 800);
  EXPECT_EQ(g.frame.max_bpm_flash, 256.0);
  EXPECT_FLOAT_EQ(g.score.stage_score, 10 + 0.4f * 1.0f);
  EXPECT_EQ(g.score.prev_score, 10);

  g.frame.max_bpm_flash = 3;
  g.beat_ring.slots[0] = 0;  // a lower rate keeps the maximum
  StepBeatAndScore(g);
  EXPECT_EQ(g.frame.max_bpm, 800);
  EXPECT_EQ(g.frame.max_bpm_flash, 3.0);

  g.frame.game_over = kRunLost;  // the meter stops at the end of a run
  const float before = g.score.stage_score;
  StepBeatAndScore(g);
  EXPECT_EQ(g.frame.beat_rate, 0.0f);
  EXPECT_EQ(g.score.stage_score, before);
}

TEST(BeatMeter, TwoThresholdsInOneFrameGiveTwoExtends) {
  BeatFixture fx;
  Game& g = *fx.game;
  g.player.lives = 1;
  g.score.stage_score = 99000;
  g.beat_ring.slots[3] = 400000;  // adds 400 x 1000
  StepBeatAndScore(g);
  EXPECT_FLOAT_EQ(g.score.stage_score, 499000);
  EXPECT_EQ(g.player.lives, 3);  // 100000 and 450000
  StepBeatAndScore(g);           // 899000: no threshold between
  EXPECT_EQ(g.player.lives, 3);
  StepBeatAndScore(g);  // 1299000: the millionth
  EXPECT_EQ(g.player.lives, 4);
}

TEST(BeatMeter, TheRingHoldsOneSecondOfUpdatesUpToItsStorage) {
  struct Case {
    double hz;
    int length;
  } cases[] = {{60, 180}, {59.94, 180}, {144, 432}, {540, 1620}, {1000, 1620}};
  for (const Case& c : cases) {
    BeatFixture fx(c.hz);
    Game& g = *fx.game;
    int wraps_at = -1;
    for (int i = 1; i <= 2000 && wraps_at < 0; ++i) {
      AdvanceBeatRing(g);
      if (g.beat_ring.index == 0) wraps_at = i;
    }
    EXPECT_EQ(wraps_at, c.length) << c.hz;
    // Each advance clears the slot it moves to.
    g.beat_ring.slots[1] = 77;
    AdvanceBeatRing(g);
    EXPECT_EQ(g.beat_ring.slots[1], 0);
    AddBeat(g, 5);
    AddBeat(g, 6);
    EXPECT_EQ(g.beat_ring.slots[1], 11);
  }
}

// ---- the BEAT MACHINE ---------------------------------------------------------

TEST(BeatMachine, EscEndsTheRunAtOnceWithoutAPauseMenu) {
  StageRun run;
  SetUpBeatMachine(*run.game, 3);
  run.Run("2 +esc\n", 100);
  EXPECT_EQ(run.frames.size(), 2u);  // frame 3 ended the run before it was shown
  EXPECT_EQ(run.game->shell.stage_index, 4);
  EXPECT_EQ(run.game->frame.pause_state, kPlaying);
  EXPECT_EQ(run.game->player.player_y, 380.0f);
}

TEST(BeatMachine, OverlayCursorWrapsAndSetsTheDifficulty) {
  StageRun run;
  SetUpBeatMachine(*run.game, 1);
  std::vector<int> cursors, difficulties;
  run.poke = [&](Game& g, int) {
    cursors.push_back(g.frame.machine_cursor);
    difficulties.push_back(g.shell.difficulty);
  };
  run.Run(
      "1 +down\n2 -down\n"  // 3
      "3 +z\n4 -z\n"        // difficulty 3
      "5 +up\n6 -up\n7 +up\n8 -up\n9 +up\n10 -up\n11 +up\n12 -up\n13 +up\n14 -up\n"  // 3 -> -2 wraps to 7
      "15 +down\n16 -down\n"  // 7 -> -1
      "17 +z\n18 -z\n",       // SUPER EASY
      20);
  EXPECT_EQ(cursors[1], 3);
  EXPECT_EQ(difficulties[3], 3);
  EXPECT_EQ(cursors[13], 7);
  EXPECT_EQ(cursors[15], -1);
  EXPECT_EQ(difficulties[17], -1);
}

TEST(BeatMachine, ReplayStartsTheBossOverAndCancelLeaves) {
  StageRun run;
  SetUpBeatMachine(*run.game, 0);
  run.poke = [](Game& g, int frame) {
    if (frame == 1) {
      g.frame.machine_cursor = kMachineReplay;
      g.stage.scroll_distance = 60000;
      g.stage.terrain_offset = 77;
      g.enemies.enemies[0].state = 1;
      g.bullets.bullets[3].active = 1;
      g.frame.game_over = kRunLost;
    }
    if (frame == 3) {
      EXPECT_LT(g.stage.scroll_distance, 60000);
      EXPECT_EQ(g.enemies.enemies[0].state, 0);
      EXPECT_EQ(g.bullets.bullets[3].active, 0);
      EXPECT_EQ(g.frame.game_over, 0);
      EXPECT_EQ(g.shell.difficulty, 2);
    }
  };
  run.Run("1 +z\n2 -z\n5 +x\n", 100);
  EXPECT_EQ(run.frames.size(), 5u);  // X (bomb, cancel) left in frame 6
  EXPECT_EQ(run.game->shell.stage_index, 4);
}

// ---- a direct start, as orvanta-sim --start gives it ---------------------------

TEST(DirectStart, SetsUpTheGameAsTheShipScreenWould) {
  for (int ship : {0, 1, 2}) {
    HeadlessPlatform platform("/nonexistent");
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    game->player.lives = 7;
    game->score.stage_scores[2] = 5;
    game->player.main_power = 20;
    SetUpNewGame(*game, ship);
    EXPECT_EQ(game->player.ship_type, ship);
    EXPECT_EQ(game->player.lives, 2);
    EXPECT_EQ(game->player.bomb_stock, ship == 0 ? 4 : ship == 1 ? 3 : 1);
    EXPECT_EQ(game->player.main_power, 1);
    EXPECT_EQ(game->player.main_level, 0);
    EXPECT_EQ(game->score.stage_scores[2], 0);
    EXPECT_EQ(game->shell.beat_machine, 0);
  }
}

}  // namespace
