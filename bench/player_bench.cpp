// The player's passes with a full shot table: one drawn frame of three
// updates of movement, firing, 256 shots moving through the ground map,
// flashes and sparks, and the ship and shot drawing, rendered. Read in ms
// per frame (wall time: the drawing runs on the render threads). Run with:
//   ./orvanta_bench --benchmark_filter=Player
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "fx/effects.h"
#include "player/ship.h"
#include "player/shots.h"
#include "shell/game.h"

namespace {

void BM_PlayerPassesFrame(benchmark::State& state) {
  BenchWorld w(1);
  Game& g = w.g;
  HeadlessPlatform& platform = w.platform;
  g.player.main_level = 8;
  g.player.shot_code = 8;
  g.player.boost = 1;
  g.stage.map_offset = -30240;
  // Walls along both sides, so shots and the ship probe solid ground.
  for (int row = 0; row < kMapRows; ++row) g.shell.ground_map.cells[row][4] = g.shell.ground_map.cells[row][15] = 1;

  int update = 0;
  for (auto _ : state) {
    platform.ClearBackScreen();
    for (int u = 0; u <= kLastUpdateIndex; ++u, ++update) {
      g.frame.update_index = u;
      g.frame.anim_clock += g.shell.scroll_step;
      // Weave left and right with the shot button held.
      g.input.pad_held = 0x10 | ((update / 40) % 2 ? pad::kLeft : pad::kRight);
      g.input.pad_pressed = 0;
      UpdateOptionTrail(g);
      MovePlayerShip(g);
      // Keep every slot live: the heaviest the table gets.
      for (PlayerShot& s : g.shots.shots)
        if (!s.active) s = PlayerShot{g.player.player_x, g.player.player_y - 20, 3, -4, 0, 0, 1};
      UpdatePlayerShots(g);
      DrawPlayerShip(g);
      UpdateEffects(g);
      DrawPlayerShots(g);
    }
    benchmark::DoNotOptimize(platform.canvas().pixels());
  }
}
BENCHMARK(BM_PlayerPassesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
