// Start-up and the game's flow: window and time step, ground map, splash,
// save files, then the menus and one stage run after another until the
// player quits or the window closes.
#pragma once

struct Game;
struct Replay;

// A run started without the splash and the menus (orvanta-sim --start and
// --machine): the game set up exactly as the ship screen or the BEAT
// MACHINE's stage selection would, then the title as usual once it ends.
struct DirectStart {
  int stage_index = 0;  // 0..4
  int ship_type = 0;    // 0..2
  int difficulty = 2;   // -1..6
  bool beat_machine = false;
  // The powers carried into the stage, as a player arriving from the stages
  // before it would have them (1..35; a new game starts at 1 and 1).
  int main_power = 1;
  int sub_power = 1;
  // Set: plays this replay's stage run back (the fields above unused), then
  // the game ends.
  const Replay* replay = nullptr;
};

// Everything from start-up to shut-down; returns the program's exit code.
int RunGame(Game& game, const DirectStart* direct = nullptr);

// The refresh rates the game's time step works at. Below them a single
// update would move things too far to collide; a display reporting a rate
// outside them (or none) is run as 60 Hz.
constexpr double kMinDisplayHz = 30;
constexpr double kMaxDisplayHz = 1000;

// Derives the time step from the display's refresh rate.
void SetTimeStep(Game& game, double display_hz);

// The splash: the logo fading in over white, the shared assets loaded at its
// brightest frame, then the fade to black.
void RunSplash(Game& game);
