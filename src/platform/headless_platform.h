// HeadlessPlatform: the game without a window, for tests, tools and
// benchmarks. Time is virtual (each presented frame advances it by one
// display refresh), input comes from a script, the window "closes" when the
// script says so, and presented frames can be written to PNG files.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/soft_platform.h"

// InputEvent::set1 values that are not keys.
constexpr int kWindowClose = -1;
constexpr int kWindowFocusLoss = -2;

struct InputEvent {
  int frame;    // applied once this many frames have been presented
  int set1;     // key, or kWindowClose / kWindowFocusLoss
  bool down;
};

// Parses an input script: lines "FRAME +KEY", "FRAME -KEY", "FRAME close",
// "FRAME unfocus" (the window loses the input focus);
// blank lines and lines starting with '#' are ignored. Returns false with a
// message naming the line on a malformed line or unknown key.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& events,
                      std::string& error);

class HeadlessPlatform : public SoftPlatform {
 public:
  explicit HeadlessPlatform(std::string asset_root, double display_hz = 60);

  int PlatformInit() override;
  void PlatformEnd() override;
  int ProcessMessage() override { return closed_ ? -1 : 0; }
  bool TakeFocusLoss() override;
  int GetMilliseconds() override;
  double QueryDisplayHz() override { return display_hz_; }
  void PresentFrame() override;
  int IsKeyDown(int scan_code) override;

  // Script and capture settings.
  void SetDisplayHz(double hz) { display_hz_ = hz; }
  void SetInput(std::vector<InputEvent> events);
  void SetFrameLimit(int frames) { frame_limit_ = frames; }  // closes after that many
  void AddScreenshot(int frame, std::string png_path) { shots_[frame] = std::move(png_path); }
  void OnPresent(std::function<void(int frame)> hook) { on_present_ = std::move(hook); }
  // Draws only the frames a screenshot is taken of (or every frame while
  // frames are recorded): for runs that want the game's states, not its
  // pictures, such as play-testing a stage again and again.
  void DrawShotsOnly(bool on);
  void SetKey(int set1, bool down);
  void Close() { closed_ = true; }

  // What the last presented frame cost, in milliseconds: the game's updates
  // since the frame before (wall time, their draws recorded but not drawn),
  // and the drawing of the frame, as wall time and as the CPU time of the
  // whole process (every drawing thread counted).
  struct FrameCost {
    double update_ms = 0, draw_ms = 0, draw_cpu_ms = 0;
  };
  const FrameCost& last_frame_cost() const { return cost_; }

  int frames_presented() const { return frames_; }
  bool ended() const { return ended_; }
  // Every presented frame's pixels, when recording is on (tests).
  void RecordFrames(bool on) { record_frames_ = on; }
  const std::vector<std::vector<uint32_t>>& recorded_frames() const { return recorded_; }
  bool screenshot_failed() const { return screenshot_failed_; }
  // The screenshots asked for whose frame has not been presented (yet).
  const std::map<int, std::string>& screenshots_due() const { return shots_; }

 private:
  void ApplyEvents();
  // Whether the frame about to be drawn is drawn, under DrawShotsOnly.
  void ChooseRendering();

  double display_hz_;
  int frames_ = 0;
  int frame_limit_ = -1;
  bool closed_ = false;
  bool focus_lost_ = false;
  bool ended_ = false;
  bool keys_[256] = {};
  std::vector<InputEvent> events_;
  size_t next_event_ = 0;
  std::map<int, std::string> shots_;  // frame -> PNG path, until taken
  std::function<void(int)> on_present_;
  bool record_frames_ = false;
  bool draw_shots_only_ = false;
  bool screenshot_failed_ = false;
  std::vector<std::vector<uint32_t>> recorded_;
  FrameCost cost_;
  double last_present_end_ms_ = -1;  // wall clock, when the last present returned
};
