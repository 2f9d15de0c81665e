// Game: the one record that holds all game state, one plain struct per
// subsystem. Every pass is a free function taking Game&; the platform is
// reached through Game::platform.
#pragma once

#include <cstdint>

#include <string>

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_table.h"
#include "fx/effects.h"
#include "fx/items.h"
#include "fx/wrecks.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "player/bombs.h"
#include "player/laser.h"
#include "player/player.h"
#include "player/shots.h"
#include "shell/asset_catalogue.h"
#include "shell/beat_meter.h"
#include "shell/ground_map.h"
#include "shell/input.h"
#include "shell/random.h"
#include "shell/replay.h"
#include "shell/save_files.h"
#include "shell/stage_assets.h"
#include "shell/stage_run.h"
#include "stage/stage_routines.h"
#include "ui/menus.h"
#include "ui/panels.h"

// Scales turn rates and accelerations: scroll_step * step_ratio = 100 / display_hz.
constexpr double kStepRatio = 0.8161772874160547;

// Start-up, splash and the flow between menus and stages.
struct Shell {
  double display_hz = 60;
  double scroll_step = 0;  // distance units per update
  // How many updates of a 60 Hz display one update stands for: 60 / display_hz.
  // The counts, growths and fades that were tuned a fixed amount per update
  // are scaled by it, so they last as long in seconds at any refresh rate.
  double update_scale = 1;
  double step_ratio = kStepRatio;
  GroundMap ground_map;
  int splash_logo = -1;
  int tick_count = 0;
  uint8_t menu_result = kMenuResultStart;
  int beat_machine = 0;     // 1: the menus started the BEAT MACHINE
  int8_t stage_index = 0;   // 0..4
  int difficulty = 2;       // -1..6, NORMAL by default
  StageAssets stage_assets;
  std::string save_dir;  // the folder holding the save files; empty: none
  bool invulnerable = false;  // a test aid (orvanta-sim --invulnerable): the ship never dies
};

// Every speed and timer is scaled by this so the game covers the same
// distance per second at any refresh rate.
constexpr double kScrollStepTimesHz = 122.52239990234375;
// One update's step on a 60 Hz display, where the game's feel was tuned.
constexpr double kScrollStepAt60Hz = kScrollStepTimesHz / 60;

struct Game {
  Platform* platform = nullptr;
  RandomState random;
  Shell shell;
  InputState input;
  SharedAssets assets;
  ScoreRecord score;
  FrameLoop frame;
  BeatRing beat_ring;
  Player player;
  ShotTable shots;
  Laser laser;
  Bomb bomb;
  Effects effects;
  StageScroll stage;
  EnemyTable enemies;
  BulletTable bullets;
  ItemTable items;
  WreckTable wrecks;
  Hud hud;
  MenuState menus;
  ReplayDeck replay;
};
