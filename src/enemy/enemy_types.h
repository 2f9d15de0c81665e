// What an enemy's type number decides: its hit box, whether it flies or
// sits on the ground, its kill value, its drawing size, and which types are
// bosses. Every rule tests ranges of types, never single values, except for
// the bosses.
#pragma once

struct HitBox {
  float w, h;  // half-sizes, pixels
};

inline bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Air enemies can ram the ship; ground enemies are drawn beneath them, cast
// shadows and leave wrecks.
inline bool IsAirType(int t) { return InRange(t, 0, 49) || InRange(t, 100, 149); }
inline bool IsGroundType(int t) { return InRange(t, 50, 99) || InRange(t, 150, 199); }
inline bool IsBossType(int t) { return t == 90 || InRange(t, 140, 143); }
// The homing missile that gun pattern 6 launches; it leaves the field early.
constexpr int kMissileType = 100;
// The fortress of the stage's boss sections, drawn from the stage's own image.
constexpr int kFortressType = 183;

// The hit half-size of a type. Types without a box of their own (40..49,
// above 199) are never spawned by a script; they get the small fighter's.
inline HitBox EnemyHitBox(int t) {
  if (InRange(t, 0, 1) || InRange(t, 100, 103)) return {8, 8};
  if (InRange(t, 2, 19) || InRange(t, 50, 69)) return {16, 16};
  if (InRange(t, 20, 29) || InRange(t, 70, 79)) return {36, 16};
  if (InRange(t, 30, 39) || InRange(t, 80, 89)) return {16, 36};
  if (InRange(t, 90, 99) || InRange(t, 140, 149) || InRange(t, 190, 199)) return {74, 74};
  if (InRange(t, 104, 119) || InRange(t, 150, 169)) return {36, 36};
  if (InRange(t, 120, 129) || InRange(t, 170, 179)) return {70, 36};
  if (InRange(t, 130, 139) || InRange(t, 180, 189)) return {36, 70};
  return {16, 16};
}

// What a kill is worth per unit of the gun's value; bosses score through
// their own bonus instead.
inline int KillFactor(int t) {
  if (InRange(t, 0, 1) || t == kMissileType) return 1;
  if (InRange(t, 2, 19) || InRange(t, 50, 69)) return 2;
  if (InRange(t, 20, 39) || InRange(t, 70, 89)) return 3;
  if (InRange(t, 104, 119) || InRange(t, 150, 169)) return 4;
  if (InRange(t, 120, 139) || InRange(t, 170, 189)) return 9;
  return 0;
}

// Half the side of the square an enemy image is drawn in; wide and tall
// types double one side.
inline int DrawHalfSize(int t) {
  if (InRange(t, 0, 1)) return 16;
  if (InRange(t, 2, 89)) return 32;
  if (InRange(t, 90, 99) || InRange(t, 140, 149)) return 128;
  return 64;
}
inline bool IsWideType(int t) {
  return InRange(t, 20, 29) || InRange(t, 70, 79) || InRange(t, 120, 129) || InRange(t, 170, 179);
}
inline bool IsTallType(int t) {
  return InRange(t, 30, 39) || InRange(t, 80, 89) || InRange(t, 130, 139) || InRange(t, 180, 189);
}
