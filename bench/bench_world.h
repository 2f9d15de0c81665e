// Where every benchmark starts: a new game at 60 Hz on the headless backend
// with the whole generated asset tree loaded, and the ship alive at
// (320, ship_y), invulnerable so that it stays in play however often the
// scene hits it.
#pragma once

#include <memory>

#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"

struct BenchWorld {
  HeadlessPlatform platform{ORVANTA_TEST_BUILD_DIR};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;

  explicit BenchWorld(int ship_type = 0, float ship_y = 440) {
    platform.PlatformInit();
    g.platform = &platform;
    SetTimeStep(g, 60);
    LoadAllAssets(g, false);
    SetUpNewGame(g, ship_type);
    g.player.player_state = kPlayerAlive;
    g.player.player_x = 320;
    g.player.player_y = ship_y;
    g.shell.invulnerable = true;
  }
};
