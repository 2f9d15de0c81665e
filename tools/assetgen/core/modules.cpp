// Modules: the list of every family of files the generator knows. The order
// is the order files are written and sheets are drawn.
#include "core/modules.h"

namespace assetgen {

void RegisterAllModules(Catalogue& catalogue) {
  RegisterSplash(catalogue);
  RegisterGroundMap(catalogue);
  RegisterFonts(catalogue);
  RegisterUi(catalogue);
  RegisterSfx(catalogue);
  RegisterPlayerArt(catalogue);
  RegisterEffectsArt(catalogue);
  RegisterEnemies(catalogue);
  RegisterStages(catalogue);
  RegisterMusic(catalogue);
}

}  // namespace assetgen
