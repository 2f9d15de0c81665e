// libFuzzer harness: any bytes through the game's sound loader, on SDL's
// silent audio driver. A file is either refused with a reason or becomes a
// handle that plays; nothing may crash, leak or allocate past the limit.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace {
SoundBank* bank = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  bank = new SoundBank;  // open for the whole run: opening the mixer is slow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const int handle = bank->LoadWave(std::vector<uint8_t>(data, data + size), 3, error);
  if (handle < 0) {
    if (error.empty()) __builtin_trap();  // every refusal says why
    return 0;
  }
  bank->Play(handle, 0);
  bank->Release(handle);
  return 0;
}
