/*
 * Puts the run-wide fields of Game back to a new game's values, and sets up the BEAT MACHINE as a
 * new game with a few fields changed afterwards.
 */
#include "shell/game_setup.h"

#include <algorithm>

#include "shell/game.h"

void SetUpNewGame(Game& game, int ship_type) {
  Player& pl = game.player;
  FrameLoop& f = game.frame;
  ScoreRecord& s = game.score;
  pl.ship_type = ship_type;
  pl.shot_mode = 0;
  pl.shot_code = 1;
  ResetShotCounters(game);
  f.pause_state = kPlaying;
  s.stage_score = 0;
  s.total_score = 0;
  f.clear_total = 0;
  std::fill(std::begin(s.stage_scores), std::end(s.stage_scores), 0);
  f.game_over = kRunGoesOn;
  f.end_timer = 0;
  pl.lives = 2;
  pl.bomb_stock = StartingBombs(ship_type);
  pl.main_level = pl.sub_level = 0;
  pl.main_power = pl.sub_power = 1;
  game.shell.beat_machine = 0;
}

void SetUpBeatMachine(Game& game, int stage_index) {
  SetUpNewGame(game, 0);
  game.shell.stage_index = int8_t(stage_index);
  // Has to come after SetUpNewGame, which clears this flag to 0.
  game.shell.beat_machine = 1;
  game.frame.machine_cursor = 2;
  game.shell.difficulty = 2;
}
