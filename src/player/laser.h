// Laser: its width, sound and drawing while the ship fires it.
//
// While the laser is chosen and the shot button held, the ship fires a
// continuous beam and each option a thinner one. The width swells while
// firing and shrinks after release; the enemies' damage step reads it to
// size the beams' boxes (a beam under width 10 does no harm yet).
#pragma once

struct Game;

struct Laser {
  // 0 when idle; the enemies take laser damage only from 10 up.
  float laser_width = 0;
};

// The widest the beam grows: 16 at sub level 1, 36 at sub level 8 with the
// boost.
inline int LaserMaxWidth(int sub_level, int boost) { return 6 * boost + 2 * sub_level + 14; }

// The ship fires the laser this update: laser mode, the shot button held,
// the ship in play and the run going on.
bool LaserFiring(const Game& game);

// Stops the laser's looping sound if it plays.
void StopLaserSound(Game& game);

// Grows or fades the laser, keeps its sound looping while it fires, and
// draws it on the last update of a drawn frame.
void UpdateLaser(Game& game);
