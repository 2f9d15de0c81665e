// The folders the game finds on the machine: the asset tree (the folder
// beside the executable when it holds one, else the installed share folder)
// and the folder of the save files.
#pragma once

#include <string>

// Returns the folder that holds "bmp/", or the executable's folder when no
// candidate does (loads will then name the missing files).
std::string FindAssetRoot();

// The folder for the save files: a savedata/ folder beside the executable,
// when there is one (a portable install), else savedata/ in the user's data
// folder. Empty when neither can be found.
std::string FindSaveDir();
