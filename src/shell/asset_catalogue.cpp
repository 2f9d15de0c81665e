#include "shell/asset_catalogue.h"

#include "shell/game.h"

void LoadAllAssets(Game&) {
  // The splash calls this at its brightest frame; the catalogue of shared
  // images and sounds, with its loading progress frames, is filled in here.
}
