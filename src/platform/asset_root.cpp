/*
 * Probes the executable's folder, then two compile-time paths, for the first holding a bmp
 * directory.
 */
#include "platform/asset_root.h"

#include <SDL.h>

#include <filesystem>

namespace {
bool HoldsAssets(const std::string& dir) {
  std::error_code ec;
  // Without the empty check, "bmp" would resolve against the working directory; ec turns errors
  // into false instead of exceptions.
  return !dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "bmp", ec);
}
}  // namespace

std::string FindAssetRoot() {
  std::string beside;
  if (char* base = SDL_GetBasePath()) {
    beside = base;
    SDL_free(base);
  }
  for (const std::string& dir :
       {beside, std::string(ORVANTA_INSTALL_ASSET_DIR), std::string(ORVANTA_BUILD_ASSET_DIR)})
    if (HoldsAssets(dir)) return dir;
  return beside.empty() ? std::string(".") : beside;
}
