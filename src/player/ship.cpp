#include "player/ship.h"

#include <algorithm>
#include <cmath>

#include "player/terrain.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {
constexpr float kMaxSpread[3] = {64, 40, 40};
}  // namespace

const Sheet& ShipFrames(const Game& game) {
  const SharedImages& images = game.assets.images;
  switch (game.player.ship_type) {
    case 1:
      return images.jiki2all;
    case 2:
      return images.jiki3all;
    default:
      return images.jiki1all;
  }
}

int ShipFrameIndex(float ship_tilt) {
  if (ship_tilt > 0) return 1 + int(ship_tilt);
  if (ship_tilt < 0) return 11 + int(-ship_tilt);
  return 0;
}

void UpdateOptionTrail(Game& game) {
  Player& p = game.player;
  for (int i = 0; i < kTrailLength - 1; ++i) {
    p.trail_x[i] = p.trail_x[i + 1];
    p.trail_y[i] = p.trail_y[i + 1];
  }
  // A zero entry has never held a position: the very first run fills the
  // trail with the ship's own.
  for (int i = 0; i < kTrailLength; ++i) {
    if (p.trail_x[i] == 0) p.trail_x[i] = p.player_x;
    if (p.trail_y[i] == 0) p.trail_y[i] = p.player_y;
  }
  p.trail_x[kTrailLength - 1] = p.player_x;
  p.trail_y[kTrailLength - 1] = p.player_y;

  // The options follow the ship a fixed time late (13 updates at 60 Hz),
  // closing in and rising as the focus builds.
  const long delay = std::lround(kOptionDelayAt60Hz / game.shell.update_scale);
  const int from = kTrailLength - 1 - int(std::clamp(delay, 1L, long(kTrailLength - 1)));
  const float tx = p.trail_x[from], ty = p.trail_y[from];
  const float pull = (p.option_spread - 12) * p.option_focus / 32;
  p.option_left_x = std::clamp(tx - p.option_spread + pull, 128.0f, 512.0f);
  p.option_right_x = std::clamp(tx + p.option_spread - pull, 128.0f, 512.0f);
  p.option_left_y = std::min(ty - p.option_focus, 460.0f);
  p.option_right_y = std::min(ty - p.option_focus, 460.0f);
}

void MovePlayerShip(Game& game) {
  Player& p = game.player;
  const InputState& in = game.input;
  const int held = in.pad_held;
  const float v = p.ship_speed;
  const double scale = game.shell.update_scale;
  const bool left = held & pad::kLeft, right = held & pad::kRight;
  const bool up = held & pad::kUp, down = held & pad::kDown;
  const bool shot = held & in.shot_button, slow = held & in.slow_button;

  float dx = 0, dy = 0;
  if (left) dx -= v;
  if (right) dx += v;
  if (up) dy -= v;
  if (down) dy += v;
  // Each diagonal pair on its own, so a diagonal moves 0.7 v on each axis.
  if (left && up) dx += 0.3f * v, dy += 0.3f * v;
  if (right && up) dx -= 0.3f * v, dy += 0.3f * v;
  if (right && down) dx -= 0.3f * v, dy -= 0.3f * v;
  if (left && down) dx += 0.3f * v, dy -= 0.3f * v;
  for (float* d : {&dx, &dy}) {
    if (*d == 0) continue;
    if (shot) *d *= 0.7f;
    if (slow) *d *= 0.5f;
  }
  p.move_dx = dx;
  p.move_dy = dy;

  // Ship 2 fires its laser while slow is held; the others switch by button.
  if (p.ship_type == 2) {
    p.shot_mode = slow ? 1 : 0;
  } else if (in.pad_pressed & in.switch_button) {
    PlaySfx(game, Sfx::kWarp);
    p.shot_mode ^= 1;
  }
  p.shot_code = p.shot_mode == 1 ? kLaserShotCode : p.main_level;

  // Flying freely, moving up closes the options and moving down opens them.
  if (!shot && !slow) {
    const float spread = float(0.6 * scale);
    if (up) p.option_spread = std::max(p.option_spread - spread, 20.0f);
    if (down) p.option_spread = std::min(p.option_spread + spread, kMaxSpread[p.ship_type]);
  }
  const float focus = float(scale);
  p.option_focus = slow ? std::min(p.option_focus + focus, 32.0f) : std::max(p.option_focus - focus, 0.0f);

  MoveWithTerrain(game, p.player_x, p.player_y, dx, dy, 4, kContactShip, nullptr);
  if (p.player_x + 2 > 512) p.player_x = 510;
  if (p.player_x - 2 < 128) p.player_x = 130;
  if (p.player_y + 2 > 480) p.player_y = 478;
  if (p.player_y - 2 < 0) p.player_y = 2;

  // The roll steps by 0.1 a 60 Hz update in double precision and is kept as
  // a float; back at rest, anything within one step of level is level.
  const double roll = 0.1 * scale;
  double tilt = p.ship_tilt;
  if (dx > 0 && tilt < 9.4) tilt += roll;
  if (dx < 0 && tilt > -9.4) tilt -= roll;
  if (dx == 0) {
    if (tilt > 0) tilt -= roll;
    if (tilt < 0) tilt += roll;
    if (float(tilt) > -float(roll) && float(tilt) < float(roll)) tilt = 0;
  }
  p.ship_tilt = float(tilt);
}

void DrawOptions(Game& game) {
  Platform& pf = *game.platform;
  const Player& p = game.player;
  const int tile = game.assets.images.opt1all[(int(game.frame.anim_clock) / 6) % 30];
  pf.DrawImage(int(p.option_left_x - 16), int(p.option_left_y), tile, 1);
  pf.DrawImage(int(p.option_right_x - 16), int(p.option_right_y), tile, 1);
}

void DrawPlayerShip(Game& game) {
  Platform& pf = *game.platform;
  Player& p = game.player;
  const int k = int(game.frame.anim_clock);
  const SharedImages& images = game.assets.images;
  auto draw_ship = [&] {
    pf.DrawImage(int(p.player_x - 32), int(p.player_y - 39), ShipFrames(game)[ShipFrameIndex(p.ship_tilt)], 1);
    DrawOptions(game);
  };

  if (p.player_state == kPlayerAlive && LastUpdate(game)) {
    draw_ship();
    if (game.input.pad_held & game.input.slow_button) {
      // The hit marker fades in as the focus builds.
      const double angle = k * 0.05;
      pf.SetBlend(kBlendAdd, int(p.option_focus * 7.95f));
      pf.DrawImageRotated(int(p.player_x), int(p.player_y), 1.0, angle, images.atari[(k / 13) % 4], 1, 0);
      pf.SetBlend(kBlendAlpha, int(p.option_focus * 5));
      pf.DrawImageRotated(int(p.player_x), int(p.player_y), 1.0, angle, images.atari[(k / 16) % 4], 1, 0);
      pf.SetBlend(kBlendNone, 0);
    }
  }

  if (p.player_state == kPlayerInvulnerable) {
    // Invulnerable for 1020 updates of a 60 Hz display after an entry.
    if (p.entry_phase < 255) {
      p.entry_phase += float(0.25 * game.shell.update_scale);
    } else {
      p.player_state = kPlayerAlive;
      p.entry_phase = 0;
    }
    // Two of every three 5-unit phases show the ship: a blink.
    if (p.player_state == kPlayerInvulnerable && LastUpdate(game) && (k / 5) % 3 > 0) {
      draw_ship();
      pf.SetBlend(kBlendAlpha, int(255 - p.entry_phase));
      pf.DrawImage(int(p.player_x - 8), int(p.player_y + 9), images.backfire[(k / 8) % 8], 1);
      pf.SetBlend(kBlendNone, 0);
    }
  }
}
