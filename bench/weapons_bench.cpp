// The player's heaviest weapons on top of a busy frame: the blast bomb at
// its full size (a blue flash and two full-screen rotated layers, one
// subtracted and one added) over stage 5's terrain and overlay layers and a
// full table of 1024 bullets; and the boosted laser at its widest with both
// image sets and the lightning overlay. One iteration is one drawn frame of
// three updates, read in ms per frame (wall time: the drawing runs on the
// render threads). Run with:
//   ./orvanta_bench --benchmark_filter=Weapons
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "enemy/enemy_bullets.h"
#include "player/bombs.h"
#include "player/laser.h"
#include "shell/game.h"
#include "shell/stage_assets.h"
#include "stage/stage_backdrop.h"

namespace {

struct WeaponsWorld : BenchWorld {
  WeaponsWorld() : BenchWorld(0, 400) {
    g.player.option_left_x = 290;
    g.player.option_left_y = 410;
    g.player.option_right_x = 350;
    g.player.option_right_y = 410;
  }

  // Runs `update` for the three updates of one drawn frame.
  template <class F>
  void Frame(F update) {
    platform.ClearBackScreen();
    for (int u = 0; u <= kLastUpdateIndex; ++u) {
      g.frame.update_index = u;
      g.frame.anim_clock += g.shell.scroll_step;
      update();
    }
    benchmark::DoNotOptimize(platform.canvas().pixels());
  }
};

// Every slot live, spread over the playfield in the four bullet looks.
void FillBullets(Game& g) {
  constexpr int kTypes[] = {0, 1, 2, 3, 10, 11, 20, 30};
  for (int i = 0; i < kEnemyBulletSlots; ++i) {
    EnemyBullet& b = g.bullets.bullets[i];
    b = EnemyBullet{};
    b.type = kTypes[i % 8];
    b.x = 132 + float(i % 32) * 12;
    b.y = 4 + float(i / 32) * 14;
    b.speed = 0.01f;
    b.angle = 90;
    b.active = 1;
  }
}

// Arg 1 runs the same frame without the bomb, so the bomb's own share can
// be read off the difference.
void BM_WeaponsBlastBombOverStage5(benchmark::State& state) {
  const bool bomb = state.range(0) == 0;
  WeaponsWorld w;
  Game& g = w.g;
  g.shell.stage_index = 4;
  SwapStageAssets(g);
  // The distance at which the most overlay layers show at once.
  double d = 0;
  int most = 0;
  for (double at = 0; at < 120000; at += 50) {
    const int shown = DrawOverlays(g, 5, at);
    if (shown > most) most = shown, d = at;
  }
  g.stage.scroll_distance = d;
  // Render and drop the search's drawing before the clock starts.
  benchmark::DoNotOptimize(w.platform.canvas().pixels());
  w.platform.ClearBackScreen();
  // The blast one update before it ends: the widest it gets.
  g.input.pad_pressed = g.input.bomb_button;
  UpdateBomb(g);
  g.input.pad_pressed = 0;
  for (int u = 2; u < 255; ++u) UpdateBomb(g);
  const Bomb full = g.bomb;
  for (auto _ : state) {
    w.Frame([&] {
      g.bomb = bomb ? full : Bomb{};
      if (g.frame.update_index == kLastUpdateIndex) {
        DrawTerrain(g, 5);
        DrawOverlays(g, 5, d);
      }
      // The blast erases every bullet; the next update has them all again.
      FillBullets(g);
      UpdateEnemyBullets(g);
      UpdateBomb(g);
    });
  }
  state.counters["overlays"] = most;
  state.counters["radius"] = BlastRadius(full.bomb_size);
}
BENCHMARK(BM_WeaponsBlastBombOverStage5)->ArgName("without_bomb")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_WeaponsBoostedLaser(benchmark::State& state) {
  WeaponsWorld w;
  Game& g = w.g;
  g.player.shot_mode = 1;
  g.player.shot_code = kLaserShotCode;
  g.player.sub_level = 8;
  g.player.option_focus = 16;  // option beams half faded, lightning showing
  g.player.boost = 1;
  g.laser.laser_width = float(LaserMaxWidth(8, 1));
  g.input.pad_held = g.input.shot_button;
  for (auto _ : state) w.Frame([&] { UpdateLaser(g); });
}
BENCHMARK(BM_WeaponsBoostedLaser)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
