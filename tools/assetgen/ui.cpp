// Title, menu and panel art.
#include "modules.h"

namespace assetgen {

void RegisterUi(Catalogue&) {}

}  // namespace assetgen
