// Volleys: how one gun setting becomes bullets — fans, aimed fans, jittered
// fans, layered speeds, random sprays, and missile launches — and how the
// difficulty widens or narrows a volley before it leaves.
#pragma once

struct Game;
struct GunParams;

// Gun patterns (a gun's `pattern`). The ones digit says the shape, +1 aims
// the volley's centre at the ship; the tens add layers (drift_x layers, each
// drift_x_delta slower) or jitter (each bullet turned by up to drift_x).
enum GunPattern : int {
  kGunOff = 0,
  kGunFan = 1,  // `ways` bullets `spread` degrees apart around `angle`
  kGunAimedFan = 2,
  kGunSpray = 3,  // `ways` bullets at random within `spread`, random speeds
  kGunAimedSpray = 4,
  kGunBeam = 5,     // a beam column below the gun, no bullets
  // Launches one enemy of type bullet_type: movement program `spin`, motion0..2
  // from speed, speed_delta, drift_y, and `ways` hit points.
  kGunMissile = 6,
  kGunLayeredFan = 11,
  kGunAimedLayeredFan = 12,
  kGunLayeredSpray = 13,
  kGunAimedLayeredSpray = 14,
  kGunJitteredFan = 21,
  kGunAimedJitteredFan = 22,
};

struct VolleyShape {
  int spread;  // degrees between bullets, or the width of a spray
  int ways;    // bullets per volley
};

// Spread and ways after the difficulty: fewer, wider volleys below NORMAL,
// more and tighter ones above it.
VolleyShape AdjustVolley(int spread, int ways, int difficulty);

// Angle of bullet j of an n-bullet fan of spacing s around a0, degrees.
float FanAngle(float a0, int n, int s, int j);

// Fires one volley of `gun` from (x, y); the gun's window, bursts, interval
// and muzzle are the caller's. Guns of enemies, revenge volleys and boss
// scripts all fire through here.
void FireEnemyGun(Game& game, const GunParams& gun, float x, float y);
