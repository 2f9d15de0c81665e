// A small world for the bomb and laser tests: the enemy fixture's Game with
// made-up image handles, on the recording platform with looping sounds kept,
// so a test can see what the weapons drew (strips and boxes too), in which
// blend, and what they played.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "enemy_fixture.h"
#include "player/bombs.h"
#include "player/laser.h"

namespace weapons_test {

using RegionCall = RecordedCall;
using FillCall = RecordedCall;

// Keeps looping sounds playing until stopped, so the laser can ask whether
// its sound still plays.
class WeaponsPlatform : public RecordingPlatform {
 public:
  std::set<int> looping;
  std::map<int, int> loop_starts;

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
    RecordingPlatform::StopSoundHandle(handle);
  }
  int IsSoundPlaying(int handle) override { return looping.count(handle) ? 1 : 0; }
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
  std::vector<RecordedCall> Draws() const {
    return platform.Of({RecordedCall::kImage, RecordedCall::kMirrored, RecordedCall::kRotated,
                        RecordedCall::kStretched});
  }
  std::vector<RegionCall> Regions() const { return platform.Of({RecordedCall::kRegion}); }
  std::vector<FillCall> Fills() const { return platform.Of({RecordedCall::kFill}); }
  int Beat() const { return g.beat_ring.slots[g.beat_ring.index]; }
  std::vector<RegionCall> RegionsOf(const std::string& sheet) const {
    std::vector<RegionCall> out;
    for (const RegionCall& r : Regions())
      if (fx.SheetOf(r.handle) == sheet) out.push_back(r);
    return out;
  }
  // The frame loop's clock step, without the rest of the update.
  void Tick() { g.frame.anim_clock += g.shell.scroll_step; }
};

}  // namespace weapons_test
