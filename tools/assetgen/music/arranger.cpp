// Music arranger: the band's channels and mix, and the section form.
#include "music/arranger.h"

#include <stdexcept>

namespace assetgen::music {

namespace {

// Lays a progression over [bar, bar + bars), repeating it; the section
// must hold it a whole number of times.
void FillChords(Song& song, int bar, int bars, const std::string& progression) {
  // Each pass starts where the last one ended, so a four-bar progression in an eight-bar section
  // is laid at bar and bar + 4.
  const int end = bar + bars;
  while (bar < end) {
    const int next = song.Chords(bar, progression);
    // A progression that moves nothing forward would loop here forever, and one that runs past the
    // end would spill into the next section's bars. Both are refused, though the chords of the
    // failing pass have already gone to the song.
    if (next <= bar || next > end) {
      throw std::invalid_argument("music: \"" + progression + "\" does not fit a section of " +
                                  std::to_string(bars) + " bars");
    }
    bar = next;
  }
}

// Both tables are indexed by energy 0 to 4. The break's -1 must not reach them; it uses a fixed
// 0.9 for the pads and has no arpeggio.
constexpr double kPadGain[] = {0.85, 0.7, 0.55, 0.7, 0.75};
constexpr double kArpGain[] = {0.65, 0.7, 0.7, 0.8, 0.85};

}  // namespace

// Like the other patches, this is returned by value, so a track can adjust its own copy: the boss
// tracks raise drive from 1.2 to 1.8 and cut sub from 0.45 to 0.3.
Patch RockBass() {
  Patch p;
  p.wave1 = Wave::kSaw;
  p.level1 = 0.8;
  p.wave2 = Wave::kSquare;
  p.level2 = 0.35;
  p.detune = 4.0;
  p.sub = 0.45;
  p.amp = {0.002, 0.2, 0.75, 0.05};
  p.cutoff = 380.0;
  p.key_track = 0.6;
  p.env = 2200.0;
  p.env_decay = 0.09;
  p.resonance = 1.1;
  p.drive = 1.2;
  p.highpass = 32.0;
  return p;
}

Patch SupersawPad() {
  Patch p;
  p.wave1 = Wave::kSaw;
  p.voices = 3;
  p.spread = 24.0;
  p.width = 0.9;
  p.amp = {0.35, 0.8, 0.8, 0.9};
  p.cutoff = 2400.0;
  p.resonance = 0.7;
  p.highpass = 150.0;
  p.gain = 0.7;
  return p;
}

Patch PluckArp() {
  Patch p;
  p.wave1 = Wave::kSquare;
  p.duty = 0.35;
  p.level1 = 0.7;
  p.wave2 = Wave::kSaw;
  p.level2 = 0.4;
  p.detune = 7.0;
  p.amp = {0.001, 0.16, 0.0, 0.09};
  p.cutoff = 700.0;
  p.key_track = 0.5;
  p.env = 5000.0;
  p.env_decay = 0.07;
  p.resonance = 1.3;
  p.highpass = 180.0;
  return p;
}

Patch SawLead() {
  Patch p;
  p.wave1 = Wave::kSaw;
  p.wave2 = Wave::kSquare;
  p.level2 = 0.35;
  p.detune = 6.0;
  p.voices = 2;
  p.spread = 12.0;
  p.width = 0.3;
  p.amp = {0.006, 0.35, 0.75, 0.18};
  p.cutoff = 2600.0;
  p.key_track = 0.4;
  p.env = 2500.0;
  p.env_decay = 0.25;
  p.resonance = 1.0;
  p.drive = 1.3;
  p.vibrato = 18.0;
  p.vibrato_hz = 5.6;
  p.vibrato_delay = 0.28;
  p.highpass = 120.0;
  return p;
}

Patch SquareLead() {
  Patch p;
  p.wave1 = Wave::kSquare;
  p.duty = 0.3;
  p.level1 = 0.9;
  p.wave2 = Wave::kSquare;
  p.level2 = 0.3;
  p.interval = 12.0;
  p.amp = {0.004, 0.25, 0.7, 0.15};
  p.cutoff = 3200.0;
  p.key_track = 0.3;
  p.env = 1500.0;
  p.env_decay = 0.2;
  p.vibrato = 14.0;
  p.highpass = 150.0;
  return p;
}

Patch PowerSynth() {
  Patch p;
  p.wave1 = Wave::kSaw;
  p.level1 = 0.8;
  p.wave2 = Wave::kSaw;
  p.level2 = 0.8;
  p.detune = 12.0;
  p.amp = {0.003, 0.25, 0.85, 0.07};
  p.drive = 3.5;
  p.cutoff = 2200.0;
  p.resonance = 0.9;
  p.env = 1500.0;
  p.env_decay = 0.15;
  p.highpass = 90.0;
  p.gain = 0.6;
  return p;
}

Patch FmBell() {
  Patch p;
  p.fm_ratio = 3.5;
  p.fm_index = 2.2;
  p.fm_decay = 0.35;
  p.amp = {0.001, 1.4, 0.0, 0.6};
  p.cutoff = 9000.0;
  p.highpass = 200.0;
  return p;
}

Patch NoiseRiser() {
  Patch p;
  // With the first wave's level at zero the noise carries the sound, while the cutoff is given an
  // end point far above its start, 300 to 9000.
  p.level1 = 0.0;
  p.noise = 0.9;
  p.amp = {1.0, 0.1, 1.0, 0.05};
  p.cutoff = 300.0;
  p.cutoff_end = 9000.0;
  p.resonance = 2.0;
  p.highpass = 200.0;
  return p;
}

Band AddBand(Song& song, const Sounds& s) {
  Band b{};
  const double beat_seconds = song.tempo().SecondsPerBeat();
  b.kick = song.AddChannel({"kick", RenderKick(s.kick), s.kick_db, 0.0, 0.0, 0.02, 0.0});
  // The duck source is named by channel number, so the kick has to be added first.
  song.SetDuckSource(b.kick);
  b.snare = song.AddChannel({"snare", RenderSnare(s.snare, 11), -4.0, 0.05, 0.0, s.snare_reverb, 0.0});
  b.clap = song.AddChannel({"clap", RenderClap(12), -9.0, -0.05, 0.0, 0.2, 0.0});
  b.hat = song.AddChannel({"hat", RenderMetal(s.hat, 13), s.hat_db, s.hat_pan, 0.0, 0.03, 0.0});
  // The open hat sits opposite the closed one and a little nearer the centre: a hat_pan of 0.3
  // puts it at -0.24.
  b.open_hat = song.AddChannel({"open hat", RenderMetal(s.open_hat, 14), s.open_hat_db, -0.8 * s.hat_pan, 0.0, 0.05, 0.0});
  b.crash = song.AddChannel({"crash", RenderMetal(s.crash, 15), -14.0, -0.3, 0.0, 0.15, 0.0});
  b.tom = song.AddChannel({"tom", RenderTom(105.0, 0.22), -7.0, 0.1, 0.0, 0.1, 0.0});
  b.impact = song.AddChannel({"impact", RenderImpact(16), -6.0, 0.0, 0.0, 0.25, 0.0});
  // Rendered two beats long at the song's tempo, to match Arrange, which starts it two beats
  // before a section ends. Change the two together.
  b.reverse = song.AddChannel(
      {"reverse cymbal", RenderReverseCymbal(2.0 * beat_seconds, 17), -15.0, 0.2, 0.0, 0.1, 0.0});
  b.riser = song.AddChannel({"riser", s.riser, -17.0, 0.0, 0.0, 0.3, 0.0, 1.0});
  b.bass = song.AddChannel({"bass", s.bass, s.bass_db, 0.0, 0.0, 0.0, 0.5, 0.85});
  b.pad = song.AddChannel({"pad", s.pad, s.pad_db, 0.0, 0.0, 0.3, 0.55, 1.0});
  b.arp = song.AddChannel({"arp", s.arp, s.arp_db, s.arp_pan, 0.3, 0.1, 0.4, 0.8});
  b.lead = song.AddChannel({"lead", s.lead, s.lead_db, 0.0, s.lead_echo, s.lead_reverb, 0.0, 0.95});
  b.lead2 = song.AddChannel({"lead 2", s.lead2, s.lead2_db, s.lead2_pan, s.lead_echo, s.lead_reverb, 0.0, 0.95});
  b.power = song.AddChannel({"power", s.power, s.power_db, 0.0, 0.0, 0.05, 0.4, 0.9});
  b.bell = song.AddChannel({"bell", s.bell, s.bell_db, s.bell_pan, 0.35, 0.35, 0.0, 1.0});
  return b;
}

void Arrange(Song& song, const Band& band, const Style& style, const std::vector<Section>& sections) {
  int bar = 0;
  // The form is treated as a loop: the last section counts as coming before the first, just as
  // next wraps round to the first at the end.
  int previous = sections.empty() ? 0 : sections.back().energy;
  std::vector<std::pair<double, double>> sweep;
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    const int e = s.energy;
    const int next = sections[(i + 1) % sections.size()].energy;
    const double first = bar * kBeatsPerBar;
    const double end = (bar + s.bars) * kBeatsPerBar;
    // Energy must be -1 to 4. The break is tested first because -1 is no index into level.
    const double lv = e == -1 ? style.break_level : style.level[e];
    // The chords go in before any part, since the pads and lines below are given only bars, ranges
    // and patterns.
    FillChords(song, bar, s.bars, s.chords);

    // Harmony.
    if (e == -1) {
      song.Pads(band.pad, bar, s.bars, style.pad_low, style.pad_high, 0.9 * lv, true);
      song.Line(band.bass, bar, s.bars, style.bass_low, style.break_bass, 0.7 * lv);
    } else {
      song.Pads(band.pad, bar, s.bars, style.pad_low, style.pad_high, kPadGain[e] * lv);
      song.Line(band.arp, bar, s.bars, style.arp_low, style.arp, kArpGain[e] * lv);
      if (e == 0) {
        // The bass comes in for the second half of an intro.
        const int half = s.bars / 2;
        song.Line(band.bass, bar + half, s.bars - half, style.bass_low, style.break_bass, 0.6 * lv);
      } else {
        song.Line(band.bass, bar, s.bars, style.bass_low, style.bass[e], lv);
      }
      // Energy 0 opens up even without the flag, so an intro is accepted only at bar 0. A break
      // ignores the flag, being handled in the other branch.
      if (e == 0 || s.open) {
        // Before its first point a sweep holds that point's darkness, so
        // only the opening section can open up without muffling the ones
        // before it.
        if (bar != 0) throw std::invalid_argument("music: only the first section can open up");
        sweep.push_back({first, 450.0});
        sweep.push_back({end, 16000.0});
      }
    }
    // The 0, 7, 12 below stack a fifth and an octave on each riff note.
    if ((e >= 3 || s.riff) && !style.riff.empty() && e != -1) {
      song.Line(band.power, bar, s.bars, style.power_low, style.riff, (e >= 3 ? 0.85 : 0.7) * lv,
                {0, 7, 12});
    }

    // Drums: the groove, with a fill in the last bar when the music rises
    // or a long section turns over.
    if (e >= 1) {
      const bool fill = s.riser || next > e || (s.bars >= 8 && e >= 2);
      // Kick and hats run through the fill bar; snare, open hat and clap stop before it. In a
      // one-bar section with a fill this is 0, which lay skips.
      const int groove_bars = fill ? s.bars - 1 : s.bars;
      const auto lay = [&](int channel, const std::string& pattern, int bars, int at) {
        if (!pattern.empty() && bars > 0) song.Drums(channel, at, bars, pattern, lv);
      };
      lay(band.kick, style.kick[e], s.bars, bar);
      lay(band.snare, style.snare[e], groove_bars, bar);
      lay(band.hat, style.hat[e], s.bars, bar);
      lay(band.open_hat, style.open_hat[e], groove_bars, bar);
      lay(band.clap, style.clap[e], groove_bars, bar);
      if (fill) {
        lay(band.snare, style.fill, 1, bar + s.bars - 1);
        song.Drums(band.tom, bar + s.bars - 1, 1, "........o.o.x...", 0.9 * lv);
      }
    }
    // A build gets a crash only after a break or an intro. Boss 1 opens at energy 1 with its
    // closing climax, 4, as previous, so it starts without one.
    if (e >= 2 || (e == 1 && previous <= 0)) song.Hit(band.crash, first, (e >= 3 ? 1.0 : 0.8) * lv);
    if (e == 4) {
      // Starts at 8 because the downbeat already has its crash: an eight-bar climax adds none, a
      // sixteen-bar one adds one halfway.
      for (int b = 8; b < s.bars; b += 8) song.Hit(band.crash, first + b * kBeatsPerBar, 0.85 * lv);
    }
    if (e >= 3 && previous < e) song.Hit(band.impact, first, 0.9 * lv);

    // This stands outside the drum block, so a break can also lead into the next section with a
    // riser and a roll.
    if (s.riser) {
      const int bars = std::min(4, s.bars);
      // The riser is placed back from the section's end: in eight bars it covers the last four,
      // and in a shorter section the whole of it.
      song.Note(band.riser, end - bars * kBeatsPerBar, {60}, bars * kBeatsPerBar, 0.9);
      // A snare roll over the last two bars: eighths, then sixteenths.
      if (s.bars >= 2) {
        song.Drums(band.snare, bar + s.bars - 2, 1, "o.o.o.o.x.x.x.x.", 0.8 * lv);
        song.Drums(band.snare, bar + s.bars - 1, 1, "xxxxxxxxXXXXXXXX", 0.85 * lv);
      }
      song.Hit(band.reverse, end - 2.0, 0.9);
    }

    // Melodies.
    if (!s.lead.empty()) {
      song.Melody(band.lead, bar, s.lead, s.lead_transpose, lv);
      // The double is an octave below the lead as transposed: a climax lead raised by 12 is
      // doubled at its written pitch.
      if (e == 4) song.Melody(band.lead2, bar, s.lead, s.lead_transpose - 12, 0.85 * lv);
    }
    if (!s.bell.empty()) song.Melody(band.bell, bar, s.bell, 0, lv);

    previous = e;
    bar += s.bars;
  }
  // Checked once everything is laid: Boss 1's 4 + 5 x 8 bars must equal the 44 its song was made
  // with.
  if (bar != song.bars()) {
    throw std::invalid_argument("music: the sections fill " + std::to_string(bar) + " of " +
                                std::to_string(song.bars()) + " bars");
  }
  if (!sweep.empty()) {
    song.Sweep(band.pad, sweep);
    song.Sweep(band.arp, sweep);
  }
}

}  // namespace assetgen::music
