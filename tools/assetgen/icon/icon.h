// The desktop icon: ship 0 climbing out of a deep-blue badge, drawn at each
// size a desktop asks for rather than scaled from one picture, and written
// as PNG with an alpha channel (the game's own art keys on black instead;
// a desktop icon needs real transparency).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kIconSizes[] = {48, 128, 256};

// Where the icon of `size` goes under the output folder, as the freedesktop
// icon theme lays it out: "icons/hicolor/48x48/apps/orvanta.png".
inline std::string IconPath(int size) {
  const std::string n = std::to_string(size);
  return "icons/hicolor/" + n + "x" + n + "/apps/orvanta.png";
}

// The icon of size x size pixels as PNG bytes.
std::vector<uint8_t> DrawIconPng(int size);

}  // namespace assetgen
