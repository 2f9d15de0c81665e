// The five boss tracks, locked to the grid the bosses fire on: 157.5
// distance units a beat (140.02 beats a minute), 137.8 in stage 4 (160.04).
// Each starts on its downbeat at the first frame (the boss music starts at
// D = 57000, so the grid's beat 0 at 58265 is 8.03 beats in), is a whole
// number of bars long, and has a kick on every beat from the first bar to
// the last, so the player feels the pulse the emitters fire on.
//
// Each fight has its own length, key, groove and voices, fitted to its
// stage: a march over the green continent's base, the desert scale over the
// air fortress, half time in the ruined city at night, machinery at the
// orbital fortress's faster grid, and the longest and busiest in the red
// nebula, climbing a semitone for its end. Each opens quietly over the
// boss's descent (the pulse already there, the pads opening), states its
// riff and its theme, drops to a break and ends in a climax.
#include <stdexcept>
#include <string>

#include "music/arranger.h"
#include "music/tracks.h"

namespace assetgen::music {

namespace {

// Every groove keeps the kick on the four beats; the bosses change what
// goes round it.
Style BossStyle() {
  Style s;
  s.kick[1] = "x...x...x...x...";
  s.kick[2] = "x...x...x.x.x...";
  s.kick[3] = "x...x.x.x...x...";
  s.kick[4] = "x...x...x.x.x.x.";
  s.snare[1] = "....x.......x...";
  s.snare[2] = "....x.......x...";
  s.snare[3] = "....x.......x...";
  s.snare[4] = "....x.......x..o";
  s.hat[1] = "x.x.x.x.x.x.x.x.";
  s.hat[2] = "xoxoxoxoxoxoxoxo";
  s.hat[3] = "xgxoxgxoxgxoxgxo";
  s.hat[4] = "xgxoxgxoxgxoxgxo";
  s.open_hat[2] = "..............x.";
  s.open_hat[3] = "..x...x...x...x.";
  s.open_hat[4] = "..x...x...x...x.";
  s.clap[3] = "....x.......x...";
  s.clap[4] = "....x.......x...";
  s.bass[1] = "1 . 1 . 1 . 1 . 1 . 1 . 1 . 1 .";
  s.bass[2] = "1 1 8 1 1 1 8 1 1 1 8 1 1 1 8 1";
  s.bass[3] = "1 1 8 1 1 1 8 1 1 1 8 1 5, 5, 8 5,";
  s.bass[4] = "1 1 8 1 1 1 8 1 1 1 8 1 5, 5, 8 5,";
  s.break_bass = "1 . 1 . 1 . 1 . 1 . 1 . 1 . 1 .";
  s.fill = "........x.x.xxXX";
  // The intro over the boss's descent and the break keep the pulse but
  // drop well under the fight, so the climax has somewhere to come from.
  s.level[1] = 0.6;
  s.level[2] = 0.8;
  s.level[3] = 0.9;
  s.level[4] = 1.0;
  return s;
}

// A boss fight's band: the riffs, the lead and the arpeggios in front, the
// kick and the bass under them rather than over them (on small speakers a
// fight whose energy sits under 250 Hz loses its tune), the power chords
// double-tracked left and right and the arpeggios and echoes wide.
Sounds BossSounds() {
  Sounds s;
  s.kick.drive = 2.2;
  s.kick.click = 0.6;
  s.kick.decay = 0.12;
  s.snare.snap = 1.0;
  s.bass = RockBass();
  s.bass.drive = 1.8;
  s.bass.sub = 0.3;
  s.bass.highpass = 45.0;
  s.pad = SupersawPad();
  s.pad.cutoff = 3200.0;
  s.pad.width = 0.9;
  s.arp = PluckArp();
  s.arp.cutoff = 1100.0;
  s.arp.voices = 2;
  s.arp.spread = 10.0;
  s.arp.width = 0.6;
  s.lead = SawLead();
  s.lead.drive = 2.0;
  s.lead.cutoff = 3600.0;
  s.lead.width = 0.5;
  s.lead2 = SawLead();
  s.lead2.cutoff = 2400.0;
  s.power = PowerSynth();
  s.power.drive = 4.5;
  s.power.cutoff = 3000.0;
  s.power.voices = 2;
  s.power.spread = 14.0;
  s.power.width = 0.5;
  s.power.highpass = 140.0;
  s.bell = FmBell();
  s.riser = NoiseRiser();
  s.lead_echo = 0.28;
  s.lead_reverb = 0.24;
  s.kick_db = 0.0;
  s.bass_db = -9.0;
  s.hat_db = -13.0;
  s.open_hat_db = -15.0;
  s.hat_pan = 0.3;
  s.pad_db = -11.0;
  s.arp_db = -12.0;
  s.arp_pan = 0.3;
  s.lead_db = -5.0;
  s.lead2_db = -10.0;
  s.lead2_pan = -0.35;
  s.power_db = -10.0;
  s.bell_db = -10.0;
  s.bell_pan = -0.3;
  return s;
}

Sound Render(Song& song, double rms_db) {
  MixSettings mix;
  mix.rms_db = rms_db;
  mix.room_size = 0.8;
  mix.echo_feedback = 0.34;
  return song.Render(mix);
}

// ---- stage 1: B minor, a march over the base ----------------------------------------------

// 44 bars: the intro opens over the descent, the riff, the theme, its answer
// with the power chords, a break with the theme on the bell, and the answer
// an octave up as the climax.
Sound Boss1() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 44, 1001);
  Sounds sounds = BossSounds();
  sounds.snare.tone_hz = 210.0;  // a tight field snare
  sounds.snare.noise_decay = 0.12;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  // The march: a snare roll figure on the last beat of every bar.
  style.snare[2] = "....x.......x.oo";
  style.snare[3] = "....x.......x.oo";
  style.snare[4] = "....x..o....x.xo";
  style.riff = "1 - . 1 - . 1 . 1 - . 1 - . 8 .";
  style.arp = "1 5 8 5 3' 5 8 5 1 5 8 5 10 8 5 3";
  style.bass_low = 35;  // B1
  style.power_low = 35;
  style.arp_low = 59;
  const std::string a =
      "| F#5:4 B5:4 A5:2 F#5:2 D5:4 | G5:4 D5:4 B4:8 | A5:4 F#5:4 D5:4 F#5:4 | E5:8 C#5:8 "
      "| F#5:4 B5:4 A5:2 F#5:2 D5:4 | G5:4 B5:4 D6:8 | E6:4 D6:4 B5:4 G5:4 | A#5:12 r:4 |";
  const std::string b =
      "| B4:4 D5:4 G5:4 D5:4 | C#5:4 E5:4 A5:8 | F#5:6 E5:2 D5:4 C#5:4 | B4:12 r:4 "
      "| B4:4 D5:4 G5:4 F#5:4 | E5:4 C#5:4 A4:8 | A#4:4 C#5:4 F#5:4 C#5:4 | A#4:8 F#4:8 |";
  const std::string call = "| B4:16 | D5:8 C#5:8 | B4:16 | A#4:16 |";
  Arrange(song, band, style,
          {
              {4, 1, "Bm G Em F#", "", 0, call, false, false, true},
              {8, 3, "Bm A:2 G:2", "", 0, "", false, true},
              {8, 2, "Bm G D A Bm G Em F#", a},
              {8, 3, "G A Bm Bm G A F# F#", b},
              {8, 1, "Bm G Bm G Em F# Em F#", "", 0, a, true},
              {8, 4, "G A Bm Bm G A F# F#", b, 12},
          });
  return Render(song, -17.5);
}

// ---- stage 2: F sharp minor, the desert's scale ----------------------------------------------

// 52 bars. The dominant C sharp major over F sharp minor's D (the harmonic
// minor's flat second and raised seventh) gives the air fortress its desert
// colour; a square lead and a running sixteenth arpeggio in that scale.
Sound Boss2() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 52, 1002);
  Sounds sounds = BossSounds();
  sounds.lead = SquareLead();
  sounds.lead.duty = 0.25;
  sounds.lead.drive = 1.5;
  sounds.lead.cutoff = 4200.0;
  sounds.lead.voices = 2;
  sounds.lead.spread = 8.0;
  sounds.lead.width = 0.5;
  sounds.lead2 = SquareLead();
  sounds.lead2.cutoff = 2600.0;
  sounds.arp.wave1 = Wave::kSaw;  // a nasal plucked string
  sounds.arp.duty = 0.5;
  sounds.arp.cutoff = 1500.0;
  sounds.snare.noise_hz = 4500.0;
  sounds.hat.pitch = 1.2;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  // A doubled kick on the strong beats, like hooves.
  style.kick[2] = "xx..x...xx..x...";
  style.kick[3] = "xx..x.x.xx..x...";
  style.kick[4] = "xx..xx..xx..xx..";
  style.hat[2] = "x.xxx.xxx.xxx.xx";
  style.hat[3] = "x.xxx.xxx.xxx.xx";
  style.riff = "1 . 1 . b2' . 1 . 1 . 1 . 8 . 7, .";
  style.arp = "1 b2 3 4 5 4 3 b2 1 b2 3 5 8 5 3 b2";
  style.bass_low = 30;  // F#1
  style.power_low = 42;
  style.arp_low = 61;
  const std::string a =
      "| C#5:4 F#5:4 A5:4 G#5:4 | F#5:4 D5:4 A4:8 | C#5:4 E#5:4 G#5:4 C#6:4 | B5:8 G#5:8 "
      "| C#6:4 A5:4 F#5:4 C#5:4 | D5:4 F#5:4 A5:8 | B5:4 A5:4 F#5:4 D5:4 | E#5:12 r:4 |";
  const std::string b =
      "| A5:3 G#5:3 F#5:2 D5:8 | C#5:3 D5:3 E#5:2 C#5:8 | F#5:3 G#5:3 A5:2 C#6:8 | B5:4 A5:4 G#5:8 "
      "| A5:3 G#5:3 F#5:2 D6:8 | C#6:3 D6:3 C#6:2 G#5:8 | B5:4 A5:4 G#5:4 E#5:4 | E#5:12 r:4 |";
  const std::string call = "| F#4:16 | G4:8 F#4:8 | F#4:16 | E#4:16 | F#4:16 | A4:8 G#4:8 | D5:16 | C#5:16 |";
  Arrange(song, band, style,
          {
              {8, 1, "F#m F#m D C# F#m F#m D C#", "", 0, call, false, false, true},
              {8, 3, "F#m D C# C#", "", 0, "", false, true},
              {8, 2, "F#m D C# F#m F#m D Bm C#", a},
              // The answer low first, then an octave up as the climax.
              {8, 3, "D C# F#m F#m D C# Bm C#", b, -12},
              {4, 1, "D C# D C#", "", 0, "| A4:16 | G#4:16 | A4:8 B4:8 | C#5:16 |", true},
              {8, 4, "D C# F#m F#m D C# Bm C#", b},
              {8, 3, "F#m D C# F#m F#m D Bm C#", a, 0, "", false, true},
          });
  return Render(song, -17.2);
}

// ---- stage 3: C sharp minor at night, half time ---------------------------------------------

// 40 bars. The ruined city: the snare only on the third beat (half time
// under the kick's four), a darker, echoing lead, bell-like neon arpeggios
// and a long room.
Sound Boss3() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 40, 1003);
  Sounds sounds = BossSounds();
  sounds.lead.cutoff = 3000.0;
  sounds.lead.vibrato = 28.0;
  sounds.lead.spread = 16.0;
  sounds.lead_echo = 0.34;
  sounds.lead_reverb = 0.3;
  sounds.arp = FmBell();
  sounds.arp.amp = {0.001, 0.3, 0.0, 0.12};
  sounds.arp.fm_ratio = 3.0;
  sounds.arp.fm_index = 1.8;
  sounds.arp.fm_decay = 0.1;
  sounds.arp.voices = 2;
  sounds.arp.spread = 8.0;
  sounds.arp.width = 0.4;
  sounds.kick.end_hz = 46.0;
  sounds.snare.noise_hz = 3000.0;
  sounds.snare.noise_decay = 0.22;
  sounds.snare_reverb = 0.4;
  sounds.bell.fm_ratio = 2.0;
  sounds.bell.fm_index = 1.6;
  sounds.arp_pan = -0.25;
  sounds.bell_pan = 0.3;
  // The city's weight is in its low end: a longer kick, a louder bass.
  sounds.kick.decay = 0.14;
  sounds.kick_db = 1.0;
  sounds.bass_db = -7.5;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  for (int e = 1; e <= 4; ++e) {
    style.snare[e] = "........x.......";
    style.clap[e] = e >= 3 ? "........x......." : "";
  }
  style.snare[4] = "........x.....o.";
  style.kick[2] = "x...x...x..xx...";
  style.kick[3] = "x...x..xx...x...";
  style.hat[2] = "x.gxx.gxx.gxx.gx";
  style.hat[3] = "x.gxx.gxx.gxx.gx";
  style.open_hat[2] = "......x.......x.";
  style.bass[2] = "1 . . 1 . . 1 . 1 . . 1 . . 8 .";
  style.bass[3] = "1 . . 1 . . b2 . 1 . . 1 . 7, 5, .";
  style.bass[4] = "1 . 1 1 . 1 b2 . 1 . 1 1 . 7, 5, .";
  style.riff = "1 . . 1 . . b2 . 1 . . 1 . 7, 5, .";
  style.arp = "1 5 8 3' 5 8 12 8 1 5 8 3' 10 8 5 3";
  style.bass_low = 37;  // C#2
  style.power_low = 37;
  style.arp_low = 61;
  style.level[1] = 0.55;
  const std::string a =
      "| G#4:4 C#5:4 E5:4 D#5:4 | C#5:4 E5:4 A5:8 | G#5:4 E5:4 B4:4 E5:4 | D#5:8 F#5:8 "
      "| G#5:4 E5:4 C#5:4 G#5:4 | A5:6 G#5:2 E5:8 | F#5:4 A5:4 C#6:4 A5:4 | B#5:12 r:4 |";
  const std::string b =
      "| E5:4 A5:4 C#6:4 A5:4 | D#6:4 B5:4 F#5:8 | G#5:4 B5:4 D#6:4 B5:4 | C#6:8 G#5:8 "
      "| A5:4 C#6:4 E6:4 C#6:4 | F#6:4 D#6:4 B5:8 | B#5:4 D#6:4 G#6:4 D#6:4 | G#6:8 B#5:8 |";
  const std::string call =
      "| G#5:12 F#5:4 | F#5:16 | E5:12 D#5:4 | D#5:16 | G#5:12 A5:4 | A5:16 | A5:8 G#5:8 | B#5:16 |";
  Arrange(song, band, style,
          {
              {8, 1, "C#m D C#m B C#m D A G#", "", 0, call, false, false, true},
              {8, 2, "C#m A E B C#m A F#m G#", a},
              {8, 3, "A B G#m C#m A B G# G#", b, -12, "", false, true},
              {8, 1, "C#m D C#m D A B G#sus4 G#", "", 0, a, true},
              {8, 4, "A B G#m C#m A B G# G#", b},
          });
  return Render(song, -17.5);
}

// ---- stage 4: E minor at the fortress's faster grid ------------------------------------------

// 56 bars of machinery: a sequenced square bass that snaps shut, FM
// arpeggios running in sixteenths, four on the floor with claps, a narrow
// pulse lead.
Sound Boss4() {
  Song song(Tempo::FromDistance(kFortressBeatUnits), 56, 1004);
  Sounds sounds = BossSounds();
  sounds.lead = SquareLead();
  sounds.lead.duty = 0.2;
  sounds.lead.vibrato = 0.0;
  sounds.lead.drive = 1.6;
  sounds.lead.cutoff = 4500.0;
  sounds.lead.voices = 2;
  sounds.lead.spread = 6.0;
  sounds.lead.width = 0.4;
  sounds.lead2 = SquareLead();
  sounds.lead2.duty = 0.5;
  sounds.lead2.cutoff = 2500.0;
  sounds.bass.wave1 = Wave::kSquare;
  sounds.bass.level2 = 0.0;
  sounds.bass.resonance = 3.0;
  sounds.bass.env = 3000.0;
  sounds.bass.env_decay = 0.06;
  sounds.arp = FmBell();
  sounds.arp.amp = {0.001, 0.22, 0.0, 0.08};
  sounds.arp.fm_ratio = 2.0;
  sounds.arp.fm_index = 1.5;
  sounds.arp.fm_decay = 0.07;
  sounds.arp.voices = 2;
  sounds.arp.spread = 6.0;
  sounds.arp.width = 0.7;
  sounds.kick.decay = 0.11;
  sounds.hat.pitch = 1.35;
  sounds.hat.decay = 0.035;
  sounds.snare.tone = 0.35;
  sounds.snare.noise_decay = 0.11;
  sounds.power.cutoff = 2400.0;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  style.hat[2] = "xxoxxxoxxxoxxxox";
  style.hat[3] = "xxoxxxoxxxoxxxox";
  style.hat[4] = "xxoxxxoxxxoxxxox";
  style.clap[2] = "....x.......x...";
  style.bass[1] = "1 1 8 1 1 8 1 1 8 1 1 8 1 8 5 8";
  style.bass[2] = "1 1 8 1 1 8 1 1 8 1 1 8 1 8 5 8";
  style.bass[3] = "1 1 8 1 1 8 1 1 8 1 1 8 b2' 8 5 8";
  style.bass[4] = "1 1 8 1 1 8 1 1 8 1 1 8 b2' 8 5 8";
  style.break_bass = "1 - - - - - - - 1 - - - - - - -";
  style.riff = "1 1 . 1 1 . 1 . 1 1 . 1 b2 . 1 .";
  style.arp = "1 5 8 12 1 5 8 12 1 5 8 12 1 5 8 5";
  style.bass_low = 28;  // E1
  style.power_low = 40;
  const std::string a =
      "| E5:2 G5:2 B5:2 E6:2 D6:4 B5:4 | C6:4 G5:4 E5:8 | F#5:2 A5:2 D6:2 F#6:2 E6:4 D6:4 | B5:8 E5:8 "
      "| E5:2 G5:2 B5:2 E6:2 D6:4 B5:4 | C6:4 E6:4 G6:8 | F6:4 C6:4 A5:4 F5:4 | D#5:8 F#5:8 |";
  const std::string b =
      "| A5:4 C6:4 E6:4 C6:4 | A5:4 F5:4 C5:8 | E5:4 G5:4 C6:4 G5:4 | B5:4 D6:4 G6:8 "
      "| E6:4 C6:4 A5:4 E6:4 | F6:4 C6:4 A5:4 F5:4 | F#5:4 B5:4 D#6:4 F#6:4 | D#6:8 B5:8 |";
  const std::string call = "| E5:16 | F5:16 | E5:16 | D5:16 | C5:16 | D5:16 | F5:16 | D#5:16 |";
  Arrange(song, band, style,
          {
              {8, 1, "Em F Em D C D F B", "", 0, call, false, false, true},
              {8, 3, "Em F Em D", "", 0, "", false, true},
              {8, 2, "Em C D Em Em C F B", a},
              {8, 3, "Em C D Em Em C F B", "", 0, b, false, true},
              {8, 4, "Am F C G Am F B B", b},
              {8, 1, "Em F Em F C D F B", "", 0, a, true},
              {8, 4, "Am F C G Am F B B", a, 0, "", true},
          });
  return Render(song, -17.5);
}

// ---- stage 5: F sharp minor, then G minor: the last fight ----------------------------------

// 64 bars, the longest: the red nebula's wide, inharmonic shimmer, the
// busiest kick and bass, and a climb of a semitone for the last sixteen.
Sound Boss5() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 64, 1005);
  Sounds sounds = BossSounds();
  sounds.lead.drive = 2.6;
  sounds.lead.spread = 18.0;
  sounds.lead.vibrato = 24.0;
  sounds.lead.width = 0.7;
  sounds.power.drive = 5.5;
  sounds.kick.drive = 2.6;
  sounds.pad.voices = 5;
  sounds.pad.spread = 36.0;
  sounds.bell.fm_ratio = 1.41;  // inharmonic: the nebula's shimmer
  sounds.bell.fm_index = 2.8;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  style.kick[3] = "x...x.x.x...x.x.";
  style.kick[4] = "x.x.x.x.x.x.x.x.";
  style.hat[2] = "xgxoxgxoxgxoxgxo";
  style.bass[2] = "1 1 8 1 1 1 8 1 1 1 8 1 b2' 1 8 1";
  style.bass[4] = "1 1 8 1 1 1 8 1 b2' 1 8 1 5, 5, 8 5,";
  style.riff = "1 - 1 - 8 . 1 . b2 . 1 . 7, . 5, .";
  style.arp = "1 5 8 10 12 10 8 5 1 5 8 10 12 10 8 5";
  style.bass_low = 30;  // F#1
  style.power_low = 42;
  const std::string a =
      "| F#5:3 A5:3 C#6:2 B5:4 A5:4 | A5:4 F#5:4 D5:8 | D5:4 F#5:4 B5:4 A5:4 | G#5:8 E#5:8 "
      "| F#5:3 A5:3 C#6:2 F#6:4 E6:4 | D6:4 A5:4 F#5:8 | G5:4 B5:4 D6:4 B5:4 | C#6:8 G#5:8 |";
  const std::string b =
      "| F#4:4 A4:4 D5:4 C#5:4 | B4:4 G#4:4 E4:8 | E4:4 G#4:4 C#5:4 E5:4 | C#5:8 A4:8 "
      "| A4:4 D5:4 F#5:4 D5:4 | E5:4 B4:4 G#4:8 | G4:4 D5:4 B4:4 G4:4 | G#4:12 r:4 |";
  const std::string call = "| C#6:16 | D6:16 | C#6:16 | E#6:16 | F#6:16 | G6:16 | F#6:8 E6:8 | E#6:16 |";
  const std::string verse = "F#m D Bm C# F#m D G C#";
  const std::string chorus = "D E C#m F#m D E G C#";
  Arrange(song, band, style,
          {
              {8, 1, "F#m G F#m C# F#m G D C#", "", 0, call, false, false, true},
              {8, 2, verse, a},
              {8, 3, "F#m G F#m C#", "", 0, "", false, true},
              {8, 4, chorus, b, 12},
              {8, 3, verse, "", 0, a, false, true},
              {8, 1, "F#m G F#m G D E G C#", "", 0, a, true},
              // A semitone up for the end: G minor.
              {8, 4, "Eb F Dm Gm Eb F Ab D", b, 13},
              {8, 4, "Gm Eb Cm D Gm Eb Ab D", a, 1, "", true},
          });
  return Render(song, -17.0);
}

}  // namespace

Sound BossTrack(int stage) {
  switch (stage) {
    case 1: return Boss1();
    case 2: return Boss2();
    case 3: return Boss3();
    case 4: return Boss4();
    case 5: return Boss5();
  }
  throw std::invalid_argument("music: no boss " + std::to_string(stage));
}

}  // namespace assetgen::music
