// Orvanta: the game's entry point on the real SDL window.
#include <memory>

#include "platform/folders.h"
#include "platform/sdl_platform.h"
#include "shell/game.h"
#include "shell/startup.h"

int main(int, char**) {
  const std::string assets = FindAssetRoot();
  if (assets.empty()) return 1;
  SdlPlatform platform(assets);
  auto game = std::make_unique<Game>();
  game->platform = &platform;
  game->shell.save_dir = FindSaveDir();
  return RunGame(*game);
}
