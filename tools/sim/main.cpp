// orvanta-sim: runs the real game flow on the headless backend as fast as the
// machine allows, with scripted keys, screenshots and state dumps.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/folders.h"
#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "sim_options.h"
#include "state_json.h"

int main(int argc, char** argv) {
  SimOptions options;
  std::string error;
  if (!ParseSimOptions(argc, argv, options, error)) {
    if (!error.empty()) std::fprintf(stderr, "orvanta-sim: %s\n", error.c_str());
    std::fputs(kSimUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }

  HeadlessPlatform platform(options.assets_dir.empty() ? FindAssetRoot() : options.assets_dir,
                            options.hz);
  if (!options.input_file.empty()) {
    std::ifstream in(options.input_file);
    if (!in) {
      std::fprintf(stderr, "orvanta-sim: cannot read %s\n", options.input_file.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<InputEvent> events;
    if (!ParseInputScript(text.str(), events, error)) {
      std::fprintf(stderr, "orvanta-sim: %s: %s\n", options.input_file.c_str(), error.c_str());
      return 2;
    }
    platform.SetInput(std::move(events));
  }
  platform.SetFrameLimit(options.frames);
  for (auto& [frame, path] : options.shots) platform.AddScreenshot(frame, path);

  auto game = std::make_unique<Game>();
  game->platform = &platform;
  game->shell.save_dir = options.save_dir.empty() ? FindSaveDir() : options.save_dir;
  game->shell.invulnerable = options.invulnerable;

  std::ofstream state;
  if (!options.state_file.empty()) {
    state.open(options.state_file, std::ios::trunc);
    if (!state) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.state_file.c_str());
      return 2;
    }
  }
  // The summary describes the last frame presented: what ran after it
  // (the stage loop moving on as the window closes) was never seen.
  std::string last_state;
  platform.OnPresent([&](int frame) {
    // The loading frames go on after a close (loading is never cut short),
    // but the run asked for only this many.
    if (!state.is_open() || frame > options.frames) return;
    if (options.state_every == 0)
      last_state = StateJson(*game, frame);
    else if (frame % options.state_every == 0)
      state << StateJson(*game, frame) << '\n' << std::flush;
  });

  int code = RunGame(*game, options.direct_start ? &options.start : nullptr);

  if (state.is_open() && options.state_every == 0)
    state << (last_state.empty() ? StateJson(*game, 0) : last_state) << '\n';
  if (state.is_open()) {
    state.close();
    if (!state) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.state_file.c_str());
      return 2;
    }
  }
  if (platform.screenshot_failed()) return 2;
  return code;
}
