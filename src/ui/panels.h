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

// The beat gauge's colour at a beat rate, each channel held in 0..255.
struct GaugeColour {
  int r, g, b;
};
GaugeColour BeatGaugeColour(float beat_rate);

// Runs the boost down; drawn as the bar in the right panel.
void CountDownBoost(Game& game);
// Scores, spare ships and bombs; every update of play.
void DrawLeftPanel(Game& game);
// Gauges, BPM and weapon levels with their pops; once per drawn frame.
void DrawRightPanel(Game& game);
