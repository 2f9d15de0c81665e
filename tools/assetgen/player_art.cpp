// Player art: the player's ships, portraits, icons, options, hit markers, engine
// flames and everything the player fires (vulcan, laser sets, bomb blast).
#include "modules.h"

namespace assetgen {

void RegisterPlayerArt(Catalogue& catalogue) { (void)catalogue; }

}  // namespace assetgen
