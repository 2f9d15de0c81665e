// Stage 1's boss at its busiest: one drawn frame of three updates of the
// stage routine (scroll, backdrop, script, boss schedule), the enemy pass
// with the boss, its shields and every emitter it has placed, and the enemy
// bullets, rendered. The fight is played up to D = 84000 (the fans of E16
// and E19 and the side lasers all running) before timing starts. Read in ms
// per frame (wall time: the drawing runs on the render threads). Run with:
//   ./orvanta_bench --benchmark_filter=Boss
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "enemy/enemy_bullets.h"
#include "enemy/enemy_pass.h"
#include "shell/game.h"
#include "shell/ground_map.h"
#include "shell/stage_assets.h"
#include "stage/stage_routines.h"

namespace {

void BM_Boss1FightFrame(benchmark::State& state) {
  BenchWorld w(0, 400);
  Game& g = w.g;
  HeadlessPlatform& platform = w.platform;
  g.shell.stage_index = 0;
  SwapStageAssets(g);
  ReadGroundMap(std::string(ORVANTA_TEST_BUILD_DIR) + "/mapdata/mapdata1.cl", g.shell.ground_map);

  auto update = [&](int index) {
    g.frame.update_index = index;
    g.frame.anim_clock += g.shell.scroll_step;
    UpdateStage1(g);
    UpdateEnemies(g);
    UpdateEnemyBullets(g);
  };
  // The draws of the warm-up pile up in the draw list until rendered.
  for (int n = 0; g.stage.scroll_distance < 84000; ++n) {
    update(0);
    if (n % 256 == 0) {
      platform.ClearBackScreen();
      platform.canvas();
    }
  }
  // Every timed frame starts from the same moment of the fight.
  const auto moment = std::make_unique<Game>(g);
  for (auto _ : state) {
    state.PauseTiming();
    g = *moment;
    state.ResumeTiming();
    platform.ClearBackScreen();
    for (int u = 0; u <= kLastUpdateIndex; ++u) update(u);
    benchmark::DoNotOptimize(platform.canvas().pixels());
  }
  state.counters["bullets"] = CountActiveBullets(g);
  state.counters["enemies"] = CountAliveEnemies(g);
}
BENCHMARK(BM_Boss1FightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
