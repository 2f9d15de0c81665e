// The five stage tracks. Each is timed so that a whole number of bars ends
// exactly when the warning stops it (D = 56300, 153.17 s in), its last
// phrase rising into the siren; four more bars follow for a game that runs
// behind the music, and lead back into the intro, so the track also loops.
//
// Form: an intro that opens up, a verse theme (A), a chorus theme (B), a
// breakdown, A again with more weight, a climax, the run-up to the warning
// and the bars after it. Melodies are 8-bar phrases of 4 + 4 (the first half
// ends open, the second closes or turns to the next section); the bass and
// the arpeggios follow the chords.
#include <stdexcept>
#include <string>

#include "music/arranger.h"
#include "music/tracks.h"

namespace assetgen::music {

namespace {

// Beats of the stage track, from its start to the warning.
double SecondsToWarning() { return kWarningStart / kUnitsPerSecond; }

// Bars played after the warning. Tempo::Fitting is not given them, so they leave the tempo alone:
// stage 1 fits 92 bars into the time and then plays on to bar 96. Each Arrange list closes with
// one row of this length.
constexpr int kTailBars = 4;

// The driving rock groove most stages build on.
Style RockStyle() {
  // Each stage gets its own copy and overwrites the entries it wants different, so an edit here
  // reaches the stages that leave that entry alone. A written-out pattern has sixteen characters,
  // or sixteen bass tokens, and so fills exactly one bar before it repeats. Only indices 1 to 4
  // are filled in.
  Style s;
  s.kick[1] = "x...x...x...x...";
  // Steps 0, 8 and 10: beats one and three and the eighth after three. Beats two and four stay
  // free for the snare, which has steps 4 and 12.
  s.kick[2] = "x.......x.x.....";
  s.kick[3] = "x.....x.x.x.....";
  s.kick[4] = "x...x...x...x...";
  s.snare[1] = "";
  s.snare[2] = "....x.......x...";
  s.snare[3] = "....x.......x...";
  s.snare[4] = "....x.......x..g";
  s.hat[1] = "o.o.o.o.o.o.o.o.";
  s.hat[2] = "x.x.x.x.x.x.x.x.";
  s.hat[3] = "xgx.xgx.xgx.xgx.";
  s.hat[4] = "xgxgxgxgxgxgxgxg";
  // Step 14, the last eighth of the bar, so the open hat leads into the next downbeat; index 4
  // puts one on the off-beat of all four beats.
  s.open_hat[3] = "..............x.";
  s.open_hat[4] = "..x...x...x...x.";
  s.clap[3] = "....x.......x...";
  s.clap[4] = "....x.......x...";
  s.bass[1] = "1 - - - 1 - - - 1 - - - 1 - - -";
  s.bass[2] = "1 . 1 . 1 . 1 . 1 . 1 . 1 . 8 .";
  s.bass[3] = "1 . 1 8 1 . 1 8 1 . 1 8 1 . 5, .";
  // The token "5," is the fifth dropped an octave, 7 - 12 = -5 semitones, so the bar ends a fourth
  // under the root with one jump up to the octave.
  s.bass[4] = "1 1 8 1 1 1 8 1 1 1 8 1 5, 5, 8 5,";
  return s;
}

// The shared starting point for the five stages. It is returned by value, so what one stage
// changes cannot reach another; voices not assigned here, such as the kick and snare, stay as
// Sounds sets them up.
Sounds BrightSounds() {
  Sounds s;
  s.bass = RockBass();
  s.pad = SupersawPad();
  s.arp = PluckArp();
  s.lead = SawLead();
  s.lead2 = SawLead();
  // The second lead is the same saw with its own cutoff. A stage that later assigns a whole new
  // patch to lead2 loses this value and has to set the cutoff again, as stages 2 and 4 do.
  s.lead2.cutoff = 1800.0;
  s.power = PowerSynth();
  s.bell = FmBell();
  s.riser = NoiseRiser();
  return s;
}

// Render works from the events the song already holds, so this has to come after Arrange.
Sound Finish(Song& song, const MixSettings& mix) { return song.Render(mix); }

// ---- stage 1: D major, heroic and bright -----------------------------------------

Sound Stage1() {
  // 92 + 4 = 96 bars. The section lengths in the Arrange list below have to add up to this: 8 + 16
  // + 16 + 8 + 16 + 16 + 8 + 4 = 92 up to the warning, then the tail.
  const int bars = StageBarsToWarning(1) + kTailBars;
  // Only the bars before the warning count here: 92 bars of four beats are 368 beats in about
  // 153.17 s, or 144.1 a minute. The last argument is the song's seed, a different one for each
  // stage.
  Song song(Tempo::Fitting(StageBarsToWarning(1) * kBeatsPerBar, SecondsToWarning()), bars, 101);
  Sounds sounds = BrightSounds();
  sounds.lead.cutoff = 3000.0;
  // The sounds are handed over here, so changes to a voice belong above this line. The style goes
  // to Arrange instead and can still be edited below.
  const Band band = AddBand(song, sounds);
  Style style = RockStyle();
  style.arp = "1 5 8 5 10 5 8 5 1 5 8 5 10 8 5 3";
  // Hits fall in groups of 3 + 3 + 2 sixteenths, twice a bar, which pulls against the even kick.
  style.riff = "1 - . 1 - . 1 . 1 - . 1 - . 8 .";
  // The limit holds for the root and not for tokens dropped below it. D takes 38 and its "5," is
  // 33, but the root A takes 33 itself, so its "5," goes down to 28.
  style.bass_low = 33;  // A1: D sits at D2

  // Lengths count sixteenths, so the notes between two bar lines must add up to 16, as in 6 + 2 +
  // 4 + 4. Four bars to a row and two rows make the eight-bar phrase.
  const std::string a1 =
      "| A4:6 D5:2 E5:4 F#5:4 | E5:8 C#5:4 A4:4 | B4:6 D5:2 F#5:4 E5:2 D5:2 | D5:12 r:4 "
      "| A4:6 D5:2 E5:4 F#5:4 | A5:8 G5:4 F#5:2 E5:2 | D5:6 E5:2 G5:4 F#5:4 | E5:12 r:4 |";
  // Appended to a1 to fill a sixteen-bar section. The notes carry their own lengths, so the first
  // one does not take over whatever length a1 ended on.
  const std::string a2 =
      "| A4:6 D5:2 E5:4 F#5:4 | E5:8 C#5:4 A4:4 | B4:6 D5:2 F#5:4 A5:4 | B5:8 A5:4 G5:4 "
      "| F#5:6 E5:2 D5:4 F#5:4 | A5:8 C#6:4 A5:4 | B5:4 A5:4 G5:4 F#5:4 | E5:8 F#5:4 E5:4 |";
  const std::string b1 =
      "| F#5:4 F#5:2 E5:2 D5:4 E5:4 | D5:4 B4:4 G4:8 | A4:4 D5:4 F#5:4 A5:4 | A5:6 G5:2 E5:8 "
      "| F#5:4 F#5:2 E5:2 D5:4 E5:4 | D5:4 B4:4 G5:8 | G5:4 F#5:4 E5:4 B4:4 | C#5:8 E5:8 |";
  const std::string b2 =
      "| B4:4 D5:4 G5:4 F#5:4 | E5:4 C#5:4 A4:8 | A4:4 C#5:4 F#5:4 E5:4 | D5:8 F#5:8 "
      "| G5:6 F#5:2 E5:4 B5:4 | A5:6 G5:2 F#5:4 C#5:4 | D5:4 E5:4 G5:4 B5:4 | A5:12 r:4 |";
  const std::string pause =
      "| B4:8 D5:8 | A4:8 F#4:8 | G4:8 B4:8 | C#5:8 E5:8 "
      "| D5:8 B4:8 | A4:8 D5:8 | E5:8 G5:8 | F#5:8 E5:8 |";
  // Already written in E, the key of the climax, so its row passes 0 where the rows before it pass
  // 2. The first three notes are the thirds of A, B and C#m and the last is the fifth of B.
  const std::string summit = "| C#6:16 | D#6:16 | E6:16 | F#6:16 |";
  const std::string verse = "D A Bm G D A G A";

  // The number after a tune moves the tune and not the chords, which are spelled out in the new
  // key: D A Bm G becomes E B C#m A beside a 2. Change one and the other must follow. In the intro
  // r:64 rests for four bars, so the four written bars after it complete the eight.
  Arrange(song, band, style,
          {
              {8, 0, "D A/C# Bm G D A/C# G A", "", 0, "r:64 | A4:6 D5:2 E5:4 F#5:4 | E5:8 C#5:8 | B4:6 D5:2 F#5:8 | E5:16 |"},
              {16, 2, verse, a1 + a2},
              {16, 3, "Bm G D A Bm G Em A G A F#m Bm Em F#m G A", b1 + b2},
              {8, -1, "G D/F# Em A G D/F# Em A", "", 0, pause, true},
              {16, 3, verse, a1 + a2, 0, "", false, true},
              // The climax lifts the verse a whole tone, into E.
              {16, 4, "E B C#m A E B A B", a1 + a2, 2},
              {8, 3, "C#m A E B C#m A F#m B", b1, 2},
              {4, 4, "A B C#m B", summit, 0, "", true},
              {kTailBars, 1, "G A Bm A"},
          });
  MixSettings mix;
  // One decibel under the default target; the limiter ceiling stays at -3 dB, 14 dB above it.
  mix.rms_db = -17.0;
  return Finish(song, mix);
}

// ---- stage 2: A major, sunny but tense ----------------------------------------------

Sound Stage2() {
  // 88 + 4 = 92 bars, and 352 beats up to the warning give 137.9 a minute.
  const int bars = StageBarsToWarning(2) + kTailBars;
  Song song(Tempo::Fitting(StageBarsToWarning(2) * kBeatsPerBar, SecondsToWarning()), bars, 202);
  Sounds sounds = BrightSounds();
  // Assigning the patch replaces all of its fields, so the duty has to be set after this line.
  sounds.lead = SquareLead();
  sounds.lead.duty = 0.25;
  sounds.lead2 = SquareLead();
  sounds.lead2.cutoff = 2000.0;
  sounds.arp.cutoff = 1000.0;
  sounds.snare.noise_hz = 4500.0;
  sounds.snare.tone_hz = 210.0;
  const Band band = AddBand(song, sounds);
  Style style = RockStyle();
  style.hat[2] = "xgxgxgxgxgxgxgxg";
  style.kick[2] = "x.....x...x.....";
  style.bass[2] = "1 . 8 1 . 1 8 . 1 . 8 1 . 1 8 .";
  // The bar ends with a climb into the next root: over A, "5," is -5 (E), "7," is 10 - 12 = -2
  // (G), and the next bar's 1 is A. On a plain triad 7 means the minor seventh.
  style.bass[3] = "1 . 8 1 . 1 8 1 . 1 8 1 . 1 5, 7,";
  style.arp = "1 8 5 8 3' 8 5 8 1 8 5 8 3' 8 5 8";
  style.riff = ". . 1 - . . 1 - . . 1 - 1 - 8 -";
  style.bass_low = 33;

  const std::string a1 =
      "| E5:3 E5:3 C#5:2 E5:4 A5:4 | G#5:6 E5:2 B4:8 | C#5:3 C#5:3 A4:2 C#5:4 F#5:4 | F#5:6 E5:2 D5:4 A4:4 "
      "| E5:3 E5:3 C#5:2 E5:4 A5:4 | B5:6 G#5:2 E5:8 | F#5:4 E5:4 D5:4 A5:4 | G#5:12 r:4 |";
  // Bars five and six outline F and G, chords borrowed from A minor, hence the C and F naturals.
  // The long D6 in bar seven is the fourth of Asus4.
  const std::string a2 =
      "| E5:3 E5:3 C#5:2 E5:4 A5:4 | G#5:6 E5:2 B4:8 | C#5:3 C#5:3 A4:2 C#5:4 F#5:4 | A5:6 F#5:2 D5:8 "
      "| C5:4 F5:4 A5:4 C6:4 | B5:4 G5:4 D5:4 B5:4 | D6:8 B5:4 A5:4 | A5:12 r:4 |";
  // The last bar runs down D, B and G#, the seventh, fifth and third of the E7 under it.
  const std::string b1 =
      "| F#5:2 F#5:2 A5:2 F#5:2 E5:4 C#5:4 | D5:4 F#5:4 A5:8 | E5:2 E5:2 A5:2 E5:2 C#5:4 E5:4 | B4:8 G#4:8 "
      "| F#5:2 F#5:2 A5:2 F#5:2 E5:4 C#5:4 | D5:4 F#5:4 A5:4 B5:4 | B5:8 G#5:8 | D6:8 B5:4 G#5:4 |";
  // The A5 in bar seven is the suspended fourth of Esus4 and falls to G#5, the third, when the
  // plain E arrives.
  const std::string b2 =
      "| D5:4 F#5:4 B5:4 A5:4 | A5:4 F#5:4 D5:8 | C#5:4 E5:4 A5:4 G#5:4 | G#5:6 F#5:2 E5:8 "
      "| F5:4 A5:4 C6:4 A5:4 | G5:4 B5:4 D6:4 B5:4 | A5:8 B5:8 | G#5:12 r:4 |";
  const std::string pause =
      "| F#5:8 A5:8 | G#5:8 B5:8 | G#5:8 E5:8 | F#5:8 C#5:8 "
      "| D5:8 F#5:8 | E5:8 G#5:8 | A5:8 C6:8 | B5:8 D6:8 |";
  // Written in A although it sounds in B flat, because its row passes 1. Bar three's C#6 sounds as
  // D6, the third of Bb, and the closing G#5 as A5, the third of F.
  const std::string last =
      "| A5:8 C6:8 | B5:8 D6:8 | C#6:16 | E6:16 | C6:8 A5:8 | D6:8 B5:8 | B5:16 | G#5:16 |";
  const std::string verse = "A E F#m D A E D E A E F#m D F G Asus4 A";

  Arrange(song, band, style,
          {
              {8, 0, "A E/G# F#m D A E/G# D E", "", 0, "r:64 | E5:3 E5:3 C#5:2 E5:8 | G#5:6 E5:2 B4:8 | C#5:3 C#5:3 A4:2 F#5:8 | E5:16 |"},
              {16, 2, verse, a1 + a2},
              {16, 3, "F#m D A E F#m D E E7 Bm D A E F G Esus4 E", b1 + b2},
              {8, -1, "D E C#m F#m D E F G", "", 0, pause, true},
              {16, 3, verse, a1 + a2, 0, "", false, true},
              // The climax steps up a semitone, into B flat.
              {16, 4, "Bb F Gm Eb Bb F Eb F Bb F Gm Eb Gb Ab Bbsus4 Bb", a1 + a2, 1},
              {8, 4, "Gb Ab Bb Bb Gb Ab F F", last, 1, "", true},
              {kTailBars, 1, "D E D E"},
          });
  MixSettings mix;
  mix.rms_db = -17.0;
  mix.echo_beats = 0.75;
  return Finish(song, mix);
}

// ---- stage 3: F minor, dark and mysterious (the city at night) ------------------------

Sound Stage3() {
  // 84 + 4 = 88 bars, and 336 beats up to the warning give 131.6 a minute.
  const int bars = StageBarsToWarning(3) + kTailBars;
  Song song(Tempo::Fitting(StageBarsToWarning(3) * kBeatsPerBar, SecondsToWarning()), bars, 303);
  // Night, but not murk: the dark is in the minor key, the long room and
  // the echoes; the kick stays short and the lead, pads, arpeggios and hats
  // keep enough top to read over the city's low end (a boomy kick and
  // closed-down filters put a quarter of the energy under 60 Hz).
  Sounds sounds = BrightSounds();
  sounds.lead.cutoff = 2600.0;
  sounds.lead.env = 2400.0;
  sounds.lead.vibrato = 22.0;
  sounds.lead_echo = 0.35;
  sounds.lead_reverb = 0.4;
  sounds.pad.cutoff = 2200.0;
  sounds.arp.cutoff = 800.0;
  sounds.arp.env = 4000.0;
  sounds.kick.end_hz = 46.0;
  sounds.kick.decay = 0.16;
  sounds.kick_db = 1.5;
  sounds.hat_db = -14.0;
  sounds.snare.noise_hz = 3200.0;
  sounds.snare.tone_hz = 170.0;
  sounds.snare_reverb = 0.35;
  sounds.bell.fm_ratio = 2.0;
  sounds.bell.fm_index = 1.6;
  const Band band = AddBand(song, sounds);
  Style style = RockStyle();
  style.kick[2] = "x.....x...x.....";
  style.kick[3] = "x.....x...x...x.";
  style.hat[2] = "x.gxx.gxx.gxx.gx";
  style.hat[3] = "x.gxx.gxx.gxx.gx";
  style.snare[2] = "....x.......x..g";
  // Hits three sixteenths apart run across the beat, 3 + 3 + 3 + 3, and the last four steps split
  // 2 + 2 so that the bar still comes out at 16.
  style.bass[2] = "1 . . 1 . . 1 . . 1 . . 8 . 1 .";
  style.bass[3] = "1 . . 1 . . 1 . 8 . 1 . 7, . 5, .";
  style.bass[4] = "1 . 1 1 . 1 1 . 8 . 1 1 7, . 5, .";
  style.arp = "1 3 5 3 8 5 3 5 1 3 5 3 8 5 10 5";
  style.riff = "1 - . . 1 - . . 1 - . . 3 - 1 -";
  // F takes 29, so the "7," and "5," that end the heavier bass patterns go down to 27 and 24 (C1).
  style.bass_low = 29;  // F1

  // The phrase stops on E natural, the third of C major and a semitone under F, which leaves it
  // open until a2 returns to Fm.
  const std::string a1 =
      "| C5:6 Ab4:2 F4:4 G4:2 Ab4:2 | Ab4:8 F4:4 Db5:4 | C5:6 Eb5:2 Ab4:8 | G4:6 Bb4:2 Eb5:8 "
      "| F5:6 Eb5:2 C5:4 Ab4:4 | Db5:4 C5:4 Ab4:4 F4:4 | F4:6 Db5:2 C5:4 Bb4:4 | E4:12 r:4 |";
  const std::string a2 =
      "| C5:6 Ab4:2 F4:4 G4:2 Ab4:2 | Ab4:8 F4:4 Db5:4 | Eb5:6 C5:2 Ab4:4 C5:4 | Bb4:8 G4:8 "
      "| Ab5:6 G5:2 F5:4 C5:4 | Db5:6 F5:2 Ab5:8 | Gb5:4 F5:4 Db5:4 Bb4:4 | C5:12 r:4 |";
  const std::string b1 =
      "| F5:4 Ab5:4 Db6:4 C6:4 | Bb5:8 G5:8 | G5:4 Eb5:4 C5:4 Eb5:4 | F5:8 C5:8 "
      "| Ab5:4 F5:4 Db5:4 F5:4 | G5:4 Bb5:4 Eb6:8 | Db6:4 Bb5:4 Gb5:4 Bb5:4 | G5:12 r:4 |";
  const std::string b2 =
      "| F5:4 Db5:4 Bb4:4 Db5:4 | C5:8 Ab4:8 | Ab4:4 Db5:4 F5:4 Ab5:4 | Eb5:8 C5:8 "
      "| Db5:4 F5:4 Bb5:4 F5:4 | Ab5:8 F5:8 | Gb5:4 Bb5:4 Db6:4 Bb5:4 | C6:4 G5:4 E5:4 C5:4 |";
  const std::string pause =
      "| C5:8 Ab4:8 | Bb4:8 Db5:8 | C5:8 F5:8 | Gb5:8 Db5:8 "
      "| F5:8 Ab5:8 | G5:8 Bb5:8 | Bb5:8 Db6:8 | C6:8 G5:8 |";
  const std::string verse = "Fm Db Ab Eb Fm Db Bbm C";
  const std::string chorus = "Db Eb Cm Fm Db Eb Gb C Bbm Fm Db Ab Bbm Db Gb C";

  // This climax stays in F minor and brings back the chorus, so no tune here is moved. The tail
  // ends on C, which pulls back to the Fm of the intro.
  Arrange(song, band, style,
          {
              {8, 0, "Fm Db Bbm C Fm Db Gb C", "", 0, "r:64 | C5:8 Ab4:8 | Db5:8 F4:8 | Db5:8 Bb4:8 | C5:16 |"},
              {16, 2, verse, a1 + a2},
              {16, 3, chorus, b1 + b2},
              {8, -1, "Fm Gb Fm Gb Db Eb Gb C", "", 0, pause, true},
              {16, 3, verse, a1 + a2},
              {16, 4, chorus, b1 + b2},
              {4, 4, "Db Eb Gb C", "| F5:16 | G5:16 | Bb5:8 Db6:8 | C6:16 |", 0, "", true},
              {kTailBars, 1, "Db Eb Fm C"},
          });
  MixSettings mix;
  mix.rms_db = -17.5;
  mix.room_size = 0.86;
  // Each repeat keeps 0.45 of the one before instead of 0.38, so two repeats further on about 0.20
  // is left rather than 0.14.
  mix.echo_feedback = 0.45;
  return Finish(song, mix);
}

// ---- stage 4: E minor, cold and mechanical (the orbital fortress) -----------------------

Sound Stage4() {
  // 96 + 4 = 100 bars, and 384 beats up to the warning give 150.4 a minute.
  const int bars = StageBarsToWarning(4) + kTailBars;
  Song song(Tempo::Fitting(StageBarsToWarning(4) * kBeatsPerBar, SecondsToWarning()), bars, 404);
  Sounds sounds = BrightSounds();
  sounds.lead = SquareLead();
  sounds.lead.duty = 0.125;
  sounds.lead.vibrato = 0.0;
  sounds.lead_echo = 0.35;
  sounds.lead2 = SquareLead();
  sounds.lead2.duty = 0.5;
  sounds.lead2.cutoff = 1500.0;
  // A sequenced bass: a square through a resonant filter that snaps shut.
  sounds.bass.wave1 = Wave::kSquare;
  sounds.bass.level2 = 0.0;
  sounds.bass.resonance = 3.5;
  sounds.bass.env = 3200.0;
  sounds.bass.env_decay = 0.07;
  sounds.bass.cutoff = 260.0;
  // Cold arpeggios: FM plucks.
  sounds.arp = FmBell();
  // The arpeggio is now its own bell patch, so these edits shorten it without touching the voice
  // in sounds.bell.
  sounds.arp.amp = {0.001, 0.25, 0.0, 0.1};
  sounds.arp.fm_ratio = 2.0;
  sounds.arp.fm_index = 1.4;
  sounds.arp.fm_decay = 0.08;
  sounds.pad.voices = 3;
  sounds.pad.cutoff = 1800.0;
  sounds.kick.decay = 0.14;
  sounds.kick.click = 0.5;
  sounds.hat.pitch = 1.35;
  sounds.snare.tone = 0.35;
  sounds.snare.noise_decay = 0.11;
  const Band band = AddBand(song, sounds);
  Style style = RockStyle();
  style.kick[2] = "x...x...x...x...";
  // With this line the kick falls on all four beats at indices 1 to 4, since RockStyle already has
  // 1 and 4 that way.
  style.kick[3] = "x...x...x...x...";
  style.hat[2] = "xgxgxgxgxgxgxgxg";
  style.hat[3] = "xxoxxxoxxxoxxxox";
  style.clap[2] = "....x.......x...";
  style.bass[2] = "1 1 8 1 1 8 1 1 8 1 1 8 1 8 5 8";
  // A three-step cell, 1 1 8, runs four times across the beat before the last four steps close the
  // bar. There "b2'" is 2 - 1 + 12 = 13 semitones up: over E1 (28) it is F2 (41), which drops a
  // semitone to the octave.
  style.bass[3] = "1 1 8 1 1 8 1 1 8 1 1 8 b2' 8 5 8";
  style.bass[4] = "1 1 8 1 1 8 1 1 8 1 1 8 b2' 8 5 8";
  // Only roots and fifths, at 0, 7, 12 and 19 semitones, so the figure has the same shape over
  // major and minor chords.
  style.arp = "1 5 8 12 1 5 8 12 1 5 8 12 1 5 8 5";
  style.riff = "1 . . 1 . . 1 . . 1 . . b2 . . .";
  style.bass_low = 28;  // E1

  const std::string a1 =
      "| B4:2 E5:2 G5:2 B5:2 A5:4 G5:4 | E5:4 G5:2 E5:2 C5:8 | D5:2 F#5:2 A5:2 D6:2 C6:4 A5:4 | B5:8 F#5:8 "
      "| B4:2 E5:2 G5:2 B5:2 A5:4 G5:4 | E5:4 G5:2 E5:2 C6:8 | C6:4 B5:4 A5:4 E5:4 | D#5:12 r:4 |";
  const std::string a2 =
      "| E6:4 D6:4 B5:4 G5:4 | G5:4 E5:4 C5:8 | F#5:4 A5:4 D6:4 A5:4 | B5:4 D6:4 F#6:8 "
      "| G6:4 F#6:4 E6:4 B5:4 | C6:4 E6:4 G6:8 | E6:4 C6:4 A5:4 C6:4 | B5:12 r:4 |";
  const std::string b1 =
      "| A5:4 C6:4 E6:4 C6:4 | B5:8 G5:8 | A5:4 F5:4 C6:4 A5:4 | G5:8 E5:8 "
      "| A5:4 C6:4 E6:4 C6:4 | B5:8 E6:8 | F6:4 E6:4 C6:4 A5:4 | B5:8 D#6:8 |";
  const std::string b2 =
      "| D6:4 B5:4 G5:4 B5:4 | A5:8 F#5:8 | E5:4 A5:4 C6:4 E6:4 | B5:8 G5:8 "
      "| G5:4 E5:4 C5:4 E5:4 | F#5:4 A5:4 D6:8 | C6:4 A5:4 F5:4 A5:4 | F#5:12 r:4 |";
  const std::string pause =
      "| G5:8 B5:8 | A5:8 C6:8 | B5:8 E5:8 | F5:8 A5:8 "
      "| E5:8 C5:8 | D5:8 B4:8 | C5:8 A4:8 | B4:8 D#5:8 |";
  const std::string climb =
      "| E5:8 G5:8 | F#5:8 A5:8 | G5:8 B5:8 | E6:16 | E6:8 G6:8 | F#6:8 D6:8 | C6:8 A5:8 | B5:16 |";
  // Written an octave above where it sounds, since its row passes -12: the top note, A6 (93), is
  // heard as A5 (81).
  const std::string last =
      "| C6:8 E6:8 | B5:8 G5:8 | A5:8 C6:8 | G6:16 | A6:8 F6:8 | F#6:8 D6:8 | E6:16 | D#6:16 |";
  const std::string verse = "Em C D Bm Em C Am B";
  const std::string chorus = "Am Em F C Am Em F B G D Am Em C D F B";

  Arrange(song, band, style,
          {
              {8, 0, "Em Em Cmaj7 Cmaj7 Am Am Bsus4 B", "", 0, "r:64 | B4:2 E5:2 G5:2 B5:10 | C6:16 | A5:16 | F#5:8 D#5:8 |"},
              {16, 2, verse, a1 + a2},
              {16, 3, chorus, b1 + b2},
              {8, -1, "Em F Em F Am G F B", "", 0, pause, true},
              {16, 3, verse, a1 + a2},
              {16, 4, chorus, b1 + b2},
              {8, 3, "C D Em Em C D F B", climb},
              {8, 4, "Am Em F C F D Bsus4 B", last, -12, "", true},
              {kTailBars, 1, "C D C B"},
          });
  MixSettings mix;
  mix.rms_db = -17.0;
  // An eighth note, about 0.2 s at this tempo, so the repeats land on the straight grid of the
  // sequenced lines rather than on the default dotted eighth.
  mix.echo_beats = 0.5;
  mix.room_size = 0.78;
  return Finish(song, mix);
}

// ---- stage 5: C minor, epic and alien ---------------------------------------------------

Sound Stage5() {
  // 100 + 4 = 104 bars, and 400 beats up to the warning give 156.7 a minute.
  const int bars = StageBarsToWarning(5) + kTailBars;
  Song song(Tempo::Fitting(StageBarsToWarning(5) * kBeatsPerBar, SecondsToWarning()), bars, 505);
  Sounds sounds = BrightSounds();
  sounds.pad.voices = 5;
  sounds.pad.spread = 36.0;
  sounds.pad.vibrato = 10.0;
  sounds.pad.vibrato_hz = 4.5;
  sounds.lead.vibrato = 26.0;
  sounds.lead.spread = 18.0;
  sounds.lead_reverb = 0.35;
  sounds.kick.drive = 2.0;
  sounds.kick.end_hz = 45.0;
  sounds.bell.fm_ratio = 1.41;  // inharmonic: the alien shimmer
  sounds.bell.fm_index = 2.8;
  const Band band = AddBand(song, sounds);
  Style style = RockStyle();
  style.kick[3] = "x.....x.x...x...";
  style.kick[4] = "x...x...x...x.x.";
  // With C at 36 the last four notes are 49, 48, 31 and 34: a semitone fall onto the octave, then
  // G and Bb below, climbing to the next bar's root.
  style.bass[4] = "1 1 8 1 1 1 8 1 1 1 8 1 b2' 8 5, 7,";
  style.arp = "1 5 8 10 12 10 8 5 1 5 8 10 12 10 8 5";
  style.riff = "1 - . 1 - . 1 . 1 - . 1 - . b2 .";
  style.bass_low = 31;  // G1: C sits at C2
  style.pad_low = 53;

  const std::string a1 =
      "| G4:6 C5:2 Eb5:4 G5:4 | Ab5:6 G5:2 Eb5:8 | F5:6 Ab5:2 C6:4 Ab5:4 | G5:8 B4:8 "
      "| C5:6 Eb5:2 G5:4 C6:4 | C6:6 Bb5:2 Ab5:8 | Ab5:4 F5:4 Db5:4 F5:4 | D5:12 r:4 |";
  const std::string a2 =
      "| G4:6 C5:2 Eb5:4 G5:4 | Ab5:6 G5:2 Eb5:8 | F5:6 Ab5:2 C6:4 F6:4 | D6:8 B5:8 "
      "| Eb6:6 D6:2 C6:4 G5:4 | Ab5:6 C6:2 Eb6:8 | Db6:4 C6:4 Ab5:4 F5:4 | G5:12 r:4 |";
  // Bar seven outlines E major. G#5 and Ab5 are the same MIDI note, 80, spelled here to match the
  // chord, so the pitch links the E and A flat harmonies.
  const std::string b1 =
      "| Eb5:4 Ab5:4 C6:4 Eb6:4 | D6:8 Bb5:8 | Bb5:4 G5:4 D5:4 G5:4 | G5:8 Eb5:8 "
      "| C6:4 Ab5:4 Eb5:4 Ab5:4 | F5:4 Bb5:4 D6:8 | E6:4 B5:4 G#5:4 B5:4 | B5:8 D6:8 |";
  const std::string b2 =
      "| C6:4 Ab5:4 F5:4 Ab5:4 | Eb6:8 C6:8 | Bb5:4 G5:4 Eb5:4 G5:4 | F5:8 D5:8 "
      "| F5:4 Ab5:4 C6:4 F6:4 | F6:6 Eb6:2 Db6:8 | C6:8 D6:8 | B5:12 r:4 |";
  const std::string pause =
      "| G5:8 Eb5:8 | G#5:8 B5:8 | C6:8 Ab5:8 | B5:8 D6:8 "
      "| Eb6:8 C6:8 | B5:8 G#5:8 | Ab5:8 F5:8 | G5:16 |";
  const std::string climb =
      "| C5:8 Eb5:8 | D5:8 F5:8 | Eb5:8 G5:8 | G5:16 | Ab5:8 Eb5:8 | F5:8 D5:8 | F5:8 Db5:8 | D5:16 |";
  // Twelve bars to match its twelve chords. The first five repeat a1; bar six then turns to B, G#
  // and E because E major stands where the verse had A flat.
  const std::string last =
      "| G4:6 C5:2 Eb5:4 G5:4 | Ab5:6 G5:2 Eb5:8 | F5:6 Ab5:2 C6:4 Ab5:4 | G5:8 B4:8 "
      "| C5:6 Eb5:2 G5:4 C6:4 | B5:6 G#5:2 E5:8 | F5:4 Ab5:4 Db6:4 Ab5:4 | G5:8 D5:8 "
      "| Eb5:16 | F5:16 | F5:16 | G5:16 |";
  const std::string verse = "Cm Ab Fm G Cm Ab Db G";
  const std::string chorus = "Ab Bb Gm Cm Ab Bb E G Fm Ab Eb Bb Fm Db Gsus4 G";

  // The climb passes 12 and sounds an octave up, from C6 on, while the tune after it returns to
  // written pitch. The lengths before the tail add up to 8 + 16 + 16 + 8 + 16 + 16 + 8 + 12 = 100.
  Arrange(song, band, style,
          {
              // The intro turns from C minor through A flat to E major:
              // a chord from outside the key, for a place outside the world.
              {8, 0, "Cm Cm Ab Ab E E G G", "", 0, "r:64 | G5:8 Eb5:8 | Ab5:8 C6:8 | B5:8 G#5:8 | D6:8 B5:8 |"},
              {16, 2, verse, a1 + a2},
              {16, 3, chorus, b1 + b2},
              {8, -1, "Cm E Ab G Cm E Db G", "", 0, pause, true},
              {16, 3, verse, a1 + a2, 0, "", false, true},
              {16, 4, chorus, b1 + b2},
              {8, 3, "Ab Bb Cm Cm Ab Bb Db G", climb, 12},
              {12, 4, "Cm Ab Fm G Cm E Db G Ab Bb Db G", last, 0, "", true},
              {kTailBars, 1, "Ab Bb Db G"},
          });
  MixSettings mix;
  mix.rms_db = -16.5;
  // The highest comb feedback of the five stages, so the longest tail. It has to stay below 1 for
  // the reverb to die away.
  mix.room_size = 0.87;
  return Finish(song, mix);
}

}  // namespace

// Used both for the length of a song and for the beats its tempo is fitted to. A larger count
// therefore plays faster and does not move the warning, and that stage's section list must grow by
// the same number of bars.
int StageBarsToWarning(int stage) {
  // Each stage's tempo is the one at which this many bars take exactly the
  // time to the warning: 144.1, 137.9, 131.6, 150.4 and 156.7 beats a minute.
  static constexpr int kBars[] = {92, 88, 84, 96, 100};
  // Tested before the lookup, because stage - 1 would index outside the table for 0 or 6.
  if (stage < 1 || stage > 5) throw std::invalid_argument("music: no stage " + std::to_string(stage));
  return kBars[stage - 1];
}

// Builds and renders the whole track anew on each call; nothing is kept between calls here.
Sound StageTrack(int stage) {
  switch (stage) {
    case 1: return Stage1();
    case 2: return Stage2();
    case 3: return Stage3();
    case 4: return Stage4();
    case 5: return Stage5();
  }
  // Reached only for a number outside 1 to 5, since each case returns.
  throw std::invalid_argument("music: no stage " + std::to_string(stage));
}

}  // namespace assetgen::music
