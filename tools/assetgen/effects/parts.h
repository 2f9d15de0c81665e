// Effects art parts: the makers of every effects image, one per file kind,
// registered by effects/effects.cpp. Each returns the whole image, tiles laid out
// the way the game cuts them.
#pragma once

#include "core/catalogue.h"
#include "core/raster.h"

namespace assetgen::fx {

// Enemy fire (effects/bullets.cpp).
Raster MakeSmallBullets();        // bmp\tama.bmp: rounds 0..3, needles 4..7
Raster MakeWhiteRingedBullets();  // bmp\tama2.bmp: types 20..22
Raster MakeOrbBullets();          // bmp\tamab.bmp: types 10..13
Raster MakeRingBullets();         // bmp\tamab2.bmp: types 30..33

// Beams and the homing missile (effects/beams.cpp).
enum class BeamKind { kHeat, kPlasma };  // sdtall (bullet type 0), sdttall (1)
Raster MakeBeam(BeamKind kind);
Raster MakeMissile();  // bmp\missiletall.bmp

// Pickups (effects/items.cpp).
enum class ItemKind { kPower, kBomb, kSuper };
Raster MakeItem(ItemKind kind);

// Blasts (effects/blasts.cpp).
Raster MakeExplosion();  // bmp\bakuall.bmp
Raster MakeSparks();     // bmp\attack.bmp

// Ground wrecks (effects/wrecks.cpp). `tiles` is the file's layout;
// `variant` changes the debris so the two small files differ.
Raster MakeWreck(const TileLayout& tiles, int variant);

}  // namespace assetgen::fx
