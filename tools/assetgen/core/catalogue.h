// Catalogue: the list of every file the generator writes. Each module adds its
// files here with a function that makes the content, so the driver can write
// them, draw review sheets and catch two modules claiming the same file.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/raster.h"
#include "core/wav_writer.h"

namespace assetgen {

// How the game cuts an image into tiles: `count` tiles of tile_width x
// tile_height, `columns` to a row, read left to right, top to bottom.
struct TileLayout {
  int tile_width = 0;
  int tile_height = 0;
  int columns = 1;
  int rows = 1;
  int count = 1;

  static TileLayout Single(int width, int height) { return {width, height, 1, 1, 1}; }
  int ImageWidth() const { return tile_width * columns; }
  int ImageHeight() const { return tile_height * rows; }
};

using MakeImage = std::function<Raster()>;
using MakeSound = std::function<Sound()>;
using MakeText = std::function<std::string()>;

struct CatalogueEntry {
  std::string game_path;  // as the game names it: "bmp\\corvane.bmp"
  TileLayout tiles;       // images only
  std::variant<MakeImage, MakeSound, MakeText> make;
  // Rough time to make it, against 1 for a typical image: the driver starts
  // the costliest first so that no core sits idle at the end of the run.
  int cost = 1;

  bool IsImage() const { return std::holds_alternative<MakeImage>(make); }
};

class Catalogue {
 public:
  // Each throws std::logic_error when the path is malformed, sits outside the
  // asset folders, has the wrong extension, or was already added.
  void AddImage(std::string game_path, TileLayout tiles, MakeImage make);
  // `cost` is the entry's cost hint (see CatalogueEntry); only slow files
  // need one.
  void AddSound(std::string game_path, MakeSound make, int cost = 1);
  void AddText(std::string game_path, MakeText make);

  const std::vector<CatalogueEntry>& Entries() const { return entries_; }

 private:
  void Add(CatalogueEntry entry, const char* extension);
  std::vector<CatalogueEntry> entries_;
};

// "bmp\\corvane.bmp" -> "bmp/corvane.bmp".
std::string DiskPath(const std::string& game_path);

}  // namespace assetgen
