// Modules: one Register function per family of files. Each lives in its own
// source file and adds its files to the catalogue; RegisterAllModules (in
// core/modules.cpp) is the one list of them.
//
// Adding a family: make a folder tools/assetgen/<family>/ whose
// <family>.cpp holds a `void Register<Family>(Catalogue&)` that calls
// AddImage / AddSound / AddText, declare it here, and call it from
// RegisterAllModules. The drawing goes in the folder's other files, built on
// draw/ (canvas, shading, lettering, noise) and core/raster.h.
#pragma once

#include "core/catalogue.h"

namespace assetgen {

void RegisterSplash(Catalogue& catalogue);     // ui/splash.cpp: bmp\corvane.bmp
void RegisterGroundMap(Catalogue& catalogue);  // stages/ground_map.cpp: mapdata\mapdata1.cl
void RegisterFonts(Catalogue& catalogue);      // fonts/fonts.cpp: glyph fonts and lettered labels
void RegisterUi(Catalogue& catalogue);         // ui/ui.cpp: title, menu and panel art
void RegisterSfx(Catalogue& catalogue);        // audio/sfx.cpp: the sound effects
void RegisterPlayerArt(Catalogue& catalogue);  // player/player.cpp: ships and player fire
void RegisterEffectsArt(Catalogue& catalogue); // effects/effects.cpp: enemy fire, items, explosions
void RegisterEnemies(Catalogue& catalogue);    // enemies/enemies.cpp: air and ground enemy sheets
void RegisterStages(Catalogue& catalogue);     // stages/stages.cpp: backgrounds and bosses
void RegisterMusic(Catalogue& catalogue);      // music/music.cpp: the ten music tracks

void RegisterAllModules(Catalogue& catalogue);

}  // namespace assetgen
