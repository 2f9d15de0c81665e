/*
 * Names screenshots and writes them as PNG files. SaveScreenshot makes the folder, settles on one
 * serial for the whole set of pictures, then writes them in order and stops at the first failure.
 * The search and the writing both build names with ScreenshotFileName from the same values, so the
 * names tested are the names used.
 */
#include "platform/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "platform/png_file.h"

namespace fs = std::filesystem;

std::string ScreenshotFileName(const std::tm& when, int w, int h, bool own_size, int serial) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "orvanta-%04d-%02d-%02d-%02d%02d%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string name = stamp;
  // The serial goes before the size: "...-143512-2-1280x960.png".
  if (serial > 1) name += "-" + std::to_string(serial);
  if (!own_size) name += "-" + std::to_string(w) + "x" + std::to_string(h);
  return name + ".png";
}

bool SaveScreenshot(const std::string& folder, const std::tm& when,
                    const std::vector<ScreenshotPicture>& pictures,
                    std::vector<std::string>& written, std::string& error) {
  written.clear();
  if (folder.empty()) {
    error = "there is no save folder to put it in";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  // The first serial whose names are all free, so a shot never replaces an
  // earlier one taken in the same second.
  int serial = 1;
  // One taken name moves the whole set to the next serial, so the pictures of one shot share a
  // number. An empty list stops at serial 1 and writes nothing.
  for (;; ++serial) {
    bool taken = false;
    for (size_t i = 0; i < pictures.size() && !taken; ++i) {
      const ScreenshotPicture& pic = pictures[i];
      taken = fs::exists(fs::path(folder) / ScreenshotFileName(when, pic.w, pic.h, i == 0, serial), ec);
    }
    if (!taken) break;
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const ScreenshotPicture& pic = pictures[i];
    const std::string path =
        (fs::path(folder) / ScreenshotFileName(when, pic.w, pic.h, i == 0, serial)).string();
    std::string why;
    if (!WritePngFile(path, pic.pixels, pic.w, pic.h, why)) {
      error = "cannot write " + path + ": " + why;
      std::remove(path.c_str());  // not a half-written picture
      return false;
    }
    written.push_back(path);
  }
  return true;
}
