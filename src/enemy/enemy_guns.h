// Enemy guns: the turning of each gun, the firing gate (the gun's window,
// its bursts and volley spacing, and the difficulty's random thinning), and
// the beam guns that hang a column below the gun through warning, charge,
// firing and fade phases.
#pragma once

struct Game;
struct Enemy;

// Whether gun `k` is due to fire by its window, burst and interval alone.
bool GunTimingPasses(const Enemy& e, int k, double dt);

// The difficulty's thinning of a due volley: the weakest enemies fire less
// below HARD, everything less at SUPER EASY. Draws one random number.
bool DifficultyLetsFire(Game& game, int type);

// Turns the five guns of the enemy in `slot` and fires those that are due.
void StepGuns(Game& game, int slot);

enum class BeamPhase { kNone, kWarning, kCharge, kFiring, kFade };
BeamPhase BeamPhaseAt(const Enemy& e, int k, double age);

// The beam guns of the enemy in `slot`: their sound, their hit on the ship
// (every update) and their drawing (on drawn frames).
void UpdateBeams(Game& game, int slot);
