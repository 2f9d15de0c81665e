// A small world for the bomb and laser tests: the enemy fixture's Game with
// made-up image handles, on a platform that also records region draws,
// filled boxes and which sounds are looping, so a test can see what the
// weapons drew, in which blend, and what they played.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "enemy_fixture.h"
#include "player/bombs.h"
#include "player/laser.h"

namespace weapons_test {

struct RegionCall {
  int x, y, sx, sy, w, h, handle, blend_mode, blend_opacity;
};
struct FillCall {
  int x1, y1, x2, y2;
  uint32_t colour;
  int blend_mode, blend_opacity;
};

class WeaponsPlatform : public enemy_test::RecordingPlatform {
 public:
  std::vector<RegionCall> regions;
  std::vector<FillCall> fills;
  std::set<int> looping;
  std::map<int, int> loop_starts, stops;

  void DrawImageRegion(int x, int y, int sx, int sy, int w, int h, int handle, int, int) override {
    regions.push_back({x, y, sx, sy, w, h, handle, blend_mode, blend_opacity});
  }
  void FillBox(int x1, int y1, int x2, int y2, uint32_t colour, int) override {
    fills.push_back({x1, y1, x2, y2, colour, blend_mode, blend_opacity});
  }
  int PlaySoundHandle(int handle, int type, int from_top) override {
    if (type == kPlayLoop) {
      looping.insert(handle);
      loop_starts[handle] += 1;
      return 0;
    }
    return RecordingPlatform::PlaySoundHandle(handle, type, from_top);
  }
  void StopSoundHandle(int handle) override {
    looping.erase(handle);
    stops[handle] += 1;
  }
  int IsSoundPlaying(int handle) override { return looping.count(handle) ? 1 : 0; }
  void Forget() {
    draws.clear();
    regions.clear();
    fills.clear();
  }
};

struct WeaponsFixture {
  enemy_test::EnemyFixture fx;
  WeaponsPlatform platform;
  Game& g = fx.g;

  WeaponsFixture() {
    g.platform = &platform;
    SharedImages& img = g.assets.images;
    fx.Fake(img.bombblue, "bombblue", 2);
    fx.Fake(img.thundershot, "thundershot", 4);
    fx.Fake(img.thundershot2, "thundershot2", 4);
    fx.Fake(img.lazer, "lazer", 4);
    fx.Fake(img.lazer2, "lazer2", 4);
    fx.Fake(img.lazermini, "lazermini", 4);
    fx.Fake(img.lazermini2, "lazermini2", 4);
    fx.Fake(img.lazereffect, "lazereffect", 4);
    fx.Fake(img.lazereffect2, "lazereffect2", 4);
    g.player.player_x = 320;
    g.player.player_y = 400;
    g.player.sub_level = 1;
    g.frame.update_index = 0;  // drawing only where a test asks for it
  }

  int Plays(Sfx s) { return platform.plays[g.assets.sounds[int(s)]]; }
  int Beat() const { return g.beat_ring.slots[g.beat_ring.index]; }
  std::vector<RegionCall> RegionsOf(const std::string& sheet) const {
    std::vector<RegionCall> out;
    for (const RegionCall& r : platform.regions)
      if (fx.SheetOf(r.handle) == sheet) out.push_back(r);
    return out;
  }
  // The frame loop's clock step, without the rest of the update.
  void Tick() { g.frame.anim_clock += g.shell.scroll_step; }
};

}  // namespace weapons_test
