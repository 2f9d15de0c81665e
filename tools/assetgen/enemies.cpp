// Enemies: every air (enbmp\hikou...) and ground (enbmp\tijou...) enemy sheet,
// one file per livery colour.
#include "modules.h"

namespace assetgen {

void RegisterEnemies(Catalogue& catalogue) { (void)catalogue; }

}  // namespace assetgen
