#include "shell/beat_meter.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"

namespace {
constexpr int kExtendScores[] = {100000, 450000, 1000000, 2000000, 5000000};

// One slot per update of the last second: three updates a drawn frame. Very
// fast displays would need more slots than the ring has; they get a shorter
// window instead of writing past it.
int RingLength(const Game& game) {
  return std::clamp(int(std::ceil(3 * game.shell.display_hz)), 1, kBeatRingStorage);
}
}  // namespace

void AdvanceBeatRing(Game& game) {
  BeatRing& ring = game.beat_ring;
  ring.index += 1;
  if (ring.index >= RingLength(game)) ring.index = 0;
  ring.slots[ring.index] = 0;
}

void AddBeat(Game& game, int amount) { game.beat_ring.slots[game.beat_ring.index] += amount; }

void StepBeatAndScore(Game& game) {
  FrameLoop& f = game.frame;
  ScoreRecord& s = game.score;
  f.beat_rate = 0;
  if (f.game_over != kRunGoesOn) return;
  int sum = 0;
  for (int i = 0, n = RingLength(game); i < n; ++i) sum += game.beat_ring.slots[i];
  f.beat_rate = float(sum);
  if (2 * f.beat_rate > float(f.max_bpm)) {
    f.max_bpm = int(2 * f.beat_rate);
    f.max_bpm_flash = 256;
  }
  s.prev_score = int(s.stage_score);
  // Once per drawn frame, so a 60 Hz frame's worth: a faster display draws
  // more frames and adds less in each.
  s.stage_score += float((f.beat_rate / 1000) * (f.beat_rate / 400) * game.shell.update_scale);
  AwardExtends(game, s.prev_score);
  s.prev_score = int(s.stage_score);
}

void AwardExtends(Game& game, int prev_score) {
  const float score = game.score.stage_score;
  for (int threshold : kExtendScores) {
    if (score >= float(threshold) && prev_score < threshold) {
      game.player.lives += 1;
      PlaySfx(game, Sfx::kPup);
    }
  }
}
