// The images and music that belong to one stage, swapped in before each
// stage run: released first, then loaded for the new stage.
#pragma once

struct Game;

struct StageAssets {
  int bgm_stage = -1;
  int bgm_boss = -1;
  int stage_tiles[8];
  int backlight_image = -1;
  int cloud_image = -1;
  int overlay_tiles[2];
  int star_tiles[2];
  int boss_image = -1;
  int boss_parts[4][8];
  int fortress_image = -1;
  int band_images[64];  // loaded by stage 3's own routine
  // Stages 1 and 2: the rock standing on the ground map's solid cells, one
  // 32 x 32 piece a cell, index 2 piece + side: piece 0 the top of a run,
  // 1 its middle, 2 its bottom, 3 a run of one cell; side 0 the left edge,
  // 1 the right.
  int edge_rocks[8];

  StageAssets();
};

// Releases every stage handle, then loads those of `shell.stage_index`.
void SwapStageAssets(Game& game);
