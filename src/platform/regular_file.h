// Reading the files the game did not write itself in this run (save files,
// images, sounds, the ground map) without trusting anything about them: only
// regular files are read, the open never waits (a FIFO or a device named by
// a link is refused, not waited on), and no more than the caller's limit is
// ever read, so a link to /dev/zero or a huge file costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileRead { kRead, kMissing, kFailed };

// Reads at most `limit` bytes from the start of the regular file `path`.
// Anything but kRead comes with a one-line reason in error ("No such file or
// directory", "not a regular file", ...). A caller that refuses files longer
// than some size asks for one byte more and checks what came back.
FileRead ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                         std::string& error);

// Writes `size` bytes as the whole of the file `path`: into a temporary file
// beside it first, flushed to disk, then renamed over it, so the old file
// survives anything that stops the write half-way. On failure the temporary
// file is removed and error holds the reason.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error);

// The unsigned little-endian number in `bytes` bytes (1..4) at p, as the
// headers of the game's file formats hold their numbers.
inline uint32_t LittleEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
