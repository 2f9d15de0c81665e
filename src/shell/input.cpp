/*
 * Builds each update's input state from the platform or, in a recorded or replayed run, through
 * the replay. ReadInputWord has to run before ReadEscKey, because in a replay it stores the Esc
 * bit that ReadEscKey then picks up. Changes to the button assignment reach the action masks
 * through ApplyPadAssignment.
 */
#include "shell/input.h"

#include "platform/keymap.h"
#include "shell/game.h"

void ClearInputWords(Game& game) {
  game.input.pad_held = 0;
  game.input.pad_pressed = 0;
}

// Inside a recorded or replayed stage run, the update's whole input (the pad
// word and Esc) is one replay word, read here.
bool InReplay(const Game& game) { return game.replay.recording || game.replay.in; }

void ReadInputWord(Game& game) {
  InputState& in = game.input;
  int held = game.platform->ReadPadBits(kPadKeyAndPad1);
  if (InReplay(game)) {
    bool esc = false;
    held = ReplayPadWord(game, held, game.platform->IsKeyDown(scan::kEsc) != 0, &esc);
    game.replay.esc = esc;
  }
  // Needs the old pad_held: 0x30 now after 0x10 before gives 0x20.
  in.pad_pressed = held & ~in.pad_held;
  in.pad_held = held;
}

void ReadEscKey(Game& game) {
  InputState& in = game.input;
  in.esc_prev = in.esc_down;
  in.esc_down = InReplay(game) ? uint8_t(game.replay.esc)
                               : uint8_t(game.platform->IsKeyDown(scan::kEsc) != 0);
}

void ApplyPadAssignment(Game& game) {
  InputState& in = game.input;
  int* masks[kActionCount] = {&in.shot_button, &in.bomb_button, &in.slow_button,
                              &in.switch_button};
  for (int i = 0; i < kActionCount; ++i) {
    int n = in.pad_assign[i];
    if (n >= 1 && n <= kPadButtons) *masks[i] = pad::Button(n);
  }
}

// From {1, 2, 3, 4}, giving button 3 to action 0 makes {3, 2, 1, 4}.
void AssignButton(Game& game, int action, int button) {
  int32_t* assign = game.input.pad_assign;
  int old = assign[action];
  for (int i = 0; i < kActionCount; ++i)
    if (i != action && assign[i] == button) assign[i] = old;
  assign[action] = button;
}

void ResetPadAssignment(Game& game) {
  int32_t* assign = game.input.pad_assign;
  for (int i = 0; i < kActionCount; ++i) assign[i] = i + 1;
}
