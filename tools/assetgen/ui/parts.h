// The title, menu and panel art, one drawing function per file; ui/ui.cpp puts
// them in the catalogue with their tile layouts.
#pragma once

#include "core/raster.h"

namespace assetgen::ui {

// ui/title.cpp: the title backdrop.
Raster DrawThunder();     // 1024 x 512: tile 0 the deck floor, tile 1 its energy layer
Raster DrawBacklight();   // 512 x 512 shadow mask, subtracted over the menu screen
Raster DrawPlasma();      // 512 x 256 glow behind the logo, added
Raster DrawTitleLogo();   // 512 x 512, the logo in light, added

// ui/arrow.cpp: the animated menu cursors, 30 frames 10 x 3.
enum class ArrowKind { kPause, kMenu, kSmall };
Raster DrawArrows(ArrowKind kind);

// ui/panel.cpp: the side panels' backdrops and gauges.
Raster DrawGaugeScales();  // 32 x 350: two scales
Raster DrawGaugeEnergy();  // 320 x 512
Raster DrawGaugeGlass();   // 32 x 512
Raster DrawPanels();       // 256 x 480: the left and the right panel's backdrop

}  // namespace assetgen::ui
