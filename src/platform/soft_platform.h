// SoftPlatform: the half of the platform both backends share — the software
// canvas and its image handles, text, sound handles and the keyboard's pad
// bits. A backend adds the window (or its absence), the clock, the frame
// presentation and where key and controller state come from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap_file.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/text.h"

class SoftPlatform : public Platform {
 public:
  explicit SoftPlatform(std::string asset_root);

  void SetWindowTitle(const char* title) override { title_ = title; }
  void ChangeWindowMode(int windowed) override { windowed_ = windowed != 0; }
  void SetLogOutput(int) override {}  // the game never writes a log file
  void SetFilterMode(int mode) override {
    list_.SetFilter(mode);
    filter_ = mode == 1 ? 1 : 0;
  }

  void ClearBackScreen() override { list_.Clear(0); }
  void SelectBackScreen(int) override {}  // there is only the back screen

  int LoadImage(const char* file) override;
  int LoadImageTiles(const char* file, int count, int columns, int rows, int w, int h,
                     int* handles) override;
  void ReleaseImage(int handle) override;
  int CreateBlankImage(int w, int h) override;
  void CaptureScreen(int x1, int y1, int x2, int y2, int handle) override;
  bool GetImageSize(int handle, int* w, int* h) override;

  void DrawImage(int x, int y, int handle, int trans) override;
  void DrawImageRotated(int x, int y, double scale, double angle, int handle, int trans,
                        int turn) override;
  void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) override;
  void DrawImageMirrored(int x, int y, int handle, int trans) override;
  void DrawImageRegion(int x, int y, int sx, int sy, int w, int h, int handle, int trans,
                       int turn) override;
  void DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     int handle, int trans) override;
  void FillBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) override;
  void SetBlend(int mode, int opacity) override { list_.SetBlend(mode, opacity); }
  void SetTint(int r, int g, int b) override { list_.SetTint(r, g, b); }

  void DrawText(int x, int y, uint32_t colour, const std::string& utf8) override;
  void AppendScreenText(const std::string& utf8) override { screen_text_ += utf8; }
  void ClearScreenText() override { screen_text_.clear(); }
  void SetTextSize(int size) override { text_.SetSize(size); }
  void SetTextWeight(int weight) override { text_.SetWeight(weight); }

  int LoadSound(const char* file, int buffers) override;
  int PlaySoundHandle(int handle, int type, int from_top) override;
  void StopSoundHandle(int handle) override { sounds_.Stop(handle); }
  void ReleaseSound(int handle) override { sounds_.Release(handle); }
  int IsSoundPlaying(int handle) override { return sounds_.IsPlaying(handle) ? 1 : 0; }

  int ReadPadBits(int input_type) override;

  std::string AssetPath(const char* game_path) override;
  const std::string& asset_root() const { return asset_root_; }

  // The back screen with every draw so far on it.
  Canvas& canvas() {
    Flush();
    return canvas_;
  }
  int render_threads() const { return renderer_->threads(); }
  // Draws frames with this many threads from now on (0: one per core, at
  // most two); for measuring what the threads give.
  void SetRenderThreads(int threads) {
    Flush();
    renderer_ = std::make_unique<BandRenderer>(threads);
  }
  // The picture behind a handle, or nullptr for a failed or released one.
  const Image* ImageOf(int handle) const { return Find(handle); }
  const std::string& screen_text() const { return screen_text_; }

 protected:
  // The bits of the first game controller, if any.
  virtual int ControllerPadBits() { return 0; }
  // Draws the recorded calls onto the back screen (or drops them when
  // rendering is off and `draw` is not forced).
  void Flush(bool draw);
  void Flush() { Flush(rendering_); }
  // The frame as presented: the back screen with the screen-text log over it.
  const uint32_t* ComposeFrame();
  void ReleaseAll();
  // Off: the recorded draws are dropped instead of drawn. Nothing the game
  // decides depends on pixels, so a headless run that needs no pictures of
  // a frame can skip the drawing's cost (the pause screen's capture of such a
  // frame is still drawn).
  void SetRendering(bool on) { rendering_ = on; }

  std::string title_ = "Orvanta";
  bool windowed_ = true;
  SoundBank sounds_;

 private:
  const Image* Find(int handle) const;
  // Loads a bitmap of at least min_w x min_h pixels from the asset tree, or
  // says on stderr why it could not.
  bool LoadBitmap(const char* file, BitmapSink& sink, int min_w, int min_h);
  int AddImage(Image img);

  // A picture stretched onto the same rectangle frame after frame (the
  // menus' backdrop light, over the whole screen) is sampled once: from its
  // second sight on, the samples are drawn as a plain picture, which blends
  // to the same pixels at a fraction of the cost.
  struct Stretch {
    int handle, x1, y1, x2, y2, filter;
    bool operator==(const Stretch&) const = default;
  };
  // The samples to draw for the stretch s of img: the kept ones, or ones
  // taken now when s was also the last stretch drawn; nullptr when the
  // stretch is to be drawn itself.
  std::shared_ptr<const Image> KeptStretch(const Stretch& s, const Image& img);
  void ForgetStretches();

  std::string asset_root_;
  Canvas canvas_;
  int filter_ = 0;  // the filter the draws being recorded will be drawn with
  Stretch stretch_seen_{-1, 0, 0, 0, 0, 0};  // the last stretch drawn without kept samples
  Stretch stretch_kept_{-1, 0, 0, 0, 0, 0};
  std::shared_ptr<const Image> stretch_samples_;
  DrawList list_;  // this frame's draws, not yet on canvas_
  std::unique_ptr<BandRenderer> renderer_ = std::make_unique<BandRenderer>();
  std::vector<std::unique_ptr<Image>> images_;
  TextRenderer text_;
  std::string screen_text_;
  Canvas overlay_;  // the presented frame when the screen-text log shows
  bool rendering_ = true;
};
