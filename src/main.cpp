// Orvanta: the game's entry point on the real SDL window.
#include <memory>

#include "platform/asset_root.h"
#include "platform/sdl_platform.h"
#include "shell/game.h"
#include "shell/startup.h"

int main(int, char**) {
  SdlPlatform platform(FindAssetRoot());
  auto game = std::make_unique<Game>();
  game->platform = &platform;
  return RunGame(*game);
}
