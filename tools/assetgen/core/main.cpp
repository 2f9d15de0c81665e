// orvanta-assetgen: writes the game's whole asset tree (images, sounds, the
// ground map) and the desktop icons into a folder, the same bytes on every
// run.
//
//   orvanta-assetgen OUTDIR [--sheets DIR] [--only TEXT]... [--jobs N]
//
// --sheets also writes a PNG contact sheet of every image into DIR for review.
// --only makes just the files whose game path contains TEXT (e.g. "bgm"), to
// try a change to one family without waiting for the whole tree; given more
// than once, the files that contain any of the texts.
// --jobs sets how many files are made at once (default: one per core; 1
// makes them one after another in catalogue order). The bytes written do not
// depend on it.
// Any failure stops the run with a message and a non-zero exit code, so the
// build never carries on with a partial tree.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/bmp_writer.h"
#include "core/catalogue.h"
#include "core/jobs.h"
#include "core/modules.h"
#include "core/output.h"
#include "core/sheets.h"
#include "core/wav_writer.h"
#include "icon/icon.h"

namespace {

using namespace assetgen;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: orvanta-assetgen OUTDIR [--sheets DIR] [--only TEXT]... [--jobs N]\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "orvanta-assetgen: %s\n", message.c_str());
  return 1;
}

struct Options {
  fs::path out_dir;
  fs::path sheet_dir;  // empty: no sheets
  std::vector<std::string> only;  // empty: every file
  int jobs = DefaultThreads();

  bool Wanted(const std::string& path) const {
    return only.empty() || std::any_of(only.begin(), only.end(), [&](const std::string& text) {
             return path.find(text) != std::string::npos;
           });
  }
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
      options.only.push_back(argv[++i]);
    } else if (arg == "--jobs") {
      const std::string_view count = i + 1 < argc ? argv[++i] : "";
      const char* const last = count.data() + count.size();
      const auto [end, ec] = std::from_chars(count.data(), last, options.jobs);
      if (ec != std::errc() || end != last || options.jobs < 1) {
        std::fprintf(stderr, "orvanta-assetgen: --jobs needs a whole number of at least 1\n%s",
                     kUsage);
        return false;
      }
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

  // Every file is made from its own fixed seeds, so the files are made side
  // by side on all the cores: what each holds does not depend on the order
  // or on the thread that made it.
  std::vector<Job> jobs;
  int images = 0;
  for (const CatalogueEntry& entry : catalogue.Entries()) {
    if (!options.Wanted(entry.game_path)) continue;
    if (entry.IsImage()) ++images;
    jobs.push_back(
        {entry.game_path, entry.cost, [&entry, &options] { return Produce(entry, options); }});
  }

  // The desktop icons, outside the game's tree: the install puts them
  // where desktops look for them.
  for (int size : kIconSizes) {
    std::string path = IconPath(size);
    if (!options.Wanted(path)) continue;
    // The big icon is drawn finely enough to take as long as a few images.
    jobs.push_back({path, size / 32 + 1, [path, size, &options] {
                      return WriteFileAtomic(options.out_dir / path, DrawIconPng(size));
                    }});
  }

  if (std::string error = RunJobs(jobs, options.jobs); !error.empty()) return Fail(error);

  const size_t written = jobs.size();
  std::printf("orvanta-assetgen: wrote %zu files to %s", written,
              options.out_dir.c_str());
  if (!options.sheet_dir.empty()) {
    std::printf(" and %d contact sheets to %s", images, options.sheet_dir.c_str());
  }
  std::printf("\n");
  return 0;
}
