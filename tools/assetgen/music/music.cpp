// Music: the ten music tracks, wav\bgm1.wav to wav\bgm10.wav: five stage
// tracks and five boss tracks locked to the bosses' beat. The odd files are
// the stage tracks, the even ones the boss tracks of the same stage.
#include <string>

#include "core/modules.h"
#include "music/tracks.h"

namespace assetgen {
namespace {

// The tracks are by far the slowest files to make (a stage track takes
// about as long as forty images, a boss track about twenty-five), so they
// carry a cost hint and are started first.
constexpr int kStageTrackCost = 40;
constexpr int kBossTrackCost = 25;

}  // namespace

void RegisterMusic(Catalogue& catalogue) {
  for (int stage = 1; stage <= 5; ++stage) {
    catalogue.AddSound("wav\\bgm" + std::to_string(2 * stage - 1) + ".wav",
                       [stage] { return music::StageTrack(stage); }, kStageTrackCost);
    catalogue.AddSound("wav\\bgm" + std::to_string(2 * stage) + ".wav",
                       [stage] { return music::BossTrack(stage); }, kBossTrackCost);
  }
}

}  // namespace assetgen
