// Enemy movement: the movement programs (straight lines with acceleration,
// aimed lines, sways, homing), the group motion that carries a boss and its
// parts, the sway that is shown for one update and taken back, leaving the
// field and the escape of a boss.
#pragma once

struct Game;

// The movement programs (an enemy's move_mode). What motion0..4 hold depends
// on the program; speeds are distance units per age unit, rates per age unit:
//
//   program              motion0     motion1      motion2      motion3     motion4
//   kGroupLeader   -1    group 0..15 -            -            -           -
//   kGroupFollower -2    group 0..15 -            -            -           -
//   kMoveNone       0    (stands still)
//   kMoveLine       1    vy          vy change    vx           vx change   -
//   kMoveAimed      2    speed       speed change -            -           -
//   kMoveAimedSlide 3    speed       extra vx     vx change    -           -
//   kMoveAimedSink  4    speed       extra vy     vy change    -           -
//   kMoveSwayX      5    vy          vx           amplitude    phase rate  phase
//   kMoveSwayY      6    vy          vx           amplitude    phase rate  phase
//   kMoveCircle     7    vy          vx           radius       phase rate  phase
//   kMoveHoming     8    speed       speed change turn limit   vx (own)    vy (own)
//   kMoveLineTurned, kMoveAimedTurned, kMoveHomingTurned (9, 10, 11): as 1, 2
//   and 8, with the image turned to the direction of flight.
//
// The aimed programs fix their direction at the ship the first time they
// run; homing turns toward the ship by at most `turn limit` degrees per age
// unit and keeps its velocity in motion3/4. A group's leader writes the
// group's position; leader and followers add its line and sway
// (EnemyGroupMotion). A missile is drawn only while homing.
enum MoveMode : int {
  kGroupFollower = -2,
  kGroupLeader = -1,
  kMoveNone = 0,
  kMoveLine = 1,
  kMoveAimed = 2,
  kMoveAimedSlide = 3,
  kMoveAimedSink = 4,
  kMoveSwayX = 5,
  kMoveSwayY = 6,
  kMoveCircle = 7,
  kMoveHoming = 8,
  kMoveLineTurned = 9,
  kMoveAimedTurned = 10,
  kMoveHomingTurned = 11,
};

// Runs the movement program of the enemy in `slot` for one update. Swaying
// programs record where the enemy would be without the sway.
void MoveEnemy(Game& game, int slot);

// Frees the enemy when it has left the field. A boss that leaves has
// escaped: the field is swept and the run is lost. Returns true when freed.
bool LeaveField(Game& game, int slot);

// Takes this update's sway back out of the stored position.
void RemoveSway(Game& game, int slot);

// The homing step of kMoveHoming and kMoveHomingTurned, on the velocity (vx, vy) of an enemy
// at (x, y) with `speed` and the largest turn `turn_limit` (degrees per age
// unit): the new velocity points at (px, py) when that lies within the turn,
// else the velocity turns by the limit toward it.
void HomingVelocity(float x, float y, float px, float py, float speed, float turn_limit, double dt,
                    float& vx, float& vy);
