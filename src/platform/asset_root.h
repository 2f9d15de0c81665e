// Finding the asset tree: the folder beside the executable when it holds
// one (the build folder, a portable copy), else the installed share folder.
#pragma once

#include <string>

// Returns the folder that holds "bmp/", or the executable's folder when no
// candidate does (loads will then name the missing files).
std::string FindAssetRoot();
