// Player art: the player's ships, portraits, icons, options, hit markers, engine
// flames and everything the player fires (vulcan, laser sets, bomb blast).
// Each picture is drawn for the way the game puts it on screen; the files
// named player/*.cpp hold the drawing, this one the list of files.
#include "core/modules.h"
#include "player/parts.h"

namespace assetgen {

void RegisterPlayerArt(Catalogue& catalogue) {
  using namespace player;
  const TileLayout frames{64, 64, 7, 3, 21};
  catalogue.AddImage("bmp\\jiki1all.bmp", frames, [] { return DrawShipFrames(0); });
  catalogue.AddImage("bmp\\jiki2all.bmp", frames, [] { return DrawShipFrames(1); });
  catalogue.AddImage("enh\\jiki3all.bmp", frames, [] { return DrawShipFrames(2); });
  catalogue.AddImage("enh\\nerthus.bmp", TileLayout::Single(128, 256),
                     [] { return DrawShipPortraits(2, 1); });
  catalogue.AddImage("enh\\left2.bmp", TileLayout::Single(128, 256),
                     [] { return DrawLivesIconSheet(2); });
  catalogue.AddImage("bmp\\left.bmp", TileLayout{32, 32, 2, 1, 2}, [] { return DrawLivesIcons(0, 2); });
  catalogue.AddImage("bmp\\machine.bmp", TileLayout{128, 256, 2, 1, 2},
                     [] { return DrawShipPortraits(0, 2); });

  catalogue.AddImage("bmp\\opt1all.bmp", TileLayout{32, 32, 10, 3, 30}, DrawOptions);
  catalogue.AddImage("bmp\\atari.bmp", TileLayout{16, 16, 4, 1, 4}, [] { return DrawHitMarker(false); });
  catalogue.AddImage("bmp\\atari2.bmp", TileLayout{16, 16, 4, 1, 4}, [] { return DrawHitMarker(true); });
  catalogue.AddImage("bmp\\backfire.bmp", TileLayout{16, 64, 8, 1, 8}, DrawExhaust);
  catalogue.AddImage("bmp\\upfire.bmp", TileLayout{16, 64, 8, 1, 8}, DrawRisingFlames);

  catalogue.AddImage("bmp\\jikiv.bmp", TileLayout{32, 32, 4, 2, 8}, DrawVulcanShots);
  catalogue.AddImage("bmp\\fireball.bmp", TileLayout{32, 32, 4, 2, 8}, DrawFireballs);
  catalogue.AddImage("bmp\\blaster.bmp", TileLayout{64, 64, 4, 2, 8}, [] { return DrawBlasterHeads(false); });
  catalogue.AddImage("bmp\\blasteri.bmp", TileLayout{64, 64, 4, 2, 8}, [] { return DrawBlasterHeads(true); });
  catalogue.AddImage("bmp\\missileall.bmp", TileLayout{32, 32, 4, 4, 10}, DrawMissiles);
  catalogue.AddImage("bmp\\yuudama.bmp", TileLayout{32, 32, 4, 3, 12}, DrawGuidedOrbs);

  // The laser: first set for ships 0 and 2, second set for ship 1.
  const TileLayout ship_beam{64, 960, 4, 1, 4};
  const TileLayout option_beam{32, 960, 4, 1, 4};
  const TileLayout muzzle{128, 128, 2, 2, 4};
  const TileLayout lightning{128, 960, 4, 1, 4};
  catalogue.AddImage("bmp\\lazer.bmp", ship_beam, [] { return DrawShipBeam(false); });
  catalogue.AddImage("bmp\\lazer2.bmp", ship_beam, [] { return DrawShipBeam(true); });
  catalogue.AddImage("bmp\\lazermini.bmp", option_beam, [] { return DrawOptionBeam(false); });
  catalogue.AddImage("bmp\\lazermini2.bmp", option_beam, [] { return DrawOptionBeam(true); });
  catalogue.AddImage("bmp\\lazereffect.bmp", muzzle, [] { return DrawBeamMuzzle(false); });
  catalogue.AddImage("bmp\\lazereffect2.bmp", muzzle, [] { return DrawBeamMuzzle(true); });
  catalogue.AddImage("bmp\\thundershot.bmp", lightning, [] { return DrawLightning(false); });
  catalogue.AddImage("bmp\\thundershot2.bmp", lightning, [] { return DrawLightning(true); });
  catalogue.AddImage("bmp\\bombblue.bmp", TileLayout{256, 256, 2, 1, 2}, DrawBombBlast);
}

}  // namespace assetgen
