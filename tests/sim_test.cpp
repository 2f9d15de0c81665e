// orvanta-sim as a user runs it: the real flow on the headless backend,
// screenshots of the splash, the state file, determinism and bad options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "test_files.h"

namespace {

const std::string kSim = std::string(ORVANTA_TEST_BUILD_DIR) + "/orvanta-sim";

int RunSim(const std::string& args) {
  std::string cmd = "'" + kSim + "' " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
        "items_active", "boss_hp", "anim_clock", "enemies"})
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

TEST(Sim, InputScriptClosesTheWindow) {
  ScratchDir dir;
  WriteText(dir / "in.txt", "0 +z\n12 close\n");
  ASSERT_EQ(RunSim("--frames 500 --input " + (dir / "in.txt") + " --state " + (dir / "s.json")), 0);
  EXPECT_EQ(Slurp(dir / "s.json").rfind("{\"frames\":12,", 0), 0u);
}

TEST(Sim, RejectsBadArguments) {
  ScratchDir dir;
  WriteText(dir / "bad.txt", "0 +nosuchkey\n");
  for (const std::string& args : std::vector<std::string>{"--hz 0", "--frames", "--shot 0:x.png", "--shot 5", "--bogus",
                           "--state-every 5", "--input " + (dir / "missing.txt"),
                           "--input " + (dir / "bad.txt")})
    EXPECT_EQ(RunSim(args), 2) << args;
}

}  // namespace
