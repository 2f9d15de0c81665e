// Music sequencer: a track as channels and notes on a beat grid, written
// with small text patterns, and the mixer that renders it into a loop.
//
// Patterns (one token per sixteenth note unless said otherwise):
// - drums: one character a step: X accent, x hit, o soft, g ghost, . rest
//   (spaces and | are only for the eye); the pattern repeats over the bars.
// - chord-relative lines (bass, arpeggios): tokens 1 3 5 7 (the chord's own
//   root, third, fifth and seventh), 2 4 6 (major second, fourth, sixth
//   above the root), 8 9 10 12 (an octave up, and a second, third and fifth
//   above it), with b or # before to bend a semitone, ' or , after for an
//   octave up or down, ! or ? after for an accent or a soft note; - holds the
//   note on, . rests. With a slash chord, 1 is the slash note.
// - chords: "D Bm G A" one bar each; "D:2" lasts two beats; | is ignored.
//   Qualities: (major) m 5 sus2 sus4 7 m7 maj7 dim aug add9 m9 mmaj7, then
//   an optional /bass.
// - melodies: NOTE[:steps][!?] where NOTE is a name with octave (C#5, Bb3)
//   or several joined by + for a chord (D3+A3+D4), r is a rest and _ ties
//   on to the note before; a missing :steps repeats the last length; | must
//   fall on a bar line, so a miscounted bar is caught when the track is made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "music/instruments.h"
#include "music/timing.h"

namespace assetgen::music {

struct Chord {
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, 0 first
  int bass = -1;               // pitch class of a slash bass, or -1
  int Third() const;
  int Fifth() const;
  int Seventh() const;  // the chord's own, or a minor seventh
};
Chord ParseChord(std::string_view symbol);
// MIDI note of a name such as "C#4" (C4 = 60).
int ParseNote(std::string_view name);

struct ChannelSpec {
  std::string name;
  std::variant<Patch, Mono> sound;  // a Patch plays notes, a Mono is a one-shot
  double gain_db = 0.0;
  double pan = 0.0;
  double echo = 0.0;    // send to the tempo echo
  double reverb = 0.0;  // send to the room
  double duck = 0.0;    // how deep the kick pumps this channel, 0..1
  double legato = 0.92; // gate as a fraction of the written length
};

struct MixSettings {
  double echo_beats = 0.75;   // a dotted eighth
  double echo_feedback = 0.38;
  double echo_damp_hz = 3500.0;
  double room_size = 0.82;    // comb feedback of the reverb
  double room_damp = 0.3;
  double rms_db = -16.0;      // loudness the mix is brought to
  double peak_db = -3.0;      // ceiling of the soft limiter
};

class Song {
 public:
  Song(Tempo tempo, int bars, uint64_t seed);

  const Tempo& tempo() const { return tempo_; }
  int bars() const { return bars_; }
  int64_t Frames() const { return tempo_.BarsFrames(bars_); }

  int AddChannel(ChannelSpec voice);
  // The channel whose hits pump the ducked channels (the kick).
  void SetDuckSource(int channel) { duck_source_ = channel; }

  // ---- raw events (beats from the start of the track) ----
  void Note(int channel, double beat, std::vector<int> notes, double beats, double velocity = 0.8);
  void Hit(int channel, double beat, double velocity = 0.8);
  // A low-pass sweep on one channel: cutoff `hz` at `beat`, moving
  // geometrically between the points and holding before the first and
  // after the last.
  void Sweep(int channel, std::vector<std::pair<double, double>> beat_hz);

  // ---- chords ----
  // Lays a progression from `bar` on; returns the bar after it.
  int Chords(int bar, std::string_view progression);
  const Chord& ChordAt(double beat) const;

  // ---- patterns over bars [bar, bar + bars) ----
  void Drums(int channel, int bar, int bars, std::string_view pattern, double gain = 1.0);
  // A chord-relative line; `low` is the lowest MIDI note the chord's root
  // (or slash bass) may take. Each note sounds with the intervals of
  // `stack` above it ({0, 7, 12}: a power chord).
  void Line(int channel, int bar, int bars, int low, std::string_view pattern, double gain = 1.0,
            const std::vector<int>& stack = {0});
  // Held chords, one per chord change, voiced between `low` and `high` and
  // moving as little as possible from one to the next; `root_below` adds the
  // root an octave under the voicing.
  void Pads(int channel, int bar, int bars, int low, int high, double gain = 0.8,
            bool root_below = false);
  // Written notes from `bar` on, moved by `transpose` semitones; returns
  // the bar after the last note.
  int Melody(int channel, int bar, std::string_view notes, int transpose = 0, double gain = 1.0);

  // The whole track as a loop, levelled and limited.
  Sound Render(const MixSettings& mix) const;

 private:
  struct Event {
    int64_t frame;
    int channel;
    std::vector<int> notes;
    double beats;
    double velocity;
  };
  struct ChordSpan {
    double beat;
    Chord chord;
  };
  std::vector<int> Voicing(const Chord& chord, int low, int high, const std::vector<int>& previous) const;
  void Check(int channel) const;
  // A swept channel's cutoff at `beat`, or 0 where it is open.
  double SweepAt(int channel, double beat) const;

  Tempo tempo_;
  int bars_;
  uint64_t seed_;
  int duck_source_ = -1;
  std::vector<ChannelSpec> channels_;
  std::vector<Event> events_;
  std::vector<ChordSpan> chords_;
  std::map<int, std::vector<std::pair<double, double>>> sweeps_;
};

}  // namespace assetgen::music
