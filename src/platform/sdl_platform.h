// SdlPlatform: the game's real window. The canvas is uploaded to a streaming
// texture and shown scaled to the window with its aspect kept (whole-number
// factors when they fit, black bars around it); F11 and Alt+Enter toggle
// desktop fullscreen. Frames are paced by vsync, with a deadline fallback so
// a display whose vsync does not block still runs the game at its real speed
// (see FramePacer). The refresh rate the game is told is the one measured
// over the first second of presents (see RefreshMeter).
#pragma once

#include <cstdint>
#include <string>

#include "platform/frame_pacing.h"
#include "platform/settings.h"
#include "platform/soft_platform.h"

struct SDL_Rect;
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
  bool TakeFocusLoss() override;
  int GetMilliseconds() override;
  double QueryDisplayHz() override;
  void PresentFrame() override;
  int IsKeyDown(int scan_code) override;

  // The folder of the save files: F12's screenshots go into its
  // screenshots/ folder, and its gamecontrollerdb.txt, when there is one,
  // teaches SDL pads it does not know. Set before PlatformInit.
  void SetSaveDir(std::string dir) { save_dir_ = std::move(dir); }
  // The player's settings.ini; set before PlatformInit.
  void ApplySettings(const Settings& settings) { settings_ = settings; }
  // Closes the window after this many presented frames (a check that the
  // game starts and runs, such as the install test's).
  void SetFrameLimit(int frames) { frame_limit_ = frames; }
  bool IsFullscreen() const;
  bool HasVsync() const;
  // The mappings of gamecontrollerdb.txt added at start, or -1 without one.
  int controller_mappings() const { return controller_mappings_; }

 protected:
  int ControllerPadBits() override;

 private:
  void ToggleFullscreen();
  void OpenFirstController();
  void LoadControllerMappings();
  void WaitForNextFrame(uint64_t present_ticks);
  void TakeScreenshot(const uint32_t* frame, const SDL_Rect& shown);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  int controller_id_ = -1;
  bool closed_ = false;
  bool focus_lost_ = false;
  bool screenshot_asked_ = false;
  std::string save_dir_;
  Settings settings_;
  int frame_limit_ = -1;
  int frames_presented_ = 0;
  int controller_mappings_ = -1;
  bool started_ = false;
  bool integer_scale_ = true;
  FramePacer pacer_;
  RefreshMeter refresh_meter_;
  uint64_t last_present_ = 0;
};
