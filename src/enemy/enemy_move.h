// Enemy movement: the movement programs (straight lines with acceleration,
// aimed lines, sways, homing), the group motion that carries a boss and its
// parts, the sway that is shown for one update and taken back, leaving the
// field and the escape of a boss.
#pragma once

struct Game;

// Runs the movement program of the enemy in `slot` for one update. Swaying
// programs record where the enemy would be without the sway.
void MoveEnemy(Game& game, int slot);

// Frees the enemy when it has left the field. A boss that leaves has
// escaped: the field is swept and the run is lost. Returns true when freed.
bool LeaveField(Game& game, int slot);

// Takes this update's sway back out of the stored position.
void RemoveSway(Game& game, int slot);

// The homing step of programs 8 and 11, on the velocity (vx, vy) of an enemy
// at (x, y) with `speed` and the largest turn `turn_limit` (degrees per age
// unit): the new velocity points at (px, py) when that lies within the turn,
// else the velocity turns by the limit toward it.
void HomingVelocity(float x, float y, float px, float py, float speed, float turn_limit, double dt,
                    float& vx, float& vy);
