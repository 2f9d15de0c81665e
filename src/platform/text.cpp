/*
 * Turns UTF-8 strings into premultiplied ARGB images through SDL_ttf and keeps recent results for
 * reuse. Size and weight changes merely mark the font as stale; the next measurement or non-empty
 * render reopens it through EnsureFont, which also empties the cache. A hash map finds the images
 * while a list of the same keys tracks how recently each was used.
 */
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {
// IPA Gothic covers the Japanese note of the ship screen; the others are
// fallbacks so a machine without it still shows Latin text.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
}  // namespace

std::string FindTextFont() {
  for (const char* path : kFontCandidates) {
    if (FILE* f = std::fopen(path, "rb")) {
      std::fclose(f);
      return path;
    }
  }
  return "";
}

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
  // The font must be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
  if (font_) TTF_CloseFont(font_);
  if (ttf_ready_) TTF_Quit();
}

void TextRenderer::SetSize(int pixels) {
  if (pixels > 0 && pixels != size_) {
    size_ = pixels;
    font_dirty_ = true;
  }
}

void TextRenderer::SetWeight(int weight) {
  if (weight != weight_) {
    weight_ = weight;
    font_dirty_ = true;
  }
}

bool TextRenderer::EnsureFont() {
  // A failure is final for this object: later size or weight changes don't retry, so the message
  // prints once rather than every frame.
  if (font_failed_) return false;
  if (!font_dirty_ && font_) return true;
  if (!ttf_ready_) {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "Orvanta: text is unavailable: %s\n", TTF_GetError());
      font_failed_ = true;
      return false;
    }
    ttf_ready_ = true;
  }
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  std::string path = FindTextFont();
  if (!path.empty()) font_ = TTF_OpenFont(path.c_str(), size_);
  if (!font_) {
    std::fprintf(stderr, "Orvanta: no font for text could be opened (tried %s)\n",
                 path.empty() ? "the IPA Gothic and DejaVu fonts" : path.c_str());
    font_failed_ = true;
    return false;
  }
  TTF_SetFontStyle(font_, weight_ >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  font_dirty_ = false;
  // Keys hold text and colour but not size or weight, so images from the previous font would
  // otherwise still match.
  lru_.clear();
  cache_.clear();
  return true;
}

int TextRenderer::line_height() { return EnsureFont() ? TTF_FontLineSkip(font_) : size_; }

std::shared_ptr<const Image> TextRenderer::Render(const std::string& utf8, uint32_t rgb) {
  if (utf8.empty() || !EnsureFont()) return nullptr;
  std::string key = utf8;
  // The colour always fills the last four bytes, so different text and colour pairs can't share a
  // key.
  key.append(reinterpret_cast<const char*>(&rgb), sizeof rgb);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Splicing moves the node without invalidating the iterator stored in the map.
    lru_.splice(lru_.begin(), lru_, it->second.second);
    return it->second.first;
  }
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  if (!argb) return nullptr;

  Image img(argb->w, argb->h);
  const uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        size_t(y) * size_t(argb->pitch));
    uint32_t* dst = img.Row(y);
    for (int x = 0; x < argb->w; ++x) {
      // Coverage becomes alpha; the colour is premultiplied by it.
      uint32_t a = src[x] >> 24;
      // Adding 127 rounds to nearest: channel 77 at alpha 128 gives 9983 / 255 = 39, where plain
      // division gives 38.
      dst[x] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) |
               ((b * a + 127) / 255);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);

  if (cache_.size() >= kCacheSize) {
    // The map entry goes first because its key is read from the list's last node.
    cache_.erase(lru_.back());
    lru_.pop_back();
  }
  lru_.push_front(key);
  auto shared = std::make_shared<const Image>(std::move(img));
  cache_.emplace(key, std::make_pair(shared, lru_.begin()));
  return shared;
}
