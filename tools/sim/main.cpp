// orvanta-sim: runs the real game flow on the headless backend as fast as the
// machine allows, with scripted keys, screenshots and state dumps.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/folders.h"
#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "sim_options.h"
#include "state_json.h"

namespace {
// The whole input script. Any file that reads will do (a pipe from the
// shell too), but a read that fails, such as a folder's, is an error rather
// than an empty script.
bool ReadInputFile(const std::string& path, std::string& text, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(f);
  if (failed) error = std::strerror(errno);
  std::fclose(f);
  return !failed;
}
}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  std::string error;
  if (!ParseSimOptions(argc, argv, options, error)) {
    if (!error.empty()) std::fprintf(stderr, "orvanta-sim: %s\n", error.c_str());
    std::fputs(kSimUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }

  std::string assets = options.assets_dir;
  if (assets.empty()) {
    assets = FindAssetRoot();
    if (assets.empty()) return 1;  // it has said where it looked
  } else if (!HoldsAssetTree(assets)) {
    std::fprintf(stderr, "orvanta-sim: %s holds no asset tree (no bmp/ folder)\n", assets.c_str());
    return 2;
  }
  Replay replay, recorded;
  if (!options.replay_file.empty()) {
    if (!ReadReplayFile(options.replay_file, replay, error)) {
      std::fprintf(stderr, "orvanta-sim: cannot play %s: %s\n", options.replay_file.c_str(),
                   error.c_str());
      return 2;
    }
    // Until it ends. The game steps at the rate it was recorded at, whatever
    // --hz the frames are shown at.
    if (!options.frames_given) options.frames = 100000000;
    options.start.replay = &replay;
    options.direct_start = true;
  }
  HeadlessPlatform platform(assets, options.hz);
  if (!options.input_file.empty()) {
    std::string text;
    if (!ReadInputFile(options.input_file, text, error)) {
      std::fprintf(stderr, "orvanta-sim: cannot read %s: %s\n", options.input_file.c_str(),
                   error.c_str());
      return 2;
    }
    std::vector<InputEvent> events;
    if (!ParseInputScript(text, events, error)) {
      std::fprintf(stderr, "orvanta-sim: %s: %s\n", options.input_file.c_str(), error.c_str());
      return 2;
    }
    platform.SetInput(std::move(events));
  }
  platform.SetFrameLimit(options.frames);
  for (auto& [frame, path] : options.shots) platform.AddScreenshot(frame, path);
  platform.DrawShotsOnly(options.draw_shots_only);
  if (options.draw_threads > 0) platform.SetRenderThreads(options.draw_threads);

  auto game = std::make_unique<Game>();
  game->platform = &platform;
  game->shell.save_dir = options.save_dir.empty() ? FindSaveDir() : options.save_dir;
  game->shell.invulnerable = options.invulnerable;
  if (!options.record_file.empty()) {
    game->replay.out = &recorded;
    game->replay.first_only = true;
  }

  std::ofstream state;
  if (!options.state_file.empty()) {
    state.open(options.state_file, std::ios::trunc);
    if (!state) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.state_file.c_str());
      return 2;
    }
  }
  std::FILE* frame_times = nullptr;
  if (!options.frame_times_file.empty()) {
    frame_times = std::fopen(options.frame_times_file.c_str(), "w");
    if (!frame_times) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.frame_times_file.c_str());
      return 2;
    }
    std::fputs("frame,update_ms,draw_ms,draw_cpu_ms\n", frame_times);
  }
  // The summary describes the last frame presented: what ran after it
  // (the stage loop moving on as the window closes) was never seen.
  std::string last_state;
  platform.OnPresent([&](int frame) {
    // The loading frames go on after a close (loading is never cut short),
    // but the run asked for only this many.
    if (frame > options.frames) return;
    if (frame_times) {
      const HeadlessPlatform::FrameCost& c = platform.last_frame_cost();
      std::fprintf(frame_times, "%d,%.4f,%.4f,%.4f\n", frame, c.update_ms, c.draw_ms, c.draw_cpu_ms);
    }
    if (!state.is_open()) return;
    if (options.state_every == 0)
      last_state = StateJson(*game, frame);
    else if (frame % options.state_every == 0)
      state << StateJson(*game, frame) << '\n' << std::flush;
  });

  int code = RunGame(*game, options.direct_start ? &options.start : nullptr);
  if (frame_times && std::fclose(frame_times) != 0) {
    std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.frame_times_file.c_str());
    return 2;
  }

  if (state.is_open() && options.state_every == 0)
    state << (last_state.empty() ? StateJson(*game, 0) : last_state) << '\n';
  if (state.is_open()) {
    state.close();
    if (!state) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s\n", options.state_file.c_str());
      return 2;
    }
  }
  if (!options.record_file.empty()) {
    if (recorded.start.display_hz == 0 || recorded.words.empty()) {
      std::fprintf(stderr, "orvanta-sim: no stage run to record into %s\n", options.record_file.c_str());
      return 2;
    }
    if (!WriteReplayFile(options.record_file, recorded, error)) {
      std::fprintf(stderr, "orvanta-sim: cannot write %s: %s\n", options.record_file.c_str(),
                   error.c_str());
      return 2;
    }
  }
  if (options.verify) {
    const int got = TotalScore(*game);
    const ReplayDeck& d = game->replay;
    const bool same_end = replay.end.how == kReplayWindowClosed ? d.ran_out : !d.ran_out;
    if (d.diverged_at == 0 && same_end && d.next == replay.words.size() && got == replay.end.score) {
      std::printf("orvanta-sim: %s verified: %u updates, score %d\n", options.replay_file.c_str(),
                  replay.end.updates, got);
    } else {
      std::printf("orvanta-sim: %s diverged: ", options.replay_file.c_str());
      if (d.diverged_at != 0)
        std::printf("the game state first differed before update %u (frame %u, %.1f s in); ",
                    d.diverged_at, d.diverged_at / 3 + 1, d.diverged_at / 3 / replay.start.display_hz);
      std::printf("the run %s after %zu of %u updates with score %d, where the recording %s "
                  "with score %d\n",
                  d.ran_out ? "was cut off" : "ended", d.next, replay.end.updates, got,
                  replay.end.how == kReplayWindowClosed ? "was closed" : "ended",
                  replay.end.score);
      return 1;
    }
  }
  for (auto& [frame, path] : platform.screenshots_due())
    std::fprintf(stderr, "orvanta-sim: no screenshot %s: the run ended after %d frames, before frame %d\n",
                 path.c_str(), platform.frames_presented(), frame);
  if (platform.screenshot_failed() || !platform.screenshots_due().empty()) return 2;
  return code;
}
