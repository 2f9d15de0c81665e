// Modules: one Register function per family of files. Each lives in its own
// source file and adds its files to the catalogue; RegisterAllModules (in
// modules.cpp) is the one list of them.
//
// Adding a family: write tools/assetgen/<family>.cpp with a
// `void Register<Family>(Catalogue&)` that calls AddImage / AddSound /
// AddText, declare it here, and call it from RegisterAllModules.
#pragma once

#include "core/catalogue.h"

namespace assetgen {

void RegisterSplash(Catalogue& catalogue);     // splash.cpp: bmp\corvane.bmp
void RegisterGroundMap(Catalogue& catalogue);  // ground_map.cpp: mapdata\mapdata1.cl
void RegisterFonts(Catalogue& catalogue);      // fonts.cpp: glyph fonts and lettered labels
void RegisterUi(Catalogue& catalogue);         // ui.cpp: title, menu and panel art
void RegisterSfx(Catalogue& catalogue);        // sfx.cpp: the sound effects
void RegisterPlayerArt(Catalogue& catalogue);  // player_art.cpp: ships and player fire
void RegisterEffectsArt(Catalogue& catalogue); // effects_art.cpp: enemy fire, items, explosions
void RegisterEnemies(Catalogue& catalogue);    // enemies.cpp: air and ground enemy sheets
void RegisterStages(Catalogue& catalogue);     // stages.cpp: backgrounds and bosses
void RegisterMusic(Catalogue& catalogue);      // music.cpp: the ten music tracks

void RegisterAllModules(Catalogue& catalogue);

}  // namespace assetgen
