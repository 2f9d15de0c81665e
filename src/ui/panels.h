// The side panels during play: scores, spare ships and bombs on the left;
// the beat and power gauges, BPM, the weapon levels and the boost bar on
// the right.
#pragma once

#include <cstdint>

struct Game;

struct Hud {
  double main_level_pop = 0, sub_level_pop = 0;  // level-up pops, 256 down to 0
};

// The beat gauge's colour at a beat rate, each channel held in 0..255.
struct GaugeColour {
  int r, g, b;
};
GaugeColour BeatGaugeColour(float beat_rate);

// Scores, spare ships and bombs; every update of play.
void DrawLeftPanel(Game& game);
// Gauges, BPM and weapon levels with their pops; once per drawn frame.
void DrawRightPanel(Game& game);
