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

// The size classes by type range. The small types are 0..89, the large
// ones 104..199; in each, the tens say the shape (square, wide, tall). The
// hit boxes, kill values, revenge sprays and explosions are tables indexed
// by this class.
enum EnemySize : int {
  kSizeTiny,  // the smallest fighters and the missile family
  kSizeSmall,
  kSizeSmallWide,
  kSizeSmallTall,
  kSizeLarge,
  kSizeLargeWide,
  kSizeLargeTall,
  kSizeHuge,     // bosses and the fortress-sized ground pieces
  kSizeUnsized,  // 40..49 and above 199: never spawned by a script
  kSizeClasses
};

inline EnemySize SizeClass(int t) {
  if (InRange(t, 0, 1) || InRange(t, 100, 103)) return kSizeTiny;
  if (InRange(t, 2, 19) || InRange(t, 50, 69)) return kSizeSmall;
  if (InRange(t, 20, 29) || InRange(t, 70, 79)) return kSizeSmallWide;
  if (InRange(t, 30, 39) || InRange(t, 80, 89)) return kSizeSmallTall;
  if (InRange(t, 104, 119) || InRange(t, 150, 169)) return kSizeLarge;
  if (InRange(t, 120, 129) || InRange(t, 170, 179)) return kSizeLargeWide;
  if (InRange(t, 130, 139) || InRange(t, 180, 189)) return kSizeLargeTall;
  if (InRange(t, 90, 99) || InRange(t, 140, 149) || InRange(t, 190, 199)) return kSizeHuge;
  return kSizeUnsized;
}

// The tiny types of the large range (100..103) are the missile family.
inline bool IsMissileFamily(int t) { return t >= 100 && SizeClass(t) == kSizeTiny; }

// The hit half-size of a type; unsized types get the small fighter's.
inline HitBox EnemyHitBox(int t) {
  constexpr HitBox kBoxes[kSizeClasses] = {{8, 8},   {16, 16}, {36, 16}, {16, 36}, {36, 36},
                                           {70, 36}, {36, 70}, {74, 74}, {16, 16}};
  return kBoxes[SizeClass(t)];
}

// What a kill is worth per unit of the gun's value; bosses score through
// their own bonus instead, and of the missile family only the missile
// itself scores.
inline int KillFactor(int t) {
  constexpr int kFactors[kSizeClasses] = {1, 2, 3, 3, 4, 9, 9, 0, 0};
  if (IsMissileFamily(t) && t != kMissileType) return 0;
  return kFactors[SizeClass(t)];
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
  const EnemySize s = SizeClass(t);
  return s == kSizeSmallWide || s == kSizeLargeWide;
}
inline bool IsTallType(int t) {
  const EnemySize s = SizeClass(t);
  return s == kSizeSmallTall || s == kSizeLargeTall;
}
