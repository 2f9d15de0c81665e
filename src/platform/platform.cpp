/*
 * Turns the printf-style text calls into finished strings and passes them to the virtual DrawText
 * and AppendScreenText, so a backend supplies only those two.
 */
#include "platform/platform.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
std::string FormatV(const char* format, va_list args) {
  va_list copy;
  // vsnprintf uses up the va_list it is given, so the measuring pass works on a copy.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::vector<char> buf(size_t(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  return std::string(buf.data(), size_t(n));
}
}  // namespace

void Platform::DrawTextFormatted(int x, int y, uint32_t colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  DrawText(x, y, colour, text);
}

void Platform::PrintScreenText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  AppendScreenText(text);
}
