// The questions every pass asks about the update it runs in: is this the
// update that draws, did a clock just pass a multiple of some period, and how
// fast is the ground moving under the enemies and wrecks.
#pragma once

#include <cmath>

#include "shell/game.h"

// Each drawn frame runs three updates; only the last one draws.
inline bool LastUpdate(const Game& game) { return game.frame.update_index == kLastUpdateIndex; }

// True in the update in which `clock`, advancing by `step` per update, passed
// a multiple of `period`. The timers tick on these crossings rather than on
// update counts, so they keep their pace at any display rate.
inline bool CrossedMultiple(double clock, double period, double step) {
  return clock - std::trunc(clock / period) * period < step;
}

// The same on the common animation clock.
inline bool AnimClockCrossed(const Game& game, double period) {
  return CrossedMultiple(game.frame.anim_clock, period, game.shell.scroll_step);
}

// How far the ground moves in one update, divided by `per` (pass scroll_step
// for the speed per age unit). Stage 3's ground is its ruin bands, which
// ride the map; every other stage's ground is the terrain picture.
inline double GroundSpeed(const Game& game, double per = 1) {
  const StageScroll& s = game.stage;
  if (game.shell.stage_index == 2) return s.map_speed / per;
  return s.terrain_speed / (per * s.terrain_parallax);
}
