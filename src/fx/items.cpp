#include "fx/items.h"

#include "shell/game.h"

void FreeAllItems(Game& game) {
  for (Item& item : game.items.items) item.active = 0;
}

void ReleaseItem(Game&, int, float, float) {}

void UpdateItems(Game&) {}
