// Reading the game's bitmap files into Images (24-bit and 8-bit BMP,
// bottom-up or top-down), applying the black-is-transparent rule.
#pragma once

#include <string>

#include "platform/image.h"

// Returns false and sets error to a one-line reason when the file is missing
// or not a bitmap SDL can read.
bool LoadBitmapFile(const std::string& path, Image& out, std::string& error);
