// Effects art: enemy bullets, enemy beams and missiles, items, explosions, muzzle
// flashes and hit sparks, and the wrecks left on the ground. This file is the
// list of those files and their tile layouts; the pictures are made in the
// effects_art_*.cpp files.
#include "effects_art_parts.h"
#include "modules.h"

namespace assetgen {

void RegisterEffectsArt(Catalogue& catalogue) {
  using namespace fx;

  // Enemy fire: four frames per bullet type.
  catalogue.AddImage("bmp\\tama.bmp", {16, 16, 8, 4, 32}, MakeSmallBullets);
  catalogue.AddImage("bmp\\tamab.bmp", {32, 32, 4, 4, 16}, MakeOrbBullets);
  catalogue.AddImage("bmp\\tama2.bmp", {16, 16, 8, 4, 32}, MakeWhiteRingedBullets);
  catalogue.AddImage("bmp\\tamab2.bmp", {32, 32, 4, 4, 16}, MakeRingBullets);
}

}  // namespace assetgen
