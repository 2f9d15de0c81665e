#include "ui/menus.h"

#include <cmath>

#include "platform/keymap.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/input.h"
#include "shell/save_files.h"
#include "ui/menu_backdrop.h"
#include "ui/menu_pages.h"

namespace {
// Below this much menu clock every press is ignored, so a button still
// bouncing from the run that just ended does not pick anything.
constexpr double kInputGate = 10;
// The fade from black lasts while the clock is below this.
constexpr double kFadeClock = 255;

enum class Outcome { kStay, kGameSetUp, kQuit };

// `cursor` steps by one on `forward` or back on `backward`, wrapping inside
// first..last, with the select sound.
void MoveCursor(Game& game, int& cursor, int first, int last, int forward, int backward) {
  const int pressed = game.input.pad_pressed;
  int move = (pressed & forward ? 1 : 0) - (pressed & backward ? 1 : 0);
  if (!(pressed & (forward | backward))) return;
  PlaySfx(game, Sfx::kSelect);
  cursor += move;
  if (cursor > last) cursor = first;
  if (cursor < first) cursor = last;
}

bool Pressed(const Game& game, int mask) { return (game.input.pad_pressed & mask) != 0; }

void Decided(Game& game) { PlaySfx(game, Sfx::kDecide); }

// The key configuration handles its own buttons: on the four action rows
// every button is one to assign, the decide button included.
Outcome KeyConfigInput(Game& game) {
  MenuState& m = game.menus;
  InputState& in = game.input;
  MoveCursor(game, m.key_cursor, 0, 5, pad::kDown, pad::kUp);
  if (m.key_cursor < kKeyConfigReset) {
    for (int button = 1; button <= kPadButtons; ++button) {
      if (!Pressed(game, pad::Button(button))) continue;
      AssignButton(game, m.key_cursor, button);
      Decided(game);
    }
  } else if (Pressed(game, in.shot_button)) {
    Decided(game);
    if (m.key_cursor == kKeyConfigReset) {
      ResetPadAssignment(game);
    } else {
      in.pad_pressed = 0;
      WritePadFile(game);
      ApplyPadAssignment(game);
      m.screen = MenuScreen::kMain;
    }
  }
  return Outcome::kStay;
}

// Cursor moves, then decide, then back, for the screen the frame began on.
// A decide that acted takes the frame: the back button pressed with it is
// not also applied to the screen it led to.
Outcome ScreenInput(Game& game) {
  MenuState& m = game.menus;
  InputState& in = game.input;
  const bool decide = Pressed(game, in.shot_button);
  const bool back = Pressed(game, in.bomb_button);
  switch (m.screen) {
    case MenuScreen::kTitle:
      if (decide) {
        Decided(game);
        m.screen = MenuScreen::kMain;
      } else if (back) {
        PlaySfx(game, Sfx::kCancel);
      }
      break;
    case MenuScreen::kMain:
      MoveCursor(game, m.main_cursor, 0, 4, pad::kDown, pad::kUp);
      if (decide) {
        Decided(game);
        switch (m.main_cursor) {
          case kMainGameStart:
            m.menu_dim = 0;
            m.screen = MenuScreen::kDifficulty;
            m.difficulty_cursor = 2;
            break;
          case kMainKeyConfig:
            in.pad_pressed = 0;
            m.screen = MenuScreen::kKeyConfig;
            break;
          case kMainScore:
            m.screen = MenuScreen::kScoreView;
            m.score_difficulty = 2;
            in.pad_pressed = 0;
            break;
          case kMainBeatMachine:
            m.screen = MenuScreen::kStageSelect;
            m.menu_dim = 0;
            in.pad_pressed = 0;
            break;
          default:
            return Outcome::kQuit;
        }
      } else if (back) {
        PlaySfx(game, Sfx::kCancel);
        m.screen = MenuScreen::kTitle;
      }
      break;
    case MenuScreen::kDifficulty:
      MoveCursor(game, m.difficulty_cursor, -1, 6, pad::kDown, pad::kUp);
      if (decide) {
        Decided(game);
        game.shell.difficulty = m.difficulty_cursor;
        m.screen = MenuScreen::kShip;
        in.pad_pressed = 0;
      } else if (back) {
        PlaySfx(game, Sfx::kCancel);
        m.screen = MenuScreen::kMain;
      }
      break;
    case MenuScreen::kShip:
      MoveCursor(game, m.ship_cursor, 0, 2, pad::kRight, pad::kLeft);
      if (decide) {
        Decided(game);
        SetUpNewGame(game, m.ship_cursor);
        m.screen = MenuScreen::kTitle;
        return Outcome::kGameSetUp;
      }
      if (back) {
        PlaySfx(game, Sfx::kCancel);
        m.screen = MenuScreen::kDifficulty;
      }
      break;
    case MenuScreen::kKeyConfig:
      return KeyConfigInput(game);
    case MenuScreen::kScoreView:
      MoveCursor(game, m.score_column, 0, 5, pad::kRight, pad::kLeft);
      MoveCursor(game, m.score_difficulty, -1, 6, pad::kDown, pad::kUp);
      if (decide) {
        Decided(game);
        m.screen = MenuScreen::kMain;
      } else if (back) {
        PlaySfx(game, Sfx::kCancel);
        m.screen = MenuScreen::kMain;
      }
      break;
    case MenuScreen::kStageSelect:
      MoveCursor(game, m.stage_cursor, 0, 4, pad::kDown, pad::kUp);
      if (decide) {
        Decided(game);
        SetUpBeatMachine(game, m.stage_cursor);
        m.screen = MenuScreen::kTitle;
        return Outcome::kGameSetUp;
      }
      if (back) {
        PlaySfx(game, Sfx::kCancel);
        m.screen = MenuScreen::kMain;
      }
      break;
  }
  return Outcome::kStay;
}

void DrawScreen(Game& game) {
  switch (game.menus.screen) {
    case MenuScreen::kTitle: break;
    case MenuScreen::kMain: DrawMainPage(game); break;
    case MenuScreen::kDifficulty: DrawDifficultyPage(game); break;
    case MenuScreen::kShip: DrawShipPage(game); break;
    case MenuScreen::kKeyConfig: DrawKeyConfigPage(game); break;
    case MenuScreen::kScoreView: DrawScorePage(game); break;
    case MenuScreen::kStageSelect: DrawStageSelectPage(game); break;
  }
}

void StartMenus(Game& game) {
  MenuState& m = game.menus;
  m.screen = MenuScreen::kTitle;
  m.main_cursor = m.difficulty_cursor = m.ship_cursor = m.key_cursor = 0;
  m.score_column = m.score_difficulty = m.stage_cursor = 0;
  game.stage.terrain_speed = 0.32f;
  game.stage.terrain_offset = 0;
  game.shell.tick_count = 0;
  game.shell.menu_result = kMenuResultStart;
  // Back from a BEAT MACHINE run: straight to its stage selection.
  if (game.shell.beat_machine) {
    m.screen = MenuScreen::kStageSelect;
    game.shell.beat_machine = 0;
  }
  game.platform->SelectBackScreen(-2);
  ClearInputWords(game);
  game.frame.anim_clock = 0;
  m.open = true;
}
}  // namespace

void RunMenus(Game& game) {
  Platform& p = *game.platform;
  Shell& s = game.shell;
  InputState& in = game.input;
  StartMenus(game);
  // The log carries the third ship's note; it never outlives the menus.
  auto leave = [&](bool quit) {
    if (quit) s.menu_result = kMenuResultQuit;
    p.ClearScreenText();
    game.menus.open = false;
  };
  while (p.ProcessMessage() == 0) {
    p.ClearBackScreen();
    p.ClearScreenText();
    p.FillBox(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
    // The fade from black takes 4 a 60 Hz frame, and the floor scrolls by
    // its speed a 60 Hz frame, so both keep their pace at any refresh rate.
    game.frame.anim_clock += s.scroll_step;
    s.tick_count = int(std::lround(4 * game.frame.anim_clock / kScrollStepAt60Hz));
    game.stage.terrain_offset += float(game.stage.terrain_speed * s.update_scale);

    ReadInputWord(game);
    if (game.frame.anim_clock < kInputGate) in.pad_pressed = 0;
    Outcome outcome = ScreenInput(game);
    if (outcome == Outcome::kGameSetUp) return leave(false);
    if (outcome == Outcome::kQuit) return leave(true);
    // Only a fresh press quits: Esc still held from the run that just
    // ended, or from the pause menu that ended it, does not.
    ReadEscKey(game);
    if (in.esc_down == 1 && in.esc_prev == 0) return leave(true);

    UpdateMenuVeils(game);
    DrawMenuBackdrop(game);
    DrawScreen(game);
    if (game.frame.anim_clock < kFadeClock && 255 - s.tick_count > 0) {
      p.SetBlend(kBlendAlpha, 255 - s.tick_count);
      p.FillBox(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
      p.SetBlend(kBlendNone, 0);
    }
    if (game.menus.screen == MenuScreen::kTitle) {
      p.DrawTextFormatted(17, 459, MakeColor(8, 8, 17), "Ver.1.30");
      p.DrawTextFormatted(16, 458, MakeColor(255, 255, 255), "Ver.1.30");
    }
    p.PresentFrame();
  }
  leave(false);
}

int MenuCursor(const MenuState& m) {
  switch (m.screen) {
    case MenuScreen::kTitle: return 0;
    case MenuScreen::kMain: return m.main_cursor;
    case MenuScreen::kDifficulty: return m.difficulty_cursor;
    case MenuScreen::kShip: return m.ship_cursor;
    case MenuScreen::kKeyConfig: return m.key_cursor;
    case MenuScreen::kScoreView: return m.score_column;
    case MenuScreen::kStageSelect: return m.stage_cursor;
  }
  return 0;
}

const char* MenuScreenName(MenuScreen screen) {
  switch (screen) {
    case MenuScreen::kTitle: return "TITLE";
    case MenuScreen::kMain: return "MAIN";
    case MenuScreen::kDifficulty: return "DIFFICULTY";
    case MenuScreen::kShip: return "SHIP";
    case MenuScreen::kKeyConfig: return "KEY_CONFIG";
    case MenuScreen::kScoreView: return "SCORE_VIEW";
    case MenuScreen::kStageSelect: return "STAGE_SELECT";
  }
  return "";
}

char ScoreRankLetter(int column, int32_t score) {
  struct Bounds {
    int32_t s_above, a_from, b_from;
  };
  // The game's total, then the stages as STAGE CLEAR ranks them.
  static constexpr Bounds kBounds[6] = {{2099999, 1500000, 1000000}, {109999, 100000, 80000},
                                        {159999, 140000, 110000},    {249999, 200000, 150000},
                                        {599999, 450000, 300000},    {999999, 800000, 600000}};
  if (score < 0 || column < 0 || column > 5) return 0;
  const Bounds& b = kBounds[column];
  if (score > b.s_above) return 'S';
  if (score >= b.a_from) return 'A';
  if (score >= b.b_from) return 'B';
  return 'C';
}
