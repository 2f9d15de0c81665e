// The stage family's drawing functions, one per file or family of files;
// stages/stages.cpp puts them in the catalogue with their tile layouts.
#pragma once

#include "core/raster.h"

namespace assetgen::stages {

// Terrain, "hibmp\stage<n>all.bmp": tiles of 384 x 512 in pairs
// (stages/stage<n>.cpp).
Raster DrawStage1Terrain();  // 8 tiles 4 x 2
Raster DrawStage2Terrain();  // 8 tiles 4 x 2
Raster DrawStage3Terrain();  // 8 tiles 4 x 2
Raster DrawStage4Terrain();  // 8 tiles 2 x 4
Raster DrawStage5Terrain();  // 8 tiles 4 x 2
// The rock on the ground map's solid cells, "hibmp\stage<n>rock.bmp": 8
// tiles of 32 x 32, 2 x 4 (stages/terrain.h says which is which).
Raster DrawStage1Rock();
Raster DrawStage2Rock();

// Layers drawn over the terrain (stages/layers.cpp).
Raster DrawClouds(bool nebula);  // "bmp\kumoall.bmp" / "bmp\kumoall2.bmp", 512 x 512, added
Raster DrawNightFog();           // "bmp\kumoall3.bmp", stage 3's mist, 512 x 512, added
Raster DrawHullHaze();           // "bmp\kumoall4.bmp", stage 4's drifting haze, 512 x 512, added
Raster DrawBlueOverlay();        // "bmp\blue.bmp", 1024 x 512: tile 0 subtracted, tile 1 added
Raster DrawRedOverlay();         // "bmp\red.bmp", 1024 x 512: both tiles added
Raster DrawStars();              // "bmp\stars.bmp", 1024 x 512: near and far stars, added
Raster DrawBacklight();          // "bmp\backlight.bmp", 512 x 512

// Stage 3's ruin bands, "hibmp\3haik<letter>.bmp", 384 x 480 (stages/bands.cpp).
Raster DrawBand(char letter);

// Bosses (stages/bosses/boss*.cpp), boss = 1..5.
Raster DrawBossBody(int boss);             // "enbmp\boss<a..e>.bmp", 256 x 256
Raster DrawBossParts(int boss, int set);   // "enbmp\boss<x>parts<a..d>.bmp", 8 tiles 64 x 64
Raster DrawBossShield(int boss);           // 128 x 256, bosses 1 and 5
int BossPartSets(int boss);                // how many part files the boss has
Raster DrawBossThumbnails();               // "dzb\bosson.bmp", 5 tiles 135 x 90, 1 x 5

}  // namespace assetgen::stages
