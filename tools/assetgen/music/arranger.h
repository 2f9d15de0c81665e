// Music arranger: the band every track is played by, and the form that
// turns a track's material (chords, melodies, grooves) into an arrangement
// of sections that rise and fall in energy.
//
// Energy of a section:
//   0  intro: pads and a filtered arpeggio opening up, no drums (a boss
//      track never uses it: its grid must be felt from the first beat);
//   1  build or breakdown with a pulse: kick on the beat, light hats, a
//      held bass;
//   2  verse: the full groove under the lead;
//   3  chorus: the groove with open hats, claps and the power chords;
//   4  climax: everything, the lead doubled an octave down;
//  -1  break: pads, a bell and a held bass, no drums.
#pragma once

#include <string>
#include <vector>

#include "music/sequencer.h"

namespace assetgen::music {

// What the band sounds like: one set a track.
struct Sounds {
  Kick kick;
  Snare snare;
  Metal hat{0.045, 1.0, 7500.0, 0.5, 0.25};
  Metal open_hat{0.22, 1.0, 6500.0, 0.6, 0.8};
  Metal crash{0.9, 0.85, 4500.0, 0.9, 2.6};
  Patch bass, pad, arp, lead, lead2, power, bell, riser;
  double lead_echo = 0.25;
  double lead_reverb = 0.25;
  double snare_reverb = 0.18;
  // The channels' levels (dB) and places (-1 left .. 1 right): a track that
  // wants its riffs and leads in front of the kick and bass, or a wider
  // image, moves these.
  double kick_db = 2.0, bass_db = -7.0, hat_db = -16.0, open_hat_db = -18.0;
  double pad_db = -14.0, arp_db = -16.0, lead_db = -8.0, lead2_db = -13.0;
  double power_db = -13.0, bell_db = -14.0;
  double arp_pan = 0.15, lead2_pan = -0.25, bell_pan = 0.2, hat_pan = 0.25;
};

// Grooves and lines, indexed by energy 0..4 (the break uses its own).
struct Style {
  std::string kick[5], snare[5], hat[5], open_hat[5], clap[5];
  std::string bass[5];
  std::string break_bass = "1 - - - - - - - - - - - - - - -";
  std::string arp = "1 5 8 5 3' 5 8 5 1 5 8 5 3' 5 8 5";
  std::string riff;          // power-chord line for the chorus and climax
  std::string fill = "....x.x.xxxxXxXx";  // last bar before a rise
  int bass_low = 28;         // E1
  int arp_low = 57;          // A3
  int pad_low = 55, pad_high = 74;
  int power_low = 40;        // E2
  // How loud each energy's section is played (every part of it scaled
  // alike), and the break's: a track whose sections all keep the kick on
  // the beat gets its rise and fall from these.
  double level[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
  double break_level = 1.0;
};

struct Section {
  int bars = 0;
  int energy = 0;
  std::string chords = {};  // repeated to fill the section
  std::string lead = {};  // melody, may be empty
  int lead_transpose = 0;
  std::string bell = {};  // a second melody for the bell, may be empty
  bool riser = false;   // a riser, a snare roll and a reversed cymbal into the next section
  bool riff = false;    // power chords even below energy 3
  bool open = false;    // the pads and arpeggios open from dark to bright over the section
};

struct Band {
  int kick, snare, clap, hat, open_hat, crash, tom, impact, reverse, riser;
  int bass, pad, arp, lead, lead2, power, bell;
};

Band AddBand(Song& song, const Sounds& sounds);

// Lays the sections one after another from bar 0; they must fill the song.
void Arrange(Song& song, const Band& band, const Style& style, const std::vector<Section>& sections);

// Patches the tracks start from.
Patch RockBass();
Patch SupersawPad();
Patch PluckArp();
Patch SawLead();
Patch SquareLead();
Patch PowerSynth();
Patch FmBell();
Patch NoiseRiser();

}  // namespace assetgen::music
