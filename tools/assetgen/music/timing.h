// Music timing: where a beat falls in a track, to the frame.
//
// The game's clock is distance, not time: it covers 367.5672 distance units
// a second on any display (three updates a frame of 122.52239990234375 /
// refresh rate each). The bosses fire on a grid of 157.5 units a beat
// (137.8 in stage 4), so their music runs at 140.02 (160.04) beats a minute
// and a beat is 18896.4 frames long at 44.1 kHz, not a whole number. Every
// note therefore goes to the frame nearest its exact time, computed from
// the beat number each time and never by adding rounded steps, so the grid
// cannot drift however long the track; a looping track is the rounded frame
// count of a whole number of bars, so each repeat starts on the grid too.
//
// Header-only so the tests can check the arithmetic in-process.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/wav_writer.h"

namespace assetgen::music {

// Distance the game covers in one second: three updates a drawn frame, each
// of 122.52239990234375 / refresh rate units.
constexpr double kUnitsPerSecond = 3.0 * 122.52239990234375;

// The bosses' grids in distance units a beat.
constexpr double kBossBeatUnits = 157.5;        // stages 1, 2, 3 and 5
constexpr double kFortressBeatUnits = 137.8;    // stage 4
// Where the boss music starts and where the warning stops the stage music.
constexpr double kBossMusicStart = 57000.0;
constexpr double kWarningStart = 56300.0;

constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBeat = 4;  // patterns are written in sixteenth notes

class Tempo {
 public:
  // `frames_per_beat` need not be whole.
  explicit Tempo(double frames_per_beat) : frames_per_beat_(frames_per_beat) {
    if (!(frames_per_beat > 0.0)) throw std::invalid_argument("Tempo: beat must be positive");
  }
  static Tempo FromBpm(double bpm) { return Tempo(60.0 * kSampleRate / bpm); }
  // A beat every `units` of the game's distance.
  static Tempo FromDistance(double units) { return Tempo(units / kUnitsPerSecond * kSampleRate); }
  // The tempo at which `beats` take exactly `seconds`.
  static Tempo Fitting(double beats, double seconds) { return Tempo(seconds * kSampleRate / beats); }

  double FramesPerBeat() const { return frames_per_beat_; }
  double Bpm() const { return 60.0 * kSampleRate / frames_per_beat_; }
  double SecondsPerBeat() const { return frames_per_beat_ / kSampleRate; }

  // The frame nearest the exact time of `beat` (fractions are allowed).
  int64_t FrameAtBeat(double beat) const { return std::llround(beat * frames_per_beat_); }
  int64_t FrameAtStep(int64_t step) const {
    return FrameAtBeat(double(step) / double(kStepsPerBeat));
  }
  // The frame count of `bars` whole bars: a loop of this length keeps the grid.
  int64_t BarsFrames(int bars) const { return FrameAtBeat(double(bars) * kBeatsPerBar); }

 private:
  double frames_per_beat_;
};

}  // namespace assetgen::music
