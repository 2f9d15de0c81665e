// The loop between runs: title and menus. Returns with a game or the BEAT
// MACHINE set up, with menu_result 2 to quit, or when the window closes.
#pragma once

struct Game;

void RunMenus(Game& game);
