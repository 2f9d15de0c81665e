// The shared images and sounds that stay loaded for the whole program: the
// ships, enemies, shots, bullets, items, explosions, fonts, menu pictures
// and every sound effect. They are loaded once, in the middle of the splash,
// with a LOADING line that gains a dot after each group of files.
//
// Every image file is cut into tiles; a file's handles stay in load order in
// its Sheet, and the passes name an image by its file and tile number. An
// enemy image set keeps its colour files one after another, so colour k of
// tile t is tile t + k x tiles_per_file.
#pragma once

#include <vector>

struct Game;

struct Sheet {
  std::vector<int> tiles;  // handles in load order; -1 where a load failed
  int tiles_per_file = 0;

  // The handle of tile `i`, or -1 (which draws nothing) outside the sheet.
  int operator[](int i) const { return i >= 0 && i < int(tiles.size()) ? tiles[i] : -1; }
};

// The air (hikou) and ground (tijou) enemy image sets, in loading order.
enum class EnemySet : int {
  kHikou1m, kHikou2m, kHikou1b, kHikou2b, kHikou3m, kHikou4m, kHikou5m, kHikou6m, kHikou7m,
  kHikou8m, kHikou9m,
  kHikou10m, kHikou11m, kHikou12m, kHikou13m, kHikou20m, kHikou21m, kHikou22m, kHikou23m,
  kHikou3b, kHikou4b, kHikou5b, kHikou6b, kHikou7b, kHikou8b, kHikou9b,
  kHikou10b, kHikou11b, kHikou12b, kHikou13b, kHikou20b, kHikou21b, kHikou22b, kHikou23b,
  kTijou1m, kTijou2m, kTijou3m, kTijou4m, kTijou5m, kTijou6m, kTijou7m, kTijou10m, kTijou11m,
  kTijou12m, kTijou13m, kTijou20m, kTijou21m, kTijou22m, kTijou23m, kTijou8m, kTijou30m,
  kTijou31m,
  kTijou1b, kTijou2b, kTijou3b, kTijou4b, kTijou5b, kTijou6b, kTijou7b, kTijou10b, kTijou11b,
  kTijou12b, kTijou13b, kTijou20b, kTijou21b, kTijou22b, kTijou23b, kTijou8b, kTijou30b,
  kTijou31b,
  kCount
};

// Sound effects, in loading order; each is "wav\<name>.wav".
enum class Sfx : int {
  kMainValcan, kSubValcan, kMainMissile, kMainMissile2, kFireball, kMainLaser, kSubLaser,
  kEf1, kEf2, kEf6, kWarp, kWarning, kMachine, kSdw, kBlw, kKinn1, kKinn2, kKinn3, kHit,
  kZakobaku, kZakosd, kBomb, kJikibaku, kJikityuu, kBigbomb, kSlaser, kDecide, kCancel,
  kSelect, kPup, kBup, kCup, kCdown,
  kCount
};

// Every shared image, named after its file.
struct SharedImages {
  // Warning banner, boss thumbnails, difficulty labels, ships and wrecks.
  Sheet warning, bosson, para, jiki1all, jiki2all, jiki3all, nerthus, left2;
  Sheet bigcrasha1, bigcrasha2, bigcrashb, bigcrashc, bigcrashd;
  Sheet enemy[int(EnemySet::kCount)];
  // Items, gauges, shots, bullets, effects, fonts and menu art.
  Sheet powerup, bombup, super, level, vlb, lazer, lazer2, lazermini, lazermini2;
  Sheet lazereffect, lazereffect2, thundershot, thundershot2, bombblue, atari, atari2;
  Sheet opt1all, jikiv, fireball, blaster, blasteri, missileall, attack, bakuall;
  Sheet tama, tamab, tama2, tamab2, sdtall, sdttall, backfire, upfire, yuudama, missiletall;
  Sheet fonts, fontsm, yajirusi, yajirusir, yajirusim, thunder, left, bomben, bombglass;
  // Title art and the ship screen's portraits.
  Sheet tati, pladzma, backlight6, machine;
  Sheet panels;  // the side panels' backdrops: left, right

  const Sheet& operator[](EnemySet set) const { return enemy[int(set)]; }
};

struct SharedAssets {
  SharedImages images;
  int sounds[int(Sfx::kCount)];

  SharedAssets();
};

// Loads every shared image and sound. With `show_progress` it presents the
// loading frames over the splash logo; without (a run started straight into
// a stage) it loads silently.
void LoadAllAssets(Game& game, bool show_progress);

// Plays a sound effect once, from the top.
void PlaySfx(Game& game, Sfx sound);
int SfxHandle(const Game& game, Sfx sound);
