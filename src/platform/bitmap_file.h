// Reading the game's bitmap files into Images (24-bit and 8-bit BMP,
// bottom-up or top-down), applying the black-is-transparent rule.
//
// The header's picture size is checked before anything is decoded: it must
// hold the tile grid the caller expects, stay within the largest picture the
// game could ever use, and the file must really contain that many pixels, so
// a few hundred bytes claiming billions of pixels cost nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image.h"

// No picture of the game comes near this on either side (the largest are the
// 1536 x 1024 stage backgrounds); 4096 x 4096 is 64 MB once decoded.
constexpr int kMaxBitmapSide = 4096;

// Where a picture's rows go as they are decoded, so they can be written
// straight to where they are kept (a whole picture, or the tiles cut from
// it) without a second copy of the picture.
class BitmapSink {
 public:
  virtual ~BitmapSink() = default;
  // The picture's size, before any row. Returns false, with a reason, to
  // stop the decoding.
  virtual bool Start(int w, int h, std::string& error) = 0;
  // Row y (0 at the top) of w pixels, ARGB with black made transparent.
  virtual void Row(int y, const uint32_t* argb) = 0;
};

// Rows into one whole picture.
class ImageSink : public BitmapSink {
 public:
  explicit ImageSink(Image& out) : out_(out) {}
  bool Start(int w, int h, std::string& error) override;
  void Row(int y, const uint32_t* argb) override;

 private:
  Image& out_;
};

// Decodes a whole BMP file held in memory. The picture must be at least
// min_w x min_h pixels (the tile grid the caller will cut). Returns false and
// sets error to a one-line reason when the bytes are not such a bitmap.
bool DecodeBitmap(const uint8_t* data, size_t size, int min_w, int min_h, BitmapSink& sink,
                  std::string& error);
bool DecodeBitmap(const uint8_t* data, size_t size, int min_w, int min_h, Image& out,
                  std::string& error);

// Reads and decodes a bitmap file. Returns false and sets error to a one-line
// reason when the file is missing, not a regular file, or not a bitmap the
// game can use.
bool LoadBitmapFile(const std::string& path, BitmapSink& sink, std::string& error, int min_w = 1,
                    int min_h = 1);
bool LoadBitmapFile(const std::string& path, Image& out, std::string& error, int min_w = 1,
                    int min_h = 1);
