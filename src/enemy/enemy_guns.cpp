/*
 * Decides each update which of an enemy's guns fire, and runs its beam guns. StepGuns turns a gun,
 * applies the timing gate and then the random one, and passes a copy of the gun to FireEnemyGun.
 * Beams take their own path: UpdateBeams works out the phase from the enemy's age, so no beam
 * state is stored, and the phase selects the hit test and the picture. In the enemy pass StepGuns
 * runs before the age advances and UpdateBeams after it.
 */
#include "enemy/enemy_guns.h"

#include <cmath>

#include "enemy/enemy_types.h"
#include "enemy/enemy_volleys.h"
#include "player/player_death.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

bool IsWeakType(int t) { return InRange(t, 0, 10) || InRange(t, 50, 60); }

// The beam widens in three steps as it descends: each box is
// (half-width, depth below the gun's body where it starts).
struct BeamBox {
  float half_width, top;
};
// The boxes share one lower edge and differ in top and width. With cy 100 and w0 20, a ship 15 to
// the side misses the first box (8 + 2) but meets the second (14 + 2) once its y exceeds 186.
constexpr BeamBox kBeamBoxes[] = {{8, 0}, {14, 68}, {20, 126}};

void BeamHitsShip(Game& game, float cx, float cy, float w0) {
  const Player& pl = game.player;
  for (const BeamBox& b : kBeamBoxes) {
    if (std::fabs(pl.player_x - cx) < b.half_width + 2 && cy + w0 + b.top - 2 < pl.player_y &&
        pl.player_y < cy + 512 + 2) {
      if (pl.player_state == kPlayerAlive) HitPlayer(game);
      return;
    }
  }
}

void DrawBeam(Game& game, const Enemy& e, int k, BeamPhase phase, float cx, float cy, float w0) {
  Platform& p = *game.platform;
  const Sheet& sheet = e.bullet_type[k] == 0 ? game.assets.images.sdtall : game.assets.images.sdttall;
  const int image = sheet[int(game.frame.anim_clock / 8) % 4];
  const double t = e.age;
  const int top = int(cy), bottom = int(cy + 512);
  switch (phase) {
    case BeamPhase::kWarning:
      p.DrawImageStretched(int(cx - 6), top, int(cx + 6), bottom, image, 1);
      break;
    case BeamPhase::kCharge: {
      // The half-width grows from 8 to 32 as u goes from 0 to 60, ending at the firing image's
      // left offset of 32.
      const double u = t - (e.start[k] + 240);
      p.DrawImageStretched(int(cx - 8 - 24 * u / 60), top, int(cx + 8 + 24 * u / 60), bottom, image, 1);
      break;
    }
    case BeamPhase::kFiring:
      p.DrawImage(int(cx - 32), int(cy + w0), image, 1);
      break;
    case BeamPhase::kFade: {
      const double u = t - e.end[k];
      p.DrawImageStretched(int(cx - 32 + 32 * u / 60), top, int(cx + 32 - 32 * u / 60), bottom, image, 1);
      break;
    }
    case BeamPhase::kNone:
      break;
  }
}

}  // namespace

bool GunTimingPasses(const Enemy& e, int k, double dt) {
  const double age = e.age;
  if (!(e.start[k] < age && age < e.end[k])) return false;
  // A gun whose window opens needs a burst cycle and a volley spacing.
  if (e.period[k] <= 0 || e.interval[k] <= 0) return false;
  // Bursts count from spawn, not from the window's start: period 100 with burst_on 30 lets the gun
  // fire while int(age) % 100 is 0 to 30.
  if (int(age) % e.period[k] > e.burst_on[k]) return false;
  const double interval = e.interval[k];
  if (!CrossedMultiple(age, interval, dt)) return false;
  return e.pattern[k] != kGunOff;
}

bool DifficultyLetsFire(Game& game, int type) {
  // Rolled before the difficulty is looked at, so the random sequence advances alike on every
  // setting.
  const int roll = Rand(game.random) % 100;
  const int d = game.shell.difficulty;
  if (d >= 2) return true;
  if (IsWeakType(type)) return roll < (d == 1 ? 23 : 10);
  return d >= 0 || roll < 38;
}

void StepGuns(Game& game, int slot) {
  Enemy& e = game.enemies.enemies[slot];
  const double dt = game.shell.scroll_step, ratio = game.shell.step_ratio;
  for (int k = 0; k < kGuns; ++k) {
    // Turning comes before the gates, so a silent gun keeps spinning.
    e.angle[k] = float(e.angle[k] + e.spin[k] * dt * ratio);
    if (!GunTimingPasses(e, k, dt)) continue;
    if (!DifficultyLetsFire(game, e.type)) continue;
    FireEnemyGun(game, GunOf(e, k), float(e.x + e.muzzle_x[k]), float(e.y + e.muzzle_y[k]));
  }
}

// With start 100 and end 600: warning from 100, charge from 340, firing from 400, fade from 600
// until 660. Earlier tests win, so an end before start + 300 skips firing and shortens the fade.
BeamPhase BeamPhaseAt(const Enemy& e, int k, double t) {
  const double start = e.start[k], end = e.end[k];
  if (start <= t && t < start + 240) return BeamPhase::kWarning;
  if (start + 240 <= t && t < start + 300) return BeamPhase::kCharge;
  if (start + 300 <= t && t < end) return BeamPhase::kFiring;
  if (end <= t && t < end + 60) return BeamPhase::kFade;
  return BeamPhase::kNone;
}

void UpdateBeams(Game& game, int slot) {
  const Enemy& e = game.enemies.enemies[slot];
  const double dt = game.shell.scroll_step;
  const bool draw = LastUpdate(game);
  const float w0 = EnemyHitBox(e.type).w;
  for (int k = 0; k < kGuns; ++k) {
    if (e.pattern[k] != kGunBeam) continue;
    const float cx = float(e.x + e.muzzle_x[k]), cy = float(e.y + e.muzzle_y[k]);
    const double t = e.age;
    // This window is one step wide, so the sound starts on a single update.
    if (e.start[k] <= t && t < e.start[k] + dt)
      game.platform->PlaySoundHandle(SfxHandle(game, Sfx::kZakosd), kPlayOnce, 1);
    const BeamPhase phase = BeamPhaseAt(e, k, t);
    if (phase == BeamPhase::kFiring) BeamHitsShip(game, cx, cy, w0);
    if (draw) DrawBeam(game, e, k, phase, cx, cy, w0);
  }
}
