/*
 * Writes a picture through libpng one row at a time, narrowing each 32-bit pixel to three bytes in
 * a reused row buffer. Once set up, an encoding error jumps back to the setjmp branch, which does
 * the cleanup.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

bool WritePngFile(const std::string& path, const uint32_t* xrgb, int w, int h, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "out of memory";
    return false;
  }
  // Declared before setjmp, so a jump back from libpng finds the vector alive and the return frees
  // it.
  std::vector<png_byte> row(size_t(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "PNG encoding failed";
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = xrgb + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      // 0x00123456 is stored as the bytes 12 34 56.
      row[size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
      row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
      row[size_t(x) * 3 + 2] = png_byte(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still holds, so a full disk may show only here.
  if (std::fclose(f) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}
