// One stage run: the per-stage reset and the frame loop until the stage is
// cleared, the player returns to the title or the window closes. Each drawn
// frame runs three updates; each update runs the game's passes in one fixed
// order, visible in stage_run.cpp.
#pragma once

#include <cstdint>

struct Game;

constexpr int kLastUpdateIndex = 2;  // updates 0, 1, 2 in every drawn frame

// pause_state values.
enum : uint8_t { kPlaying = 0, kPauseMenu = 1, kContinueMenu = 2 };
// game_over values.
enum : uint8_t { kRunGoesOn = 0, kRunLost = 1, kStageCleared = 10 };
// The fifth and last stage. A run that returns with this stage_index is over
// (the last stage is behind it, or the player chose to leave) and the game
// goes back to the title.
constexpr int kFinalStageIndex = 4;
// The BEAT MACHINE overlay's REPLAY row; rows -1..6 are the difficulties.
constexpr int kMachineReplay = 7;

struct FrameLoop {
  int update_index = 0;
  int frame_start_ms = 0;
  double anim_clock = 0;  // the common animation clock; stands still in menus
  uint8_t pause_state = kPlaying;
  int pause_cursor = 0;  // 0 CONTINUE, 1 RETURN TO TITLE
  double pause_clock = 0;
  int pause_capture = -1;  // the frame the pause menus are drawn over
  int continue_request = 0;
  uint8_t game_over = kRunGoesOn;
  float end_timer = 0;
  float beat_rate = 0;
  int max_bpm = 0;
  double max_bpm_flash = 0;
  int boss_bonus = 0, max_bpm_bonus = 0, clear_total = 0;
  uint8_t stage_bullet_flags[12] = {};
  int machine_cursor = 2;
  // Set by whatever ends the run; the frame loop returns at once.
  bool run_over = false;
};

// Plays the stage `stage_index`; returns when the run ends. Returning with
// kFinalStageIndex sends the game back to the title.
void RunStage(Game& game);

// Ends the run at once; `to_title` sends the game back to the title.
void EndRun(Game& game, bool to_title);
