// The save files under "savedata\": score tables, button assignment and the
// system bytes, read once at start.
#pragma once

struct Game;

void ReadSysFile(Game& game);
void ReadScoreFile(Game& game);
void ReadPadFile(Game& game);
