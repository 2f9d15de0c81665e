// Start-up and the game's flow: window and time step, ground map, splash,
// save files, then the menus and one stage run after another until the
// player quits or the window closes.
#pragma once

struct Game;

// Everything from start-up to shut-down; returns the program's exit code.
int RunGame(Game& game);

// Derives the time step from the display's refresh rate.
void SetTimeStep(Game& game, int display_hz);

// The splash: the logo fading in over white, the shared assets loaded at its
// brightest frame, then the fade to black.
void RunSplash(Game& game);
