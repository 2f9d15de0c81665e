// Orvanta: the game's entry point on the real SDL window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/folders.h"
#include "platform/sdl_platform.h"
#include "platform/settings.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

// The text takes the save folder first and the asset folder second, the reverse of the parameter
// order; an empty path prints as "(none found)".
void PrintHelp(const std::string& assets, const std::string& saves) {
  std::printf(
      "usage: orvanta [--replay FILE] [--frames N] [--help]\n"
      "Orvanta, a vertical-scrolling shooter. Arrow keys move, Z shoots, X bombs,\n"
      "C moves slowly, A changes the shot, Esc pauses; F11 or Alt+Enter toggles\n"
      "fullscreen and F12 saves a screenshot.\n"
      "\n"
      "  --replay FILE  play back a replay's stage run, then quit (close the window\n"
      "               to stop it); the last run's replay is replays/last.orvreplay\n"
      "               in the save folder\n"
      "  --frames N   close the window after N frames (to check that the game runs)\n"
      "  --help       this text\n"
      "\n"
      "The save folder %s holds the high scores and buttons,\n"
      "screenshots/ (F12), settings.ini (music and effects volume, fullscreen,\n"
      "integer scaling, vsync, refresh rate; written with its defaults on the first\n"
      "start) and, if you add one, gamecontrollerdb.txt (SDL's controller mappings\n"
      "for pads SDL does not know).\n"
      "Assets: %s\n"
      "ORVANTA_SIMD=portable, sse2, avx2 or avx512 in the environment caps the instruction\n"
      "set the renderer uses (the same picture at every level; default: the best\n"
      "the CPU has).\n",
      saves.empty() ? "(none found)" : saves.c_str(), assets.empty() ? "(none found)" : assets.c_str());
}

}  // namespace

// Exits with 2 for a bad option or a replay that cannot be read, 1 when no asset folder is found,
// and otherwise with what RunGame returns.
int main(int argc, char** argv) {
  bool help = false;
  int frames = -1;
  std::string replay_file;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      // Only noted here, so a bad option later on the line still ends in an error instead of the
      // help.
      help = true;
    } else if (std::strcmp(arg, "--replay") == 0 && i + 1 < argc) {
      // A last argument of --replay with no file after it fails the test above and is reported as
      // an unknown option.
      replay_file = argv[++i];
    } else if (std::strcmp(arg, "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // "12x" stops at the x and an empty argument stops where it began, so both are refused. A
      // number too big for long comes back as its maximum, which the upper bound catches, so the
      // cast to int below always fits.
      if (*end != '\0' || end == argv[i] || n < 1 || n > 100000000) {
        std::fprintf(stderr, "orvanta: --frames takes a count of frames\n");
        return 2;
      }
      frames = int(n);
    } else {
      std::fprintf(stderr, "orvanta: unknown option %s (see orvanta --help)\n", arg);
      return 2;
    }
  }
  const std::string saves = FindSaveDir();
  if (help) {
    PrintHelp(FindAssetRoot(), saves);
    return 0;
  }
  // Both live until main returns because playback only points at the replay, and RunGame gets a
  // pointer to playback.
  Replay replay;
  DirectStart playback;
  if (!replay_file.empty()) {
    std::string error;
    if (!ReadReplayFile(replay_file, replay, error)) {
      std::fprintf(stderr, "orvanta: cannot play %s: %s\n", replay_file.c_str(), error.c_str());
      return 2;
    }
    playback.replay = &replay;
  }
  const std::string assets = FindAssetRoot();
  if (assets.empty()) return 1;
  SdlPlatform platform(assets);
  platform.SetSaveDir(saves);
  platform.ApplySettings(LoadSettings(saves));
  // Without --frames the count is still -1 and no limit is set.
  if (frames > 0) platform.SetFrameLimit(frames);
  // Declared after the platform, so it is destroyed first and its platform pointer never outlives
  // the target.
  auto game = std::make_unique<Game>();
  game->platform = &platform;
  game->shell.save_dir = saves;
  // Every stage run is recorded; the last one is kept in the save folder.
  Replay last;
  game->replay.out = &last;
  game->replay.keep_last = true;
  // A null start means no replay was asked for; recording is set up either way.
  return RunGame(*game, replay_file.empty() ? nullptr : &playback);
}
