// Volleys: how one gun setting becomes bullets — fans, aimed fans, jittered
// fans, layered speeds, random sprays, and missile launches — and how the
// difficulty widens or narrows a volley before it leaves.
#pragma once

struct Game;

struct VolleyShape {
  int spread;  // degrees between bullets, or the width of a spray
  int ways;    // bullets per volley
};

// Spread and ways after the difficulty: fewer, wider volleys below NORMAL,
// more and tighter ones above it.
VolleyShape AdjustVolley(int spread, int ways, int difficulty);

// Angle of bullet j of an n-bullet fan of spacing s around a0, degrees.
float FanAngle(float a0, int n, int s, int j);

// Fires one volley of `pattern` from (x, y). Guns of enemies, revenge
// volleys and boss scripts all fire through here.
void FireEnemyGun(Game& game, int bullet_type, int pattern, float x, float y, float speed,
                  float speed_delta, float drift_y, float drift_y_delta, float drift_x,
                  float drift_x_delta, float turn, float angle, int spread, float spin, int ways);
