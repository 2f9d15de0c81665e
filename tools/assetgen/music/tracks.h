// Music tracks: the ten tracks as data. Each stage has a stage track that
// carries it from the start to the warning (about 153 seconds) and a boss
// track locked to its boss's beat.
#pragma once

#include "audio/synth.h"

namespace assetgen::music {

// Stage 1..5. The stage track of stage s is wav\bgm(2s-1).wav, its boss
// track wav\bgm(2s).wav.
Sound StageTrack(int stage);
Sound BossTrack(int stage);

// Length of the stage tracks up to the warning, and the bars they fit in it.
int StageBarsToWarning(int stage);

}  // namespace assetgen::music
