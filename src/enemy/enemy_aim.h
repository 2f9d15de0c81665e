// Directions: the one rule every enemy uses to point at the ship (or along
// a velocity), and the game's value of pi.
#pragma once

#include <cmath>

constexpr double kEnemyPi = 3.14159;
// A quarter turn with the game's pi: headings and images differ by it.
constexpr double kQuarterTurn = 1.570795;

// The direction of the vector (dx, dy) in radians, x right and y down: the
// arctangent, turned half round for vectors pointing left; straight up or
// down when dx is 0 (and right for the zero vector).
inline float VectorAngle(float dx, float dy) {
  if (dx > 0) return float(std::atan(dy / dx));
  if (dx < 0) return float(std::atan(dy / dx) + kEnemyPi);
  return float(std::atan(dy * 1000000.0));
}

// From (ex, ey) to the ship at (px, py).
inline float AimAngle(float ex, float ey, float px, float py) { return VectorAngle(px - ex, py - ey); }

inline float RadiansToDegrees(float a) { return float(a * 180 / kEnemyPi); }
