// The input words the game reads every update: the pad word of keyboard and
// joypad merged, the bits newly pressed, Esc read on its own, and the four
// game actions bound to joypad button numbers the player can reassign.
#pragma once

#include <cstdint>

struct Game;

// Actions, in the order of the button assignment and the pad file.
enum : int { kActionShot = 0, kActionBomb = 1, kActionSlow = 2, kActionSwitch = 3 };
constexpr int kActionCount = 4;
constexpr int kPadButtons = 10;  // buttons 1..10 can be assigned

struct InputState {
  int pad_held = 0;
  int pad_pressed = 0;
  uint8_t esc_down = 0;
  uint8_t esc_prev = 0;
  int32_t pad_assign[kActionCount] = {1, 2, 3, 4};  // button number per action
  // Pad-word masks of the actions, derived from pad_assign.
  int shot_button = 0x10;
  int bomb_button = 0x20;
  int slow_button = 0x40;
  int switch_button = 0x80;
};

// Forgets what was held, so nothing held before counts as a fresh press.
void ClearInputWords(Game& game);

// Reads the pad word (keyboard and joypad 1) and works out the new presses.
void ReadInputWord(Game& game);

// Reads Esc for this update, keeping the previous reading.
void ReadEscKey(Game& game);

// Turns the assigned button numbers into the four action masks; a number
// outside 1..10 leaves its mask as it was.
void ApplyPadAssignment(Game& game);

// Gives button `button` to `action`. An action that held that button takes
// over the action's old number, so distinct numbers stay distinct.
void AssignButton(Game& game, int action, int button);

// Shot Z, bomb X, slow C, switch A.
void ResetPadAssignment(Game& game);
