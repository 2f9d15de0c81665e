/*
 * Paces volleys while the shot button is held, writes them into a ring of slots, then moves and
 * draws the live shots. Firing comes before moving in UpdatePlayerShots, so a new shot already
 * travels in the update that made it. Ground contact and leaving the play area are settled in the
 * same pass, while drawing waits for a frame's last update.
 */
#include "player/shots.h"

#include <cmath>

#include "fx/effects.h"
#include "player/power_levels.h"
#include "player/terrain.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {
constexpr float kPi = 3.14159f;

void FireVolley(Game& game, const Volley& volley) {
  ShotTable& t = game.shots;
  for (int i = 0; i < volley.count; ++i) {
    const VolleyShot& v = volley.shots[i];
    PlayerShot& s = t.shots[t.shot_cursor];
    s.x = v.x;
    s.y = v.y;
    s.angle = v.angle;
    s.speed = volley.speed;
    s.active = 1;
    // A fresh shot is not hit. Without this, a slot reused while an older
    // shot's spark still plays in it would lose the new shot at once.
    s.hit_age = 0;
    s.hit_damaged = 0;
    if (v.flash) CreateMuzzleFlash(game, t.shot_cursor, v.flash_x, v.flash_y);
    // Slot 255 is followed by slot 0, so the table is reused as a ring.
    t.shot_cursor = t.shot_cursor >= kShotSlots - 1 ? 0 : t.shot_cursor + 1;
  }
}
}  // namespace

int CountActiveShots(const Game& game) {
  int n = 0;
  for (const PlayerShot& s : game.shots.shots) n += s.active;
  return n;
}

void ResetShotCounters(Game& game) {
  game.shots.fire_clock = 0;
  game.shots.since_shot = 0;
}

void UpdatePlayerShots(Game& game) {
  ShotTable& t = game.shots;
  const Player& pl = game.player;
  const InputState& in = game.input;
  const double step = game.shell.scroll_step;

  if ((pl.player_state == kPlayerAlive || pl.player_state == kPlayerInvulnerable) &&
      game.frame.game_over == kRunGoesOn) {
    // Ship 2 fires exactly as ship 0.
    const Volley volley = VolleyFor(pl.shot_code, pl, pl.ship_type == 1 ? 1 : 0, pl.boost, step);
    const bool vulcan = volley.count > 0;
    t.since_shot += game.shell.update_scale;
    // A fresh press after a pause fires at once; tapping faster than the
    // interval cannot beat holding the button.
    if (vulcan && (in.pad_pressed & in.shot_button) && volley.interval <= t.since_shot) t.fire_clock = 0;
    if ((in.pad_held & in.shot_button) && vulcan) {
      // A clock at 0 counts as a crossing, so a reset fires in this same update. With interval 4
      // and step 0.5 it fires at 0, skips 0.5 to 3.5 and fires again at 4. At the cap the clock
      // still runs, and the volley waits for a later multiple.
      if (CountActiveShots(game) < volley.cap && CrossedMultiple(t.fire_clock, volley.interval, step)) {
        PlaySfx(game, Sfx::kMainValcan);
        t.since_shot = 0;
        FireVolley(game, volley);
      }
      t.fire_clock += step;
    }
  }

  for (PlayerShot& s : t.shots) {
    if (!s.active) continue;
    float dx = 0, dy = s.speed;
    if (s.angle != 0) {
      const float a = s.angle * kPi / 180;
      // Speed is negative upward, so at 90 degrees a speed of -10 gives a dx of -10, to the left.
      dx = std::sin(a) * s.speed;
      dy = std::cos(a) * s.speed;
    }
    uint8_t struck = 0;
    MoveWithTerrain(game, s.x, s.y, dx, dy, 8, kContactShot, &struck);
    if (struck) s.hit_age = 1;
    // A shot at exactly -16 still lives; the margin is 16 on every side of a 512 by 480 area.
    if (s.y < -16 || s.y > 496 || s.x < -16 || s.x > 528) s.active = 0;
  }
}

void DrawPlayerShots(Game& game) {
  if (!LastUpdate(game)) return;
  Platform& p = *game.platform;
  const int image = game.assets.images.jikiv[game.player.ship_type == 1 ? 1 : 0];
  for (const PlayerShot& s : game.shots.shots) {
    if (!s.active) continue;
    p.DrawImageRotated(int(s.x), int(s.y), 1.0, -(s.angle * kPi / 180), image, 1, 0);
  }
}
