// Replays through orvanta-sim as a user runs it: a whole stage 1 played with
// scripted input (ships lost, games continued, the boss beaten) recorded and
// verified at another refresh rate; a replay whose input was changed
// diverging with exit code 1 and where; damaged files refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "platform/keymap.h"
#include "shell/replay.h"
#include "sim_runner.h"
#include "test_files.h"

namespace {

struct SimRun {
  int code;
  std::string output;
};

// orvanta-sim with `args`, its output (both streams) kept.
SimRun Sim(const std::string& args) {
  SimRun r{-1, ""};
  FILE* pipe = popen(("'" + kSim + "' " + args + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Fire held and pressed again every two seconds (which also chooses
// CONTINUE after a lost game), weaving left and right.
std::string StageOneScript() {
  std::string s = "0 +z\n";
  for (int f = 120; f < 30000; f += 120)
    s += std::to_string(f) + " -z\n" + std::to_string(f + 1) + " +z\n";
  for (int f = 150; f < 30000; f += 400)
    s += std::to_string(f) + " +left\n" + std::to_string(f + 90) + " -left\n" +
         std::to_string(f + 90) + " +right\n" + std::to_string(f + 180) + " -right\n";
  return s;
}

class SimReplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    WriteText(*dir_ / "stage1.txt", StageOneScript());
    // SUPER EASY, ship 0, at 144 Hz; the run goes on into stage 2, but the
    // replay holds the first stage run only.
    record_ = Sim("--start 1:0:-1 --hz 144 --frames 48000 --draw-shots-only --input " +
                  (*dir_ / "stage1.txt") + " --save-dir " + (*dir_ / "saves") + " --record " +
                  (*dir_ / "stage1.orvreplay") + " --state " + (*dir_ / "end.json"));
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string Path(const std::string& name) { return *dir_ / name; }

  static ScratchDir* dir_;
  static SimRun record_;
};
ScratchDir* SimReplay::dir_ = nullptr;
SimRun SimReplay::record_;

TEST_F(SimReplay, AWholeStageOneRecordedWithScriptedInputVerifiesAtAnotherRate) {
  ASSERT_EQ(record_.code, 0) << record_.output;
  Replay r;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(Path("stage1.orvreplay"), r, error)) << error;
  EXPECT_EQ(r.start.stage_index, 0);
  EXPECT_EQ(r.start.difficulty, -1);
  EXPECT_EQ(r.start.display_hz, 144);
  EXPECT_EQ(r.end.how, kReplayEndedRun) << "the stage was cleared, not cut off";
  EXPECT_GT(r.end.updates, 3u * 9300 * 144 / 60) << "the whole stage, boss and all";
  EXPECT_GT(r.end.score, 0);
  EXPECT_EQ(Field(Slurp(Path("end.json")), "stage_index"), 1) << "stage 2 followed";
  EXPECT_LT(Slurp(Path("stage1.orvreplay")).size(), 64u * 1024);

  for (const char* hz : {"60", "144", "59.94"}) {
    const SimRun v = Sim("--replay " + Path("stage1.orvreplay") + " --verify --draw-shots-only --hz " +
                      hz + " --save-dir " + Path("verify"));
    EXPECT_EQ(v.code, 0) << hz << ": " << v.output;
    EXPECT_NE(v.output.find("verified: " + std::to_string(r.end.updates) + " updates, score " +
                            std::to_string(r.end.score)),
              std::string::npos)
        << v.output;
  }
  // Playing back never enters the score tables a second time.
  EXPECT_FALSE(std::filesystem::exists(Path("verify/scoredata2.dat")));
}

TEST_F(SimReplay, ChangedInputDivergesWithExitCodeOneSayingWhere) {
  ASSERT_EQ(record_.code, 0) << record_.output;
  Replay r;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(Path("stage1.orvreplay"), r, error)) << error;
  // Three seconds of bombs and no fire from update 6000 on: a valid file
  // with other input.
  for (size_t i = 6000; i < 7296; ++i) r.words[i] = uint16_t(pad::Button(2));
  ASSERT_TRUE(WriteReplayFile(Path("changed.orvreplay"), r, error)) << error;
  const SimRun v = Sim("--replay " + Path("changed.orvreplay") + " --verify --draw-shots-only");
  EXPECT_EQ(v.code, 1) << v.output;
  EXPECT_NE(v.output.find("diverged: the game state first differed before update "), std::string::npos)
      << v.output;
  const size_t at = v.output.find("before update ");
  ASSERT_NE(at, std::string::npos);
  const int update = std::atoi(v.output.c_str() + at + 14);
  EXPECT_GT(update, 6000);
  EXPECT_LE(update, 6000 + int(kReplayCheckEvery));
}

TEST(SimReplayFiles, DamagedOrMisusedReplaysAreRefused) {
  ScratchDir dir;
  // The magic and format 1, then bytes that do not match their checksum.
  WriteText(dir / "junk.orvreplay", std::string("ORVREPLY\x01\x00" "garbage!", 18));
  WriteText(dir / "future.orvreplay", "ORVREPLY but a later format");
  WriteText(dir / "text.orvreplay", "0 +z\n");
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--replay " + (dir / "junk.orvreplay"), "damaged"},
      {"--replay " + (dir / "text.orvreplay"), "not an Orvanta replay"},
      {"--replay " + (dir / "future.orvreplay"), "made by another version of the game"},
      {"--replay " + (dir / "none.orvreplay"), "No such file"},
      {"--verify", "--verify checks a --replay FILE"},
      {"--replay " + (dir / "junk.orvreplay") + " --start 2", "takes no --start"},
  };
  for (const Case& c : cases) {
    const SimRun v = Sim(c.args);
    EXPECT_EQ(v.code, 2) << c.args << "\n" << v.output;
    EXPECT_NE(v.output.find(c.says), std::string::npos) << c.args << "\n" << v.output;
  }
}

}  // namespace
