#include "shell/startup.h"

#include <cstdio>

#include "shell/asset_catalogue.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/input.h"
#include "shell/save_files.h"
#include "shell/stage_assets.h"
#include "shell/stage_run.h"
#include "ui/menus.h"

namespace {
constexpr const char* kGroundMapFile = "mapdata\\mapdata1.cl";
constexpr int kSplashX = 62, kSplashY = 120;

// Reads the ground map and checks it is the game's own, whole map. Returns
// false (after saying why) when the game cannot run with it.
bool LoadGroundMap(Game& game) {
  std::string path = game.platform->AssetPath(kGroundMapFile);
  GroundMap& map = game.shell.ground_map;
  std::string error;
  if (!ReadGroundMap(path, map, &error)) {
    std::fprintf(stderr, "Orvanta: cannot use the ground map %s: %s; rebuild or reinstall the game\n",
                 path.c_str(), error.c_str());
    return false;
  }
  if (map.cells[kMapProbeRow][kMapProbeColumn] == 1) return true;
  std::fprintf(stderr,
               "Orvanta: the ground map %s is not the game's own; rebuild or reinstall the game\n",
               path.c_str());
  return false;
}
}  // namespace

void SetTimeStep(Game& game, double display_hz) {
  // A display that reports no usable rate is taken as 60 Hz rather than
  // dividing by zero, running time backwards or stepping through walls.
  const bool usable = display_hz >= kMinDisplayHz && display_hz <= kMaxDisplayHz;
  if (!usable)
    std::fprintf(stderr, "Orvanta: the display reports %g Hz, outside %g..%g Hz; running at 60 Hz\n",
                 display_hz, kMinDisplayHz, kMaxDisplayHz);
  game.shell.display_hz = usable ? display_hz : 60;
  game.shell.scroll_step = kScrollStepTimesHz / game.shell.display_hz;
  game.shell.update_scale = 60 / game.shell.display_hz;
  game.shell.step_ratio = kStepRatio;
}

void RunSplash(Game& game) {
  Platform& p = *game.platform;
  Shell& s = game.shell;
  const uint32_t white = MakeColor(255, 255, 255), black = MakeColor(0, 0, 0);
  s.tick_count = 0;
  p.SelectBackScreen(-2);
  ClearInputWords(game);
  p.LoadImageTiles("bmp\\corvane.bmp", 1, 1, 1, 512, 256, &s.splash_logo);
  // The logo fades in, the assets load, then it fades out to black: 8 a
  // 60 Hz frame each way, so the splash lasts as long at any refresh rate.
  double fade = 0;
  bool loaded = false;
  while (p.ProcessMessage() == 0) {
    p.ClearBackScreen();
    p.FillBox(0, 0, 640, 480, white, 1);
    fade += 8 * s.update_scale;
    s.tick_count = int(fade);
    if (s.tick_count < 256) {
      p.SetBlend(kBlendAlpha, s.tick_count);
      p.DrawImage(kSplashX, kSplashY, s.splash_logo, 0);
      p.SetBlend(kBlendNone, 0);
    } else {
      p.DrawImage(kSplashX, kSplashY, s.splash_logo, 0);
      if (!loaded) LoadAllAssets(game, true);
      loaded = true;
      p.SetBlend(kBlendAlpha, s.tick_count - 256);
      p.FillBox(0, 0, 640, 480, black, 1);
      p.SetBlend(kBlendNone, 0);
    }
    if (s.tick_count >= 511) {
      p.ClearScreenText();
      return;
    }
    p.PresentFrame();
  }
}

int RunGame(Game& game, const DirectStart* direct) {
  Platform& p = *game.platform;
  Shell& s = game.shell;
  p.SetWindowTitle("Orvanta");
  p.ChangeWindowMode(1);
  p.SetLogOutput(0);
  p.SetFilterMode(1);
  if (p.PlatformInit() == -1) return -1;
  SetTimeStep(game, p.QueryDisplayHz());

  if (!LoadGroundMap(game)) {
    p.PlatformEnd();
    return 1;
  }

  if (direct)
    LoadAllAssets(game, false);
  else
    RunSplash(game);
  // The splash's presents have measured the display's real rate by now.
  SetTimeStep(game, p.QueryDisplayHz());
  ReadSysFile(game);
  ReadScoreFile(game);
  ReadPadFile(game);
  ApplyPadAssignment(game);

  if (direct && direct->replay) {
    // The run as it began when it was recorded, at its own time step: the
    // same updates at any display rate, only faster or slower to watch.
    ApplyReplayStart(game, direct->replay->start);
    SetTimeStep(game, direct->replay->start.display_hz);
    game.replay.in = direct->replay;
    if (p.ProcessMessage() == 0) {
      SwapStageAssets(game);
      RunStage(game);
    }
    p.PlatformEnd();
    return 0;
  }
  if (direct) {
    if (direct->beat_machine) {
      SetUpBeatMachine(game, direct->stage_index);
    } else {
      s.difficulty = direct->difficulty;
      SetUpNewGame(game, direct->ship_type);
      s.stage_index = int8_t(direct->stage_index);
      Player& pl = game.player;
      pl.main_power = direct->main_power;
      pl.sub_power = direct->sub_power;
    }
  }
  for (bool from_menus = direct == nullptr;; from_menus = true) {
    if (from_menus) {
      s.menu_result = kMenuResultStart;
      RunMenus(game);
      if (s.menu_result == kMenuResultQuit) break;
      // A normal game always starts at stage 1; the BEAT MACHINE keeps the
      // stage chosen in its menu.
      if (s.beat_machine == 0) s.stage_index = 0;
    }
    for (;;) {
      if (p.ProcessMessage() != 0) {
        p.PlatformEnd();
        return 0;
      }
      SwapStageAssets(game);
      RunStage(game);
      if (s.stage_index == kFinalStageIndex) break;  // the run is over: back to the title
      s.stage_index += 1;
    }
  }
  p.PlatformEnd();
  return 0;
}
