/*
 * Runs one stage's frame-by-frame progress, with the travelled distance in game.stage as the clock
 * for everything else. The five public stage entries differ just in the number they pass to one
 * shared routine, which starts the stage, advances the distance, runs script and boss, moves the
 * offsets, switches music and finally draws. Terrain speed comes from tables of distance windows
 * and is applied one update late, because it is computed after the offset has moved. Stage 3's
 * ruins have their own routine, which moves the map offset that the shared routine sets only at
 * the start of that stage.
 */
#include "stage/stage_routines.h"

#include <span>

#include "shell/frame_timing.h"
#include "shell/game.h"
#include "stage/boss.h"
#include "stage/stage_backdrop.h"
#include "stage/stage_scripts.h"

namespace {

// terrain_speed = v x step / 10, v from the last row whose window holds D:
// v = c, or c + (D - a) / b where b is not 0.
struct SpeedRow {
  // A half-open window: D equal to from is inside, D equal to before is not, so neighbouring rows
  // can share a boundary.
  double from, before;
  double c, a = 0, b = 0;
};
// Far beyond any distance reached, so it marks a window with an open end.
constexpr double kAlways = 1e300;

// Every stage opens with a fast approach that slows to its cruising speed
// over the first 2500 units.
constexpr SpeedRow kSpeeds1[] = {{-kAlways, kAlways, 1.7},
                                 {-kAlways, 2500, 21.7, 0, -125},
                                 {14400, 15400, 1.7, 14400, 100},
                                 {15400, 18000, 11.7},
                                 {18000, 19000, 1.7, 19000, -100}};
// Row order matters, since later rows override earlier ones. The slowdown from 28600 is anchored
// at 29600 but runs on to 29660, where 1.7 + 60 / -100 = 1.1 meets the slow stretch. The row at
// 44500 overlaps the end of that stretch and wins by coming later, climbing from 1.1 back to 1.7.
constexpr SpeedRow kSpeeds2[] = {{-kAlways, kAlways, 1.7},
                                 {-kAlways, 2500, 21.7, 0, -125},
                                 {29660, 44560, 1.1},
                                 {44560, kAlways, 1.7},
                                 {19400, 20400, 1.7, 19400, 100},
                                 {20400, 28600, 11.7},
                                 {28600, 29660, 1.7, 29600, -100},
                                 {44500, 44560, 1.1, 44500, 100},
                                 {53000, 53500, 1.7, 53000, 100},
                                 {53500, kAlways, 6.7}};
constexpr SpeedRow kSpeeds3[] = {{-kAlways, kAlways, 3.7},
                                 {-kAlways, 2500, 23.7, 0, -125},
                                 {14400, 15400, 3.7, 14400, 300},
                                 {15400, 28600, 6.7},
                                 {28600, 29660, 3.7, 29600, -300},
                                 {52400, 53400, 3.7, 52400, 100},
                                 {53400, 2860000, 13.7}};
// The ramps are built to meet their neighbours: from 19500 the factor climbs from 13.3 by 1000 /
// 100 to 23.3, and from 30000 it falls from 3.3 + 2000 / 100 = 23.3 to 3.3 at 32000.
constexpr SpeedRow kSpeeds4[] = {{-kAlways, kAlways, 3.3},
                                 {-kAlways, 2500, 23.3, 0, -125},
                                 {14400, 15400, 3.3, 14400, 100},
                                 {15400, 19500, 13.3},
                                 {19500, 20500, 13.3, 19500, 100},
                                 {20500, 30000, 23.3},
                                 {30000, 32000, 3.3, 32000, -100},
                                 {52400, 53400, 3.3, 52400, 50},
                                 {53400, 2860000, 23.3}};
constexpr SpeedRow kSpeeds5[] = {{-kAlways, kAlways, 1.5},
                                 {-kAlways, 2500, 21.5, 0, -125},
                                 {48400, 49400, 1.3, 48400, 50},
                                 {49400, 2960000, 21.3}};
const std::span<const SpeedRow> kSpeeds[5] = {kSpeeds1, kSpeeds2, kSpeeds3, kSpeeds4, kSpeeds5};

// Where the BEAT MACHINE puts the terrain when it jumps to the warning: the
// tile pair a normal run shows there.
constexpr float kMachineTerrainOffset[5] = {17254.41f, 21700.172f, 29521.7f, 51820.1f, 23168.0f};
// Divided by the 480-pixel band height this gives -42.97, cut to -42, so UpdateStage3Bands asks
// for slots 20 and 21, which have no entry in kStage3Bands.
constexpr float kMachineStage3MapOffset = -20624.0f;

// Stage 3's ruins, by band slot; a, g and h appear twice.
struct BandFile {
  int slot;
  const char* file;
};
constexpr BandFile kStage3Bands[] = {
    {2, "hibmp\\3haika.bmp"},  {3, "hibmp\\3haikg.bmp"},  {4, "hibmp\\3haikb.bmp"},
    {5, "hibmp\\3haikh.bmp"},  {12, "hibmp\\3haikc.bmp"}, {13, "hibmp\\3haikd.bmp"},
    {14, "hibmp\\3haika.bmp"}, {15, "hibmp\\3haikh.bmp"}, {16, "hibmp\\3haikg.bmp"},
    {17, "hibmp\\3haike.bmp"}, {18, "hibmp\\3haikf.bmp"}};

// Clears all 64 slots before loading, so a slot without a table row holds -1 and handles from an
// earlier run are released rather than overwritten.
void LoadStage3Bands(Game& game) {
  Platform& p = *game.platform;
  int* slots = game.shell.stage_assets.band_images;
  for (int i = 0; i < 64; ++i) {
    p.ReleaseImage(slots[i]);
    slots[i] = -1;
  }
  for (const BandFile& band : kStage3Bands) slots[band.slot] = p.LoadImage(band.file);
}

void UpdateStage(Game& game, int stage) {
  Platform& p = *game.platform;
  StageScroll& s = game.stage;
  const StageAssets& a = game.shell.stage_assets;
  const double step = game.shell.scroll_step;
  const bool early_stage = stage <= 2;  // stages 1 and 2 scroll their map

  // True on the update that starts from distance 0. The addition below brings the distance to one
  // full step, so the music start and the image loading are not repeated.
  if (s.scroll_distance < step) {
    p.PlaySoundHandle(a.bgm_stage, kPlayLoop, 1);
    s.terrain_offset = 0;
    s.map_offset = kMapBottomOffset;
    s.terrain_speed = float((early_stage ? 1.7 : 1.0) * step / 10);
    s.terrain_parallax = 1.2f;
    s.overlay_parallax = 0.1f;
    if (early_stage) s.map_speed = float(step / 10);
    if (stage == 3) LoadStage3Bands(game);
  }
  s.scroll_distance += step;

  // The BEAT MACHINE starts at the warning, over the terrain a normal run
  // shows there.
  if (game.shell.beat_machine && s.scroll_distance < kWarningDistance) {
    // Landing exactly on the threshold puts this same update inside the warning window below, so
    // the stage music gives way to the warning at once. The next update is no longer below the
    // threshold, so the jump happens once.
    s.scroll_distance = kWarningDistance;
    s.terrain_offset = kMachineTerrainOffset[stage - 1];
    if (stage == 3) s.map_offset = kMachineStage3MapOffset;
  }
  RunStageScript(game);
  UpdateBoss(game);

  const double d = s.scroll_distance;
  // Still the first update, now after script and boss have run. For stages 3 to 5 this replaces
  // the factor 1.0 set above with 3.7. After a BEAT MACHINE jump d is far past step, so the block
  // is skipped and the offsets set by the jump survive.
  if (d <= step) {
    s.map_offset = kMapBottomOffset;
    s.map_speed = float((early_stage ? 1.0 : 1.7) * step / 10);
    s.terrain_speed = float((early_stage ? 1.7 : 3.7) * step / 10);
    s.terrain_parallax = 1.2f;
    s.overlay_parallax = 0.1f;
  }

  if (early_stage) s.map_offset += s.map_speed;
  // Stages 4 and 5 do not scroll their map; the offset is put back on every update.
  if (stage >= 4) s.map_offset = kMapBottomOffset;
  s.terrain_offset += s.terrain_speed;

  const int warning = SfxHandle(game, Sfx::kWarning);
  // The window is one step wide, so a distance growing by one step per update falls into it once.
  // With a step of 2 that is the update whose d lies in [56300, 56302).
  if (d >= kWarningDistance && d < kWarningDistance + step) {
    p.StopSoundHandle(a.bgm_stage);
    p.PlaySoundHandle(warning, kPlayLoop, 1);
  }
  if (d >= kBossMusicDistance && d < kBossMusicDistance + step) {
    p.StopSoundHandle(warning);
    p.PlaySoundHandle(a.bgm_boss, kPlayLoop, 1);
  }

  // The offset has already moved, so this speed counts from the next update. Scaling by step keeps
  // the speed per unit of distance the same at any update rate.
  s.terrain_speed = float(TerrainSpeedFactor(stage, d) * step / 10);

  // Later calls paint over earlier ones: rocks on the terrain, overlays on both, then the banner
  // and the title.
  if (LastUpdate(game)) {
    DrawTerrain(game, stage);
    if (early_stage) DrawEdgeRocks(game);
    DrawOverlays(game, stage, d);
    DrawWarningBanner(game, d);
    DrawStageTitle(game, stage, d);
  }
}

}  // namespace

// Scans the whole table and keeps the last match; the first row of each table covers every
// distance, so v is always set. For stage 1 at d = 1000 the first row gives 1.7, then the approach
// row replaces it with 21.7 + 1000 / -125 = 13.7. The stage must be 1 to 5, as it indexes the
// table unchecked.
double TerrainSpeedFactor(int stage, double d) {
  double v = 0;
  for (const SpeedRow& row : kSpeeds[stage - 1])
    if (d >= row.from && d < row.before) v = row.b == 0 ? row.c : row.c + (d - row.a) / row.b;
  return v;
}

void UpdateStage1(Game& game) { UpdateStage(game, 1); }
void UpdateStage2(Game& game) { UpdateStage(game, 2); }
void UpdateStage3(Game& game) { UpdateStage(game, 3); }
void UpdateStage4(Game& game) { UpdateStage(game, 4); }
void UpdateStage5(Game& game) { UpdateStage(game, 5); }

void UpdateStage3Bands(Game& game) {
  StageScroll& s = game.stage;
  const double step = game.shell.scroll_step;
  s.map_speed = float(1.7 * step / 10);
  // Places the ruins for a normal start, with slot 0 at y = 320 and slot 1 at y = -160. After a
  // BEAT MACHINE jump the distance is already larger than step, so the offset from the jump is
  // kept.
  if (s.scroll_distance <= step) s.map_offset = -29920.0f;
  s.map_offset += s.map_speed;
  // The scroll stops here for good, with pos at -5 and the empty slots 57 and 58 in view.
  if (s.map_offset >= -2560) s.map_offset = -2560.0f;
  // The ruins move exactly with the ground map: slot s shows while the
  // offset lies in (480 (s - 64), 480 (s - 62)].
  const int pos = int(s.map_offset / 480);
  // Indices outside the 64 slots become -1 instead of reading past the array.
  auto slot = [&](int i) { return i >= 0 && i < 64 ? game.shell.stage_assets.band_images[i] : -1; };
  Platform& p = *game.platform;
  // The lower band, with the next slot 480 pixels above it. The division cuts toward zero, so for
  // a negative offset this y stays in (0, 480] and the two bands together cover the screen height.
  p.DrawImage(128, int((1 - pos) * 480 + s.map_offset), slot(pos + 62), 1);
  p.DrawImage(128, int(-pos * 480 + s.map_offset), slot(pos + 63), 1);
}
