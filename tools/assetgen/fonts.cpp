// The glyph fonts and lettered labels.
#include "modules.h"

namespace assetgen {

void RegisterFonts(Catalogue&) {}

}  // namespace assetgen
