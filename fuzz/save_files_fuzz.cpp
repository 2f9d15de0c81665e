// libFuzzer harness: any bytes as one of the save files, read by the game's
// own readers from a scratch save folder. The first byte picks the file
// (score, pad, sys), the rest is its contents. Whatever the file holds, the
// game must come out with buttons it can use and score tables it can show.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "shell/game.h"
#include "shell/save_files.h"

namespace {
Game* game = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = "/tmp/orvanta-fuzz-saves-XXXXXX";
  if (!mkdtemp(dir.data())) std::abort();
  game = new Game;
  game->shell.save_dir = dir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* names[] = {kScoreFileName, kPadFileName, kSysFileName};
  for (const char* name : names) std::remove((game->shell.save_dir + "/" + name).c_str());
  FILE* f = std::fopen((game->shell.save_dir + "/" + names[data[0] % 3]).c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);

  ReadSysFile(*game);
  ReadScoreFile(*game);
  ReadPadFile(*game);

  const int32_t* pad = game->input.pad_assign;
  for (int i = 0; i < kActionCount; ++i)
    if (pad[i] < 1 || pad[i] > kPadButtons || std::count(pad, pad + kActionCount, pad[i]) != 1)
      __builtin_trap();
  for (auto& block : game->score.score_tables)
    for (auto& places : block) {
      if (!std::is_sorted(std::begin(places), std::end(places), std::greater<>())) __builtin_trap();
      if (places[0] > kMaxScore || places[kScorePlaces - 1] < 0) __builtin_trap();
    }
  return 0;
}
