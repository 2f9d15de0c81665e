// Text for DrawTextFormatted and the screen-text log: rasterised with
// SDL_ttf from a font that also covers Japanese, into Images the canvas
// draws like any other picture.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/image.h"

typedef struct _TTF_Font TTF_Font;

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void SetSize(int pixels);
  void SetWeight(int weight);  // 0..9; 7 and above draws bold
  int line_height();

  // The text in that colour with antialiased, premultiplied edges; null for
  // empty text or when no font could be opened.
  std::shared_ptr<const Image> Render(const std::string& utf8, uint32_t rgb);

 private:
  bool EnsureFont();

  bool ttf_ready_ = false;
  bool font_failed_ = false;
  TTF_Font* font_ = nullptr;
  int size_ = 16;
  int weight_ = 9;
  bool font_dirty_ = true;

  // Menus redraw the same few strings every frame; rasterising each once keeps
  // text cheap. Least recently used entries go first.
  static constexpr size_t kCacheSize = 128;
  std::list<std::string> lru_;
  std::unordered_map<std::string,
                     std::pair<std::shared_ptr<const Image>, std::list<std::string>::iterator>>
      cache_;
};

// The font file used for text, or "" when none of the known fonts exists.
std::string FindTextFont();
