// Owns the per-stage images and music: which files each stage loads, in
// which order, and the release of the previous stage's handles.
#include "shell/stage_assets.h"

#include <algorithm>

#include "shell/game.h"

namespace {

// One image file cut into equal tiles: `w` and `h` are the size of a single tile, and `count` is
// `columns` times `rows`, as in 8 = 4 x 2.
struct TileSheet {
  const char* file;
  int count, columns, rows, w, h;
};

// One stage's row in kStages. A nullptr name means the stage has no such image: its load is
// skipped and the handles stay at -1.
struct StageFiles {
  const char* bgm_stage;
  const char* bgm_boss;
  TileSheet stage_tiles;
  const char* backlight;
  const char* clouds;
  const char* overlay;  // 2 tiles of 512 x 512, or nullptr
  const char* stars;    // 2 tiles of 512 x 512, or nullptr
  const char* boss;
  const char* fortress;  // or nullptr
  // Only moves the fortress load before or after the boss parts; the image and its handle are the
  // same either way.
  bool fortress_after_parts;
  const char* parts[4];  // 8 tiles of 64 x 64 each, filling boss_parts in order
  const char* edge_rocks;  // 8 tiles of 32 x 32, 2 x 4, or nullptr
};

// Indexed by the zero-based stage_index, so row 0 is stage 1. The rows are filled by position: a
// field added to or moved in StageFiles must change in all five.
constexpr StageFiles kStages[5] = {
    {"wav\\bgm1.wav", "wav\\bgm2.wav", {"hibmp\\stage1all.bmp", 8, 4, 2, 384, 512},
     "bmp\\backlight.bmp", "bmp\\kumoall.bmp", nullptr, nullptr, "enbmp\\bossa.bmp",
     "enbmp\\bossapartse.bmp", true,
     {"enbmp\\bossapartsa.bmp", "enbmp\\bossapartsb.bmp", "enbmp\\bossapartsc.bmp",
      "enbmp\\bossapartsd.bmp"},
     "hibmp\\stage1rock.bmp"},
    {"wav\\bgm3.wav", "wav\\bgm4.wav", {"hibmp\\stage2all.bmp", 8, 4, 2, 384, 512},
     "bmp\\backlight.bmp", "bmp\\kumoall.bmp", nullptr, nullptr, "enbmp\\bossb.bmp", nullptr,
     false, {"enbmp\\bossbpartsa.bmp", "enbmp\\bossbpartsb.bmp", nullptr, nullptr},
     "hibmp\\stage2rock.bmp"},
    {"wav\\bgm5.wav", "wav\\bgm6.wav", {"hibmp\\stage3all.bmp", 8, 4, 2, 384, 512},
     "bmp\\backlight.bmp", "bmp\\kumoall3.bmp", nullptr, nullptr, "enbmp\\bossc.bmp", nullptr,
     false, {"enbmp\\bosscpartsa.bmp", "enbmp\\bosscpartsb.bmp", nullptr, nullptr}, nullptr},
    {"wav\\bgm7.wav", "wav\\bgm8.wav", {"hibmp\\stage4all.bmp", 8, 2, 4, 384, 512},
     "bmp\\backlight.bmp", "bmp\\kumoall4.bmp", "bmp\\blue.bmp", nullptr, "enbmp\\bossd.bmp",
     nullptr, false, {"enbmp\\bossdpartsa.bmp", "enbmp\\bossdpartsb.bmp", nullptr, nullptr}, nullptr},
    {"wav\\bgm9.wav", "wav\\bgm10.wav", {"hibmp\\stage5all.bmp", 8, 4, 2, 384, 512},
     "bmp\\backlight.bmp", "bmp\\kumoall2.bmp", "bmp\\red.bmp", "bmp\\stars.bmp",
     "enbmp\\bosse.bmp", "enbmp\\bosse2.bmp", false,
     {"enbmp\\bossepartsa.bmp", "enbmp\\bossepartsb.bmp", nullptr, nullptr}, nullptr},
};

// The reset to -1 matters because the next stage may not fill the slot again, which would leave a
// released handle in it.
void ReleaseImages(Platform& p, int* handles, int count) {
  for (int i = 0; i < count; ++i) {
    p.ReleaseImage(handles[i]);
    handles[i] = -1;
  }
}

int LoadOne(Platform& p, const char* file, int w, int h) {
  int handle = -1;
  p.LoadImageTiles(file, 1, 1, 1, w, h, &handle);
  return handle;
}

}  // namespace

// The arrays are filled here because an initializer such as `= {-1}` would set only the first
// element and leave the rest 0.
StageAssets::StageAssets() {
  std::fill(std::begin(stage_tiles), std::end(stage_tiles), -1);
  std::fill(std::begin(overlay_tiles), std::end(overlay_tiles), -1);
  std::fill(std::begin(star_tiles), std::end(star_tiles), -1);
  std::fill(&boss_parts[0][0], &boss_parts[0][0] + 32, -1);
  std::fill(std::begin(band_images), std::end(band_images), -1);
  std::fill(std::begin(edge_rocks), std::end(edge_rocks), -1);
}

// Everything is released before anything is loaded, so two stages' images are never held together.
// RunGame calls this before each RunStage.
void SwapStageAssets(Game& game) {
  Platform& p = *game.platform;
  StageAssets& a = game.shell.stage_assets;

  p.ReleaseSound(a.bgm_stage);
  p.ReleaseSound(a.bgm_boss);
  a.bgm_stage = a.bgm_boss = -1;
  ReleaseImages(p, a.stage_tiles, 8);
  ReleaseImages(p, a.band_images, 64);
  ReleaseImages(p, a.edge_rocks, 8);
  ReleaseImages(p, &a.backlight_image, 1);
  ReleaseImages(p, &a.cloud_image, 1);
  ReleaseImages(p, a.overlay_tiles, 2);
  ReleaseImages(p, a.star_tiles, 2);
  ReleaseImages(p, &a.boss_image, 1);
  ReleaseImages(p, &a.fortress_image, 1);
  ReleaseImages(p, &a.boss_parts[0][0], 32);

  // The clamp keeps the row inside the table for any stage_index.
  const StageFiles& s = kStages[std::clamp<int>(game.shell.stage_index, 0, 4)];
  // The BEAT MACHINE starts at the boss, so it never needs the stage music.
  if (game.shell.beat_machine == 0) a.bgm_stage = p.LoadSound(s.bgm_stage, 3);
  a.bgm_boss = p.LoadSound(s.bgm_boss, 3);
  const TileSheet& t = s.stage_tiles;
  // The sheet's count must not exceed the eight places of stage_tiles.
  p.LoadImageTiles(t.file, t.count, t.columns, t.rows, t.w, t.h, a.stage_tiles);
  a.backlight_image = LoadOne(p, s.backlight, 512, 512);
  a.cloud_image = LoadOne(p, s.clouds, 512, 512);
  if (s.overlay) p.LoadImageTiles(s.overlay, 2, 2, 1, 512, 512, a.overlay_tiles);
  if (s.stars) p.LoadImageTiles(s.stars, 2, 2, 1, 512, 512, a.star_tiles);
  a.boss_image = LoadOne(p, s.boss, 256, 256);
  if (s.fortress && !s.fortress_after_parts) a.fortress_image = LoadOne(p, s.fortress, 128, 256);
  // Each set fills its own row of boss_parts. Stage 2 names two sets, so rows 0 and 1 are loaded
  // and rows 2 and 3 stay at -1.
  for (int set = 0; set < 4; ++set)
    if (s.parts[set]) p.LoadImageTiles(s.parts[set], 8, 4, 2, 64, 64, a.boss_parts[set]);
  if (s.fortress && s.fortress_after_parts) a.fortress_image = LoadOne(p, s.fortress, 128, 256);
  // Columns are the sides and rows the pieces, so the right side of a bottom piece is tile 2 * 2 +
  // 1 = 5.
  if (s.edge_rocks) p.LoadImageTiles(s.edge_rocks, 8, 2, 4, 32, 32, a.edge_rocks);
}
