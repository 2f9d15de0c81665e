// The beat meter: every point of damage the player deals in an update goes
// into that update's slot of a ring holding the last second; once per drawn
// frame the ring is summed into the beat rate, which adds score and sets the
// maximum BPM. Extra ships come at fixed thresholds of the stage's score.
#pragma once

struct Game;

// Slots in the ring: one update of the last second at up to 540 Hz.
constexpr int kBeatRingStorage = 1620;

// The damage of the last second, one slot per update; a run starts it empty.
struct BeatRing {
  int slots[kBeatRingStorage] = {};
  int index = 0;  // this update's slot
};

// Starts the next update's slot at zero.
void AdvanceBeatRing(Game& game);

// Adds damage dealt in this update.
void AddBeat(Game& game, int amount);

// Once per drawn frame: sums the ring into beat_rate, raises max_bpm, adds
// the beat's score and awards the extends it crosses.
void StepBeatAndScore(Game& game);

// An extra ship, with its sound, for each threshold the stage's score has
// passed since `prev_score`.
void AwardExtends(Game& game, int prev_score);
