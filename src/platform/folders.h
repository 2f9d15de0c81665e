// The folders the game finds on the machine: the asset tree (the folder
// beside the executable when it holds one, else the share/orvanta folder of
// the prefix it was installed into) and the folder of the save files.
#pragma once

#include <string>

// Whether `dir` holds an asset tree (its "bmp/" folder).
bool HoldsAssetTree(const std::string& dir);

// Returns the folder that holds the asset tree. When none does, says once on
// stderr where it looked and returns an empty string: without any of its
// files the game could only run blind.
std::string FindAssetRoot();

// The folder for the save files: a savedata/ folder beside the executable,
// when there is one (a portable install), else savedata/ in the user's data
// folder. Empty when neither can be found.
std::string FindSaveDir();
