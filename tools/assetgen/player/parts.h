// Player art: one drawing function per file; player/player.cpp puts them in the
// catalogue with their tile layouts.
#pragma once

#include "core/raster.h"

namespace assetgen::player {

// The banking frames: tile 0 level, tiles 1..10 rolling ever further right,
// 11..20 the same rolls to the left.
constexpr int kBankSteps = 10;
// The roll of banking step k (0..10), in radians.
double BankRoll(int step);

// player/ships.cpp: the three ships.
struct Render;
struct View;
// A ship's model rendered at any size and angle (the desktop icon's craft).
Render RenderShip(int ship, const View& view, int width, int height);
Raster DrawShipFrames(int ship);     // 448 x 192: 21 tiles of 64 x 64
Raster DrawShipPortraits(int first, int count);  // count tiles of 128 x 256 side by side
Raster DrawLivesIcons(int first, int count);     // count tiles of 32 x 32 side by side
Raster DrawLivesIconSheet(int ship);  // 128 x 256, the icon in the top-left corner

// player/ship_side.cpp: what flies with the ship.
Raster DrawOptions();               // 320 x 96: 30 frames of the spinning pod
Raster DrawHitMarker(bool second);  // 64 x 16: 4 frames
Raster DrawExhaust();               // 128 x 64: 8 frames, the engine flame
Raster DrawRisingFlames();          // 128 x 64: 8 frames, fire licking upwards

// player/weapons.cpp: what the ship fires.
Raster DrawVulcanShots();    // 128 x 64: 8 tiles
Raster DrawFireballs();      // 128 x 64
Raster DrawBlasterHeads(bool second);  // 256 x 128
Raster DrawMissiles();       // 128 x 128: 10 of 16 tiles
Raster DrawGuidedOrbs();     // 128 x 96

// player/beams.cpp: the laser sets and the bomb blast.
Raster DrawShipBeam(bool second);     // 256 x 960
Raster DrawOptionBeam(bool second);   // 128 x 960
Raster DrawBeamMuzzle(bool second);   // 256 x 256
Raster DrawLightning(bool second);    // 512 x 960
Raster DrawBombBlast();               // 512 x 256

}  // namespace assetgen::player
