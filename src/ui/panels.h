// The side panels during play: scores, spare ships and bombs on the left;
// the beat and power gauges, BPM, the weapon levels and the boost on the
// right.
#pragma once

#include <cstdint>

struct Game;

struct Hud {
  uint8_t boost = 0;  // 1 while a super item's boost lasts
  float boost_time = 0;
  double main_level_pop = 0, sub_level_pop = 0;  // level-up pops, 256 down to 0
};

// Runs the boost down; drawn as the bar in the right panel.
void CountDownBoost(Game& game);
void DrawLeftPanel(Game& game);
void DrawRightPanel(Game& game);
