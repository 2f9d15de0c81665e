// Platform: every window, drawing, sound, input and timing operation the game
// uses, behind one interface so the game runs the same on the real SDL window
// and on the headless backend the tests and tools drive.
//
// Handles are integers; -1 is a failed load, and a failed or released handle
// draws and plays nothing. Game paths are written as the game names them
// ("bmp\corvane.bmp"); the platform maps them onto its asset folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/blend_modes.h"

// A colour for FillBox and the text calls: 0x00RRGGBB.
inline uint32_t MakeColor(int r, int g, int b) {
  auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Sound play types.
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;

class Platform {
 public:
  virtual ~Platform() = default;

  // Life cycle and window.
  virtual int PlatformInit() = 0;  // -1 on failure
  virtual void PlatformEnd() = 0;
  virtual void SetWindowTitle(const char* title) = 0;
  virtual void ChangeWindowMode(int windowed) = 0;
  virtual void SetLogOutput(int enabled) = 0;
  virtual void SetFilterMode(int mode) = 0;  // 0 nearest, 1 bilinear

  // Messages, clock, display.
  virtual int ProcessMessage() = 0;  // nonzero once the window has closed (and ever after)
  virtual int GetMilliseconds() = 0;
  virtual double QueryDisplayHz() = 0;  // the refresh rate; 60 when the display gives none
  // True once for each time the window lost the input focus (the player
  // switched to another window or minimised ours) since the last call, so a
  // stage can pause instead of playing on unseen.
  virtual bool TakeFocusLoss() { return false; }

  // Frames.
  virtual void PresentFrame() = 0;  // shows the back screen, one per display refresh
  virtual void ClearBackScreen() = 0;
  virtual void SelectBackScreen(int screen) = 0;

  // Images.
  virtual int LoadImage(const char* file) = 0;
  // Cuts the bitmap into w x h tiles row by row, left to right, stopping at
  // count; fills handles[0..count-1]. Returns 0, or -1 with every handle -1.
  virtual int LoadImageTiles(const char* file, int count, int columns, int rows, int w, int h,
                             int* handles) = 0;
  virtual void ReleaseImage(int handle) = 0;
  virtual int CreateBlankImage(int w, int h) = 0;
  virtual void CaptureScreen(int x1, int y1, int x2, int y2, int handle) = 0;
  virtual bool GetImageSize(int handle, int* w, int* h) = 0;

  // Drawing; trans 1 skips the transparent colour. Positions are whole
  // pixels, so sprites stay crisp wherever the game's float coordinates put
  // them; the image itself is sampled through the current filter.
  virtual void DrawImage(int x, int y, int handle, int trans) = 0;
  // Centred at (x, y), angle in radians, positive turns clockwise.
  virtual void DrawImageRotated(int x, int y, double scale, double angle, int handle,
                                int trans, int turn) = 0;
  virtual void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) = 0;
  virtual void DrawImageMirrored(int x, int y, int handle, int trans) = 0;
  virtual void DrawImageRegion(int x, int y, int sx, int sy, int w, int h, int handle, int trans,
                               int turn) = 0;
  virtual void DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4, int handle, int trans) = 0;
  virtual void FillBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) = 0;
  virtual void SetBlend(int mode, int opacity) = 0;
  virtual void SetTint(int r, int g, int b) = 0;

  // Text: printf-style; DrawTextFormatted draws now, in the current blend;
  // PrintScreenText appends a line to the log shown over every presented frame.
  void DrawTextFormatted(int x, int y, uint32_t colour, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  void PrintScreenText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void DrawText(int x, int y, uint32_t colour, const std::string& utf8) = 0;
  virtual void AppendScreenText(const std::string& utf8) = 0;
  virtual void ClearScreenText() = 0;
  virtual void SetTextSize(int size) = 0;
  virtual void SetTextWeight(int weight) = 0;

  // Sounds: each handle has three play buffers used in turn, so a sound can
  // overlap itself. Play types kPlayOnce and kPlayLoop.
  virtual int LoadSound(const char* file, int buffers) = 0;
  virtual int PlaySoundHandle(int handle, int type, int from_top) = 0;
  virtual void StopSoundHandle(int handle) = 0;
  virtual void ReleaseSound(int handle) = 0;
  virtual int IsSoundPlaying(int handle) = 0;

  // Input: keys by PC set-1 scan code (Esc = 1); the pad word of keyboard and
  // first game controller merged (directions 0x1 down, 0x2 left, 0x4 right,
  // 0x8 up; button k at 0x10 << (k - 1)).
  virtual int IsKeyDown(int scan_code) = 0;
  virtual int ReadPadBits(int input_type) = 0;

  // Where a game path ("mapdata\mapdata1.cl") lies on disk.
  virtual std::string AssetPath(const char* game_path) = 0;
};

constexpr int kPadKeyAndPad1 = 0x1001;
