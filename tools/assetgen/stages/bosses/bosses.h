// The five bosses' own drawing, one file each (stages/bosses/boss<n>.cpp).
#pragma once

#include "core/raster.h"

namespace assetgen::stages {

Raster DrawBoss1Body();
Raster DrawBoss1Parts(int set);  // 0, 1: the nose turrets; 2, 3: the engine pods
Raster DrawBoss1Shield();
Raster DrawBoss2Body();
Raster DrawBoss2Parts(int set);  // 0: the side turrets; 1: the rotors
Raster DrawBoss3Body();
Raster DrawBoss3Parts(int set);  // 0: the wings; 1: the vents
Raster DrawBoss4Body();
Raster DrawBoss4Parts(int set);  // 0: the side cannons; 1: half of the crown
Raster DrawBoss5Body();
Raster DrawBoss5Parts(int set);  // 0: the eyes; 1: the claws
Raster DrawBoss5Shield();

}  // namespace assetgen::stages
