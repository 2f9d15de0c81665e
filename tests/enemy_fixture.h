// A small world for the enemy, bullet, item and wreck tests: a fresh Game on
// a headless platform with no asset folder, whose image sheets hold made-up
// handles (so a test can tell which file and tile a draw used without any
// generated art) and which records every draw, blend, tint and sound.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_table.h"
#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"

namespace enemy_test {

struct DrawCall {
  enum Kind { kImage, kMirrored, kRotated, kStretched } kind;
  int x, y, x2, y2;  // x2, y2: the far corner of a stretched draw
  int handle;
  double scale, angle;
  int blend_mode, blend_opacity;
  int tint_r, tint_g, tint_b;
};

class RecordingPlatform : public HeadlessPlatform {
 public:
  RecordingPlatform() : HeadlessPlatform("/nonexistent") {}
  std::vector<DrawCall> draws;
  std::map<int, int> plays;  // handle -> times played
  int blend_mode = 0, blend_opacity = 0, tint_r = 255, tint_g = 255, tint_b = 255;

  void Record(DrawCall::Kind kind, int x, int y, int x2, int y2, int handle, double scale,
              double angle) {
    draws.push_back({kind, x, y, x2, y2, handle, scale, angle, blend_mode, blend_opacity, tint_r,
                     tint_g, tint_b});
  }
  void DrawImage(int x, int y, int handle, int) override {
    Record(DrawCall::kImage, x, y, 0, 0, handle, 1, 0);
  }
  void DrawImageMirrored(int x, int y, int handle, int) override {
    Record(DrawCall::kMirrored, x, y, 0, 0, handle, 1, 0);
  }
  void DrawImageRotated(int x, int y, double scale, double angle, int handle, int, int) override {
    Record(DrawCall::kRotated, x, y, 0, 0, handle, scale, angle);
  }
  void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int) override {
    Record(DrawCall::kStretched, x1, y1, x2, y2, handle, 1, 0);
  }
  void SetBlend(int mode, int opacity) override {
    blend_mode = mode;
    blend_opacity = opacity;
  }
  void SetTint(int r, int g, int b) override {
    tint_r = r;
    tint_g = g;
    tint_b = b;
  }
  int PlaySoundHandle(int handle, int, int) override {
    plays[handle] += 1;
    return 0;
  }
};

// Made-up handles: sheet number x 10000 + tile.
constexpr int kSheetStride = 10000;

struct EnemyFixture {
  RecordingPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;
  std::map<int, std::string> sheet_names;  // handle / kSheetStride -> name
  int next_sheet = 1;

  explicit EnemyFixture(int difficulty = 2) {
    g.platform = &platform;
    SetTimeStep(g, 60);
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
      if (v == name) return k * kSheetStride + tile;
    sheet_names[next_sheet] = name;
    return next_sheet++ * kSheetStride + tile;
  }
  std::string SheetOf(int handle) const {
    auto it = sheet_names.find(handle / kSheetStride);
    return it == sheet_names.end() ? "?" : it->second;
  }
  static int TileOf(int handle) { return handle % kSheetStride; }
  std::string SetName(EnemySet set) { return "set" + std::to_string(int(set)); }

  int Plays(Sfx s) { return platform.plays[1000 + int(s)]; }
  std::vector<DrawCall> DrawsOf(const std::string& sheet) const {
    std::vector<DrawCall> out;
    for (const DrawCall& d : platform.draws)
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
