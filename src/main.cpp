// Orvanta: the game's entry point on the real SDL window.
#include <memory>

#include "platform/folders.h"
#include "platform/sdl_platform.h"
#include "shell/game.h"
#include "shell/startup.h"

int main(int, char**) {
  SdlPlatform platform(FindAssetRoot());
  auto game = std::make_unique<Game>();
  game->platform = &platform;
  game->shell.save_dir = FindSaveDir();
  return RunGame(*game);
}
