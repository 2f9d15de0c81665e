// The loop between runs: the title and its menus. Returns with a game or the
// BEAT MACHINE set up, with menu_result kMenuResultQuit to quit, or when the window closes.
//
// The loop itself (input, cursors, what each screen's decide and back do) is
// in menus.cpp; the title's backdrop in menu_backdrop.cpp; the pages'
// pictures in menu_pages.cpp.
#pragma once

#include <cstdint>

struct Game;

// menu_result values: what the player left the menus for.
enum : uint8_t { kMenuResultStart = 0, kMenuResultQuit = 2 };

enum class MenuScreen : uint8_t {
  kTitle, kMain, kDifficulty, kShip, kKeyConfig, kScoreView, kStageSelect
};

// Rows of MAIN and KEY CONFIG.
enum : int { kMainGameStart, kMainKeyConfig, kMainScore, kMainBeatMachine, kMainExit };
constexpr int kKeyConfigReset = 4, kKeyConfigOk = 5;

struct MenuState {
  // Where the menus are; kept after RunMenus returns so the sim can report it.
  MenuScreen screen = MenuScreen::kTitle;
  bool open = false;  // true while RunMenus runs
  // One cursor per screen, all 0 when RunMenus starts.
  int main_cursor = 0;        // 0..4
  int difficulty_cursor = 0;  // -1..6
  int ship_cursor = 0;        // 0..2
  int key_cursor = 0;         // 0..5
  int score_column = 0;       // 0 TOTAL, 1..5 the stages
  int score_difficulty = 0;   // -1..6
  int stage_cursor = 0;       // 0..4
  // These outlive a call: the veils and the gauges pick up where they were.
  float menu_dim = 0;  // DIFFICULTY, SCORE and STAGE SELECT veil, 0..120
  float ship_dim = 0;  // SHIP veil, 0..120
  float gauge_a = 0, gauge_b = 0, gauge_c = 0, gauge_extra = 0;
};

void RunMenus(Game& game);

// The cursor of the screen the menus show (the score view's column).
int MenuCursor(const MenuState& menus);
const char* MenuScreenName(MenuScreen screen);

// The rank letter of a score in the score view: column 0 is the game's
// total, 1..5 the stages. 0 for a negative score, which has no rank.
char ScoreRankLetter(int column, int32_t score);
