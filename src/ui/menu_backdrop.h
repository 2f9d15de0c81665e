// The picture behind every menu screen: two floors of lightning receding to
// the top and scrolling towards the player, the light subtracted from them,
// the plasma and the title logo.
#pragma once

struct Game;

void DrawMenuBackdrop(Game& game);
