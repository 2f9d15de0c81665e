// Stage routines: one per stage, run once per update. Each advances the
// stage's scroll, runs its spawn script and boss, keeps the terrain and the
// ground map moving, switches the music and draws the background layers.
#pragma once

struct Game;

// The stage's scroll: the distance it has covered (the clock the scripts and
// the boss rhythm are measured in) and the terrain and ground-map offsets.
struct StageScroll {
  double scroll_distance = 0;
  float terrain_offset = 0;
  float terrain_speed = 0.2f;
  float terrain_parallax = 1.2f;  // the terrain picture shows terrain_offset / terrain_parallax
  float map_offset = 0;
  float map_speed = 0.2f;
  float overlay_parallax = 0.1f;  // divisor of the overlay layer last drawn
};

// Distances every stage shares: the warning before the boss, and the boss
// music's start.
constexpr double kWarningDistance = 56300;
constexpr double kBossMusicDistance = 57000;
// The ground map's last 15 rows on screen.
constexpr float kMapBottomOffset = -30240.0f;

// The stage's terrain speed factor at distance `d`: terrain_speed for the
// next update is this x scroll_step / 10.
double TerrainSpeedFactor(int stage, double d);

void UpdateStage1(Game& game);
void UpdateStage2(Game& game);
void UpdateStage3(Game& game);
void UpdateStage4(Game& game);
void UpdateStage5(Game& game);
// Stage 3's band layer, drawn over everything else of that stage's background.
void UpdateStage3Bands(Game& game);
