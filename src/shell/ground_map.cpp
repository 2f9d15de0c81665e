#include "shell/ground_map.h"

#include <cstdio>

bool ReadGroundMap(const std::string& path, GroundMap& map) {
  map = GroundMap{};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Only the digits count, in file order: line breaks, spaces or anything
  // else between them are skipped, so the file's layout does not matter.
  int cell = 0;
  for (int c; cell < kMapRows * kMapColumns && (c = std::fgetc(f)) != EOF;) {
    if (c == '0' || c == '1') {
      map.cells[cell / kMapColumns][cell % kMapColumns] = uint8_t(c - '0');
      ++cell;
    }
  }
  std::fclose(f);
  return true;
}
