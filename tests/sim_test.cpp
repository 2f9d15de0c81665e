// orvanta-sim as a user runs it: the real flow on the headless backend,
// screenshots of the splash, the state file, determinism and bad options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "sim_runner.h"
#include "test_files.h"

namespace {

TEST(Sim, WritesSplashShotsAndAStateSummary) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--frames 70 --shot 16:" + (dir / "a.png") + " --shot 32:" + (dir / "b.png") +
                   " --state " + (dir / "s.json")),
            0);
  EXPECT_GT(Slurp(dir / "a.png").size(), 100u);
  EXPECT_GT(Slurp(dir / "b.png").size(), 100u);
  std::string state = Slurp(dir / "s.json");
  EXPECT_EQ(state.rfind("{\"frames\":70,", 0), 0u) << state;
  for (const char* key :
       {"menu_screen", "stage_index", "difficulty", "ship_type", "beat_machine", "scroll_distance",
        "player_state", "player_x", "player_y", "lives", "bomb_stock", "main_power", "sub_power",
        "main_level", "sub_level", "shot_mode", "shots_active", "stage_score", "total_score",
        "game_over", "pause_state", "beat_rate", "max_bpm", "enemies_alive", "bullets_active",
        "items_active", "boss_hp", "anim_clock", "enemies", "items"})
    EXPECT_NE(state.find(std::string("\"") + key + "\":"), std::string::npos) << key;
}

TEST(Sim, SameArgumentsGiveTheSameFrames) {
  ScratchDir dir;
  for (const char* run : {"1", "2"})
    ASSERT_EQ(RunSim("--hz 144 --frames 40 --shot 20:" + (dir / (std::string(run) + ".png"))), 0);
  std::string first = Slurp(dir / "1.png");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, Slurp(dir / "2.png"));
}

// Drawing only the screenshot frames must not change the run: the same
// states on every frame and the same pictures where they are taken, through
// fire, a bomb and two pauses (whose menus show a capture of an undrawn
// frame, the second after the first capture's picture is released).
TEST(Sim, DrawingOnlyTheShotsLeavesTheRunAsItIs) {
  ScratchDir dir;
  WriteText(dir / "in.txt",
            "0 +z\n30 +left\n90 -left\n120 +x\n122 -x\n400 +esc\n402 -esc\n404 -z\n406 +z\n"
            "420 +esc\n422 -esc\n");
  const std::vector<std::pair<int, std::string>> shots = {
      {60, "ship.png"}, {125, "bomb.png"}, {410, "pause.png"}, {430, "pause2.png"}};
  for (const std::string run : {"all-", "shots-"}) {
    std::string args = "--start 1:1:4 --frames 440 --input " + (dir / "in.txt") +
                       " --state-every 1 --state " + (dir / (run + "states"));
    for (const auto& [frame, name] : shots)
      args += " --shot " + std::to_string(frame) + ":" + (dir / (run + name));
    ASSERT_EQ(RunSim(args + (run == "shots-" ? " --draw-shots-only" : "")), 0);
  }
  const std::string states = Slurp(dir / "all-states");
  EXPECT_EQ(std::count(states.begin(), states.end(), '\n'), 440);
  EXPECT_NE(states.find("\"pause_state\":1"), std::string::npos);
  EXPECT_EQ(states, Slurp(dir / "shots-states"));
  for (const auto& [frame, name] : shots) {
    const std::string all = Slurp(dir / ("all-" + name));
    EXPECT_GT(all.size(), 100u);
    EXPECT_TRUE(all == Slurp(dir / ("shots-" + name))) << name;
  }
}

// The state lists each item on the field with its kind and place, as many as
// items_active counts: the first item carrier of stage 1 falls to held fire.
TEST(Sim, StateListsTheItemsOnTheField) {
  ScratchDir dir;
  WriteText(dir / "in.txt", "0 +z\n");
  ASSERT_EQ(RunSim("--start 1:0:2 --invulnerable --frames 3000 --input " + (dir / "in.txt") +
                   " --state-every 5 --state " + (dir / "s.jsonl")),
            0);
  bool seen = false;
  for (const std::string& line : Lines(dir / "s.jsonl")) {
    const std::string list = Value(line, "items");
    ASSERT_NE(list, "missing") << line;
    int listed = 0;
    for (size_t at = list.find("\"kind\":"); at != std::string::npos;
         at = list.find("\"kind\":", at + 1)) {
      ++listed;
      EXPECT_GE(Field(list, "kind", at), 0);
      EXPECT_LE(Field(list, "kind", at), 2);
      EXPECT_GE(Field(list, "x", at), 112);
      EXPECT_LE(Field(list, "x", at), 528);
      EXPECT_GE(Field(list, "y", at), -16);
      EXPECT_LE(Field(list, "y", at), 496);
    }
    EXPECT_EQ(listed, Field(line, "items_active")) << line;
    seen = seen || listed > 0;
  }
  EXPECT_TRUE(seen) << "no item released in the first 3000 frames of stage 1";
}

TEST(Sim, StateEveryAppendsOneLinePerInterval) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--frames 35 --state-every 10 --state " + (dir / "s.jsonl")), 0);
  std::istringstream lines(Slurp(dir / "s.jsonl"));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rfind("{\"frames\":10,", 0), 0u);
  EXPECT_EQ(got[2].rfind("{\"frames\":30,", 0), 0u);
}

// One line a presented frame, every cost a number no less than zero, and a
// drawn frame's drawing measured.
TEST(Sim, FrameTimesGiveEachFramesUpdateAndDrawCost) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--start 1 --frames 40 --draw-shots-only --shot 30:" + (dir / "a.png") +
                   " --frame-times " + (dir / "t.csv")),
            0);
  std::istringstream lines(Slurp(dir / "t.csv"));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "frame,update_ms,draw_ms,draw_cpu_ms");
  int frame = 0;
  for (; std::getline(lines, line); ++frame) {
    int got = 0;
    double update = -1, draw = -1, cpu = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &got, &update, &draw, &cpu), 4) << line;
    EXPECT_EQ(got, frame + 1);
    EXPECT_GE(update, 0) << line;
    EXPECT_GE(draw, 0) << line;
    EXPECT_GE(cpu, 0) << line;
    if (got == 30) {
      EXPECT_GT(draw, 0) << "the shot frame is drawn";
    }
  }
  EXPECT_EQ(frame, 40);
  std::filesystem::create_directories(dir / "folder");
  EXPECT_EQ(RunSim("--frames 5 --frame-times " + (dir / "folder")), 2) << "a folder cannot be written";
}

// However many threads draw it, a frame is the same picture: the boss fight
// (its sprites across the band seams) on one, two and three.
TEST(Sim, DrawThreadsDrawTheSameFrame) {
  ScratchDir dir;
  WriteText(dir / "in.txt", "0 +z\n");
  std::vector<std::vector<uint32_t>> first;
  for (int threads : {1, 2, 3}) {
    const std::string shot = dir / ("t" + std::to_string(threads) + ".png");
    ASSERT_EQ(RunSim("--machine 1 --invulnerable --frames 400 --draw-shots-only --input " +
                     (dir / "in.txt") + " --shot 400:" + shot +
                     " --draw-threads " + std::to_string(threads)),
              0);
    if (threads == 1)
      first = ReadPng(shot);
    else
      EXPECT_TRUE(ReadPng(shot) == first) << threads << " threads";
  }
  ASSERT_FALSE(first.empty());
}

TEST(Sim, InputScriptClosesTheWindow) {
  ScratchDir dir;
  WriteText(dir / "in.txt", "0 +z\n12 close\n");
  ASSERT_EQ(RunSim("--frames 500 --input " + (dir / "in.txt") + " --state " + (dir / "s.json")), 0);
  EXPECT_EQ(Slurp(dir / "s.json").rfind("{\"frames\":12,", 0), 0u);
}

TEST(SimStart, StartsTheChosenGameAndItsClock) {
  struct Case {
    std::string args;
    int stage_index, ship_type, difficulty, beat_machine, bombs;
    int main_power = 1, sub_power = 1, main_level = 1, sub_level = 1;
  } cases[] = {
      {"--start 1", 0, 0, 2, 0, 4},
      {"--start 3:1", 2, 1, 2, 0, 3},
      {"--start 5:2:-1", 4, 2, -1, 0, 1},
      {"--start 2:0:6", 1, 0, 6, 0, 4},
      {"--machine 4", 3, 0, 2, 1, 4, 1, 1, 0, 0},  // no ship, so no levels
      // Powers carried in: 9 is the last count of level 3, 35 the top of level 8.
      {"--start 3 --power 9:35", 2, 0, 2, 0, 4, 9, 35, 3, 8},
      {"--power 10:2 --start 4:2", 3, 2, 2, 0, 1, 10, 2, 4, 1},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ASSERT_EQ(RunSim(c.args + " --hz 144 --frames 30 --save-dir " + dir.path() + " --state " +
                     (dir / "s.json")),
              0)
        << c.args;
    std::string state = Slurp(dir / "s.json");
    EXPECT_EQ(Field(state, "frames"), 30) << c.args;
    EXPECT_EQ(Field(state, "stage_index"), c.stage_index) << c.args;
    EXPECT_EQ(Field(state, "ship_type"), c.ship_type) << c.args;
    EXPECT_EQ(Field(state, "difficulty"), c.difficulty) << c.args;
    EXPECT_EQ(Field(state, "beat_machine"), c.beat_machine) << c.args;
    EXPECT_EQ(Field(state, "bomb_stock"), c.bombs) << c.args;
    EXPECT_EQ(Field(state, "lives"), 2) << c.args;
    EXPECT_EQ(Field(state, "main_power"), c.main_power) << c.args;
    EXPECT_EQ(Field(state, "sub_power"), c.sub_power) << c.args;
    EXPECT_EQ(Field(state, "main_level"), c.main_level) << c.args;
    EXPECT_EQ(Field(state, "sub_level"), c.sub_level) << c.args;
    // Frame 1 is the stage's first: 30 frames are 90 updates.
    EXPECT_NEAR(Field(state, "anim_clock"), 90 * 122.52239990234375 / 144, 1e-9) << c.args;
  }
}

TEST(SimStart, EscPausesAndTheSavedButtonsDecide) {
  ScratchDir dir;
  // Shot (decide) on button 2, which is X on the keyboard; bomb on Z.
  std::vector<uint8_t> pad;
  for (uint32_t v : {2u, 1u, 3u, 4u}) PutLe(pad, v, 4);
  WriteBytes(dir / "saves/pad.dat", pad);
  WriteText(dir / "in.txt", "10 +esc\n11 -esc\n20 +down\n21 -down\n25 +z\n26 -z\n");
  ASSERT_EQ(RunSim("--start 2 --frames 40 --save-dir " + (dir / "saves") + " --input " +
                   (dir / "in.txt") + " --state-every 1 --state " + (dir / "s.jsonl")),
            0);
  std::vector<std::string> lines;
  std::istringstream all(Slurp(dir / "s.jsonl"));
  for (std::string line; std::getline(all, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(Field(lines[9], "pause_state"), 0);
  EXPECT_EQ(Field(lines[10], "pause_state"), 1);  // frame 11
  EXPECT_EQ(Field(lines[10], "anim_clock"), Field(lines[39], "anim_clock"));
  EXPECT_EQ(Field(lines[21], "pause_cursor"), 1);
  EXPECT_EQ(Field(lines[39], "pause_state"), 1);  // Z is not the decide button here
  WriteText(dir / "in.txt", "10 +esc\n11 -esc\n20 +down\n21 -down\n25 +x\n");
  ASSERT_EQ(RunSim("--start 2 --frames 40 --save-dir " + (dir / "saves") + " --input " +
                   (dir / "in.txt") + " --state " + (dir / "s.json")),
            0);
  // RETURN TO TITLE: the run ended and the game went back to the menus.
  std::string state = Slurp(dir / "s.json");
  EXPECT_EQ(Field(state, "stage_index"), 4) << state;
  EXPECT_EQ(Field(state, "pause_state"), 1) << state;  // as the run left it
}

TEST(Sim, RejectsBadArguments) {
  ScratchDir dir;
  WriteText(dir / "bad.txt", "0 +nosuchkey\n");
  std::filesystem::create_directories(dir / "folder");
  for (const std::string& args : std::vector<std::string>{"--hz 0", "--frames", "--shot 0:x.png", "--shot 5", "--bogus",
                           "--state-every 5", "--input " + (dir / "missing.txt"),
                           "--input " + (dir / "bad.txt"), "--start 0", "--start 6",
                           "--start 1:3", "--start 1:0:7", "--start 1:0:-2", "--start x",
                           "--start 1:0:2:4", "--start 1:", "--machine 0", "--machine 6",
                           "--start 1 --machine 2", "--hz 59.94x", "--hz 1", "--hz 29.9",
                           "--hz 1000.5", "--shot 3:" + (dir / "a.png") + " --shot 3:" + (dir / "b.png"),
                           "--assets " + (dir / "folder"), "--start 2 --power 0:1",
                           "--start 2 --power 36:1", "--start 2 --power 5", "--start 2 --power 5:",
                           "--power 5:5", "--machine 2 --power 5:5", "--draw-threads 0",
                           "--draw-threads 9", "--draw-threads two"})
    EXPECT_EQ(RunSim(args), 2) << args;
}

// What once ran on silently: a folder as the input script ran with no keys,
// and a screenshot past the run's last frame was never written. Both fail
// the run with one line saying why.
TEST(Sim, InputThatCannotBeReadAndScreenshotsNeverReachedFail) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "folder");
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--frames 5 --input " + (dir / "folder"), "Is a directory"},
      {"--frames 5 --shot 6:" + (dir / "late.png"), "late.png"},
      {"--frames 50 --input " + (dir / "close.txt") + " --shot 30:" + (dir / "closed.png"), "closed.png"},
  };
  WriteText(dir / "close.txt", "20 close\n");
  for (const Case& c : cases) {
    const std::string err = dir / "err.txt";
    const int status = std::system(("'" + kSim + "' " + c.args + " >/dev/null 2>'" + err + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.args;
    const std::string text = Slurp(err);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

}  // namespace

// Stage 1 from its start to the boss, the ship invulnerable and firing all
// the way: the boss arrives in slot 0 at 57000 and takes the ship's fire.
TEST(SimStage, StageOnePlaysThroughToTheBoss) {
  ScratchDir dir;
  WriteText(dir / "fire.txt", "0 +z\n");
  ASSERT_EQ(RunSim("--start 1 --invulnerable --frames 9700 --input " + (dir / "fire.txt") +
                   " --save-dir " + dir.path() + " --state " + (dir / "s.json")),
            0);
  const std::string state = Slurp(dir / "s.json");
  // 9700 frames of three updates at 60 Hz.
  EXPECT_NEAR(Field(state, "scroll_distance"), 9700 * 3 * 122.52239990234375 / 60, 1e-6);
  EXPECT_NE(state.find("\"enemies\":[{\"slot\":0,\"type\":90,"), std::string::npos) << state;
  EXPECT_GT(Field(state, "boss_hp"), 0);
  EXPECT_LT(Field(state, "boss_hp"), 65000);
  EXPECT_EQ(Field(state, "game_over"), 0);
  EXPECT_GT(Field(state, "bullets_active"), 0);
}

// The boss's guns keep their rhythm at any refresh rate: twelve seconds of
// the BEAT MACHINE put as many bullets on the field at 144 and 240 Hz
// (where one update's step is below one distance unit) as at 60 Hz.
TEST(SimStage, TheBossFiresAlikeAtEveryRefreshRate) {
  std::vector<double> bullets;
  for (int hz : {60, 144, 240}) {
    ScratchDir dir;
    ASSERT_EQ(RunSim("--machine 1 --hz " + std::to_string(hz) + " --frames " +
                     std::to_string(12 * hz) + " --save-dir " + dir.path() + " --state " +
                     (dir / "s.json")),
              0);
    bullets.push_back(Field(Slurp(dir / "s.json"), "bullets_active"));
  }
  EXPECT_GT(bullets[0], 10);
  EXPECT_NEAR(bullets[1], bullets[0], bullets[0] / 4);
  EXPECT_NEAR(bullets[2], bullets[0], bullets[0] / 4);
}
