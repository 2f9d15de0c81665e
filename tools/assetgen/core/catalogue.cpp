// Catalogue: keeps the module registrations honest, so a typo in a path or a
// file claimed twice stops the build instead of shipping a tree that the game
// cannot load.
#include "core/catalogue.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr std::array<const char*, 7> kAssetFolders = {"bmp", "enbmp", "hibmp", "enh",
                                                      "dzb", "wav",   "mapdata"};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void CheckGamePath(const std::string& path, const char* extension) {
  const size_t slash = path.find('\\');
  const bool folder_ok =
      slash != std::string::npos &&
      std::any_of(kAssetFolders.begin(), kAssetFolders.end(),
                  [&](const char* f) { return path.compare(0, slash, f) == 0 && f[slash] == '\0'; });
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const bool name_ok = !name.empty() && name.find_first_of("\\/") == std::string::npos &&
                       name.size() > std::char_traits<char>::length(extension);
  if (!folder_ok || !name_ok) {
    throw std::logic_error("asset path \"" + path +
                           "\" is not <folder>\\<name> in one of the asset folders");
  }
  if (!EndsWith(path, extension)) {
    throw std::logic_error("asset path \"" + path + "\" should end in " + extension);
  }
}

}  // namespace

void Catalogue::Add(CatalogueEntry entry, const char* extension) {
  CheckGamePath(entry.game_path, extension);
  for (const CatalogueEntry& e : entries_) {
    if (e.game_path == entry.game_path) {
      throw std::logic_error("asset \"" + entry.game_path + "\" is registered twice");
    }
  }
  entries_.push_back(std::move(entry));
}

void Catalogue::AddImage(std::string game_path, TileLayout tiles, MakeImage make) {
  if (tiles.tile_width <= 0 || tiles.tile_height <= 0 || tiles.columns <= 0 || tiles.rows <= 0 ||
      tiles.count <= 0 || tiles.count > tiles.columns * tiles.rows) {
    throw std::logic_error("asset \"" + game_path + "\" has an impossible tile layout");
  }
  Add(CatalogueEntry{std::move(game_path), tiles, std::move(make)}, ".bmp");
}

void Catalogue::AddSound(std::string game_path, MakeSound make, int cost) {
  Add(CatalogueEntry{std::move(game_path), {}, std::move(make), std::max(1, cost)}, ".wav");
}

void Catalogue::AddText(std::string game_path, MakeText make) {
  // Text files have no fixed extension (the ground map is ".cl"), so only
  // the folder and name are checked.
  Add(CatalogueEntry{std::move(game_path), {}, std::move(make)}, "");
}

std::string DiskPath(const std::string& game_path) {
  std::string p = game_path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

}  // namespace assetgen
