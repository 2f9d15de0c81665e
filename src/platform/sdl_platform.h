// SdlPlatform: the game's real window. The canvas is uploaded to a streaming
// texture and shown scaled to the window with its aspect kept (whole-number
// factors when they fit, black bars around it); F11 and Alt+Enter toggle
// desktop fullscreen. Frames are paced by vsync, with a deadline fallback so
// a display whose vsync does not block still runs the game at its real speed
// (see FramePacer). The refresh rate the game is told is the one measured
// over the first second of presents (see RefreshMeter).
#pragma once

#include <cstdint>

#include "platform/frame_pacing.h"
#include "platform/soft_platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;

class SdlPlatform : public SoftPlatform {
 public:
  explicit SdlPlatform(std::string asset_root);
  ~SdlPlatform() override;

  int PlatformInit() override;
  void PlatformEnd() override;
  int ProcessMessage() override;
  int GetMilliseconds() override;
  double QueryDisplayHz() override;
  void PresentFrame() override;
  int IsKeyDown(int scan_code) override;

 protected:
  int ControllerPadBits() override;

 private:
  void ToggleFullscreen();
  void OpenFirstController();
  void WaitForNextFrame(uint64_t present_ticks);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  int controller_id_ = -1;
  bool closed_ = false;
  bool started_ = false;
  bool integer_scale_ = true;
  FramePacer pacer_;
  RefreshMeter refresh_meter_;
  uint64_t last_present_ = 0;
};
