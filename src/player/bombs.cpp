#include "player/bombs.h"

#include <cmath>

#include "shell/beat_meter.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

constexpr uint32_t kFlashColour = 0x4d4dff;  // (77, 77, 255)

// Damage ticks follow the common clock, not the bomb's own start: one in
// the update where anim_clock passes a multiple of 20.
bool DamageTick(const Game& game) { return AnimClockCrossed(game, 20); }

bool CanBeBombed(const Enemy& e) {
  return e.state == kEnemyAlive && e.hp != kHpUnhittable && e.hp != kHpShield;
}

// A bomb hit takes `damage` hit points (the last ones all at once) and
// credits the beat with a fixed amount, whatever was left.
void BombHit(Game& game, Enemy& e, int damage, int beat) {
  e.hp = e.hp < damage + 1 ? 0 : e.hp - damage;
  AddBeat(game, beat);
}

void TriggerBomb(Game& game) {
  const InputState& in = game.input;
  Player& p = game.player;
  Bomb& b = game.bomb;
  if (!(in.pad_pressed & in.bomb_button) || b.bomb_active != kBombNone) return;
  if (!(p.player_state == kPlayerAlive || p.player_state == kPlayerInvulnerable)) return;
  if (game.frame.game_over != kRunGoesOn || p.bomb_stock <= 0) return;
  p.bomb_stock -= 1;
  if (p.shot_mode == 1) {
    b.bomb_active = kBombLightning;
    b.bomb_size = 20;
    b.bomb_growth = 0.1f;
  } else {
    b.bomb_active = kBombBlast;
    b.bomb_size = 0.03f;
    b.bomb_growth = 0.01f;
  }
  PlaySfx(game, Sfx::kBomb);
}

// Two half steps per update, the growth itself scaled by `rate` before each.
// `rate` and the growth are per half step of a 60 Hz update; a shorter
// update takes the matching share of both, so the bomb lasts as long.
void Grow(Bomb& b, double rate, double scale) {
  const double half_rate = std::pow(rate, scale);
  for (int half = 0; half < 2; ++half) {
    b.bomb_growth *= half_rate;
    b.bomb_size += float(b.bomb_growth * scale);
  }
}

void FlashPlayfield(Platform& p, int opacity) {
  p.SetBlend(kBlendAdd, opacity);
  p.FillBox(0, 0, 512, 480, kFlashColour, 1);
  p.SetBlend(kBlendNone, 0);
}

// Five columns fanned out above the ship, each flickering at its own rate;
// the whole picture fades as the size climbs toward its end.
void DrawLightning(Game& game) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  const Sheet& columns = game.assets.images.thundershot;
  const int fade = int(255 - game.bomb.bomb_size);
  const int t = int(game.frame.anim_clock);
  FlashPlayfield(p, fade);
  p.SetBlend(kBlendAdd, fade);
  const int y = int(pl.player_y - 16 - 480);
  struct Column {
    float dx;
    double angle;
    int period;
  };
  constexpr Column kColumns[] = {
      {0, 0, 21}, {77, 0.24, 19}, {-77, -0.24, 17}, {158, 0.24, 23}, {-158, -0.24, 18}};
  for (const Column& c : kColumns)
    p.DrawImageRotated(int(pl.player_x + c.dx), y, 1, c.angle, columns[(t / c.period) % 4], 1, 0);
  p.SetBlend(kBlendNone, 0);
}

void UpdateLightning(Game& game) {
  Bomb& b = game.bomb;
  const Player& pl = game.player;
  Grow(b, 1.003, game.shell.update_scale);
  if (LastUpdate(game)) DrawLightning(game);
  if (b.bomb_size >= 240) {
    b.bomb_active = kBombNone;
    b.bomb_size = 0;
  }
  // The last update still strikes: the columns end after their damage.
  if (DamageTick(game)) {
    bool hit = false;
    for (Enemy& e : game.enemies.enemies) {
      if (!CanBeBombed(e)) continue;
      if (!(e.y < pl.player_y + 32 && pl.player_x - 256 < e.x && e.x < pl.player_x + 256)) continue;
      BombHit(game, e, 50, 25);
      hit = true;
    }
    if (hit) PlaySfx(game, Sfx::kHit);
  }
  for (EnemyBullet& bullet : game.bullets.bullets) bullet.active = 0;
}

// The flash fades with the growth. The blast is drawn twice: subtracted
// while it turns one way and added while it turns the other, so it both
// darkens and brightens the ground it sweeps.
void DrawBlast(Game& game) {
  Platform& p = *game.platform;
  const Player& pl = game.player;
  const Bomb& b = game.bomb;
  const int t = int(game.frame.anim_clock);
  const int image = game.assets.images.bombblue[0];
  FlashPlayfield(p, int(b.bomb_growth * 255 * 50));
  const int swirl = int(b.bomb_growth * 200 * 100);
  const double scale = b.bomb_size * 1.7;
  p.SetBlend(kBlendSubtract, swirl);
  p.DrawImageRotated(int(pl.player_x), int(pl.player_y), scale, t * 0.03, image, 1, 0);
  p.SetBlend(kBlendAdd, swirl);
  p.DrawImageRotated(int(pl.player_x), int(pl.player_y), scale, -t * 0.02, image, 1, 0);
  p.SetBlend(kBlendNone, 0);
}

void UpdateBlast(Game& game) {
  Bomb& b = game.bomb;
  const Player& pl = game.player;
  Grow(b, 0.996, game.shell.update_scale);
  if (LastUpdate(game)) DrawBlast(game);
  if (b.bomb_size >= 2.2f) {
    b.bomb_active = kBombNone;
    b.bomb_size = 0;
  }
  const float r = BlastRadius(b.bomb_size);
  auto inside = [&](float x, float y) {
    const float dx = x - pl.player_x, dy = y - pl.player_y;
    return std::sqrt(dx * dx + dy * dy) < r;
  };
  if (DamageTick(game)) {
    bool hit = false;
    for (Enemy& e : game.enemies.enemies) {
      if (!CanBeBombed(e) || !inside(e.x, e.y)) continue;
      BombHit(game, e, 40, 20);
      hit = true;
    }
    if (hit) PlaySfx(game, Sfx::kHit);
  }
  for (EnemyBullet& bullet : game.bullets.bullets)
    if (bullet.active && inside(bullet.x, bullet.y)) bullet.active = 0;
}

}  // namespace

void UpdateBomb(Game& game) {
  TriggerBomb(game);
  // A bomb does not outlive the ship that dropped it; the spent bomb is gone.
  const uint8_t state = game.player.player_state;
  if (state == kPlayerExploding || state == kPlayerEntering || state == kPlayerOut)
    game.bomb.bomb_active = kBombNone;
  if (game.bomb.bomb_active == kBombLightning)
    UpdateLightning(game);
  else if (game.bomb.bomb_active == kBombBlast)
    UpdateBlast(game);
}
