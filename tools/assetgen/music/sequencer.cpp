// Music sequencer: parsing the patterns, and the mixer.
//
// The mixer renders a track as a loop from the start: every note goes to
// the frame nearest its exact time, and whatever rings past the end (a
// release) wraps round onto the start, as it would when the track repeats.
// The effects and filters that keep state (echo, room, DC filter) run once
// over the last seconds of the loop before the real pass, so they enter the
// first frame in the state the last frame left them: the loop has no seam.
#include "music/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <type_traits>

namespace assetgen::music {

using namespace synth;

namespace {

// Never returns, and the parsers lean on that: in Line's degree switch, for one, `note` would have
// no value if control came back from here.
[[noreturn]] void Bad(const std::string& what, std::string_view text) {
  throw std::invalid_argument("music: " + what + " in \"" + std::string(text) + "\"");
}

// A run of bars such as "||" counts as one bar line. The empty token must be ruled out first,
// since find_first_not_of finds nothing in it either.
bool IsBarLine(std::string_view token) {
  return !token.empty() && token.find_first_not_of('|') == std::string_view::npos;
}

// The tokens are views into `text`, not copies, so they hold only while the caller's text does.
// Text of nothing but spaces gives an empty list; Drums and Line reject patterns that come out
// empty.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Reads a letter and at most one accidental from `at`, and leaves `at` on the first character
// after them so the caller can go on from there. The final wrap keeps the result in 0..11: Cb
// gives -1 and becomes 11, B# gives 12 and becomes 0. The octave that is lost that way is put back
// by ParseNote.
int PitchClass(std::string_view text, size_t& at) {
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (at >= text.size() || text[at] < 'A' || text[at] > 'G') Bad("no note letter", text);
  int pc = kLetter[text[at] - 'A'];
  ++at;
  if (at < text.size() && text[at] == '#') {
    ++pc;
    ++at;
  } else if (at < text.size() && text[at] == 'b') {
    --pc;
    ++at;
  }
  return (pc + 12) % 12;
}

// The % operator keeps the sign of its left side, and callers pass differences that are often
// negative: -5 % 12 is -5, while Mod12(-5) is 7.
int Mod12(int v) { return ((v % 12) + 12) % 12; }

// A ping-pong echo: each repeat on the other side, darker and quieter.
class PingPong {
 public:
  // `delay` is in frames and must be at least 1, because each call reads the lines before it looks
  // at their length.
  PingPong(int64_t delay, double feedback, double damp_hz)
      : l_(size_t(delay), 0.0), r_(size_t(delay), 0.0), feedback_(feedback),
        damp_l_(OnePole::Type::kLowPass, damp_hz), damp_r_(OnePole::Type::kLowPass, damp_hz) {}
  void operator()(double& l, double& r) {
    // The input goes into the left line only, and each line feeds the other. A click is heard left
    // after one delay, right after two at `feedback` times the level, left again after three at
    // its square. The old samples are read before they are overwritten, which makes the delay
    // exactly the line's length. What comes back in l and r is the echo alone, without the input.
    const double in = 0.5 * (l + r);
    const double out_l = l_[at_], out_r = r_[at_];
    l_[at_] = damp_l_.Process(in + feedback_ * out_r);
    r_[at_] = damp_r_.Process(feedback_ * out_l);
    if (++at_ == l_.size()) at_ = 0;
    l = out_l;
    r = out_r;
  }

 private:
  std::vector<double> l_, r_;
  double feedback_;
  OnePole damp_l_, damp_r_;
  size_t at_ = 0;
};

// A small room: parallel damped combs into series all-passes, with the
// right side's delays a little longer than the left's for width.
class Room {
 public:
  Room(double size, double damp) : size_(size), damp_(damp) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int kPasses[] = {556, 441, 341};
    for (int side = 0; side < 2; ++side) {
      // The right side's lines are 23 frames longer, so 1116 on the left is 1139 on the right: the
      // same mono input then gives two different tails.
      for (int c : kCombs) combs_[side].push_back(Line{std::vector<double>(size_t(c + 23 * side)), 0, 0.0});
      for (int a : kPasses) passes_[side].push_back(Line{std::vector<double>(size_t(a + 23 * side)), 0, 0.0});
    }
  }
  void operator()(double& l, double& r) {
    // Six combs are summed and each builds up through its own feedback, so the input is scaled
    // down well beforehand. As in PingPong, l and r come back holding only the effect.
    const double in = 0.5 * (l + r) * 0.05;
    l = Side(0, in);
    r = Side(1, in);
  }

 private:
  struct Line {
    std::vector<double> buf;
    size_t at;
    double store;
  };
  // Each comb passes its delayed sample through a one-pole low-pass (`store`) before feeding it
  // back, so high notes die sooner than low ones as `damp_` grows. The low-pass leaves steady
  // levels unchanged, which makes `size_` the loop gain: it has to stay below 1 for the tail to
  // fade. The all-passes then smear the sum of the combs into a denser tail.
  double Side(int side, double in) {
    double out = 0.0;
    for (Line& c : combs_[side]) {
      const double y = c.buf[c.at];
      c.store = y * (1.0 - damp_) + c.store * damp_;
      c.buf[c.at] = in + c.store * size_;
      if (++c.at == c.buf.size()) c.at = 0;
      out += y;
    }
    for (Line& a : passes_[side]) {
      const double b = a.buf[a.at];
      a.buf[a.at] = out + b * 0.5;
      if (++a.at == a.buf.size()) a.at = 0;
      out = b - out;
    }
    return out;
  }
  double size_, damp_;
  std::vector<Line> combs_[2], passes_[2];
};

}  // namespace

// Takes a letter, an optional accidental and an octave, and insists that nothing follows. A4 has
// pitch class 9, so it becomes 12 * (4 + 1) + 9 = 69.
int ParseNote(std::string_view name) {
  size_t at = 0;
  const int pc = PitchClass(name, at);
  if (at >= name.size()) Bad("no octave", name);
  int octave = 0;
  bool negative = false;
  if (name[at] == '-') {
    negative = true;
    ++at;
  }
  if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) Bad("bad octave", name);
  while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) {
    octave = octave * 10 + (name[at] - '0');
    ++at;
  }
  if (at != name.size()) Bad("trailing characters", name);
  if (negative) octave = -octave;
  // C of octave -1 is MIDI 0. The octave goes with the letter, so Cb4 is
  // B3 and B#3 is C4.
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};
  const int letter = kLetter[name[0] - 'A'];
  // The pitch class has already been wrapped, so a note whose accidental crosses the octave lands
  // 12 off until the next two lines move it: Cb4 comes to 71 here and is lowered to 59, B#3 comes
  // to 48 and is raised to 60.
  int note = 12 * (octave + 1) + pc;
  if (letter == 0 && pc == 11) note -= 12;
  if (letter == 11 && pc == 0) note += 12;
  return note;
}

// Splits the symbol into root, quality and an optional bass after a slash: "Am7/G" gives root 9,
// quality "m7" and bass 7. The quality must match a table entry exactly, and the empty one is a
// major triad. An interval of 14 is a ninth, kept above the octave so that it is not mistaken for
// the 2 of a suspended chord.
Chord ParseChord(std::string_view symbol) {
  static const std::vector<std::pair<std::string_view, std::vector<int>>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"5", {0, 7}},
      {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},       {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}},   {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},       {"add9", {0, 4, 7, 14}},   {"m9", {0, 3, 7, 10, 14}},
      {"mmaj7", {0, 3, 7, 11}}, {"madd9", {0, 3, 7, 14}},  {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},     {"7sus4", {0, 5, 7, 10}},  {"dim7", {0, 3, 6, 9}},
  };
  size_t at = 0;
  Chord chord;
  chord.root = PitchClass(symbol, at);
  const size_t slash = symbol.find('/', at);
  const std::string_view quality = symbol.substr(at, slash == std::string_view::npos ? slash : slash - at);
  bool found = false;
  for (const auto& [name, intervals] : kQualities) {
    if (name == quality) {
      chord.intervals = intervals;
      found = true;
    }
  }
  if (!found) Bad("unknown chord quality", symbol);
  if (slash != std::string_view::npos) {
    size_t b = slash + 1;
    chord.bass = PitchClass(symbol, b);
    if (b != symbol.size()) Bad("trailing characters", symbol);
  }
  return chord;
}

int Chord::Third() const {
  for (int i : intervals) {
    if (i == 3 || i == 4) return i;
  }
  for (int i : intervals) {
    if (i == 2 || i == 5) return i;  // a suspended chord's stand-in
  }
  return 4;
}
// The range takes in the diminished (6) and augmented (8) fifths. Voicing also uses this to find
// the note it drops from a ninth chord.
int Chord::Fifth() const {
  for (int i : intervals) {
    if (i >= 6 && i <= 8) return i;
  }
  return 7;
}
// A sixth (9) counts as the seventh, which covers the diminished seventh chord and also makes
// degree 7 play the sixth on a "6" or "m6" chord. Plain triads get a minor seventh.
int Chord::Seventh() const {
  for (int i : intervals) {
    if (i == 9 || i == 10 || i == 11) return i;
  }
  return 10;
}

Song::Song(Tempo tempo, int bars, uint64_t seed) : tempo_(tempo), bars_(bars), seed_(seed) {
  if (bars <= 0) throw std::invalid_argument("music: a track needs bars");
}

// The returned index is the channel's handle in every other call, so channels are only appended.
int Song::AddChannel(ChannelSpec voice) {
  channels_.push_back(std::move(voice));
  return int(channels_.size()) - 1;
}

void Song::Check(int channel) const {
  if (channel < 0 || channel >= int(channels_.size())) {
    throw std::invalid_argument("music: no channel " + std::to_string(channel));
  }
}

// Every sound of the track enters through here. Only the start has to lie inside the loop; a note
// may last past the end, and the mixer wraps the rest round. The event goes at the end of
// `events_`, which Melody relies on to find the note it has just added.
void Song::Note(int channel, double beat, std::vector<int> notes, double beats, double velocity) {
  Check(channel);
  const int64_t frame = tempo_.FrameAtBeat(beat);
  if (frame < 0 || frame >= Frames()) {
    throw std::invalid_argument("music: " + channels_[size_t(channel)].name + " note at beat " +
                                std::to_string(beat) + " lies outside the track");
  }
  events_.push_back(Event{frame, channel, std::move(notes), beats, velocity});
}

// The empty note list and zero length suit a one-shot channel, where Render plays the stored
// sample whole and looks at neither.
void Song::Hit(int channel, double beat, double velocity) { Note(channel, beat, {}, 0.0, velocity); }

// Points from several calls on one channel join into a single curve in beat order. Two separate
// sweeps are therefore linked by a glide from the last point of one to the first of the next.
void Song::Sweep(int channel, std::vector<std::pair<double, double>> beat_hz) {
  Check(channel);
  if (beat_hz.empty()) throw std::invalid_argument("music: empty sweep");
  auto& points = sweeps_[channel];
  points.insert(points.end(), beat_hz.begin(), beat_hz.end());
  std::sort(points.begin(), points.end());
}

// A chord lasts one bar unless it carries a length in beats: "Am:2 F:2 G" fills two bars. The
// length applies to that chord alone, unlike in Melody. Returns the bar after the last chord, so
// sections can be chained. Line and Pads read the chords when they are called, so the progression
// has to be laid down first.
int Song::Chords(int bar, std::string_view progression) {
  double beat = bar * kBeatsPerBar;
  for (std::string_view token : Tokens(progression)) {
    if (IsBarLine(token)) continue;
    double beats = kBeatsPerBar;
    const size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
      beats = std::stod(std::string(token.substr(colon + 1)));
      token = token.substr(0, colon);
    }
    // A new chord at the same beat replaces the old one.
    std::erase_if(chords_, [&](const ChordSpan& c) { return std::abs(c.beat - beat) < 1e-9; });
    chords_.push_back(ChordSpan{beat, ParseChord(token)});
    beat += beats;
  }
  // ChordAt and Pads both depend on this order, and calls may fill in the bars in any order.
  std::sort(chords_.begin(), chords_.end(),
            [](const ChordSpan& a, const ChordSpan& b) { return a.beat < b.beat; });
  return int(std::lround(beat / kBeatsPerBar));
}

// Takes the last chord starting at or before `beat`, so the final chord holds for the rest of the
// track. The small tolerance keeps a rounding error from picking the chord before a change. The
// reference points into `chords_` and does not outlive another call to Chords.
const Chord& Song::ChordAt(double beat) const {
  const ChordSpan* found = nullptr;
  for (const ChordSpan& c : chords_) {
    if (c.beat <= beat + 1e-9) found = &c;
  }
  if (!found) throw std::invalid_argument("music: no chord at beat " + std::to_string(beat));
  return found->chord;
}

// Spaces and bar lines are only for the eye; the remaining steps repeat until the bars are full.
// The pattern restarts with the call, not with each bar, so one whose length does not divide the
// bar drifts across the bar lines.
void Song::Drums(int channel, int bar, int bars, std::string_view pattern, double gain) {
  std::string steps;
  for (char c : pattern) {
    if (c != ' ' && c != '|') steps.push_back(c);
  }
  if (steps.empty()) Bad("empty drum pattern", pattern);
  for (int s = 0; s < bars * kBeatsPerBar * kStepsPerBeat; ++s) {
    const char c = steps[size_t(s) % steps.size()];
    double v = 0.0;
    switch (c) {
      case 'X': v = 1.0; break;
      case 'x': v = 0.8; break;
      case 'o': v = 0.55; break;
      case 'g': v = 0.32; break;
      case '.': break;
      default: Bad("unknown drum step", pattern);
    }
    if (v > 0.0) Hit(channel, bar * kBeatsPerBar + s / double(kStepsPerBeat), v * gain);
  }
}

// Plays scale degrees against whatever chord is sounding at each step, so one pattern follows the
// whole progression. A note is held back until the next note, a rest or the end, because the "-"
// steps after it still lengthen it. `stack` lists the semitones sounded on top of each other for
// every step, and the written note is heard only if 0 is among them.
void Song::Line(int channel, int bar, int bars, int low, std::string_view pattern, double gain,
                const std::vector<int>& stack) {
  std::vector<std::string_view> tokens;
  for (std::string_view t : Tokens(pattern)) {
    if (!IsBarLine(t)) tokens.push_back(t);
  }
  if (tokens.empty()) Bad("empty line", pattern);
  const double first = bar * kBeatsPerBar;
  int held_note = -1;
  double held_from = 0.0, held_steps = 0.0, held_vel = 0.0;
  const auto flush = [&] {
    if (held_note >= 0) {
      std::vector<int> notes;
      for (int i : stack) notes.push_back(held_note + i);
      Note(channel, held_from, notes, held_steps / kStepsPerBeat, held_vel);
    }
    held_note = -1;
  };
  const int total = bars * kBeatsPerBar * kStepsPerBeat;
  for (int s = 0; s < total; ++s) {
    std::string_view t = tokens[size_t(s) % tokens.size()];
    const double beat = first + s / double(kStepsPerBeat);
    if (t == "-") {
      // After a rest there is nothing to lengthen, so the step stays silent. A held note keeps its
      // pitch even when the chord changes under it.
      if (held_note >= 0) held_steps += 1.0;
      continue;
    }
    flush();
    if (t == ".") continue;
    double vel = 0.8;
    int shift = 0;
    // Marks are peeled off both ends until only the degree is left. With `low` 36 on a C7 chord,
    // "b7,!" starts from 36 + 10 = 46, goes down a semitone and an octave to 33, and is played at
    // full velocity.
    while (!t.empty() && (t.back() == '!' || t.back() == '?' || t.back() == '\'' || t.back() == ',')) {
      if (t.back() == '!') vel = 1.0;
      if (t.back() == '?') vel = 0.55;
      if (t.back() == '\'') shift += 12;
      if (t.back() == ',') shift -= 12;
      t.remove_suffix(1);
    }
    int bend = 0;
    while (!t.empty() && (t.front() == 'b' || t.front() == '#')) {
      bend += t.front() == '#' ? 1 : -1;
      t.remove_prefix(1);
    }
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      Bad("bad line step", pattern);
    }
    const int degree = std::stoi(std::string(t));
    const Chord& chord = ChordAt(beat);
    const int bass_pc = chord.bass >= 0 ? chord.bass : chord.root;
    // The bass is put in the octave from `low` up, and the root at or below it. For C/G with `low`
    // 40, the bass is 43 and the root 36: degree 1 plays the G, while the other degrees count from
    // the C, so degree 3 is 40.
    const int bass_note = low + Mod12(bass_pc - low);
    const int root = bass_note - Mod12(bass_pc - chord.root);
    int note;
    // Degrees 3, 5, 7, 10 and 12 take their size from the chord; 2, 4, 6, 8 and 9 are fixed
    // distances from the root.
    switch (degree) {
      case 1: note = bass_note; break;
      case 2: note = root + 2; break;
      case 3: note = root + chord.Third(); break;
      case 4: note = root + 5; break;
      case 5: note = root + chord.Fifth(); break;
      case 6: note = root + 9; break;
      case 7: note = root + chord.Seventh(); break;
      case 8: note = root + 12; break;
      case 9: note = root + 14; break;
      case 10: note = root + 12 + chord.Third(); break;
      case 12: note = root + 12 + chord.Fifth(); break;
      default: Bad("unknown degree", pattern);
    }
    held_note = note + bend + shift;
    held_from = beat;
    held_steps = 1.0;
    held_vel = vel * gain;
  }
  // Without this a note still held at the last step would never be added.
  flush();
}

// Tries every inversion in close position, each at two octaves, and keeps the one that moves least
// from `previous`. For C major between 55 and 76 with nothing before it, 60 64 67 lies nearest the
// middle and wins; F major after it becomes 60 65 69, three semitones of movement in all. On a tie
// the first one found stays.
std::vector<int> Song::Voicing(const Chord& chord, int low, int high,
                               const std::vector<int>& previous) const {
  std::vector<int> classes;
  for (int i : chord.intervals) {
    // A ninth chord drops its fifth to keep four voices.
    if (chord.intervals.size() > 4 && i == chord.Fifth()) continue;
    const int pc = Mod12(chord.root + i);
    if (std::find(classes.begin(), classes.end(), pc) == classes.end()) classes.push_back(pc);
  }
  std::vector<int> best;
  double best_cost = 1e300;
  for (size_t inv = 0; inv < classes.size(); ++inv) {
    for (int lift = 0; lift < 2; ++lift) {
      std::vector<int> v;
      int note = low + Mod12(classes[inv] - low) + 12 * lift;
      v.push_back(note);
      for (size_t k = 1; k < classes.size(); ++k) {
        const int pc = classes[(inv + k) % classes.size()];
        // Finds the nearest note of this pitch class strictly above the last one: from 64, class 7
        // gives 64 + 1 + 2 = 67. The voices therefore always rise, and checking the top one
        // against `high` is enough.
        note = note + 1 + Mod12(pc - note - 1);
        v.push_back(note);
      }
      if (v.back() > high) continue;
      double cost = 0.0;
      // Movement can only be summed voice by voice when both chords have the same number of
      // voices. Otherwise, as for the first chord, the voicing centred best in the range is taken.
      if (previous.size() == v.size()) {
        for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous[k]);
      } else {
        double mean = 0.0;
        for (int n : v) mean += n;
        cost = std::abs(mean / double(v.size()) - 0.5 * (low + high));
      }
      if (cost < best_cost) {
        best_cost = cost;
        best = v;
      }
    }
  }
  if (best.empty()) throw std::invalid_argument("music: no voicing fits the range");
  return best;
}

void Song::Pads(int channel, int bar, int bars, int low, int high, double gain, bool root_below) {
  const double from = bar * kBeatsPerBar, to = (bar + bars) * kBeatsPerBar;
  std::vector<int> previous;
  for (size_t i = 0; i < chords_.size(); ++i) {
    const double end = i + 1 < chords_.size() ? chords_[i + 1].beat : 1e300;
    // The chord's span is clipped to the section, so a chord begun before `bar` still sounds from
    // the section's start, and the last chord fills it to the end.
    const double a = std::max(from, chords_[i].beat), b = std::min(to, end);
    if (b <= a) continue;
    std::vector<int> v = Voicing(chords_[i].chord, low, high, previous);
    // Kept before the low root is added: the extra note would change the voice count, and Voicing
    // would stop comparing chord with chord.
    previous = v;
    if (root_below) {
      const int pc = chords_[i].chord.bass >= 0 ? chords_[i].chord.bass : chords_[i].chord.root;
      // Lands in the octave just under `low`, and so below every voice of the chord: with `low`
      // 55, a C is 43 + 5 = 48.
      v.insert(v.begin(), low - 12 + Mod12(pc - low));
    }
    Note(channel, a, v, b - a, gain);
  }
}

// Reads notes one after another, keeping the position in steps from the start of the track. A
// length, once given, stays in force for the tokens after it, even when it was given on a rest or
// a tie. Returns the first bar line at or after the end.
int Song::Melody(int channel, int bar, std::string_view notes, int transpose, double gain) {
  int step = bar * kBeatsPerBar * kStepsPerBeat;
  int length = 2;
  int last_event = -1;
  for (std::string_view t : Tokens(notes)) {
    if (IsBarLine(t)) {
      // Bar lines take no time; they check that the lengths written so far add up to whole bars,
      // so a miscounted bar is reported where it happens.
      if (step % (kBeatsPerBar * kStepsPerBeat) != 0) {
        Bad("bar line off the bar (step " + std::to_string(step % 16) + ") in " +
                channels_[size_t(channel)].name,
            notes);
      }
      continue;
    }
    double vel = 0.8;
    // Accents are stripped before the length is looked for, so they come last: "C4+E4:8!" is read,
    // "C4!:8" is rejected by ParseNote.
    while (!t.empty() && (t.back() == '!' || t.back() == '?')) {
      vel = t.back() == '!' ? 1.0 : 0.55;
      t.remove_suffix(1);
    }
    const size_t colon = t.find(':');
    if (colon != std::string_view::npos) {
      length = std::stoi(std::string(t.substr(colon + 1)));
      t = t.substr(0, colon);
    }
    if (length <= 0) Bad("bad length", notes);
    if (t == "_") {
      if (last_event < 0) Bad("tie with nothing before", notes);
      // A tie lengthens the event already stored, so the note is not struck again. It is found by
      // index because `events_` may move as it grows.
      events_[size_t(last_event)].beats += length / double(kStepsPerBeat);
    } else if (t != "r") {
      std::vector<int> chord;
      size_t start = 0;
      while (start <= t.size()) {
        const size_t plus = t.find('+', start);
        const std::string_view name = t.substr(start, plus == std::string_view::npos ? plus : plus - start);
        chord.push_back(ParseNote(name) + transpose);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
      Note(channel, step / double(kStepsPerBeat), chord, length / double(kStepsPerBeat), vel * gain);
      last_event = int(events_.size()) - 1;
    }
    step += length;
  }
  return (step + kBeatsPerBar * kStepsPerBeat - 1) / (kBeatsPerBar * kStepsPerBeat);
}

namespace {

// The mixer's working memory, kept from one track to the next by each
// thread that renders tracks: fresh memory (hundreds of megabytes a track)
// costs more to map than the mixing costs to run. The mix is summed
// in single precision, which is far finer than the 16 bits it ends in.
struct Scratch {
  // `echo` and `room` are mono sends filled by the channels; `pump` holds the ducking curve. All
  // five are as long as the loop.
  std::vector<float> left, right, echo, room, pump;
  std::vector<float> notes;  // every rendered note of the track, end to end
  Stereo note;               // the note being rendered
};

// Zeroes `n` frames, keeping room for the longest track (three minutes) so a
// longer track after a shorter one does not map new memory.
void Clear(std::vector<float>& v, int64_t n) {
  v.reserve(std::max({v.capacity(), size_t(n), size_t(180 * kSampleRate)}));
  v.assign(size_t(n), 0.0f);
}

// Where a rendered note (or a one-shot) sits in Scratch::notes: `frames`
// frames of the left side, then as many of the right.
struct Stored {
  size_t at;
  size_t frames;
};

// Returns an offset, not a pointer, because the store may move when it grows. Both sides must be
// equally long: only the left's length is recorded, and the right is found by stepping over it.
Stored Store(std::vector<float>& store, const Mono& left, const Mono& right) {
  const Stored s{store.size(), left.size()};
  store.insert(store.end(), left.begin(), left.end());
  store.insert(store.end(), right.begin(), right.end());
  return s;
}

// Adds a stored sound into the mix from `frame` on, wrapping round the end.
// The sends and the pump are taken only when the channel uses them.
template <bool kDuck, bool kEcho, bool kRoom>
void MixStored(Scratch& m, const float* src_l, const float* src_r, size_t len, size_t frame,
               float gl, float gr, float depth, float echo, float room) {
  const size_t n = m.left.size();
  size_t j = frame;
  size_t i = 0;
  while (i < len) {
    // Each run goes up to the end of the sound or of the loop, whichever comes first. In a loop of
    // 1000 frames, 250 frames starting at 900 are mixed as 100 and then 150 from frame 0; a sound
    // longer than the loop simply goes round again.
    const size_t run = std::min(len - i, n - j);
    float* out_l = m.left.data() + j;
    float* out_r = m.right.data() + j;
    const float* pump = m.pump.data() + j;
    float* send_e = m.echo.data() + j;
    float* send_r = m.room.data() + j;
    const float* a = src_l + i;
    const float* b = src_r + i;
    for (size_t k = 0; k < run; ++k) {
      float duck = 1.0f;
      // With a depth of 0.6, the sound falls to 0.4 at the top of the pump. The sends below are
      // taken after ducking, panning and level, so echo and room follow the channel's fader.
      if constexpr (kDuck) duck = 1.0f - depth * pump[k];
      const float l = a[k] * gl * duck;
      const float r = b[k] * gr * duck;
      out_l[k] += l;
      out_r[k] += r;
      if constexpr (kEcho) send_e[k] += (l + r) * echo;
      if constexpr (kRoom) send_r[k] += (l + r) * room;
    }
    i += run;
    j = 0;
  }
}

}  // namespace

// Returns the cutoff in Hz, or 0 where no sweep applies. Before the first point its cutoff holds;
// between points the glide is even in pitch, so halfway from 200 to 3200 Hz is 800, not 1700. That
// ratio needs every cutoff to be above zero.
double Song::SweepAt(int channel, double beat) const {
  const auto found = sweeps_.find(channel);
  if (found == sweeps_.end()) return 0.0;
  const auto& points = found->second;
  if (beat >= points.back().first) return 0.0;  // open after the last point
  if (beat <= points.front().first) return points.front().second;
  // The two returns above leave `beat` strictly between the first and last points, so the search
  // ends inside the list and k - 1 is valid.
  size_t k = 1;
  while (points[k].first < beat) ++k;
  const auto& [b0, h0] = points[k - 1];
  const auto& [b1, h1] = points[k];
  return h0 * std::pow(h1 / h0, (beat - b0) / std::max(1e-9, b1 - b0));
}

// Works in a fixed order: the pump curve, the dry channels with their sends, echo, room, then
// finishing. Each stage reads what the one before has left in the scratch memory. That memory
// belongs to the thread, so songs can be rendered side by side.
Sound Song::Render(const MixSettings& mix) const {
  thread_local Scratch m;
  const int64_t n = Frames();
  const size_t un = size_t(n);
  // A loop shorter than four seconds is run through whole, which keeps n - preroll from going
  // negative.
  const int64_t preroll = std::min<int64_t>(n, synth::Frames(4.0));
  Clear(m.left, n);
  Clear(m.right, n);
  Clear(m.echo, n);
  Clear(m.room, n);
  Clear(m.pump, n);
  m.notes.clear();
  // Room for a long track's notes, so the store is not copied as it grows.
  m.notes.reserve(std::max<size_t>(m.notes.capacity(), size_t(24) << 20));

  // How far the kick pumps the ducked channels at each frame (0..1).
  if (duck_source_ >= 0) {
    const int64_t attack = synth::Frames(0.004);
    const int64_t length = std::llround(0.45 * tempo_.FramesPerBeat());
    for (const Event& e : events_) {
      if (e.channel != duck_source_) continue;
      for (int64_t i = 0; i < length; ++i) {
        const double x = double(i) / double(length);
        // A quick rise, then a squared fall: halfway through, a full-velocity kick has a quarter
        // of its effect left. Overlapping kicks take the larger value rather than the sum, and the
        // curve wraps round the loop's end like the notes do.
        const double v = Rise(double(i), double(attack)) * (1.0 - x) * (1.0 - x) * e.velocity;
        float& p = m.pump[size_t((e.frame + i) % n)];
        p = std::max(p, float(v));
      }
    }
  }

  // A repeated note is rendered once and mixed many times. Velocity is left out of the key because
  // it is applied as gain in the mix.
  std::map<std::tuple<int, std::vector<int>, int64_t>, Stored> cache;
  for (int c = 0; c < int(channels_.size()); ++c) {
    const ChannelSpec& voice = channels_[size_t(c)];
    const double level = DbToGain(voice.gain_db);
    const float depth = duck_source_ >= 0 ? float(voice.duck) : 0.0f;
    const Mono* one_shot = std::get_if<Mono>(&voice.sound);
    Stored shot{};
    if (one_shot) shot = Store(m.notes, *one_shot, *one_shot);

    for (const Event& e : events_) {
      if (e.channel != c) continue;
      Stored stored = shot;
      if (!one_shot) {
        // At least one frame, because RenderNote divides by the gate for its bends and filter
        // glides.
        const int64_t gate = std::max<int64_t>(
            1, std::llround(e.beats * tempo_.FramesPerBeat() * voice.legato));
        auto key = std::make_tuple(c, e.notes, gate);
        auto it = cache.find(key);
        const double beat = double(e.frame) / tempo_.FramesPerBeat();
        // Looking at the note's start is enough: once a channel's sweep has ended it does not come
        // back, so a note that begins unswept stays so.
        const bool swept = SweepAt(c, beat) > 0.0;
        if (it == cache.end() || swept) {
          // The seed is built from the song's seed and the parts of the cache key, not from the
          // position, so a note sounds the same whichever event happens to render it first.
          uint64_t seed = seed_ * 1315423911ull + uint64_t(c) * 2654435761ull + uint64_t(gate);
          for (int note : e.notes) seed = seed * 31 + uint64_t(note);
          RenderNote(std::get<Patch>(voice.sound), e.notes, double(gate) / kRate, seed, m.note);
          if (swept) {
            // Under a sweep the note goes through the channel's filter as it
            // moves over the note's time (the filter is linear, so filtering
            // each note is filtering their sum); such notes are not kept.
            LowPass lp_l, lp_r;
            for (size_t i = 0; i < m.note.left.size(); ++i) {
              if (i % 32 == 0) {
                const double hz = SweepAt(c, double(e.frame + int64_t(i)) / tempo_.FramesPerBeat());
                // The sweep may end while the note still rings; the filter then opens wide rather
                // than being set to 0 Hz.
                const double cut = hz > 0.0 ? hz : 16000.0;
                lp_l.Set(cut, 0.9);
                lp_r.Set(cut, 0.9);
              }
              m.note.left[i] = lp_l.Process(m.note.left[i]);
              m.note.right[i] = lp_r.Process(m.note.right[i]);
            }
          }
          stored = Store(m.notes, m.note.left, m.note.right);
          if (!swept) cache.emplace(key, stored);
        } else {
          stored = it->second;
        }
      }
      double gl, gr;
      if (one_shot) {
        std::tie(gl, gr) = PanGains(voice.pan);
      } else {
        // A rendered note already has two sides, so panning only turns down the far one: at 0.5
        // the left is halved and the right untouched.
        gl = std::min(1.0, 1.0 - voice.pan);
        gr = std::min(1.0, 1.0 + voice.pan);
      }
      gl *= level * e.velocity;
      gr *= level * e.velocity;
      // Taken only now, since the Store above may have moved the buffer.
      const float* src_l = m.notes.data() + stored.at;
      const float* src_r = src_l + stored.frames;
      // Turns the three run-time switches into template arguments, so the inner loop carries no
      // tests for effects the channel does not use.
      const auto mix_with = [&](auto duck, auto echo, auto room) {
        MixStored<decltype(duck)::value, decltype(echo)::value, decltype(room)::value>(
            m, src_l, src_r, stored.frames, size_t(e.frame), float(gl), float(gr), depth,
            float(voice.echo), float(voice.reverb));
      };
      using T = std::true_type;
      using F = std::false_type;
      const bool d = depth > 0.0f, ec = voice.echo > 0.0, ro = voice.reverb > 0.0;
      if (d && ec && ro) mix_with(T{}, T{}, T{});
      else if (d && ec) mix_with(T{}, T{}, F{});
      else if (d && ro) mix_with(T{}, F{}, T{});
      else if (d) mix_with(T{}, F{}, F{});
      else if (ec && ro) mix_with(F{}, T{}, T{});
      else if (ec) mix_with(F{}, T{}, F{});
      else if (ro) mix_with(F{}, F{}, T{});
      else mix_with(F{}, F{}, F{});
    }
  }

  // The echo, then the room (which also takes in a little of the echo).
  // Each first runs over the loop's last seconds so it enters the first
  // frame as the last frame left it.
  {
    PingPong echo(std::llround(mix.echo_beats * tempo_.FramesPerBeat()), mix.echo_feedback,
                  mix.echo_damp_hz);
    for (int64_t f = n - preroll; f < n; ++f) {
      double l = m.echo[size_t(f)], r = l;
      echo(l, r);
    }
    for (size_t f = 0; f < un; ++f) {
      double l = m.echo[f], r = l;
      echo(l, r);
      m.left[f] += float(l);
      m.right[f] += float(r);
      // This has to be complete before the room runs, whose warm-up reads the end of the same
      // buffer.
      m.room[f] += float(0.25 * (l + r));
    }
  }
  {
    Room room(mix.room_size, mix.room_damp);
    for (int64_t f = n - preroll; f < n; ++f) {
      double l = m.room[size_t(f)], r = l;
      room(l, r);
    }
    for (size_t f = 0; f < un; ++f) {
      double l = m.room[f], r = l;
      room(l, r);
      m.left[f] += float(l);
      m.right[f] += float(r);
    }
  }

  // Finishing: no standing offset, the loudness brought to the target, the
  // peaks rounded off softly under the ceiling.
  {
    OnePole dc_l(OnePole::Type::kHighPass, 18.0), dc_r(OnePole::Type::kHighPass, 18.0);
    // The warm-up must come before the loop below, which overwrites the very frames it reads.
    for (int64_t f = n - preroll; f < n; ++f) {
      dc_l.Process(m.left[size_t(f)]);
      dc_r.Process(m.right[size_t(f)]);
    }
    for (size_t f = 0; f < un; ++f) {
      m.left[f] = float(dc_l.Process(m.left[f]));
      m.right[f] = float(dc_r.Process(m.right[f]));
    }
  }
  double sum = 0.0;
  for (size_t f = 0; f < un; ++f) {
    sum += double(m.left[f]) * m.left[f] + double(m.right[f]) * m.right[f];
  }
  const double rms = std::sqrt(sum / (2.0 * double(n)));
  // A silent track is left as it is instead of dividing by zero. The level is measured before the
  // limiter, so rounding off peaks can leave the result slightly under the target.
  const double gain = rms > 0.0 ? DbToGain(mix.rms_db) / rms : 1.0;
  const double ceiling = DbToGain(mix.peak_db);
  const double knee = 0.6 * ceiling;
  // Below 60% of the ceiling the signal passes unchanged; above it, tanh squeezes the rest into
  // the remaining 40%. With a ceiling of 1.0, a peak of 1.0 comes out near 0.90. The curve leaves
  // the knee at the same slope, so there is no corner to hear.
  const auto limit = [&](double x) {
    const double a = std::abs(x * gain);
    if (a <= knee) return x * gain;
    const double y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    return x < 0.0 ? -y : y;
  };
  Sound sound;
  sound.sample_rate = kSampleRate;
  sound.channels = 2;
  sound.samples.resize(2 * un);
  for (size_t f = 0; f < un; ++f) {
    sound.samples[2 * f] = ToPcm16(limit(m.left[f]));
    sound.samples[2 * f + 1] = ToPcm16(limit(m.right[f]));
  }
  return sound;
}

}  // namespace assetgen::music
