// The menus' backdrop: two perspective floors (bilinear quads over the whole
// screen, the far one added), the subtracted light stretched over it and
// the plasma and logo added on top. Every menu page draws it each frame,
// and it is the costliest picture the game draws. Read in ms per frame:
// wall time, and as "CPU" the whole process's, every drawing thread
// counted; threads 0 is the game's own choice. Run with:
//   ./orvanta_bench --benchmark_filter=Menu
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "ui/menu_backdrop.h"

namespace {

void BM_MenuBackdropDraw(benchmark::State& state) {
  BenchWorld w;
  w.platform.SetRenderThreads(int(state.range(0)));
  w.platform.SetFilterMode(1);  // as the menus set it
  float offset = 0;
  for (auto _ : state) {
    state.PauseTiming();
    offset += 3;  // the floors move on, so no two frames sample alike
    w.g.stage.terrain_offset = offset;
    w.platform.ClearBackScreen();
    DrawMenuBackdrop(w.g);
    state.ResumeTiming();
    benchmark::DoNotOptimize(w.platform.canvas().pixels());
  }
}
BENCHMARK(BM_MenuBackdropDraw)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
