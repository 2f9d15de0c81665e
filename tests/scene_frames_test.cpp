// Every frame the game draws, held to the pixel: a set of scenes (menus,
// each stage under fire, both bombs, the laser, every boss, the run
// screens) is played through orvanta-sim and each picture's hash compared
// with the ones kept in tests/scene_frames.txt.
//
// The drawing code is sped up again and again (fast paths, threads, wider
// vector units); none of that may change a single pixel. Changes to the art
// or to what the game shows do change pictures on purpose: look at the new
// frames, then write the new hashes with
//   ORVANTA_RECORD_SCENES=1 ./orvanta_tests --gtest_filter='SceneFrames.*'
// and keep the file's change in the same commit as the change that made it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

const std::string kHashFile = std::string(ORVANTA_SOURCE_DIR) + "/tests/scene_frames.txt";

struct Scene {
  const char* name;
  const char* args;   // what orvanta-sim is started with
  const char* input;  // the keys the player presses
  std::vector<int> shots;
};

// Fire held from the first frame; "x" drops a bomb, "a" changes the shot
// (and the bomb), "c" with fire fires the laser.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"menus", "", "700 +z\n702 -z\n720 +down\n722 -down\n740 +z\n742 -z\n",
       {30, 150, 300, 710, 730, 760}},
      // Through the boss to STAGE CLEAR and into stage 2.
      {"stage1", "--start 1:0:0 --invulnerable", "0 +z\n",
       {300, 1500, 3000, 5000, 7000, 9000, 9700, 11950, 12100, 12300, 12600}},
      {"stage1 bombs", "--start 1 --invulnerable",
       "0 +z\n640 +x\n641 -x\n900 +a\n901 -a\n1000 +x\n1001 -x\n", {650, 680, 720, 1010, 1040}},
      {"stage1 laser", "--start 1:1 --invulnerable --power 20:20",
       "150 +right\n171 -right\n172 +a\n173 -a\n174 +z\n174 +c\n", {260, 400, 640}},
      {"stage2", "--start 2:2:4 --invulnerable", "0 +z\n", {600, 2000, 4000, 6000}},
      {"stage3", "--start 3:1:6 --invulnerable", "0 +z\n", {600, 2000, 4000, 6000}},
      {"stage4", "--start 4 --invulnerable", "0 +z\n", {600, 2000, 4000, 6000}},
      {"stage5", "--start 5:2 --invulnerable", "0 +z\n300 +x\n301 -x\n",
       {310, 340, 2000, 4000, 6000}},
      {"boss1", "--machine 1 --invulnerable", "0 +z\n", {200, 600, 1200}},
      {"boss2", "--machine 2 --invulnerable", "0 +z\n", {200, 600, 1200}},
      {"boss3", "--machine 3 --invulnerable", "0 +z\n", {200, 600, 1200}},
      {"boss4", "--machine 4 --invulnerable", "0 +z\n", {200, 600, 1200}},
      {"boss5", "--machine 5 --invulnerable", "0 +z\n", {200, 600, 1200}},
      // Left alone, the ship is shot down to the continue screen, and the
      // player goes back to the title.
      {"run end", "--start 1", "4100 +down\n4102 -down\n4120 +z\n4122 -z\n", {2000, 3000, 4000, 4200}},
  };
  return scenes;
}

// FNV-1a over the picture's pixels, row by row.
uint64_t Hash(const std::vector<std::vector<uint32_t>>& rows) {
  uint64_t h = 1469598103934665603ull;
  for (const auto& row : rows)
    for (uint32_t p : row)
      for (int k = 0; k < 24; k += 8) h = (h ^ ((p >> k) & 0xFF)) * 1099511628211ull;
  return h;
}

std::string Key(const Scene& scene, int frame) {
  return std::string(scene.name) + " @" + std::to_string(frame);
}

// "scene @frame hash" lines.
std::map<std::string, std::string> ReadHashes() {
  std::map<std::string, std::string> hashes;
  std::ifstream in(kHashFile);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t at = line.rfind(' ');
    if (at != std::string::npos) hashes[line.substr(0, at)] = line.substr(at + 1);
  }
  return hashes;
}

TEST(SceneFrames, EveryPictureIsTheOneKept) {
  const bool record = std::getenv("ORVANTA_RECORD_SCENES") != nullptr;
  const std::map<std::string, std::string> kept = ReadHashes();
  if (!record) {
    ASSERT_FALSE(kept.empty()) << "no hashes in " << kHashFile;
  }
  std::ostringstream out;
  out << "# The hash of each scene's picture; tests/scene_frames_test.cpp says how to renew it.\n";
  for (const Scene& scene : Scenes()) {
    ScratchDir dir;
    WriteText(dir / "in.txt", scene.input);
    std::string args = std::string(scene.args) + " --draw-shots-only --save-dir " + (dir / "saves") +
                       " --input " + (dir / "in.txt") +
                       " --frames " + std::to_string(scene.shots.back());
    for (int frame : scene.shots)
      args += " --shot " + std::to_string(frame) + ":" + (dir / (std::to_string(frame) + ".png"));
    ASSERT_EQ(RunSim(args), 0) << args;
    for (int frame : scene.shots) {
      const auto rows = ReadPng(dir / (std::to_string(frame) + ".png"));
      ASSERT_EQ(rows.size(), 480u) << Key(scene, frame);
      char hash[17];
      std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Hash(rows)));
      out << Key(scene, frame) << " " << hash << "\n";
      if (record) continue;
      const auto it = kept.find(Key(scene, frame));
      ASSERT_NE(it, kept.end()) << Key(scene, frame) << " has no kept hash";
      EXPECT_EQ(it->second, hash) << Key(scene, frame) << " draws another picture; run: " << args;
    }
  }
  if (record) {
    std::ofstream(kHashFile) << out.str();
    std::printf("wrote %s\n", kHashFile.c_str());
  }
}

}  // namespace
