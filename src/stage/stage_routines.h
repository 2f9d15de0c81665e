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
  float map_offset = 0;
  float map_speed = 0.2f;
};

void UpdateStage1(Game& game);
void UpdateStage2(Game& game);
void UpdateStage3(Game& game);
void UpdateStage4(Game& game);
void UpdateStage5(Game& game);
// Stage 3's band layer, drawn over everything else of that stage's background.
void UpdateStage3Bands(Game& game);
