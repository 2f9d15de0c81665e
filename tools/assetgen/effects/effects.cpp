// Effects art: enemy bullets, enemy beams and missiles, items, explosions, muzzle
// flashes and hit sparks, and the wrecks left on the ground. This file is the
// list of those files and their tile layouts; the pictures are made in the
// effects/*.cpp files.
#include "core/modules.h"
#include "effects/parts.h"

namespace assetgen {

void RegisterEffectsArt(Catalogue& catalogue) {
  using namespace fx;

  // Enemy fire: four frames per bullet type.
  catalogue.AddImage("bmp\\tama.bmp", {16, 16, 8, 4, 32}, MakeSmallBullets);
  catalogue.AddImage("bmp\\tamab.bmp", {32, 32, 4, 4, 16}, MakeOrbBullets);
  catalogue.AddImage("bmp\\tama2.bmp", {16, 16, 8, 4, 32}, MakeWhiteRingedBullets);
  catalogue.AddImage("bmp\\tamab2.bmp", {32, 32, 4, 4, 16}, MakeRingBullets);

  // Enemy beams, four streaming frames each, and the homing missile.
  catalogue.AddImage("bmp\\sdtall.bmp", {64, 512, 4, 1, 4}, [] { return MakeBeam(BeamKind::kHeat); });
  catalogue.AddImage("bmp\\sdttall.bmp", {64, 512, 4, 1, 4},
                     [] { return MakeBeam(BeamKind::kPlasma); });
  catalogue.AddImage("bmp\\missiletall.bmp", {32, 32, 4, 4, 10}, MakeMissile);

  // Pickups, four frames each.
  const TileLayout item{32, 32, 2, 2, 4};
  catalogue.AddImage("bmp\\powerup.bmp", item, [] { return MakeItem(ItemKind::kPower); });
  catalogue.AddImage("bmp\\bombup.bmp", item, [] { return MakeItem(ItemKind::kBomb); });
  catalogue.AddImage("bmp\\super.bmp", item, [] { return MakeItem(ItemKind::kSuper); });

  // The explosion of every craft, and the flash and spark of player shots.
  catalogue.AddImage("bmp\\bakuall.bmp", {128, 128, 12, 2, 24}, MakeExplosion);
  catalogue.AddImage("bmp\\attack.bmp", {32, 32, 4, 2, 6}, MakeSparks);

  // Wrecks on the ground, four looping frames each, sized for the craft
  // that leave them.
  const TileLayout small{64, 64, 2, 2, 4};
  const TileLayout tall{64, 128, 4, 1, 4};
  const TileLayout wide{128, 64, 2, 2, 4};
  const TileLayout large{128, 128, 2, 2, 4};
  catalogue.AddImage("bmp\\bigcrasha1.bmp", small, [=] { return MakeWreck(small, 0); });
  catalogue.AddImage("bmp\\bigcrasha2.bmp", small, [=] { return MakeWreck(small, 1); });
  catalogue.AddImage("bmp\\bigcrashb.bmp", tall, [=] { return MakeWreck(tall, 0); });
  catalogue.AddImage("bmp\\bigcrashc.bmp", wide, [=] { return MakeWreck(wide, 0); });
  catalogue.AddImage("bmp\\bigcrashd.bmp", large, [=] { return MakeWreck(large, 0); });
}

}  // namespace assetgen
