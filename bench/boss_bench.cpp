// Stage 1's boss at its busiest: one drawn frame of three updates of the
// stage routine (scroll, backdrop, script, boss schedule), the enemy pass
// with the boss, its shields and every emitter it has placed, and the enemy
// bullets, rendered; and the rendering alone. The fight is played up to D = 84000 (the fans of E16
// and E19 and the side lasers all running) before timing starts.
// Stage 4's boss twice: the frame whose updates create its sixty emitters at
// once, with the whole stage played before it (so the table holds whatever
// the stage left), and a frame at D = 72000, its missile launches, fans and
// side streams all running. Read in ms per frame: wall time, and as "CPU"
// the time of the whole process, every drawing thread counted. Run with:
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

// Stage 1's boss fight at D = 84000, on a world whose frames are drawn by
// `threads` threads; every timed frame starts from that same moment.
struct Boss1Fight {
  BenchWorld w{0, 400};
  Game& g = w.g;
  HeadlessPlatform& platform = w.platform;
  std::unique_ptr<Game> moment;

  explicit Boss1Fight(int threads) {
    platform.SetRenderThreads(threads);
    g.shell.stage_index = 0;
    SwapStageAssets(g);
    ReadGroundMap(std::string(ORVANTA_TEST_BUILD_DIR) + "/mapdata/mapdata1.cl", g.shell.ground_map);
    // The draws of the warm-up pile up in the draw list until rendered.
    for (int n = 0; g.stage.scroll_distance < 84000; ++n) {
      Update(0);
      if (n % 256 == 0) {
        platform.ClearBackScreen();
        platform.canvas();
      }
    }
    moment = std::make_unique<Game>(g);
  }
  void Update(int index) {
    g.frame.update_index = index;
    g.frame.anim_clock += g.shell.scroll_step;
    UpdateStage1(g);
    UpdateEnemies(g);
    UpdateEnemyBullets(g);
  }
  // The frame's three updates from the moment, their draws recorded.
  void RecordFrame() {
    platform.ClearBackScreen();
    for (int u = 0; u <= kLastUpdateIndex; ++u) Update(u);
  }
};

void BM_Boss1FightFrame(benchmark::State& state) {
  Boss1Fight fight(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    fight.g = *fight.moment;
    state.ResumeTiming();
    fight.RecordFrame();
    benchmark::DoNotOptimize(fight.platform.canvas().pixels());
  }
  state.counters["bullets"] = CountActiveBullets(fight.g);
  state.counters["enemies"] = CountAliveEnemies(fight.g);
}
// Wall time per frame, and CPU time of the whole process (every drawing
// thread) per frame; one drawing thread against two.
BENCHMARK(BM_Boss1FightFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The drawing of that frame alone: what the drawing threads share (threads
// 0: as many as the game would use on this frame).
void BM_Boss1FightDraw(benchmark::State& state) {
  Boss1Fight fight(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    fight.g = *fight.moment;
    fight.RecordFrame();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fight.platform.canvas().pixels());
  }
}
BENCHMARK(BM_Boss1FightDraw)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// Stage 4 from `from` (0: the stage's start) with the ship never firing, so
// every enemy of the stage stays until it leaves on its own.
struct Stage4Fight {
  BenchWorld w{0, 400};
  Game& g = w.g;
  HeadlessPlatform& platform = w.platform;
  explicit Stage4Fight(double from) {
    g.shell.stage_index = 3;
    SwapStageAssets(g);
    ReadGroundMap(std::string(ORVANTA_TEST_BUILD_DIR) + "/mapdata/mapdata1.cl",
                  g.shell.ground_map);
    g.stage.scroll_distance = from;
  }
  void Update(int index) {
    g.frame.update_index = index;
    g.frame.anim_clock += g.shell.scroll_step;
    UpdateStage4(g);
    UpdateEnemies(g);
    UpdateEnemyBullets(g);
  }
  // Plays on (drawing nothing worth keeping) until the next frame's first
  // update would reach `d`.
  void RunTo(double d) {
    for (int n = 0; g.stage.scroll_distance + g.shell.scroll_step < d; ++n) {
      Update(0);
      if (n % 256 == 0) {
        platform.ClearBackScreen();
        platform.canvas();
      }
    }
  }
  void Frame() {
    platform.ClearBackScreen();
    for (int u = 0; u <= kLastUpdateIndex; ++u) Update(u);
    benchmark::DoNotOptimize(platform.canvas().pixels());
  }
};

void TimeFrameFrom(benchmark::State& state, Stage4Fight& f) {
  const auto moment = std::make_unique<Game>(f.g);
  for (auto _ : state) {
    state.PauseTiming();
    f.g = *moment;
    state.ResumeTiming();
    f.Frame();
  }
  state.counters["bullets"] = CountActiveBullets(f.g);
  state.counters["enemies"] = CountAliveEnemies(f.g);
}

// The frame of the sixty: its first update lands on 57713.8.
void BM_Boss4ArrivalFrame(benchmark::State& state) {
  Stage4Fight f(0);
  f.RunTo(57713.8);
  TimeFrameFrom(state, f);
}
BENCHMARK(BM_Boss4ArrivalFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_Boss4FightFrame(benchmark::State& state) {
  Stage4Fight f(56000);
  f.RunTo(72000);
  TimeFrameFrom(state, f);
}
BENCHMARK(BM_Boss4FightFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
