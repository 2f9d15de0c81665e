// Stages: the five stages' terrain, clouds, overlays, stars, stage 3's ruin
// bands, the bosses' bodies, parts and shields, and the boss thumbnails of
// the BEAT MACHINE's stage select. The drawing lives in the stages/*.cpp
// files; this one says which file is which and how the game cuts it.
#include <string>

#include "core/modules.h"
#include "stages/art.h"
#include "stages/walls.h"

namespace assetgen {

void RegisterStages(Catalogue& catalogue) {
  using namespace stages;
  catalogue.AddImage("hibmp\\stage1all.bmp", {384, 512, 4, 2, 8}, DrawStage1Terrain);
  catalogue.AddImage("hibmp\\stage2all.bmp", {384, 512, 4, 2, 8}, DrawStage2Terrain);
  catalogue.AddImage("hibmp\\stage3all.bmp", {384, 512, 4, 2, 8}, DrawStage3Terrain);
  catalogue.AddImage("hibmp\\stage4all.bmp", {384, 512, 2, 4, 8}, DrawStage4Terrain);
  catalogue.AddImage("hibmp\\stage5all.bmp", {384, 512, 4, 2, 8}, DrawStage5Terrain);
  catalogue.AddImage("hibmp\\stage1rock.bmp", {32, 32, 2, 4, 8}, DrawStage1Rock);
  catalogue.AddImage("hibmp\\stage2rock.bmp", {32, 32, 2, 4, 8}, DrawStage2Rock);

  catalogue.AddImage("bmp\\kumoall.bmp", TileLayout::Single(512, 512), [] { return DrawClouds(false); });
  catalogue.AddImage("bmp\\kumoall2.bmp", TileLayout::Single(512, 512), [] { return DrawClouds(true); });
  catalogue.AddImage("bmp\\kumoall3.bmp", TileLayout::Single(512, 512), DrawNightFog);
  catalogue.AddImage("bmp\\kumoall4.bmp", TileLayout::Single(512, 512), DrawHullHaze);
  catalogue.AddImage("bmp\\blue.bmp", {512, 512, 2, 1, 2}, DrawBlueOverlay);
  catalogue.AddImage("bmp\\red.bmp", {512, 512, 2, 1, 2}, DrawRedOverlay);
  catalogue.AddImage("bmp\\stars.bmp", {512, 512, 2, 1, 2}, DrawStars);
  catalogue.AddImage("bmp\\backlight.bmp", TileLayout::Single(512, 512), DrawBacklight);

  for (int i = 0; i < kBandImages; ++i) {
    const char letter = char('a' + i);
    catalogue.AddImage(std::string("hibmp\\3haik") + letter + ".bmp",
                       TileLayout::Single(kBandWidth, kBandHeight),
                       [letter] { return DrawBand(letter); });
  }

  for (int boss = 1; boss <= 5; ++boss) {
    const std::string name = std::string("enbmp\\boss") + char('a' + boss - 1);
    catalogue.AddImage(name + ".bmp", TileLayout::Single(256, 256), [boss] { return DrawBossBody(boss); });
    for (int set = 0; set < BossPartSets(boss); ++set) {
      catalogue.AddImage(name + "parts" + char('a' + set) + ".bmp", {64, 64, 4, 2, 8},
                         [boss, set] { return DrawBossParts(boss, set); });
    }
  }
  // Boss 1's shields are its fifth part file; boss 5 names its own.
  catalogue.AddImage("enbmp\\bossapartse.bmp", TileLayout::Single(128, 256), [] { return DrawBossShield(1); });
  catalogue.AddImage("enbmp\\bosse2.bmp", TileLayout::Single(128, 256), [] { return DrawBossShield(5); });

  catalogue.AddImage("dzb\\bosson.bmp", {135, 90, 1, 5, 5}, DrawBossThumbnails);
}

}  // namespace assetgen
