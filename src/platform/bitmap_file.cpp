#include "platform/bitmap_file.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/regular_file.h"

namespace {
// A file header, the largest info header (BITMAPV5HEADER), a full 8-bit
// palette and the largest picture at 32 bits a pixel.
constexpr size_t kMaxBitmapBytes = 14 + 124 + 1024 + size_t(kMaxBitmapSide) * kMaxBitmapSide * 4;

struct Header {
  int w = 0, h = 0;
  bool top_down = false;
  uint32_t bits = 0, compression = 0, offset = 0, info_size = 0;
};

// Reads the picture size from the headers and refuses it before SDL sees it
// (SDL allocates whatever the header claims).
bool CheckHeader(const uint8_t* data, size_t size, int min_w, int min_h, Header& header,
                 std::string& error) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  const uint32_t offset = LittleEndian(data + 10, 4), info_size = LittleEndian(data + 14, 4);
  int64_t w, h;
  uint32_t bits, compression = 0;
  if (info_size == 12) {  // the old OS/2 core header: 16-bit sizes
    w = LittleEndian(data + 18, 2);
    h = LittleEndian(data + 20, 2);
    bits = LittleEndian(data + 24, 2);
  } else if (info_size >= 40 && size >= 14 + 40) {
    w = int32_t(LittleEndian(data + 18, 4));
    h = int32_t(LittleEndian(data + 22, 4));
    bits = LittleEndian(data + 28, 2);
    compression = LittleEndian(data + 30, 4);
  } else {
    error = "not a BMP header the game can read";
    return false;
  }
  const bool top_down = h < 0;
  if (h < 0) h = -h;
  if (w < 1 || h < 1 || w > kMaxBitmapSide || h > kMaxBitmapSide) {
    error = "the header claims " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels; the game's pictures are 1 to " + std::to_string(kMaxBitmapSide) +
            " pixels on a side";
    return false;
  }
  if (w < min_w || h < min_h) {
    error = std::to_string(w) + " x " + std::to_string(h) + " pixels do not hold the " +
            std::to_string(min_w) + " x " + std::to_string(min_h) + " tile grid";
    return false;
  }
  // Uncompressed rows (plain or with colour masks) have a known size: the
  // pixels must all be there. Run-length rows are bounded by the size cap
  // alone; any other compression is no bitmap (SDL would still allocate the
  // picture before failing to read it).
  if (compression > 3) {
    error = "compression " + std::to_string(compression) + " is not one of a bitmap's";
    return false;
  }
  const bool uncompressed = compression == 0 || compression == 3;
  const uint64_t row_bytes = (uint64_t(w) * bits + 31) / 32 * 4;
  if (uncompressed && (bits == 0 || offset > size || row_bytes * uint64_t(h) > size - offset)) {
    error = "the file is too short for the " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels its header claims";
    return false;
  }
  header = {int(w), int(h), top_down, bits, compression, offset, info_size};
  return true;
}

// The game's own files are plain 24-bit bitmaps: their rows are read here
// directly, each pixel once. Anything else goes through SDL.
bool IsPlain24(const Header& hd, size_t size) {
  return hd.info_size >= 40 && hd.bits == 24 && hd.compression == 0 &&
         hd.offset >= 14 + hd.info_size && hd.offset <= size &&
         (uint64_t(hd.w) * 3 + 3) / 4 * 4 * uint64_t(hd.h) <= size - hd.offset;
}

void DecodePlain24(const uint8_t* data, const Header& hd, BitmapSink& sink) {
  const size_t row_bytes = (size_t(hd.w) * 3 + 3) / 4 * 4;
  std::vector<uint32_t> row(size_t(hd.w));
  for (int y = 0; y < hd.h; ++y) {
    const uint8_t* src = data + hd.offset + row_bytes * size_t(hd.top_down ? y : hd.h - 1 - y);
    for (int x = 0; x < hd.w; ++x, src += 3)
      row[size_t(x)] = OpaqueUnlessBlack(uint32_t(src[2]) << 16 | uint32_t(src[1]) << 8 | src[0]);
    sink.Row(y, row.data());
  }
}

bool DecodeWithSdl(const uint8_t* data, size_t size, BitmapSink& sink, std::string& error) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(size)), 1);
  if (!loaded) {
    error = SDL_GetError();
    return false;
  }
  // Whatever the file's depth and row order, SDL hands us its pixels in a
  // surface; converting to one known format keeps the rest simple.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  bool ok = sink.Start(argb->w, argb->h, error);
  if (ok) {
    SDL_LockSurface(argb);
    std::vector<uint32_t> row(size_t(argb->w));
    for (int y = 0; y < argb->h; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          size_t(y) * size_t(argb->pitch));
      for (int x = 0; x < argb->w; ++x) row[size_t(x)] = OpaqueUnlessBlack(src[x]);
      sink.Row(y, row.data());
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return ok;
}

// The file's bytes, in a buffer kept from one picture to the next: the
// loading reads some 400 files, and a fresh buffer each time was paid for
// again in cleared memory and page faults.
std::vector<uint8_t>& FileBuffer() {
  thread_local std::vector<uint8_t> bytes;
  return bytes;
}
}  // namespace

bool ImageSink::Start(int w, int h, std::string&) {
  out_ = Image::Unset(w, h);
  return true;
}

void ImageSink::Row(int y, const uint32_t* argb) { std::copy(argb, argb + out_.w, out_.Row(y)); }

bool DecodeBitmap(const uint8_t* data, size_t size, int min_w, int min_h, BitmapSink& sink,
                  std::string& error) {
  Header header;
  if (!CheckHeader(data, size, min_w, min_h, header, error)) return false;
  if (!IsPlain24(header, size)) return DecodeWithSdl(data, size, sink, error);
  if (!sink.Start(header.w, header.h, error)) return false;
  DecodePlain24(data, header, sink);
  return true;
}

bool DecodeBitmap(const uint8_t* data, size_t size, int min_w, int min_h, Image& out,
                  std::string& error) {
  ImageSink sink(out);
  return DecodeBitmap(data, size, min_w, min_h, sink, error);
}

bool LoadBitmapFile(const std::string& path, BitmapSink& sink, std::string& error, int min_w,
                    int min_h) {
  std::vector<uint8_t>& bytes = FileBuffer();
  if (ReadRegularFile(path, kMaxBitmapBytes + 1, bytes, error) != FileRead::kRead) return false;
  if (bytes.size() > kMaxBitmapBytes) {
    error = "larger than any picture of the game";
    return false;
  }
  return DecodeBitmap(bytes.data(), bytes.size(), min_w, min_h, sink, error);
}

bool LoadBitmapFile(const std::string& path, Image& out, std::string& error, int min_w,
                    int min_h) {
  ImageSink sink(out);
  return LoadBitmapFile(path, sink, error, min_w, min_h);
}
