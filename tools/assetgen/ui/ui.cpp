// Title, menu and panel art: the title screen's floor, shadow, plasma and
// logo, the animated menu cursors, the side panels' backdrops and their
// gauge scales, energy texture and glass frames. The drawing lives in
// ui/title.cpp, ui/arrow.cpp and ui/panel.cpp; this file says which file is
// which.
#include "core/modules.h"
#include "ui/parts.h"

namespace assetgen {

void RegisterUi(Catalogue& catalogue) {
  using namespace ui;
  catalogue.AddImage("bmp\\thunder.bmp", {512, 512, 2, 1, 2}, DrawThunder);
  catalogue.AddImage("bmp\\backlight6.bmp", TileLayout::Single(512, 512), DrawBacklight);
  catalogue.AddImage("bmp\\pladzma.bmp", TileLayout::Single(512, 256), DrawPlasma);
  catalogue.AddImage("bmp\\tati.bmp", TileLayout::Single(512, 512), DrawTitleLogo);

  catalogue.AddImage("bmp\\yajirusi.bmp", {32, 32, 10, 3, 30}, [] { return DrawArrows(ArrowKind::kPause); });
  catalogue.AddImage("bmp\\yajirusir.bmp", {32, 32, 10, 3, 30}, [] { return DrawArrows(ArrowKind::kMenu); });
  catalogue.AddImage("bmp\\yajirusim.bmp", {16, 16, 10, 3, 30}, [] { return DrawArrows(ArrowKind::kSmall); });

  catalogue.AddImage("bmp\\level.bmp", {16, 350, 2, 1, 2}, DrawGaugeScales);
  catalogue.AddImage("bmp\\bomben.bmp", TileLayout::Single(320, 512), DrawGaugeEnergy);
  catalogue.AddImage("bmp\\bombglass.bmp", TileLayout::Single(32, 512), DrawGaugeGlass);
  catalogue.AddImage("bmp\\panels.bmp", {128, 480, 2, 1, 2}, DrawPanels);
}

}  // namespace assetgen
