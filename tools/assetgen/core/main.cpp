// orvanta-assetgen: writes the game's whole asset tree (images, sounds, the
// ground map) and the desktop icons into a folder, the same bytes on every
// run.
//
//   orvanta-assetgen OUTDIR [--sheets DIR] [--only TEXT]
//
// --sheets also writes a PNG contact sheet of every image into DIR for review.
// --only makes just the files whose game path contains TEXT (e.g. "bgm"), to
// try a change to one family without waiting for the whole tree.
// Any failure stops the run with a message and a non-zero exit code, so the
// build never carries on with a partial tree.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/bmp_writer.h"
#include "core/catalogue.h"
#include "core/modules.h"
#include "core/output.h"
#include "core/sheets.h"
#include "core/wav_writer.h"
#include "icon/icon.h"

namespace {

using namespace assetgen;
namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: orvanta-assetgen OUTDIR [--sheets DIR] [--only TEXT]\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "orvanta-assetgen: %s\n", message.c_str());
  return 1;
}

struct Options {
  fs::path out_dir;
  fs::path sheet_dir;  // empty: no sheets
  std::string only;    // empty: every file
};

// Returns false (after printing why) when the command line is not usable.
bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--sheets") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "orvanta-assetgen: --sheets needs a folder\n%s", kUsage);
        return false;
      }
      options.sheet_dir = argv[++i];
    } else if (arg == "--only") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "orvanta-assetgen: --only needs a text\n%s", kUsage);
        return false;
      }
      options.only = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "orvanta-assetgen: unknown option %s\n%s", argv[i], kUsage);
      return false;
    } else if (options.out_dir.empty()) {
      options.out_dir = arg;
    } else {
      std::fprintf(stderr, "orvanta-assetgen: more than one output folder given\n%s", kUsage);
      return false;
    }
  }
  if (options.out_dir.empty()) {
    std::fputs(kUsage, stderr);
    return false;
  }
  return true;
}

// Generates one entry and writes it (and its sheet). Returns an error
// message, or an empty string.
std::string Produce(const CatalogueEntry& entry, const Options& options) {
  const fs::path target = options.out_dir / DiskPath(entry.game_path);
  if (const auto* make = std::get_if<MakeImage>(&entry.make)) {
    const Raster image = (*make)();
    if (image.width != entry.tiles.ImageWidth() || image.height != entry.tiles.ImageHeight()) {
      return entry.game_path + ": drawn " + std::to_string(image.width) + " x " +
             std::to_string(image.height) + " but its tiles need " +
             std::to_string(entry.tiles.ImageWidth()) + " x " +
             std::to_string(entry.tiles.ImageHeight());
    }
    if (std::string error = WriteFileAtomic(target, EncodeBmp24(image)); !error.empty()) {
      return error;
    }
    if (!options.sheet_dir.empty()) {
      return WriteFileAtomic(options.sheet_dir / SheetPath(entry.game_path),
                             RenderContactSheet(entry.game_path, image, entry.tiles));
    }
    return {};
  }
  if (const auto* make = std::get_if<MakeSound>(&entry.make)) {
    return WriteFileAtomic(target, EncodeWav((*make)()));
  }
  return WriteFileAtomic(target, std::get<MakeText>(entry.make)());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) return 2;

  Catalogue catalogue;
  try {
    RegisterAllModules(catalogue);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  int images = 0;
  size_t written = 0;
  for (const CatalogueEntry& entry : catalogue.Entries()) {
    if (!options.only.empty() && entry.game_path.find(options.only) == std::string::npos) continue;
    ++written;
    std::string error;
    try {
      error = Produce(entry, options);
    } catch (const std::exception& e) {
      error = entry.game_path + ": " + e.what();
    }
    if (!error.empty()) return Fail(error);
    if (entry.IsImage()) ++images;
  }

  // The desktop icons, outside the game's tree: the install puts them
  // where desktops look for them.
  for (int size : kIconSizes) {
    const std::string path = IconPath(size);
    if (!options.only.empty() && path.find(options.only) == std::string::npos) continue;
    ++written;
    std::string error;
    try {
      error = WriteFileAtomic(options.out_dir / path, DrawIconPng(size));
    } catch (const std::exception& e) {
      error = path + ": " + e.what();
    }
    if (!error.empty()) return Fail(error);
  }

  std::printf("orvanta-assetgen: wrote %zu files to %s", written,
              options.out_dir.c_str());
  if (!options.sheet_dir.empty()) {
    std::printf(" and %d contact sheets to %s", images, options.sheet_dir.c_str());
  }
  std::printf("\n");
  return 0;
}
