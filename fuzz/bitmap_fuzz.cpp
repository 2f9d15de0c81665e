// libFuzzer harness: any bytes through the game's bitmap decoder. A picture
// it accepts must be one the game could use; anything else must be refused
// without a crash, a leak or an allocation past the fuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Image img;
  std::string error;
  if (DecodeBitmap(data, size, 1, 1, img, error)) {
    if (img.w < 1 || img.h < 1 || img.w > kMaxBitmapSide || img.h > kMaxBitmapSide ||
        img.px.size() != size_t(img.w) * size_t(img.h))
      __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // every refusal says why
  }
  return 0;
}
