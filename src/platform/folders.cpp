#include "platform/folders.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

bool HoldsAssetTree(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(fs::path(dir) / "bmp", ec);
}

namespace {
// The executable's folder, ending in '/', or empty when SDL cannot tell.
std::string ExecutableDir() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}
}  // namespace

std::string FindAssetRoot() {
  const std::string beside = ExecutableDir();
  // An install keeps the assets in share/orvanta under its prefix, found
  // from the executable's bin/ folder wherever the prefix was moved or
  // whichever prefix `cmake --install --prefix` was given.
  const std::string installed =
      beside.empty() ? std::string()
                     : (fs::path(beside).parent_path().parent_path() / "share" / "orvanta").string();
  std::string looked;
  for (const std::string& dir : {beside, installed, std::string(ORVANTA_INSTALL_ASSET_DIR),
                                 std::string(ORVANTA_BUILD_ASSET_DIR)}) {
    if (HoldsAssetTree(dir)) return dir;
    if (!dir.empty()) looked += (looked.empty() ? "" : ", ") + dir;
  }
  std::fprintf(stderr, "Orvanta: no asset tree (bmp/, wav/, mapdata/ ...) in %s; rebuild or reinstall the game\n",
               looked.c_str());
  return {};
}

std::string FindSaveDir() {
  if (const std::string base = ExecutableDir(); !base.empty()) {
    const fs::path beside = fs::path(base) / "savedata";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  // SDL creates the folder (~/.local/share/orvanta) if it is missing.
  if (char* pref = SDL_GetPrefPath("", "orvanta")) {
    fs::path dir = fs::path(pref) / "savedata";
    SDL_free(pref);
    return dir.string();
  }
  return {};
}
