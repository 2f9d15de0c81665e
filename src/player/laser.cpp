#include "player/laser.h"

#include <cstdlib>

#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

// The beams' images: ships 0 and 2 fire the first (cyan) set, ship 1 the
// second (gold); the boost lays the other set over the ship's own.
struct LaserSet {
  const Sheet& option_beam;
  const Sheet& ship_beam;
  const Sheet& glow;
  const Sheet& lightning;
};

LaserSet FirstSet(const SharedImages& i) {
  return {i.lazermini, i.lazer, i.lazereffect, i.thundershot};
}
LaserSet SecondSet(const SharedImages& i) {
  return {i.lazermini2, i.lazer2, i.lazereffect2, i.thundershot2};
}

void DrawOptionBeams(Game& game, const LaserSet& set, int w, int t) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  const float ox[2] = {pl.option_left_x, pl.option_right_x};
  const float oy[2] = {pl.option_left_y, pl.option_right_y};
  // The beam texture scrolls upward through the tall tile.
  for (int i = 0; i < 2; ++i)
    p.DrawImageRegion(int(ox[i] - w / 2), int(oy[i] + 24 + 7 - 480 - 30), 16 - w / 2, (t * 5) % 480,
                      w, 480, set.option_beam[(t / 24) % 4], 1, 0);
  for (int i = 0; i < 2; ++i)
    p.DrawImageStretched(int(ox[i] - 0.9f * w), int(oy[i] + 24 - 48), int(ox[i] + 0.9f * w),
                         int(oy[i] + 24), set.glow[(t / 12) % 4], 1);
}

void DrawShipBeam(Game& game, const LaserSet& set, int w, int t) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  p.DrawImageRegion(int(pl.player_x - w), int(pl.player_y - 480 - 30), 32 - w, (t * 5) % 480, 2 * w,
                    480, set.ship_beam[(t / 24) % 4], 1, 0);
  p.DrawImageStretched(int(pl.player_x - 1.8f * w), int(pl.player_y - 100),
                       int(pl.player_x + 1.8f * w), int(pl.player_y), set.glow[(t / 12) % 4], 1);
}

void DrawLaser(Game& game) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  const SharedImages& images = game.assets.images;
  const int w = int(game.laser.laser_width);
  const int t = int(game.frame.anim_clock);
  const bool second = pl.ship_type == 1;
  const LaserSet own = second ? SecondSet(images) : FirstSet(images);
  const LaserSet other = second ? FirstSet(images) : SecondSet(images);
  const bool boost = game.player.boost == 1;
  // The boost's overlay pulses between 32 and 160.
  const int pulse = std::abs(128 - int(game.frame.anim_clock * 2) % 256) + 32;

  // Focusing fades the option beams out as the options close in.
  if (game.input.pad_held & game.input.slow_button)
    p.SetBlend(kBlendAlpha, int((32 - pl.option_focus) * 4));
  else
    p.SetBlend(kBlendAlpha, 128);
  DrawOptionBeams(game, own, w, t);
  if (boost) {
    p.SetBlend(kBlendAdd, pulse);
    DrawOptionBeams(game, other, w, t);
    p.SetBlend(kBlendNone, 0);
  }
  p.SetBlend(kBlendAlpha, 200);
  DrawShipBeam(game, own, w, t);
  if (boost) {
    p.SetBlend(kBlendAdd, pulse);
    DrawShipBeam(game, other, w, t);
    p.SetBlend(kBlendNone, 0);
  }
  // Lightning crawls over the ship's beam as the focus builds; a thin beam
  // only gets a trace of it.
  const int m = game.laser.laser_width < 16 ? 16 : 255;
  p.SetBlend(kBlendAdd, int(pl.option_focus * m * 0.03125f));
  if (pl.option_focus > 0.1f)
    p.DrawImageRegion(int(pl.player_x - 64), int(pl.player_y - 480 - 30), 0, t % 480, 128, 480,
                      own.lightning[(t / 16) % 4], 1, 0);
  p.SetBlend(kBlendNone, 0);
}

}  // namespace

bool LaserFiring(const Game& game) {
  const Player& pl = game.player;
  return (game.input.pad_held & game.input.shot_button) && pl.shot_mode == 1 &&
         (pl.player_state == kPlayerAlive || pl.player_state == kPlayerInvulnerable) &&
         game.frame.game_over == kRunGoesOn;
}

void StopLaserSound(Game& game) {
  Platform& p = *game.platform;
  const int sound = SfxHandle(game, Sfx::kSdw);
  if (p.IsSoundPlaying(sound) == 1) p.StopSoundHandle(sound);
}

void UpdateLaser(Game& game) {
  Platform& p = *game.platform;
  float& width = game.laser.laser_width;
  const int sound = SfxHandle(game, Sfx::kSdw);
  // The width swells by 0.1 and shrinks by 0.3 a 60 Hz update.
  const double scale = game.shell.update_scale;
  if (LaserFiring(game)) {
    if (p.IsSoundPlaying(sound) != 1) p.PlaySoundHandle(sound, kPlayLoop, 1);
    // A width left above the maximum (the boost ran out, the sub level
    // dropped) is cut at once.
    const int max_width = LaserMaxWidth(game.player.sub_level, game.player.boost);
    if (float(max_width) > width)
      width += 0.1 * scale;
    else
      width = float(max_width);
  } else {
    StopLaserSound(game);
    // Released, the beams shrink away rather than vanish.
    if (width > 0) {
      width -= 0.3 * scale;
    } else {
      width = 0;
      return;
    }
  }
  if (LastUpdate(game)) DrawLaser(game);
}
