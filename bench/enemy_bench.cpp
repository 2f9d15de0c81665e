// The enemy passes at their heaviest: 128 enemies (air and ground, swaying,
// firing, flashing) against a full table of 256 shots, and 1024 bullets
// moving through the ground map, testing the ship and drawing. One
// iteration is one update; every third is a drawn frame, whose drawing is
// rendered. Read in microseconds per update (wall time: the drawing runs on
// the render threads). Run with:
//   ./orvanta_bench --benchmark_filter=Enemy
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "enemy/enemy_bullets.h"
#include "enemy/enemy_pass.h"
#include "enemy/enemy_table.h"
#include "enemy/enemy_volleys.h"
#include "player/shots.h"
#include "shell/game.h"

namespace {

struct EnemyWorld : BenchWorld {
  EnemyWorld() {
    g.stage.map_offset = -30240;
    // Walls along both sides, so bullets probe solid ground.
    for (int row = 0; row < kMapRows; ++row)
      g.shell.ground_map.cells[row][4] = g.shell.ground_map.cells[row][15] = 1;
  }

  void Update(int update) {
    g.frame.update_index = update % 3;
    g.frame.anim_clock += g.shell.scroll_step;
    if (g.frame.update_index == 0) platform.ClearBackScreen();
  }
  void Present() {
    if (g.frame.update_index == kLastUpdateIndex) benchmark::DoNotOptimize(platform.canvas().pixels());
  }
};

// A field of 128 enemies of every size on a 16 x 8 grid, each with two
// guns firing fans, and swaying programs among them.
void FillEnemies(Game& g) {
  constexpr int kTypes[] = {0, 2, 20, 30, 51, 55, 104, 120, 150, 4, 71, 82, 105, 8, 57, 130};
  FreeAllEnemies(g);
  g.enemies.enemy_cursor = 0;
  for (int i = 0; i < kEnemySlots; ++i) {
    SpawnParams p;
    p.type = kTypes[i % 16];
    p.colour = i % 3;
    p.move_mode = i % 4 == 0 ? 5 : 1;
    p.x = 140 + float(i % 16) * 23;
    p.y = 20 + float(i / 16) * 40;
    p.motion0 = 0.01f;  // drifting down slowly
    if (p.move_mode == 5) {
      p.motion2 = 3;  // the sway's width and pace
      p.motion3 = 0.01f;
    }
    p.hp = 2000000000;  // never dies: the pass stays at its heaviest
    p.bullet_type = 1;
    p.pattern = 2;
    p.speed = 0.6f;
    p.burst_on = 300;
    p.start = 0;
    p.end = 1000000;
    p.period = 300;
    p.interval = 40;
    p.angle = 90;
    p.spread = 15;
    p.ways = 3;
    GunParams fan;
    fan.bullet_type = 11;
    fan.pattern = 1;
    fan.speed = 0.5f;
    fan.burst_on = 300;
    fan.end = 1000000;
    fan.period = 300;
    fan.interval = 60;
    fan.angle = 90;
    fan.spread = 20;
    fan.spin = 1;
    fan.ways = 5;
    SpawnEnemy2(g, p, fan);
    g.enemies.enemies[i].flash = uint8_t(i % 16);
  }
}

void FillShots(Game& g) {
  for (int i = 0; i < kShotSlots; ++i) {
    PlayerShot& s = g.shots.shots[i];
    s = PlayerShot{};
    s.x = 130 + float(i % 32) * 12;
    s.y = float(i / 32) * 40 + 10;
    s.active = 1;
  }
}

void BM_EnemyPass128Against256Shots(benchmark::State& state) {
  EnemyWorld w;
  FillEnemies(w.g);
  int update = 0;
  for (auto _ : state) {
    if (update % 300 == 0) {
      state.PauseTiming();
      FillEnemies(w.g);  // back on the grid before they drift away
      state.ResumeTiming();
    }
    w.Update(update++);
    FillShots(w.g);
    w.g.bullets.bullet_cursor = 0;  // volleys overwrite, never pile up
    UpdateEnemies(w.g);
    w.Present();
  }
  state.counters["enemies"] = double(CountAliveEnemies(w.g));
}
BENCHMARK(BM_EnemyPass128Against256Shots)->Unit(benchmark::kMicrosecond)->UseRealTime();

void FillBullets(Game& g) {
  for (int i = 0; i < kEnemyBulletSlots; ++i) {
    EnemyBullet& b = g.bullets.bullets[i];
    if (b.active) continue;
    b = EnemyBullet{};
    b.type = (i % 4 == 0) ? 10 + i % 4 : (i % 7 == 0 ? 4 + i % 4 : i % 4);
    b.x = 140 + float(i % 64) * 5.8f;
    b.y = float(i / 64) * 28 + 8;
    b.speed = 1.2f;
    b.turn = 0.3f;
    b.angle = float(i * 37 % 360);
    b.active = 1;
  }
}

void BM_EnemyBullets1024(benchmark::State& state) {
  EnemyWorld w;
  int update = 0;
  for (auto _ : state) {
    w.Update(update++);
    FillBullets(w.g);  // every slot in flight
    UpdateEnemyBullets(w.g);
    w.Present();
  }
  state.counters["bullets"] = double(CountActiveBullets(w.g));
}
BENCHMARK(BM_EnemyBullets1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
