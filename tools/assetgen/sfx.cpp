// The sound effects.
#include "modules.h"

namespace assetgen {

void RegisterSfx(Catalogue&) {}

}  // namespace assetgen
