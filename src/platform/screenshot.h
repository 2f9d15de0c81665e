// Screenshots the player takes with F12: the presented frame written as a
// PNG into the screenshots folder beside the saves, named by the local date
// and time, and a second PNG at the size the window shows it when that is
// larger (what the player actually saw, smoothing and all).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One picture to write: w x h XRGB8888 pixels, row by row.
struct ScreenshotPicture {
  const uint32_t* pixels;
  int w, h;
};

// "orvanta-2026-12-14-143512.png" for the game's own 640 x 480 picture;
// a picture of another size gets it added ("...-143512-1280x960.png"), and
// `serial` > 1 tells apart two shots taken within the same second.
std::string ScreenshotFileName(const std::tm& when, int w, int h, bool own_size, int serial);

// Writes the pictures (the first one the game's own size) into `folder`,
// creating it when missing, under names no earlier shot took. Returns the
// paths written; on a failure returns false with the reason in `error`
// (the pictures written before it are kept and listed).
bool SaveScreenshot(const std::string& folder, const std::tm& when,
                    const std::vector<ScreenshotPicture>& pictures,
                    std::vector<std::string>& written, std::string& error);
