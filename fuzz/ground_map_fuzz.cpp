// libFuzzer harness: any text through the ground map reader. A map it
// accepts must hold only free and solid cells with a way through every row;
// a refused one must leave every cell free and say why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/ground_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto map = std::make_unique<GroundMap>();
  std::string error;
  const bool ok = ParseGroundMap(std::string(data, data + size), *map, error);
  for (const auto& row : map->cells) {
    if (std::any_of(row, row + kMapColumns, [&](uint8_t v) { return ok ? v > 1 : v != 0; }))
      __builtin_trap();
    if (ok && std::all_of(row + kMapFirstPlayColumn, row + kMapLastPlayColumn + 1,
                          [](uint8_t v) { return v == 1; }))
      __builtin_trap();
  }
  if (!ok && error.empty()) __builtin_trap();
  return 0;
}
