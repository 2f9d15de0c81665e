// No invisible walls: every stage's scroll is run as the game runs it, a
// whole normal run and a BEAT MACHINE run at 60 Hz, and every solid cell of
// the ground map that comes on screen inside the playfield must lie where
// that stage's picture shows a wall.
//   Stages 1 and 2 drift the map past terrain whose outer playfield columns
//   are walled from top to bottom (GeneratedTerrain checks that art pixel by
//   pixel), so their solid cells may stand only in map columns 4 and 15.
//   Stage 3's ruins are drawn by the band layer: the band image drawn over a
//   solid cell must be opaque there.
//   Stages 4 and 5 show no walls at all, so no solid cell may come on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/ground_map.h"
#include "shell/startup.h"
#include "stage/stage_routines.h"

namespace {

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

struct Result {
  long solid_cells_seen = 0;
  std::string first_fault;
};

// Whether the band drawn last over screen pixel (x, y) is opaque there: the
// platform's log holds the band layer's draws of this update.
bool BandShowsWall(const RecordingPlatform& p, int x, int y) {
  for (auto d = p.calls.rbegin(); d != p.calls.rend(); ++d) {
    if (d->kind != RecordedCall::kImage) continue;
    const Image* img = p.ImageOf(d->handle);
    if (!img || x < d->x || y < d->y || x >= d->x + img->w || y >= d->y + img->h) continue;
    return img->Row(y - d->y)[x - d->x] != 0;
  }
  return false;
}

Result RunStage(int stage, bool machine) {
  RecordingPlatform platform(kBuildDir);
  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.platform = &platform;
  SetTimeStep(g, 60);
  EXPECT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", g.shell.ground_map));
  if (machine)
    SetUpBeatMachine(g, stage - 1);
  else
    SetUpNewGame(g, 0);
  g.shell.stage_index = int8_t(stage - 1);
  g.frame.update_index = kLastUpdateIndex;  // the backgrounds draw
  void (*const routines[5])(Game&) = {UpdateStage1, UpdateStage2, UpdateStage3, UpdateStage4,
                                      UpdateStage5};
  Result r;
  while (g.stage.scroll_distance < 110000 && r.first_fault.empty()) {
    platform.ClearBackScreen();
    routines[stage - 1](g);
    platform.calls.clear();
    if (stage == 3) UpdateStage3Bands(g);

    const float offset = g.stage.map_offset;
    const int top_row = int(std::floor((0 - offset) / 32)), bottom_row = int((479 - offset) / 32);
    for (int row = std::max(top_row, 0); row <= std::min(bottom_row, kMapRows - 1); ++row) {
      for (int col = 4; col < 16; ++col) {  // the playfield, x 128..512
        if (g.shell.ground_map.cells[row][col] == 0) continue;
        ++r.solid_cells_seen;
        bool shown = true;
        if (stage <= 2) shown = col == 4 || col == 15;
        if (stage >= 4) shown = false;
        if (stage == 3) {
          // Every fourth pixel of the cell's part on screen.
          for (int my = row * 32 + 1; my < row * 32 + 32 && shown; my += 4) {
            const int sy = int(std::ceil(my + offset));
            if (sy < 0 || sy >= 480) continue;
            for (int sx = col * 32 + 1; sx < col * 32 + 32 && shown; sx += 4)
              shown = BandShowsWall(platform, sx, sy);
          }
        }
        if (!shown)
          r.first_fault = "solid cell row " + std::to_string(row) + " column " +
                          std::to_string(col) + " on screen without a wall at D " +
                          std::to_string(g.stage.scroll_distance) + ", map_offset " +
                          std::to_string(offset);
      }
    }
  }
  return r;
}

TEST(NoInvisibleWalls, EveryStageNormalRunAndBeatMachine) {
  for (int stage = 1; stage <= 5; ++stage) {
    for (bool machine : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (machine ? " BEAT MACHINE" : " normal run"));
      const Result r = RunStage(stage, machine);
      EXPECT_EQ(r.first_fault, "");
      // Stage 3's run passes its ruins (its boss stands over open ground);
      // without them the check would prove nothing.
      if (stage == 3 && !machine) {
        EXPECT_GT(r.solid_cells_seen, 1000);
      }
    }
  }
}

}  // namespace
