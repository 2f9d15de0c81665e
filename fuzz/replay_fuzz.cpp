// libFuzzer harness: any bytes as the body of a replay file, given a true
// header and checksum so the reader's checks behind the checksum are what
// is explored. A replay the reader takes must write back to the same bytes
// and be one the game can start (its start within the game's ranges, its
// input as long as its run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "shell/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file = {'O', 'R', 'V', 'R', 'E', 'P', 'L', 'Y', 1, 0, 0, 0, 0, 0};
  file.insert(file.end(), data, data + size);
  const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), data, uInt(size)));
  for (int i = 0; i < 4; ++i) file[size_t(10 + i)] = uint8_t(crc >> (8 * i));
  Replay replay;
  std::string error;
  if (!DecodeReplay(file, replay, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (replay.words.size() != replay.end.updates || replay.start.stage_index > 4 ||
      replay.carried.size() != ReplayCarriedBytes())
    std::abort();
  Replay again;
  if (!DecodeReplay(EncodeReplay(replay), again, error) || again.words != replay.words ||
      again.checks != replay.checks || again.carried != replay.carried)
    std::abort();
  return 0;
}
