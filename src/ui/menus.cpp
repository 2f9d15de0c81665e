#include "ui/menus.h"

#include "platform/keymap.h"
#include "shell/game.h"
#include "shell/input.h"

void RunMenus(Game& game) {
  // Until the title and its menus are drawn here, the menus are a dark screen
  // that waits for the window to close, or for a fresh Esc to quit.
  Platform& p = *game.platform;
  InputState& in = game.input;
  ClearInputWords(game);
  in.esc_down = uint8_t(p.IsKeyDown(scan::kEsc));
  while (p.ProcessMessage() == 0) {
    p.ClearBackScreen();
    in.esc_prev = in.esc_down;
    in.esc_down = uint8_t(p.IsKeyDown(scan::kEsc));
    if (in.esc_down && !in.esc_prev) {
      game.shell.menu_result = 2;
      return;
    }
    p.PresentFrame();
  }
}
