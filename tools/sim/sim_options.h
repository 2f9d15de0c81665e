// The command line of orvanta-sim.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/startup.h"

struct SimOptions {
  double hz = 60;
  int frames = 600;
  std::string input_file;
  std::vector<std::pair<int, std::string>> shots;  // frame, PNG path
  std::string state_file;
  int state_every = 0;  // 0: one summary at the end
  std::string assets_dir;
  std::string save_dir;      // empty: where the game keeps its saves
  bool direct_start = false;  // --start or --machine
  bool invulnerable = false;
  bool draw_shots_only = false;
  DirectStart start;
  std::string record_file;  // the last stage run's replay goes here
  std::string replay_file;  // plays this replay's run instead
  bool verify = false;      // and checks it ends as recorded
  bool frames_given = false;
  std::string frame_times_file;  // each frame's update and draw cost goes here
  int draw_threads = 0;          // 0: the game's own choice
};

// Parses argv; on a bad or unknown option returns false with a message.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);

extern const char* const kSimUsage;
