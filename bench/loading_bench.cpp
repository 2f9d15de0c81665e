// Start-up: the whole asset tree loaded as the splash loads it (every
// picture decoded and cut into its tiles, every sound and music track read
// into the mixer), on a new headless platform each time. The ground map and
// the splash picture, which come before the first frame, are timed apart.
// Read in ms: wall time and the process's CPU. Run with:
//   ./orvanta_bench --benchmark_filter=Load
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless_platform.h"
#include "shell/asset_catalogue.h"
#include "shell/game.h"

namespace {

void BM_LoadAllAssets(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform platform(ORVANTA_TEST_BUILD_DIR);
    platform.PlatformInit();
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    LoadAllAssets(*game, false);
    benchmark::DoNotOptimize(game.get());
    platform.PlatformEnd();
  }
}
BENCHMARK(BM_LoadAllAssets)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_LoadSplashPicture(benchmark::State& state) {
  HeadlessPlatform platform(ORVANTA_TEST_BUILD_DIR);
  platform.PlatformInit();
  for (auto _ : state) {
    int logo = -1;
    platform.LoadImageTiles("bmp\\corvane.bmp", 1, 1, 1, 512, 256, &logo);
    benchmark::DoNotOptimize(logo);
    platform.ReleaseImage(logo);
  }
  platform.PlatformEnd();
}
BENCHMARK(BM_LoadSplashPicture)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
