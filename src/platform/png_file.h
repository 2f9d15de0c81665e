// Writing frames to PNG files (screenshots of the headless backend).
#pragma once

#include <cstdint>
#include <string>

// Writes a w x h XRGB8888 picture (top byte ignored) as an RGB PNG. Returns
// false, with a reason in error, when the file cannot be written.
bool WritePngFile(const std::string& path, const uint32_t* xrgb, int w, int h, std::string& error);
