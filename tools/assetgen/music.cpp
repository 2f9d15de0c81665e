// Music: the ten music tracks, wav\bgm1.wav to wav\bgm10.wav: five stage
// tracks and five boss tracks locked to the bosses' beat.
#include "modules.h"

namespace assetgen {

void RegisterMusic(Catalogue& catalogue) { (void)catalogue; }

}  // namespace assetgen
