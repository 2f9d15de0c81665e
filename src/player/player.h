// Player: the state of the ship the player flies, shared by every player
// pass (movement, shots, bombs, the laser, death and re-entry) and read by
// the panels and the enemies.
#pragma once

#include <cstdint>

// player_state values.
enum : uint8_t {
  kPlayerAlive = 0,
  kPlayerExploding = 1,
  kPlayerEntering = 2,
  kPlayerInvulnerable = 3,
  kPlayerOut = 4,
};

// The options trail the ship by 13 updates of a 60 Hz display; the trail
// holds enough positions for that delay up to a 540 Hz display.
constexpr int kOptionDelayAt60Hz = 13;
constexpr int kTrailLength = 128;

struct Player {
  int ship_type = 0;  // 0..2
  float player_x = 320, player_y = 240;
  float ship_speed = 0;
  float move_dx = 0, move_dy = 0;  // this update's move, for the banking
  float ship_tilt = 0;             // banking, about -9.5..9.5; picks the frame
  float option_focus = 0;          // 0..32, grows while slow is held
  // The ship's position at the start of each of the last 128 updates, newest last.
  float trail_x[kTrailLength] = {}, trail_y[kTrailLength] = {};
  float option_left_x = 0, option_left_y = 0, option_right_x = 0, option_right_y = 0;
  uint8_t player_state = kPlayerEntering;
  uint8_t lives = 2;  // spare ships
  int bomb_stock = 4;
  int main_power = 1, sub_power = 1;  // 1..35
  int main_level = 0, sub_level = 0;  // 1..8; 0 until the first entry
  uint8_t shot_mode = 0;              // 0 vulcan, 1 laser
  int shot_code = 1;                  // main_level, or 80 in laser mode
  uint8_t boost = 0;                  // 1 while a super item's boost lasts
  float boost_time = 0;               // the boost left; it runs down in play
  float death_timer = 0;
  float entry_offset = 120;
  float entry_phase = 0;
  float option_spread = 20;
};

// Bombs each ship carries at the start of a game, after a lost ship and
// after a continue.
inline int StartingBombs(int ship_type) { return ship_type == 0 ? 4 : ship_type == 1 ? 3 : 1; }

// Puts the ship back at the top of its fly-in: the start of every stage, a
// lost ship and a continue all begin this way.
inline void BeginShipEntry(Player& p) {
  p.death_timer = 0;
  p.entry_offset = 120;
  p.entry_phase = 0;
  p.player_state = kPlayerEntering;
  p.option_spread = 20;
}
