// The recording platform the game tests share: the headless platform (it
// still draws and plays as usual) plus a log of what the game asked of it:
// every image draw and box with the blend and tint in force, every SetBlend,
// the sounds played and stopped, the sounds released. Tests that run without
// an asset tree hand the game made-up handles, FakeHandle(sheet, tile), so a
// recorded call names the sheet and tile it used.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_platform.h"

// Made-up handles: sheet number x kFakeSheetStride + tile. No image or sound
// owns them, so drawing or playing one does nothing.
constexpr int kFakeSheetStride = 10000;
constexpr int FakeHandle(int sheet, int tile) { return sheet * kFakeSheetStride + tile; }
constexpr int FakeSheetOf(int handle) { return handle / kFakeSheetStride; }
constexpr int FakeTileOf(int handle) { return handle % kFakeSheetStride; }

struct RecordedCall {
  enum Kind { kImage, kMirrored, kRotated, kStretched, kRegion, kFill } kind;
  int x, y;
  int x2, y2;  // a stretched draw's or a box's far corner; a region's source corner
  int w, h;    // a region's size
  int handle;  // -1 for a box
  double scale, angle;
  uint32_t colour;                // a box's
  int blend_mode, blend_opacity;  // the blend in force for the call
  int tint_r, tint_g, tint_b;     // the tint in force for the call
};

class RecordingPlatform : public HeadlessPlatform {
 public:
  explicit RecordingPlatform(std::string asset_root = "/nonexistent", double display_hz = 60)
      : HeadlessPlatform(std::move(asset_root), display_hz) {}

  std::vector<RecordedCall> calls;
  std::vector<std::pair<int, int>> blends;  // every SetBlend (mode, opacity), in order
  std::map<int, int> plays, stops;          // sound handle -> times played, stopped
  std::vector<int> play_order;              // sound handles, in the order played
  std::vector<int> released_sounds;
  int blend_mode = 0, blend_opacity = 0, tint_r = 255, tint_g = 255, tint_b = 255;

  // The recorded calls of the given kinds, in order.
  std::vector<RecordedCall> Of(std::initializer_list<RecordedCall::Kind> kinds) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls)
      for (RecordedCall::Kind k : kinds)
        if (c.kind == k) out.push_back(c);
    return out;
  }

  void DrawImage(int x, int y, int handle, int trans) override {
    Record(RecordedCall::kImage, x, y, 0, 0, handle);
    HeadlessPlatform::DrawImage(x, y, handle, trans);
  }
  void DrawImageMirrored(int x, int y, int handle, int trans) override {
    Record(RecordedCall::kMirrored, x, y, 0, 0, handle);
    HeadlessPlatform::DrawImageMirrored(x, y, handle, trans);
  }
  void DrawImageRotated(int x, int y, double scale, double angle, int handle, int trans,
                        int turn) override {
    Record(RecordedCall::kRotated, x, y, 0, 0, handle, scale, angle);
    HeadlessPlatform::DrawImageRotated(x, y, scale, angle, handle, trans, turn);
  }
  void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) override {
    Record(RecordedCall::kStretched, x1, y1, x2, y2, handle);
    HeadlessPlatform::DrawImageStretched(x1, y1, x2, y2, handle, trans);
  }
  void DrawImageRegion(int x, int y, int sx, int sy, int w, int h, int handle, int trans,
                       int turn) override {
    Record(RecordedCall::kRegion, x, y, sx, sy, handle, 1, 0, 0, w, h);
    HeadlessPlatform::DrawImageRegion(x, y, sx, sy, w, h, handle, trans, turn);
  }
  void FillBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) override {
    Record(RecordedCall::kFill, x1, y1, x2, y2, -1, 1, 0, colour);
    HeadlessPlatform::FillBox(x1, y1, x2, y2, colour, fill);
  }
  void SetBlend(int mode, int opacity) override {
    blend_mode = mode;
    blend_opacity = opacity;
    blends.push_back({mode, opacity});
    HeadlessPlatform::SetBlend(mode, opacity);
  }
  void SetTint(int r, int g, int b) override {
    tint_r = r;
    tint_g = g;
    tint_b = b;
    HeadlessPlatform::SetTint(r, g, b);
  }
  int PlaySoundHandle(int handle, int type, int from_top) override {
    plays[handle] += 1;
    play_order.push_back(handle);
    return HeadlessPlatform::PlaySoundHandle(handle, type, from_top);
  }
  void StopSoundHandle(int handle) override {
    stops[handle] += 1;
    HeadlessPlatform::StopSoundHandle(handle);
  }
  void ReleaseSound(int handle) override {
    released_sounds.push_back(handle);
    HeadlessPlatform::ReleaseSound(handle);
  }

 private:
  void Record(RecordedCall::Kind kind, int x, int y, int x2, int y2, int handle, double scale = 1,
              double angle = 0, uint32_t colour = 0, int w = 0, int h = 0) {
    calls.push_back({kind, x, y, x2, y2, w, h, handle, scale, angle, colour, blend_mode,
                     blend_opacity, tint_r, tint_g, tint_b});
  }
};
