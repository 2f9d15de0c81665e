#include "shell/stage_run.h"

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_pass.h"
#include "enemy/enemy_table.h"
#include "fx/effects.h"
#include "fx/items.h"
#include "fx/wrecks.h"
#include "player/bombs.h"
#include "player/laser.h"
#include "player/player_death.h"
#include "player/power_levels.h"
#include "player/ship.h"
#include "player/shots.h"
#include "shell/frame_timing.h"
#include "shell/game.h"
#include "stage/stage_routines.h"
#include "ui/panels.h"
#include "ui/run_screens.h"

namespace {

constexpr uint8_t kStageBulletFlags[12] = {1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1};

void (*const kStageRoutines[5])(Game&) = {UpdateStage1, UpdateStage2, UpdateStage3, UpdateStage4,
                                          UpdateStage5};

void StartRun(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  Player& pl = game.player;
  StageScroll& scroll = game.stage;

  p.SelectBackScreen(-2);
  pl.boost = 0;
  pl.boost_time = 0;
  pl.player_x = 320;
  pl.player_y = game.shell.beat_machine ? 380 : 240;
  ClearInputWords(game);
  f.frame_start_ms = p.GetMilliseconds();
  game.shell.tick_count = 0;
  scroll.map_offset = 0;
  scroll.terrain_offset = 0;
  FreeAllEnemies(game);  // also forgets every aim
  p.SetFilterMode(1);
  BeginShipEntry(pl);
  scroll.terrain_speed = 0.2f;
  scroll.map_speed = 0.2f;
  std::copy(std::begin(kStageBulletFlags), std::end(kStageBulletFlags), f.stage_bullet_flags);
  FreeAllEnemyBullets(game);
  FreeAllItems(game);
  ClearGroupMotions(game);
  game.score.stage_score = 0;
  f.clear_total = 0;
  f.end_timer = 0;
  f.game_over = kRunGoesOn;
  game.beat_ring = {};
  f.max_bpm = 0;
  scroll.scroll_distance = 0;
  f.anim_clock = 0;
  f.run_over = false;
}

// The music stops with the run; the next stage loads its own.
void FinishRun(Game& game) {
  Platform& p = *game.platform;
  StageAssets& a = game.shell.stage_assets;
  p.StopSoundHandle(SfxHandle(game, Sfx::kWarning));
  StopLaserSound(game);
  p.ReleaseSound(a.bgm_stage);
  p.ReleaseSound(a.bgm_boss);
  a.bgm_stage = a.bgm_boss = -1;
}

void CaptureFrame(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  p.ReleaseImage(f.pause_capture);
  f.pause_capture = p.CreateBlankImage(640, 480);
  p.CaptureScreen(0, 0, 640, 480, f.pause_capture);
}

// Up and down in the pause menus each toggle the cursor once; the shot
// button chooses. Returns true when CONTINUE was chosen.
bool PauseMenuChoice(Game& game) {
  FrameLoop& f = game.frame;
  const InputState& in = game.input;
  f.pause_clock += 2 * game.shell.scroll_step;
  for (int bit : {pad::kDown, pad::kUp}) {
    if (in.pad_pressed & bit) {
      PlaySfx(game, Sfx::kSelect);
      f.pause_cursor ^= 1;
    }
  }
  if (!(in.pad_pressed & in.shot_button)) return false;
  PlaySfx(game, Sfx::kDecide);
  if (f.pause_cursor == 0) return true;
  EndRun(game, true);
  return false;
}

// CONTINUE after the last ship was lost: a fresh set of ships and bombs, the
// scores of this game cleared, the ship flying in again and two power items
// to pick up.
void ContinueGame(Game& game) {
  Player& pl = game.player;
  ScoreRecord& s = game.score;
  pl.lives = 2;
  pl.bomb_stock = StartingBombs(pl.ship_type);
  s.stage_score = 0;
  game.frame.clear_total = 0;
  s.total_score = 0;
  std::fill(std::begin(s.stage_scores), std::end(s.stage_scores), 0);
  BeginShipEntry(pl);
  pl.main_level = PowerLevel(pl.main_power, pl.main_level);
  pl.sub_level = PowerLevel(pl.sub_power, pl.sub_level);
  ReleaseItem(game, kItemPower, 300, 240);
  ReleaseItem(game, kItemPower, 340, 240);
}

void MachineOverlayInput(Game& game) {
  FrameLoop& f = game.frame;
  const InputState& in = game.input;
  if (in.pad_pressed & pad::kDown) {
    PlaySfx(game, Sfx::kSelect);
    f.machine_cursor = f.machine_cursor >= kMachineReplay ? -1 : f.machine_cursor + 1;
  }
  if (in.pad_pressed & pad::kUp) {
    PlaySfx(game, Sfx::kSelect);
    f.machine_cursor = f.machine_cursor <= -1 ? kMachineReplay : f.machine_cursor - 1;
  }
  if (in.pad_pressed & in.bomb_button) {
    PlaySfx(game, Sfx::kCancel);
    EndRun(game, true);
    return;
  }
  if (!(in.pad_pressed & in.shot_button)) return;
  if (f.machine_cursor < kMachineReplay) {
    game.shell.difficulty = f.machine_cursor;
    PlaySfx(game, Sfx::kDecide);
    return;
  }
  // REPLAY: the stage routine sees the distance back at 0 and starts the
  // boss over.
  Platform& p = *game.platform;
  game.stage.scroll_distance = 0;
  game.stage.terrain_offset = 0;
  FreeAllEnemies(game);
  FreeAllEnemyBullets(game);
  ClearGroupMotions(game);
  p.StopSoundHandle(game.shell.stage_assets.bgm_boss);
  p.StopSoundHandle(SfxHandle(game, Sfx::kWarning));
  f.game_over = kRunGoesOn;
  PlaySfx(game, Sfx::kDecide);
}

// The passes of one update of play, in their fixed order.
void PlayUpdate(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  const bool machine = game.shell.beat_machine != 0;
  const uint8_t state = game.player.player_state;

  if ((state == kPlayerAlive || state == kPlayerInvulnerable) && f.game_over == kRunGoesOn &&
      !machine)
    MovePlayerShip(game);
  if (!machine) UpdatePlayerShots(game);
  kStageRoutines[game.shell.stage_index](game);
  if (game.shell.stage_index == 2) UpdateStage3Bands(game);
  UpdateWrecks(game);
  UpdateEnemies(game);
  UpdateItems(game);
  if (!machine) DrawPlayerShip(game);
  UpdateEffects(game);
  DrawPlayerShots(game);
  UpdateLaser(game);
  UpdateEnemyBullets(game);
  UpdateBomb(game);
  if (!machine) UpdatePlayerDeath(game);

  if (LastUpdate(game)) {
    // The panels are drawn over anything that strayed into them, opaque.
    const Sheet& panels = game.assets.images.panels;
    p.DrawImage(512, 0, panels[1], 0);
    p.DrawImage(0, 0, panels[0], 0);
  }
  if (machine) {
    MachineOverlayInput(game);
    if (f.run_over) return;
    DrawMachineOverlay(game);
  } else {
    DrawLeftPanel(game);
    CountDownBoost(game);
    if (LastUpdate(game)) {
      StepBeatAndScore(game);
      DrawRightPanel(game);
    }
  }
  if (f.game_over == kRunLost)
    RunResultSequence(game);
  else if (f.game_over == kStageCleared)
    RunStageClearSequence(game);
}

// One update. Returns true when it was a menu update, which ends the drawn
// frame early.
bool RunUpdate(Game& game) {
  FrameLoop& f = game.frame;
  if (f.pause_state == kPlaying) {
    AdvanceBeatRing(game);
    game.shell.tick_count += 1;
    f.anim_clock += game.shell.scroll_step;
    game.player.ship_speed = float(game.shell.scroll_step * (game.player.ship_type == 0 ? 1.0 : 1.3));
  }
  ReadInputWord(game);
  UpdateOptionTrail(game);
  ReadEscKey(game);
  if (f.pause_state == kContinueMenu) {
    if (PauseMenuChoice(game)) {
      ContinueGame(game);
      f.pause_state = kPlaying;
    }
    return true;
  }
  if (f.pause_state == kPauseMenu) {
    if (PauseMenuChoice(game)) f.pause_state = kPlaying;
    return true;
  }
  PlayUpdate(game);
  return false;
}

// After the third update: Esc held opens the pause menu (in the BEAT
// MACHINE it leaves), and a finished RESULT opens the continue menu. Both
// menus are drawn over this frame, captured before it is shown. Losing the
// window's focus pauses as Esc would, so a player who switches away comes
// back to the menu rather than to a lost ship; the BEAT MACHINE has no pause
// and is not thrown away for it.
void EndOfFrame(Game& game, bool focus_lost) {
  FrameLoop& f = game.frame;
  const bool pause_asked =
      game.input.esc_down == 1 || (focus_lost && game.shell.beat_machine == 0);
  if (pause_asked && f.pause_state == kPlaying && f.game_over == kRunGoesOn &&
      f.continue_request == 0) {
    PlaySfx(game, Sfx::kCancel);
    if (game.shell.beat_machine) {
      EndRun(game, true);
      return;
    }
    f.pause_state = kPauseMenu;
    f.pause_cursor = 0;
    // The laser's hum would go on over the menu; it starts again by itself
    // if the shot button is still held when play resumes.
    StopLaserSound(game);
    CaptureFrame(game);
  }
  if (f.continue_request == 1) {
    f.continue_request = 0;
    f.pause_state = kContinueMenu;
    f.pause_cursor = 0;
    CaptureFrame(game);
  }
}

}  // namespace

void EndRun(Game& game, bool to_title) {
  if (to_title) game.shell.stage_index = kFinalStageIndex;
  game.frame.run_over = true;
}

void RunStage(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  StartRun(game);
  // Focus lost in the menus or while the stage loaded is no reason to pause:
  // the player is back by the time a stage is chosen.
  p.TakeFocusLoss();
  BeginReplayRun(game);
  while (p.ProcessMessage() == 0) {
    // Taken every frame, menu or not: a loss while already paused must not
    // pause again the moment the player chooses CONTINUE.
    const bool focus_lost = TakeFocusLossForReplay(game);
    if (game.replay.ran_out) break;  // a replay played to its end
    p.ClearBackScreen();
    f.frame_start_ms = p.GetMilliseconds();
    bool menu = false;
    for (f.update_index = 0; f.update_index <= kLastUpdateIndex; ++f.update_index) {
      menu = RunUpdate(game);
      if (menu || f.run_over) break;
    }
    if (f.run_over) break;
    if (menu) {
      DrawPauseMenu(game);
    } else {
      EndOfFrame(game, focus_lost);
      if (f.run_over) break;
    }
    p.PresentFrame();
    p.ClearScreenText();
  }
  // The window closed during RESULT: the score goes into the tables now, as
  // it would have when RESULT ended, rather than being lost.
  if (!f.run_over && f.game_over == kRunLost && !game.replay.in) RecordScore(game);
  EndReplayRun(game, !f.run_over);
  FinishRun(game);
}
