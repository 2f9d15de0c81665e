// Effects art: enemy bullets, enemy beams and missiles, items, explosions, muzzle
// flashes and hit sparks, and the wrecks left on the ground.
#include "modules.h"

namespace assetgen {

void RegisterEffectsArt(Catalogue& catalogue) { (void)catalogue; }

}  // namespace assetgen
