// Bombs and the laser in a real stage through orvanta-sim: stage 1's first
// heavy gunship (300 hit points, parked at x 448 and firing at the ship)
// worn down by each bomb and by the laser by their exact amounts per tick,
// and the bullets around the ship cleared by the bombs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

// The gunship of stage 1's opening wave.
constexpr int kGunshipType = 21;
constexpr int kGunshipHp = 300;

struct Frame {
  int frame = 0;
  int bullets = 0, bomb_active = 0, bomb_stock = 0;
  double laser_width = 0;
  int gunship_hp = -1, gunship_state = -1;  // -1: not on the field
};

// One state line per frame of `input`, from stage 1 with an invulnerable ship.
std::vector<Frame> RunStage1(const std::string& input, int frames) {
  ScratchDir dir;
  WriteText(dir / "in.txt", input);
  const std::string args = "--start 1 --invulnerable --frames " + std::to_string(frames) +
                           " --input " + (dir / "in.txt") + " --state-every 1 --state " +
                           (dir / "s.jsonl");
  EXPECT_EQ(RunSim(args), 0) << args;
  std::vector<Frame> out;
  for (const std::string& line : Lines(dir / "s.jsonl")) {
    Frame f;
    f.frame = int(Field(line, "frames"));
    f.bullets = int(Field(line, "bullets_active"));
    f.bomb_active = int(Field(line, "bomb_active"));
    f.bomb_stock = int(Field(line, "bomb_stock"));
    f.laser_width = Field(line, "laser_width");
    const size_t at = line.find("\"type\":" + std::to_string(kGunshipType) + ",");
    if (at != std::string::npos) {
      f.gunship_hp = int(Field(line, "hp", at));
      f.gunship_state = int(Field(line, "state", at));
    }
    out.push_back(f);
  }
  EXPECT_EQ(int(out.size()), frames);
  return out;
}

// The gunship's hit points frame by frame while it is alive: every change
// must be one tick of `per_tick` (the last taking what was left); returns
// the number of ticks it took to die.
int TicksToKill(const std::vector<Frame>& frames, int per_tick) {
  int ticks = 0, hp = kGunshipHp;
  bool died = false;
  for (const Frame& f : frames) {
    if (f.gunship_hp < 0 || died) continue;
    if (f.gunship_hp != hp) {
      EXPECT_EQ(hp - f.gunship_hp, std::min(per_tick, hp)) << "frame " << f.frame;
      hp = f.gunship_hp;
      ++ticks;
    }
    if (f.gunship_state != 1) {
      EXPECT_EQ(f.gunship_hp, 0) << "frame " << f.frame;
      died = true;
    }
  }
  EXPECT_TRUE(died);
  return ticks;
}

// The bomb dropped at frame 640, with the gunship firing at the ship.
constexpr int kBombFrame = 640;

TEST(SimWeapons, BlastBombClearsTheBulletsAndTakes40ATick) {
  const std::vector<Frame> run = RunStage1("640 +x\n641 -x\n", 740);
  const Frame& before = run[kBombFrame - 1];
  ASSERT_GT(before.bullets, 10) << "the gunship should be firing by now";
  EXPECT_EQ(before.bomb_stock, 4);
  EXPECT_EQ(run[kBombFrame].bomb_active, 1);
  EXPECT_EQ(run[kBombFrame].bomb_stock, 3);
  // 300 hit points: seven ticks of 40 and the last 20.
  EXPECT_EQ(TicksToKill(run, 40), 8);
  // Within a few frames the ring has reached every bullet around the ship,
  // and it keeps the field clear as it grows.
  for (int f = kBombFrame + 15; f < kBombFrame + 80; ++f) EXPECT_EQ(run[f].bullets, 0) << f + 1;
  // 256 updates: the bomb is gone in the 86th frame after the press.
  EXPECT_EQ(run[kBombFrame + 84].bomb_active, 1);
  EXPECT_EQ(run[kBombFrame + 86].bomb_active, 0);
}

TEST(SimWeapons, LightningBombErasesEveryBulletAndTakes50ATick) {
  // Switch to the laser first (A), then bomb: the lightning.
  const std::vector<Frame> run = RunStage1("180 +a\n181 -a\n640 +x\n641 -x\n", 760);
  ASSERT_GT(run[kBombFrame - 1].bullets, 10);
  EXPECT_EQ(run[kBombFrame].bomb_active, 2);
  EXPECT_EQ(run[kBombFrame].bomb_stock, 3);
  EXPECT_EQ(TicksToKill(run, 50), 6);
  // Every frame of the bomb, from its first, ends with no bullet on the field.
  int frames_running = 0;
  for (int f = kBombFrame; f < int(run.size()) && run[f].bomb_active == 2; ++f) {
    EXPECT_EQ(run[f].bullets, 0) << f + 1;
    ++frames_running;
  }
  EXPECT_EQ(frames_running, 112);  // 339 updates
}

TEST(SimWeapons, LaserBurnsDownTheGunshipIn28Ticks) {
  // Fly right under the gunship's column, switch to the laser and fire it
  // focused (Z and C): only the ship's beam hits, 11 every 7 clock units at
  // sub level 1.
  const std::vector<Frame> run =
      RunStage1("150 +right\n171 -right\n172 +a\n173 -a\n174 +z\n174 +c\n", 560);
  EXPECT_EQ(run[400].laser_width, 16);  // sub level 1's widest
  EXPECT_EQ(TicksToKill(run, 11), 28);  // 27 x 11 = 297, the 28th takes the last 3
}

}  // namespace
