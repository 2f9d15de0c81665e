// Stages: the five stages' terrain, clouds, overlays, stars, stage 3's ruin
// bands, the bosses' bodies and parts, and the boss thumbnails.
#include "modules.h"

namespace assetgen {

void RegisterStages(Catalogue& catalogue) { (void)catalogue; }

}  // namespace assetgen
