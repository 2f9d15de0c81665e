// A small world for the enemy, bullet, item and wreck tests: a fresh Game on
// the recording platform with no asset folder, whose image sheets hold
// made-up handles (so a test can tell which file and tile a draw used
// without any generated art).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_table.h"
#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"

namespace enemy_test {

using DrawCall = RecordedCall;

struct EnemyFixture {
  RecordingPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;
  std::map<int, std::string> sheet_names;  // FakeSheetOf(handle) -> name
  int next_sheet = 1;

  explicit EnemyFixture(int difficulty = 2, double hz = 60) {
    g.platform = &platform;
    SetTimeStep(g, hz);
    SetUpNewGame(g, 0);
    g.shell.difficulty = difficulty;
    for (int i = 0; i < int(Sfx::kCount); ++i) g.assets.sounds[i] = 1000 + i;
    SharedImages& img = g.assets.images;
    for (int set = 0; set < int(EnemySet::kCount); ++set)
      Fake(img.enemy[set], "set" + std::to_string(set), 64, 3);
    Fake(img.bakuall, "bakuall", 24);
    Fake(img.upfire, "upfire", 8);
    Fake(img.missiletall, "missiletall", 10);
    Fake(img.tama, "tama", 32);
    Fake(img.tamab, "tamab", 16);
    Fake(img.tama2, "tama2", 32);
    Fake(img.tamab2, "tamab2", 16);
    Fake(img.sdtall, "sdtall", 4);
    Fake(img.sdttall, "sdttall", 4);
    Fake(img.powerup, "powerup", 4);
    Fake(img.bombup, "bombup", 4);
    Fake(img.super, "super", 4);
    Fake(img.bigcrasha1, "bigcrasha1", 4);
    Fake(img.bigcrasha2, "bigcrasha2", 4);
    Fake(img.bigcrashb, "bigcrashb", 4);
    Fake(img.bigcrashc, "bigcrashc", 4);
    Fake(img.bigcrashd, "bigcrashd", 4);
    StageAssets& a = g.shell.stage_assets;
    a.boss_image = Handle("boss", 0);
    a.fortress_image = Handle("fortress", 0);
    for (int set = 0; set < 4; ++set)
      for (int t = 0; t < 8; ++t) a.boss_parts[set][t] = Handle("part" + std::to_string(set + 1), t);
    g.player.player_state = kPlayerAlive;
    g.player.player_x = 320;
    g.player.player_y = 440;
    g.frame.update_index = kLastUpdateIndex;
  }

  // Sets up `sheet` with `tiles` tiles in each of `files` colour files.
  void Fake(Sheet& sheet, const std::string& name, int tiles, int files = 1) {
    sheet.tiles.clear();
    for (int i = 0; i < tiles * files; ++i) sheet.tiles.push_back(Handle(name, i));
    sheet.tiles_per_file = tiles;
  }
  int Handle(const std::string& name, int tile) {
    for (auto& [k, v] : sheet_names)
      if (v == name) return FakeHandle(k, tile);
    sheet_names[next_sheet] = name;
    return FakeHandle(next_sheet++, tile);
  }
  std::string SheetOf(int handle) const {
    auto it = sheet_names.find(FakeSheetOf(handle));
    return it == sheet_names.end() ? "?" : it->second;
  }
  static int TileOf(int handle) { return FakeTileOf(handle); }
  std::string SetName(EnemySet set) { return "set" + std::to_string(int(set)); }

  int Plays(Sfx s) { return platform.plays[1000 + int(s)]; }
  // The whole-image draws, in order (the weapons' strips and boxes apart).
  std::vector<DrawCall> Draws() const {
    return platform.Of({DrawCall::kImage, DrawCall::kMirrored, DrawCall::kRotated, DrawCall::kStretched});
  }
  std::vector<DrawCall> DrawsOf(const std::string& sheet) const {
    std::vector<DrawCall> out;
    for (const DrawCall& d : Draws())
      if (SheetOf(d.handle) == sheet) out.push_back(d);
    return out;
  }

  Enemy& E(int slot) { return g.enemies.enemies[slot]; }

  // A gunless enemy of `type` at (x, y) with program `move_mode`.
  static SpawnParams Body(int type, float x, float y, int hp = 30, int move_mode = 1) {
    SpawnParams p;
    p.type = type;
    p.move_mode = move_mode;
    p.x = x;
    p.y = y;
    p.hp = hp;
    return p;
  }
  // Spawns and returns the slot it took.
  int Spawn(const SpawnParams& p) {
    const int slot = g.enemies.enemy_cursor;
    SpawnEnemy1(g, p);
    return slot;
  }

  // Clock helpers: one update as the frame loop advances it.
  void Tick() { g.frame.anim_clock += g.shell.scroll_step; }
  // Moves the clock to just past a multiple of `period`, where the periodic
  // events of that period fire.
  void ClockJustPast(double period, int multiple = 10) { g.frame.anim_clock = period * multiple + 0.01; }
  // A clock at which none of the periodic events (periods 3, 6, 7, 8, 9,
  // 12, 16, 17, 20) fire.
  void ClockQuiet() { g.frame.anim_clock = 1007.5; }
};

}  // namespace enemy_test
