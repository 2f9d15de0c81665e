#include "player/player_death.h"

#include <algorithm>

#include "fx/items.h"
#include "player/power_levels.h"
#include "player/ship.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

void RecomputeLevels(Player& p) {
  p.main_level = PowerLevel(p.main_power, p.main_level);
  p.sub_level = PowerLevel(p.sub_power, p.sub_level);
}

void Explode(Game& game) {
  Platform& pf = *game.platform;
  Player& p = game.player;
  FrameLoop& f = game.frame;
  if (p.death_timer == 0) {
    PlaySfx(game, Sfx::kJikibaku);
    if (p.lives < 1) {
      if (f.game_over == kRunGoesOn && !game.shell.beat_machine) f.game_over = kRunLost;
      f.end_timer = 0;
    } else {
      p.lives -= 1;
    }
  }
  if (LastUpdate(game)) {
    // The ship's blast grows from half to one and a half size, the options'
    // from a quarter to three quarters.
    const int tile = game.assets.images.bakuall[int(p.death_timer / 5.334f)];
    const double option_scale = p.death_timer / 256.0 + 0.25;
    pf.DrawImageRotated(int(p.option_left_x), int(p.option_left_y + 16), option_scale, 0, tile, 1, 0);
    pf.DrawImageRotated(int(p.option_right_x), int(p.option_right_y + 16), option_scale, 0, tile, 1, 0);
    pf.DrawImageRotated(int(p.player_x), int(p.player_y), p.death_timer / 128.0 + 0.5, 0, tile, 1, 0);
  }
  // The timer moves each time the clock passes a multiple of 3, which comes
  // as often in a second at any refresh rate; each move is a 60 Hz update's
  // worth, so the explosion lasts as long everywhere.
  if (AnimClockCrossed(game, 3) || p.death_timer == 0) p.death_timer += float(kScrollStepAt60Hz * 0.7);
  if (p.death_timer < 128) return;

  BeginShipEntry(p);
  p.bomb_stock = StartingBombs(p.ship_type);
  if (f.game_over == kRunLost) {
    p.player_state = kPlayerOut;
  } else if (p.main_power > 1 || p.sub_power > 1) {
    ReleaseItem(game, kItemPower, p.player_x, p.player_y);
  }
  p.main_power = std::max(p.main_power - 1, 1);
  p.sub_power = std::max(p.sub_power - 1, 1);
  RecomputeLevels(p);
}

void Enter(Game& game) {
  Platform& pf = *game.platform;
  Player& p = game.player;
  const double step = game.shell.scroll_step;
  if (p.entry_offset == 120) {
    p.player_x = 320;
    p.player_y = 380;
    RecomputeLevels(p);
    PlaySfx(game, Sfx::kJikityuu);
  }
  // Rises past its place, falls back and locks in once the phase is done.
  p.entry_offset -= float((1.3 - p.entry_phase) * step * 0.7);
  p.entry_phase += float(step * 0.005 * 0.7);
  if (p.entry_phase > 1.7f && p.entry_offset > 0) {
    // Locked in: from the next update the ship is drawn as a flying one.
    p.player_state = kPlayerInvulnerable;
    p.entry_offset = 120;
    p.entry_phase = 0;
    return;
  }
  if (LastUpdate(game)) {
    const SharedImages& images = game.assets.images;
    const double scale = 1.7 - p.entry_phase / 3.3;
    const int k = int(game.frame.anim_clock);
    pf.DrawImageRotated(int(p.player_x), int(p.player_y - 7 + p.entry_offset), scale, 0, ShipFrames(game)[0], 1, 0);
    pf.DrawImageRotated(int(p.player_x), int(p.player_y + 70 + p.entry_offset - p.entry_phase * 13), scale, 0,
                        images.backfire[(k / 8) % 8], 1, 0);
    pf.SetBlend(kBlendAlpha, int(p.entry_phase * 128));
    DrawOptions(game);
    pf.SetBlend(kBlendNone, 0);
  }
}

}  // namespace

void HitPlayer(Game& game) {
  Player& p = game.player;
  if (p.player_state == kPlayerAlive && !game.shell.invulnerable) p.player_state = kPlayerExploding;
}

void UpdatePlayerDeath(Game& game) {
  if (game.player.player_state == kPlayerExploding) Explode(game);
  if (game.player.player_state == kPlayerEntering) Enter(game);
}
