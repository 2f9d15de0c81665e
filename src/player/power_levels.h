// Power levels and volleys: how a power count (main or sub) becomes the
// weapon level 1..8, and what one trigger of the vulcan fires at each level
// from the ship and its two options, with the shot cap, the fire interval
// and the shot speed.
#pragma once

struct Game;
struct Player;

// Runs the boost down by the update's step, ending it when nothing is left;
// the right panel draws what is left as a bar.
void CountDownBoost(Game& game);

// The level for `count`; a count of 0 or less keeps `current`.
int PowerLevel(int count, int current);

struct VolleyShot {
  float x, y;
  float angle;  // degrees from straight up, positive turning left
  bool flash;
  float flash_x, flash_y;
};

struct Volley {
  int count = 0;
  VolleyShot shots[11];
  int cap = 0;       // live shots below which a volley may start
  int interval = 0;  // fire-clock units between volleys
  float speed = 0;   // per update, negative = upward
};

// The volley of `level` (1..8) for the ship and options where `p` has them;
// ship 1 spreads its shots narrower. A level outside 1..8 fires nothing.
Volley VolleyFor(int level, const Player& p, int ship_type, int boost, double scroll_step);
