// Walls that read both ways: every stage's scroll is run as the game runs
// it, a whole normal run and a BEAT MACHINE run at 60 Hz. Every solid cell of
// the ground map that comes on screen inside the playfield must lie where
// that stage's picture shows a wall, and every wall the picture shows must
// stand on solid cells.
//   Stages 1 and 2 draw a rock piece on each solid cell, moving with the map;
//   their terrain shows only a flat verge at the edges (GeneratedTerrain
//   checks that art), so the rock pieces are all the walls they show.
//   Stage 3's ruins are drawn by the band layer: the band image drawn over a
//   solid cell must be opaque there (and the bands draw nothing past their
//   walls but a flat shadow: GeneratedGroundMap checks that art).
//   Stages 4 and 5 show no walls at all, so no solid cell may come on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/ground_map.h"
#include "shell/stage_assets.h"
#include "shell/startup.h"
#include "stage/stage_routines.h"

namespace {

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

struct Result {
  long solid_cells_seen = 0;
  long rocks_drawn = 0;
  std::string first_fault;
};

// Stages 1 and 2: whether a rock piece of this update covers the cell whose
// top lies at screen y `top` (a fraction: the map moves by fractions, a piece
// is drawn at a whole pixel), to within a pixel.
bool RockCovers(const RecordingPlatform& p, const StageAssets& a, int column, float top) {
  for (const RecordedCall& d : p.calls) {
    if (d.kind != RecordedCall::kImage || d.x != column * 32) continue;
    if (std::find(std::begin(a.edge_rocks), std::end(a.edge_rocks), d.handle) == std::end(a.edge_rocks))
      continue;
    if (std::fabs(float(d.y) - top) <= 1) return true;
  }
  return false;
}

// Stages 1 and 2, the other way round: the first rock piece of this update
// that stands anywhere but on a solid cell of the map, or "".
std::string StrayRock(const RecordingPlatform& p, const Game& g) {
  const StageAssets& a = g.shell.stage_assets;
  const float offset = g.stage.map_offset;
  for (const RecordedCall& d : p.calls) {
    if (d.kind != RecordedCall::kImage) continue;
    if (std::find(std::begin(a.edge_rocks), std::end(a.edge_rocks), d.handle) == std::end(a.edge_rocks))
      continue;
    const int row = int(std::lround((float(d.y) - offset) / 32));
    const bool on_cell = d.x % 32 == 0 && row >= 0 && row < kMapRows &&
                         std::fabs(float(d.y) - (32.0f * float(row) + offset)) <= 1 &&
                         g.shell.ground_map.cells[row][d.x / 32] != 0;
    if (!on_cell)
      return "rock drawn at " + std::to_string(d.x) + "," + std::to_string(d.y) +
             " over open ground at D " + std::to_string(g.stage.scroll_distance);
  }
  return "";
}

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
  SwapStageAssets(g);
  g.frame.update_index = kLastUpdateIndex;  // the backgrounds draw
  void (*const routines[5])(Game&) = {UpdateStage1, UpdateStage2, UpdateStage3, UpdateStage4,
                                      UpdateStage5};
  Result r;
  while (g.stage.scroll_distance < 110000 && r.first_fault.empty()) {
    platform.ClearBackScreen();
    platform.calls.clear();
    routines[stage - 1](g);
    if (stage <= 2) {
      for (const RecordedCall& d : platform.calls) {
        r.rocks_drawn += std::find(std::begin(g.shell.stage_assets.edge_rocks),
                                   std::end(g.shell.stage_assets.edge_rocks),
                                   d.handle) != std::end(g.shell.stage_assets.edge_rocks);
      }
      r.first_fault = StrayRock(platform, g);
    }
    if (stage == 3) {
      platform.calls.clear();
      UpdateStage3Bands(g);
    }

    const float offset = g.stage.map_offset;
    const int top_row = int(std::floor((0 - offset) / 32)), bottom_row = int((479 - offset) / 32);
    for (int row = std::max(top_row, 0); row <= std::min(bottom_row, kMapRows - 1); ++row) {
      for (int col = 4; col < 16; ++col) {  // the playfield, x 128..512
        if (g.shell.ground_map.cells[row][col] == 0) continue;
        ++r.solid_cells_seen;
        bool shown = true;
        if (stage <= 2) shown = RockCovers(platform, g.shell.stage_assets, col, 32.0f * float(row) + offset);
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
        if (!shown && r.first_fault.empty())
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
      // Stages 1 to 3 pass the ruins' rows (stage 3's boss stands over open
      // ground); without them the checks would prove nothing.
      if (stage <= 3 && !machine) {
        EXPECT_GT(r.solid_cells_seen, 1000);
      }
      if (stage <= 2) {
        EXPECT_GT(r.rocks_drawn, 0);
      }
    }
  }
}

}  // namespace
