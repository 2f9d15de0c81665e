#include "shell/save_files.h"

#include "shell/game.h"

// Start-up already calls these in their place; the files themselves, their
// defaults and the score tables are read here once the save data exists.
void ReadSysFile(Game&) {}
void ReadScoreFile(Game&) {}
void ReadPadFile(Game&) {}
