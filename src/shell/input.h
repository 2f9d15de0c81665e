// The input words the game reads every update: the pad word of keyboard and
// joypad merged, the bits newly pressed, and Esc read on its own.
#pragma once

#include <cstdint>

struct Game;

struct InputState {
  int pad_held = 0;
  int pad_pressed = 0;
  uint8_t esc_down = 0;
  uint8_t esc_prev = 0;
};

// Forgets what was held, so nothing held before counts as a fresh press.
void ClearInputWords(Game& game);

// Turns the saved button numbers into the four action masks.
void ApplyPadAssignment(Game& game);
