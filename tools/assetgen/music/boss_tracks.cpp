// The five boss tracks, locked to the grid the bosses fire on: 157.5
// distance units a beat (140.02 beats a minute), 137.8 in stage 4 (160.04).
// Each starts on its downbeat at the first frame (the boss music starts at
// D = 57000, so the grid's beat 0 at 58265 is 8.03 beats in), is a whole
// number of bars long, and has a kick on every beat and the snare on two
// and four from the first bar to the last, so the player feels the pulse
// the emitters fire on. The last boss's track is the longest, fastest in
// its subdivisions and climbs a semitone for its final sections.
#include <stdexcept>
#include <string>

#include "music/arranger.h"
#include "music/tracks.h"

namespace assetgen::music {

namespace {

// Every groove keeps the kick on the four beats.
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
  return s;
}

Sounds BossSounds() {
  Sounds s;
  s.kick.drive = 2.2;
  s.kick.click = 0.45;
  s.snare.snap = 1.0;
  s.bass = RockBass();
  s.bass.drive = 1.8;
  s.pad = SupersawPad();
  s.pad.cutoff = 2000.0;
  s.arp = PluckArp();
  s.lead = SawLead();
  s.lead.drive = 2.0;
  s.lead.cutoff = 3000.0;
  s.lead2 = SawLead();
  s.lead2.cutoff = 1800.0;
  s.power = PowerSynth();
  s.power.drive = 4.5;
  s.bell = FmBell();
  s.riser = NoiseRiser();
  s.lead_echo = 0.2;
  s.lead_reverb = 0.18;
  return s;
}

// The common form of 48 bars: riff, verse, chorus, the verse's chords again
// under the riff with its tune on the bell, a pulsing break that rises, and
// the climax.
std::vector<Section> BossForm(const std::string& riff_chords, const std::string& verse,
                              const std::string& chorus, const std::string& pause,
                              const std::string& lead_a, const std::string& lead_b) {
  return {
      {8, 3, riff_chords},
      {8, 2, verse, lead_a},
      {8, 4, chorus, lead_b},
      {8, 3, verse, "", 0, lead_a, false, true},
      {8, 1, pause, "", 0, "", true},
      {8, 4, chorus, lead_b, 12},
  };
}

Sound Render(Song& song, double rms_db) {
  MixSettings mix;
  mix.rms_db = rms_db;
  mix.room_size = 0.75;
  mix.echo_feedback = 0.3;
  return song.Render(mix);
}

// ---- stage 1: B minor ------------------------------------------------------------------

Sound Boss1() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 48, 1001);
  const Band band = AddBand(song, BossSounds());
  Style style = BossStyle();
  style.riff = "1 - . 1 - . 1 . 1 - . 1 - . 8 .";
  style.bass_low = 35;  // B1
  style.power_low = 35;
  style.arp_low = 59;
  const std::string a =
      "| F#5:4 B5:4 A5:2 F#5:2 D5:4 | G5:4 D5:4 B4:8 | A5:4 F#5:4 D5:4 F#5:4 | E5:8 C#5:8 "
      "| F#5:4 B5:4 A5:2 F#5:2 D5:4 | G5:4 B5:4 D6:8 | E6:4 D6:4 B5:4 G5:4 | A#5:12 r:4 |";
  const std::string b =
      "| B4:4 D5:4 G5:4 D5:4 | C#5:4 E5:4 A5:8 | F#5:6 E5:2 D5:4 C#5:4 | B4:12 r:4 "
      "| B4:4 D5:4 G5:4 F#5:4 | E5:4 C#5:4 A4:8 | A#4:4 C#5:4 F#5:4 C#5:4 | A#4:8 F#4:8 |";
  Arrange(song, band, style,
          BossForm("Bm A:2 G:2", "Bm G D A Bm G Em F#", "G A Bm Bm G A F# F#",
                   "Bm G Bm G Em F# Em F#", a, b));
  return Render(song, -16.0);
}

// ---- stage 2: F sharp minor ---------------------------------------------------------------

Sound Boss2() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 48, 1002);
  Sounds sounds = BossSounds();
  sounds.lead = SquareLead();
  sounds.lead.drive = 1.5;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  style.riff = "1 . 1 . 7, . 1 . 1 . 1 . 8 . 5 .";
  style.bass_low = 30;  // F#1
  style.power_low = 42;
  const std::string a =
      "| C#5:4 F#5:4 A5:4 G#5:4 | F#5:4 D5:4 A4:8 | C#5:4 E5:4 A5:4 C#6:4 | B5:8 G#5:8 "
      "| C#6:4 A5:4 F#5:4 C#5:4 | D5:4 F#5:4 A5:8 | B5:4 A5:4 F#5:4 D5:4 | E#5:12 r:4 |";
  const std::string b =
      "| A4:4 F#4:4 D4:4 F#4:4 | G#4:4 B4:4 E5:8 | E5:4 C#5:4 G#4:4 C#5:4 | A4:8 F#4:8 "
      "| F#4:4 A4:4 D5:4 A4:4 | B4:4 G#4:4 E4:4 G#4:4 | G#4:6 E#4:2 C#4:8 | B4:8 G#4:8 |";
  Arrange(song, band, style,
          BossForm("F#m F#m D E", "F#m D A E F#m D Bm C#", "D E C#m F#m D E C# C#7",
                   "D E F#m F#m D E C#sus4 C#", a, b));
  return Render(song, -16.0);
}

// ---- stage 3: C sharp minor, with the Phrygian second ----------------------------------------

Sound Boss3() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 48, 1003);
  Sounds sounds = BossSounds();
  sounds.lead.cutoff = 2200.0;
  sounds.lead.vibrato = 24.0;
  sounds.lead_echo = 0.3;
  sounds.kick.end_hz = 44.0;
  sounds.snare.noise_hz = 3000.0;
  sounds.snare_reverb = 0.3;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  style.riff = "1 . . 1 . . b2 . 1 . . 1 . 7, 5, .";
  style.bass_low = 37;  // C#2
  style.power_low = 37;
  const std::string a =
      "| G#4:4 C#5:4 E5:4 D#5:4 | C#5:4 E5:4 A5:8 | G#5:4 E5:4 B4:4 E5:4 | D#5:8 F#5:8 "
      "| G#5:4 E5:4 C#5:4 G#5:4 | A5:6 G#5:2 E5:8 | F#5:4 A5:4 C#6:4 A5:4 | B#5:12 r:4 |";
  const std::string b =
      "| E5:4 A5:4 C#6:4 A5:4 | D#6:4 B5:4 F#5:8 | G#5:4 B5:4 D#6:4 B5:4 | C#6:8 G#5:8 "
      "| A5:4 C#6:4 E6:4 C#6:4 | F#6:4 D#6:4 B5:8 | B#5:4 D#6:4 G#6:4 D#6:4 | G#6:8 B#5:8 |";
  std::vector<Section> form = BossForm("C#m D C#m B", "C#m A E B C#m A F#m G#",
                                       "A B G#m C#m A B G# G#", "C#m D C#m D A B G#sus4 G#", a, b);
  form.back().lead_transpose = 0;  // already high
  Arrange(song, band, style, form);
  return Render(song, -16.0);
}

// ---- stage 4: E minor at the fortress's faster grid ------------------------------------------

Sound Boss4() {
  Song song(Tempo::FromDistance(kFortressBeatUnits), 48, 1004);
  Sounds sounds = BossSounds();
  sounds.lead = SquareLead();
  sounds.lead.duty = 0.2;
  sounds.lead.vibrato = 0.0;
  sounds.lead.drive = 1.6;
  sounds.bass.wave1 = Wave::kSquare;
  sounds.bass.resonance = 3.0;
  sounds.bass.env = 3000.0;
  sounds.bass.env_decay = 0.06;
  sounds.arp = FmBell();
  sounds.arp.amp = {0.001, 0.22, 0.0, 0.08};
  sounds.arp.fm_ratio = 2.0;
  sounds.arp.fm_index = 1.5;
  sounds.arp.fm_decay = 0.07;
  sounds.kick.decay = 0.13;
  sounds.hat.pitch = 1.35;
  const Band band = AddBand(song, sounds);
  Style style = BossStyle();
  style.riff = "1 1 . 1 1 . 1 . 1 1 . 1 b2 . 1 .";
  style.arp = "1 5 8 12 1 5 8 12 1 5 8 12 1 5 8 5";
  style.bass_low = 28;  // E1
  style.power_low = 40;
  const std::string a =
      "| E5:2 G5:2 B5:2 E6:2 D6:4 B5:4 | C6:4 G5:4 E5:8 | F#5:2 A5:2 D6:2 F#6:2 E6:4 D6:4 | B5:8 E5:8 "
      "| E5:2 G5:2 B5:2 E6:2 D6:4 B5:4 | C6:4 E6:4 G6:8 | F6:4 C6:4 A5:4 F5:4 | D#5:8 F#5:8 |";
  const std::string b =
      "| A4:4 C5:4 E5:4 C5:4 | A4:4 F4:4 C4:8 | E4:4 G4:4 C5:4 G4:4 | B4:4 D5:4 G5:8 "
      "| E5:4 C5:4 A4:4 E5:4 | F5:4 C5:4 A4:4 F4:4 | F#4:4 B4:4 D#5:4 F#5:4 | D#5:8 B4:8 |";
  Arrange(song, band, style,
          BossForm("Em F Em D", "Em C D Em Em C F B", "Am F C G Am F B B",
                   "Em F Em F C D F B", a, b));
  return Render(song, -16.0);
}

// ---- stage 5: F sharp minor, then G minor: the last fight ----------------------------------

Sound Boss5() {
  Song song(Tempo::FromDistance(kBossBeatUnits), 64, 1005);
  Sounds sounds = BossSounds();
  sounds.lead.drive = 2.6;
  sounds.lead.spread = 18.0;
  sounds.lead.vibrato = 24.0;
  sounds.power.drive = 5.5;
  sounds.kick.drive = 2.6;
  sounds.pad.voices = 5;
  sounds.bell.fm_ratio = 1.41;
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
  const std::string riff = "F#m G F#m C#";
  const std::string verse = "F#m D Bm C# F#m D G C#";
  const std::string chorus = "D E C#m F#m D E G C#";
  Arrange(song, band, style,
          {
              {8, 3, riff},
              {8, 2, verse, a},
              {8, 4, chorus, b, 12},
              {8, 3, verse, "", 0, a, false, true},
              {8, 1, "F#m G F#m G D E G C#", "", 0, "", true},
              {8, 3, verse, a},
              // A semitone up for the end: G minor.
              {8, 4, "Eb F Dm Gm Eb F Ab D", b, 13},
              {8, 4, "Gm Eb Cm D Gm Eb Ab D", a, 1, "", true},
          });
  return Render(song, -15.5);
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
