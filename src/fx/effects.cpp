/*
 * Ages and draws two short animations of six images, four age units each: muzzle flashes from
 * their own table, and hit sparks kept in the player shots themselves. Ageing happens in every
 * update, drawing only when LastUpdate says so.
 */
#include "fx/effects.h"

#include "shell/frame_timing.h"
#include "shell/game.h"

// Age is not touched here: UpdateEffects zeroes it when a flash ends, so reusing a live slot moves
// the flash but continues its age.
void CreateMuzzleFlash(Game& game, int slot, float x, float y) {
  MuzzleFlash& f = game.effects.flashes[slot];
  f.x = x;
  f.y = y;
  f.active = 1;
}

void UpdateEffects(Game& game) {
  Platform& p = *game.platform;
  Effects& fx = game.effects;
  const bool draw = LastUpdate(game);
  const Sheet& attack = game.assets.images.attack;
  // Flashes and sparks age by 60 Hz updates: 24 of them, whatever the display.
  const float scale = float(game.shell.update_scale);

  // At most one hit sound per 16 clock units, however many shots strike.
  if (AnimClockCrossed(game, 16)) fx.spark_sound_lock = 0;

  for (MuzzleFlash& f : fx.flashes) {
    if (!f.active) continue;
    if (int(f.age) / 4 > 5) {
      f.age = 0;
      f.active = 0;
      continue;
    }
    if (draw) {
      p.SetBlend(kBlendAdd, int(255 - f.age * 8));
      p.DrawImage(int(f.x - 16), int(f.y - 16), attack[(int(f.age) / 4) % 6], 1);
      p.SetBlend(kBlendNone, 0);
    }
    f.age += scale;
    f.y -= 0.5f * scale;
  }

  for (PlayerShot& s : game.shots.shots) {
    // A nonzero hit_age marks a shot that struck. The first pass finds it still active, stops it
    // and may play the sound; later passes only animate the spark.
    if (s.hit_age == 0) continue;
    if (s.active) {
      s.active = 0;
      if (fx.spark_sound_lock == 0) {
        if (s.hit_damaged == 1) {
          PlaySfx(game, Sfx::kHit);
        } else {
          constexpr Sfx kClinks[] = {Sfx::kKinn1, Sfx::kKinn2, Sfx::kKinn3};
          PlaySfx(game, kClinks[Rand(game.random) % 3]);
        }
      }
      fx.spark_sound_lock = 1;
    }
    s.y -= scale;
    if (int(s.hit_age) / 4 > 5) {
      s.hit_age = 0;
      s.hit_damaged = 0;
      continue;
    }
    if (draw) {
      p.SetBlend(kBlendAlpha, int(255 - s.hit_age * 8));
      p.DrawImage(int(s.x - 16), int(s.y - 16), attack[(int(s.hit_age) / 4) % 6], 1);
      p.SetBlend(kBlendNone, 0);
    }
    s.hit_age += scale;
  }
}
