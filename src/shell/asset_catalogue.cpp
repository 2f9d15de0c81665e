/*
 * Loads the shared pictures and sounds from fixed tables and plays the sounds by their enum value.
 * LoadAllAssets walks the tables group by group: LoadFiles and LoadEnemySet pick the target sheet,
 * and LoadTiles cuts each file into it. Single files name their sheet through a member pointer,
 * while enemy sets and sounds are matched to their enums by position alone, so those tables must
 * keep the enum order. Between groups a progress frame is presented if the caller wants one.
 */
#include "shell/asset_catalogue.h"

#include <algorithm>
#include <string>

#include "shell/game.h"

namespace {

// One picture file and the sheet it fills. The count may be smaller than columns times rows:
// missileall takes 10 tiles from a 4 by 4 grid. The width and height are those of one tile, not of
// the whole picture.
struct FileEntry {
  const char* path;
  int count, columns, rows, w, h;
  Sheet SharedImages::*sheet;
};

// One file per colour word: prefix + colour + ".bmp".
struct SetEntry {
  // The prefix holds the folder and the start of the file name, so "enbmp\\hikou1m" with "green"
  // gives enbmp\hikou1mgreen.bmp.
  const char* prefix;
  // A set with two colours leaves the third pointer null, and LoadEnemySet stops there. The order
  // of the words fixes the colour number: in hikou5m red is colour 1, but in hikou6m it is colour
  // 2.
  const char* colours[3];
  int count, columns, rows, w, h;
};

using I = SharedImages;

// Each row carries its own target, so rows can change places here without sending a picture to the
// wrong sheet. The three ship files need all 21 tiles, because ShipFrameIndex yields frames 0 to
// 20.
const FileEntry kGroup1[] = {
    {"bmp\\warning.bmp", 2, 1, 2, 256, 48, &I::warning},
    {"dzb\\bosson.bmp", 5, 1, 5, 135, 90, &I::bosson},
    {"enh\\para.bmp", 3, 1, 3, 64, 32, &I::para},
    {"bmp\\jiki1all.bmp", 21, 7, 3, 64, 64, &I::jiki1all},
    {"bmp\\jiki2all.bmp", 21, 7, 3, 64, 64, &I::jiki2all},
    {"enh\\jiki3all.bmp", 21, 7, 3, 64, 64, &I::jiki3all},
    {"enh\\nerthus.bmp", 1, 1, 1, 128, 256, &I::nerthus},
    {"enh\\left2.bmp", 1, 1, 1, 32, 32, &I::left2},
    {"bmp\\bigcrasha1.bmp", 4, 2, 2, 64, 64, &I::bigcrasha1},
    {"bmp\\bigcrasha2.bmp", 4, 2, 2, 64, 64, &I::bigcrasha2},
    {"bmp\\bigcrashb.bmp", 4, 4, 1, 64, 128, &I::bigcrashb},
    {"bmp\\bigcrashc.bmp", 4, 2, 2, 128, 64, &I::bigcrashc},
    {"bmp\\bigcrashd.bmp", 4, 2, 2, 128, 128, &I::bigcrashd},
};

// Groups 2 to 6, in EnemySet order; a dot is added after the last set of
// each group.
const SetEntry kEnemySets[] = {
    // Air enemies, normal size.
    {"enbmp\\hikou1m", {"green", "blue", "red"}, 64, 8, 8, 32, 32},
    {"enbmp\\hikou2m", {"brown", "blue", "red"}, 32, 8, 4, 32, 32},
    {"enbmp\\hikou1b", {"green", "brown", "purple"}, 32, 8, 4, 64, 64},
    {"enbmp\\hikou2b", {"brown", "blue", "red"}, 32, 8, 4, 64, 64},
    {"enbmp\\hikou3m", {"green", "purple", "red"}, 2, 2, 1, 64, 64},
    {"enbmp\\hikou4m", {"gray", "brown", "red"}, 2, 2, 1, 64, 64},
    {"enbmp\\hikou5m", {"gray", "red"}, 2, 2, 1, 64, 64},
    {"enbmp\\hikou6m", {"green", "purple", "red"}, 2, 2, 1, 64, 64},
    {"enbmp\\hikou7m", {"green", "brown", "blue"}, 4, 2, 2, 64, 64},
    {"enbmp\\hikou8m", {"green", "brown", "purple"}, 1, 1, 1, 64, 64},
    {"enbmp\\hikou9m", {"brown", "blue", "red"}, 1, 1, 1, 64, 64},
    // Air enemies, wide and tall, and the large single-frame sets.
    {"enbmp\\hikou10m", {"gray", "green", "red"}, 2, 1, 2, 128, 64},
    {"enbmp\\hikou11m", {"brown", "green", "blue"}, 2, 1, 2, 128, 64},
    {"enbmp\\hikou12m", {"brown", "green", "purple"}, 1, 1, 1, 128, 64},
    {"enbmp\\hikou13m", {"brown", "green", "purple"}, 1, 1, 1, 128, 64},
    {"enbmp\\hikou20m", {"green", "blue", "red"}, 2, 2, 1, 64, 128},
    {"enbmp\\hikou21m", {"green", "brown", "blue"}, 1, 1, 1, 64, 128},
    {"enbmp\\hikou22m", {"gray", "green", "blue"}, 1, 1, 1, 64, 128},
    {"enbmp\\hikou23m", {"gray", "blue", "red"}, 1, 1, 1, 64, 128},
    {"enbmp\\hikou3b", {"green", "purple", "red"}, 2, 2, 1, 128, 128},
    {"enbmp\\hikou4b", {"gray", "green", "red"}, 2, 2, 1, 128, 128},
    {"enbmp\\hikou5b", {"gray", "red"}, 2, 2, 1, 128, 128},
    {"enbmp\\hikou6b", {"green", "purple", "red"}, 2, 2, 1, 128, 128},
    {"enbmp\\hikou7b", {"green", "brown", "blue"}, 4, 2, 2, 128, 128},
    {"enbmp\\hikou8b", {"green", "brown", "purple"}, 1, 1, 1, 128, 128},
    {"enbmp\\hikou9b", {"brown", "blue", "red"}, 1, 1, 1, 128, 128},
    // Air enemies, large wide and tall.
    {"enbmp\\hikou10b", {"green", "blue", "red"}, 2, 1, 2, 256, 128},
    {"enbmp\\hikou11b", {"brown", "green", "blue"}, 2, 1, 2, 256, 128},
    {"enbmp\\hikou12b", {"brown", "blue", "purple"}, 1, 1, 1, 256, 128},
    {"enbmp\\hikou13b", {"brown", "green", "red"}, 1, 1, 1, 256, 128},
    {"enbmp\\hikou20b", {"green", "blue", "red"}, 2, 2, 1, 128, 256},
    {"enbmp\\hikou21b", {"green", "blue", "red"}, 1, 1, 1, 128, 256},
    {"enbmp\\hikou22b", {"gray", "green", "red"}, 1, 1, 1, 128, 256},
    {"enbmp\\hikou23b", {"gray", "blue", "red"}, 1, 1, 1, 128, 256},
    // Ground enemies, normal size.
    {"enbmp\\tijou1m", {"brown", "green", "red"}, 32, 8, 4, 64, 64},
    {"enbmp\\tijou2m", {"green", "blue", "red"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou3m", {"brown", "blue"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou4m", {"green", "red"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou5m", {"gray", "blue", "red"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou6m", {"gray", "blue", "red"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou7m", {"gray", "blue", "red"}, 16, 4, 4, 64, 64},
    {"enbmp\\tijou10m", {"green", "brown", "gray"}, 4, 2, 2, 64, 64},
    {"enbmp\\tijou11m", {"green", "red"}, 4, 2, 2, 64, 64},
    {"enbmp\\tijou12m", {"gray", "green"}, 4, 2, 2, 64, 64},
    {"enbmp\\tijou13m", {"brown", "green", "red"}, 4, 2, 2, 64, 64},
    {"enbmp\\tijou20m", {"gray", "brown"}, 4, 2, 2, 128, 64},
    {"enbmp\\tijou21m", {"brown", "green", "red"}, 1, 1, 1, 128, 64},
    {"enbmp\\tijou22m", {"green", "red"}, 4, 2, 2, 128, 64},
    {"enbmp\\tijou23m", {"brown", "blue"}, 4, 2, 2, 128, 64},
    {"enbmp\\tijou8m", {"brown", "gray", "purple"}, 16, 8, 2, 64, 128},
    {"enbmp\\tijou30m", {"green", "blue", "red"}, 4, 4, 1, 64, 128},
    {"enbmp\\tijou31m", {"green", "purple"}, 4, 4, 1, 64, 128},
    // Ground enemies, large.
    {"enbmp\\tijou1b", {"green", "blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou2b", {"green", "blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou3b", {"brown", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou4b", {"blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou5b", {"gray", "blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou6b", {"gray", "blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou7b", {"gray", "blue", "red"}, 16, 4, 4, 128, 128},
    {"enbmp\\tijou10b", {"green", "gray", "red"}, 4, 2, 2, 128, 128},
    {"enbmp\\tijou11b", {"brown", "purple"}, 4, 2, 2, 128, 128},
    {"enbmp\\tijou12b", {"brown", "red"}, 4, 2, 2, 128, 128},
    {"enbmp\\tijou13b", {"brown", "green", "red"}, 4, 2, 2, 128, 128},
    {"enbmp\\tijou20b", {"green", "red"}, 4, 2, 2, 256, 128},
    {"enbmp\\tijou21b", {"brown", "green", "red"}, 1, 1, 1, 256, 128},
    {"enbmp\\tijou22b", {"green", "gray"}, 4, 2, 2, 256, 128},
    {"enbmp\\tijou23b", {"green", "red"}, 4, 2, 2, 256, 128},
    {"enbmp\\tijou8b", {"brown", "gray", "purple"}, 16, 8, 2, 128, 256},
    {"enbmp\\tijou30b", {"green", "blue", "red"}, 4, 4, 1, 128, 256},
    {"enbmp\\tijou31b", {"green", "purple"}, 4, 4, 1, 128, 256},
};
// This catches a missing or extra row but not two rows in the wrong order, which would compile and
// put each picture set in the other's sheet. A new set needs its row and its enum value at the
// same position.
static_assert(std::size(kEnemySets) == size_t(EnemySet::kCount));

// The last set of each of groups 2 to 5 (group 6 ends with the table).
constexpr EnemySet kGroupEnds[] = {EnemySet::kHikou9m, EnemySet::kHikou9b, EnemySet::kHikou23b,
                                   EnemySet::kTijou31m};

// Tile numbers are used directly by the passes, so a changed grid or count also changes what they
// draw. DrawPlayerShots, for example, takes tiles 0 and 1 of jikiv.
const FileEntry kGroup7[] = {
    {"bmp\\powerup.bmp", 4, 2, 2, 32, 32, &I::powerup},
    {"bmp\\bombup.bmp", 4, 2, 2, 32, 32, &I::bombup},
    {"bmp\\super.bmp", 4, 2, 2, 32, 32, &I::super},
    {"bmp\\level.bmp", 2, 2, 1, 16, 350, &I::level},
    {"bmp\\vlb.bmp", 3, 3, 1, 32, 32, &I::vlb},
    {"bmp\\lazer.bmp", 4, 4, 1, 64, 960, &I::lazer},
    {"bmp\\lazer2.bmp", 4, 4, 1, 64, 960, &I::lazer2},
    {"bmp\\lazermini.bmp", 4, 4, 1, 32, 960, &I::lazermini},
    {"bmp\\lazermini2.bmp", 4, 4, 1, 32, 960, &I::lazermini2},
    {"bmp\\lazereffect.bmp", 4, 2, 2, 128, 128, &I::lazereffect},
    {"bmp\\lazereffect2.bmp", 4, 2, 2, 128, 128, &I::lazereffect2},
    {"bmp\\thundershot.bmp", 4, 4, 1, 128, 960, &I::thundershot},
    {"bmp\\thundershot2.bmp", 4, 4, 1, 128, 960, &I::thundershot2},
    {"bmp\\bombblue.bmp", 2, 2, 1, 256, 256, &I::bombblue},
    {"bmp\\atari.bmp", 4, 4, 1, 16, 16, &I::atari},
    {"bmp\\atari2.bmp", 4, 4, 1, 16, 16, &I::atari2},
    {"bmp\\opt1all.bmp", 30, 10, 3, 32, 32, &I::opt1all},
    {"bmp\\jikiv.bmp", 8, 4, 2, 32, 32, &I::jikiv},
    {"bmp\\fireball.bmp", 8, 4, 2, 32, 32, &I::fireball},
    {"bmp\\blaster.bmp", 8, 4, 2, 64, 64, &I::blaster},
    {"bmp\\blasteri.bmp", 8, 4, 2, 64, 64, &I::blasteri},
    {"bmp\\missileall.bmp", 10, 4, 4, 32, 32, &I::missileall},
    {"bmp\\attack.bmp", 6, 4, 2, 32, 32, &I::attack},
    {"bmp\\bakuall.bmp", 24, 12, 2, 128, 128, &I::bakuall},
    {"bmp\\tama.bmp", 32, 8, 4, 16, 16, &I::tama},
    {"bmp\\tamab.bmp", 16, 4, 4, 32, 32, &I::tamab},
    {"bmp\\tama2.bmp", 32, 8, 4, 16, 16, &I::tama2},
    {"bmp\\tamab2.bmp", 16, 4, 4, 32, 32, &I::tamab2},
    {"bmp\\sdtall.bmp", 4, 4, 1, 64, 512, &I::sdtall},
    {"bmp\\sdttall.bmp", 4, 4, 1, 64, 512, &I::sdttall},
    {"bmp\\backfire.bmp", 8, 8, 1, 16, 64, &I::backfire},
    {"bmp\\upfire.bmp", 8, 8, 1, 16, 64, &I::upfire},
    {"bmp\\yuudama.bmp", 12, 4, 3, 32, 32, &I::yuudama},
    {"bmp\\missiletall.bmp", 10, 4, 4, 32, 32, &I::missiletall},
    {"bmp\\fonts.bmp", 200, 10, 20, 32, 32, &I::fonts},
    {"bmp\\fontsm.bmp", 200, 10, 20, 16, 16, &I::fontsm},
    {"bmp\\yajirusi.bmp", 30, 10, 3, 32, 32, &I::yajirusi},
    {"bmp\\yajirusir.bmp", 30, 10, 3, 32, 32, &I::yajirusir},
    {"bmp\\yajirusim.bmp", 30, 10, 3, 16, 16, &I::yajirusim},
    {"bmp\\thunder.bmp", 2, 2, 1, 512, 512, &I::thunder},
    {"bmp\\left.bmp", 2, 2, 1, 32, 32, &I::left},
    {"bmp\\bomben.bmp", 1, 1, 1, 320, 512, &I::bomben},
    {"bmp\\bombglass.bmp", 1, 1, 1, 32, 512, &I::bombglass},
};

// Finishing this group shows no dot of its own; the next progress text is COMPLETE, after the
// sounds.
const FileEntry kGroup8[] = {
    {"bmp\\tati.bmp", 1, 1, 1, 512, 512, &I::tati},
    {"bmp\\pladzma.bmp", 1, 1, 1, 512, 256, &I::pladzma},
    {"bmp\\backlight6.bmp", 1, 1, 1, 512, 512, &I::backlight6},
    {"bmp\\machine.bmp", 2, 2, 1, 128, 256, &I::machine},
    {"bmp\\panels.bmp", 2, 2, 1, 128, 480, &I::panels},
};

// The position in this list is the link to Sfx, not the digits in a name: kEf6 has the value 9,
// and "ef6" stands at index 9. A new sound goes at the same place in both.
const char* const kSoundNames[] = {
    "mainvalcan", "subvalcan", "mainmissile", "mainmissile2", "fireball", "mainlaser", "sublaser",
    "ef1",        "ef2",       "ef6",         "warp",         "warning",  "machine",   "sdw",
    "blw",        "kinn1",     "kinn2",       "kinn3",        "hit",      "zakobaku",  "zakosd",
    "bomb",       "jikibaku",  "jikityuu",    "bigbomb",      "slaser",   "decide",    "cancel",
    "select",     "pup",       "bup",         "cup",          "cdown"};
// Only the number of names is checked here; their order has to be kept by hand.
static_assert(std::size(kSoundNames) == size_t(Sfx::kCount));

// Appends the file's tiles to `sheet`.
void LoadTiles(Platform& p, const std::string& path, int count, int columns, int rows, int w, int h,
               Sheet& sheet) {
  // The old size is where this file's tiles begin. For the second colour of hikou1m it is 64, so
  // tile 5 of that colour ends up at index 69.
  size_t first = sheet.tiles.size();
  // Only the added entries are set to -1, and the handles of earlier colours are kept. Growing the
  // vector can move its storage, so the pointer for the loader must be taken after this step.
  sheet.tiles.resize(first + size_t(count), -1);
  p.LoadImageTiles(path.c_str(), count, columns, rows, w, h, sheet.tiles.data() + first);
  // Stored per file rather than per sheet, since it is the stride from one colour to the next. It
  // stays valid for a whole enemy set because all its colours share one count.
  sheet.tiles_per_file = count;
}

// Loads the rows from begin up to, but not including, end. The two pointers let one function serve
// tables of different lengths.
void LoadFiles(Platform& p, SharedImages& images, const FileEntry* begin, const FileEntry* end) {
  for (const FileEntry* e = begin; e != end; ++e) {
    Sheet& sheet = images.*(e->sheet);
    // LoadTiles appends, so without this a repeated load would leave the old handles in front and
    // index 0 would still name an old tile.
    sheet.tiles.clear();
    LoadTiles(p, e->path, e->count, e->columns, e->rows, e->w, e->h, sheet);
  }
}

// The same index selects the table row and the sheet in images.enemy, which is why kEnemySets has
// to follow EnemySet. The colours are appended to a single sheet in table order.
void LoadEnemySet(Platform& p, SharedImages& images, int index) {
  const SetEntry& e = kEnemySets[index];
  Sheet& sheet = images.enemy[index];
  sheet.tiles.clear();
  for (const char* colour : e.colours) {
    // Must come before the path is built, as joining a null pointer to a string is undefined.
    if (!colour) break;
    LoadTiles(p, std::string(e.prefix) + colour + ".bmp", e.count, e.columns, e.rows, e.w, e.h,
              sheet);
  }
}

}  // namespace

// The array has no initial values of its own, so this gives each sound the handle -1 until
// LoadAllAssets replaces it.
SharedAssets::SharedAssets() { std::fill(std::begin(sounds), std::end(sounds), -1); }

// Needs game.platform to be set, and the splash logo as well when progress is shown. All loading
// runs within this one call, and the screen changes only where progress is called.
void LoadAllAssets(Game& game, bool show_progress) {
  Platform& p = *game.platform;
  SharedImages& images = game.assets.images;
  // The logo stays on white under the progress line, so the splash does not
  // flash while the files load.
  auto progress = [&](const char* text) {
    // A silent load skips the drawing alone; the files, the sounds and the text settings below are
    // handled the same way.
    if (!show_progress) return;
    // Each call builds the complete frame again, from background to logo to text, because the back
    // screen has just been cleared.
    p.ClearBackScreen();
    p.FillBox(0, 0, 640, 480, MakeColor(255, 255, 255), 1);
    p.DrawImage(62, 120, game.shell.splash_logo, 0);
    p.ClearScreenText();
    p.PrintScreenText("%s", text);
    p.PresentFrame();
  };

  progress("LOADING");
  LoadFiles(p, images, std::begin(kGroup1), std::end(kGroup1));
  progress("LOADING.");
  // Starts with the dot already shown for group 1. The five group ends in the loop then bring it
  // to six, and the fixed text after group 7 carries seven.
  std::string dots = ".";
  for (int set = 0; set < int(EnemySet::kCount); ++set) {
    LoadEnemySet(p, images, set);
    // The last set is tested by its index since kGroupEnds lists only the ends of groups 2 to 5.
    // The first group to end is at kHikou9m, set 10, which shows two dots.
    bool group_end = set == int(EnemySet::kCount) - 1 ||
                     std::find(std::begin(kGroupEnds), std::end(kGroupEnds), EnemySet(set)) !=
                         std::end(kGroupEnds);
    if (group_end) {
      dots += '.';
      progress(("LOADING" + dots).c_str());
    }
  }
  LoadFiles(p, images, std::begin(kGroup7), std::end(kGroup7));
  progress("LOADING.......");
  LoadFiles(p, images, std::begin(kGroup8), std::end(kGroup8));

  // Index 0 loads wav\mainvalcan.wav into the place that Sfx::kMainValcan reads.
  for (int i = 0; i < int(Sfx::kCount); ++i) {
    game.assets.sounds[i] = p.LoadSound((std::string("wav\\") + kSoundNames[i] + ".wav").c_str(), 3);
  }
  // These two settings stand outside the progress function, so they are made on a silent load too.
  p.SetTextSize(16);
  p.SetTextWeight(9);
  progress("COMPLETE");
}

// The enum value is the array index, so kCount, one past the last sound, must not be passed.
// Before loading the result is -1.
int SfxHandle(const Game& game, Sfx sound) { return game.assets.sounds[int(sound)]; }

void PlaySfx(Game& game, Sfx sound) {
  game.platform->PlaySoundHandle(SfxHandle(game, sound), kPlayOnce, 1);
}
