/*
 * Runs the game in an SDL window. PlatformInit builds the window, renderer, streaming texture and
 * controller in that order, and PlatformEnd takes them down in reverse. ProcessMessage turns
 * events into flags that later calls act on. PresentFrame uploads the composed frame, scales it
 * into the window, serves a waiting screenshot and presents, then hands the timing to the refresh
 * meter and the pacer. The measured rate returns through QueryDisplayHz as the period
 * WaitForNextFrame works with.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/keymap.h"
#include "platform/regular_file.h"
#include "platform/screenshot.h"

namespace {
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
// Stick travel below this (of 32767) counts as centred.
constexpr int kStickDeadZone = 12000;
}  // namespace

SdlPlatform::SdlPlatform(std::string asset_root) : SoftPlatform(std::move(asset_root)) {}

SdlPlatform::~SdlPlatform() {
  // started_ is already false after an explicit PlatformEnd, so nothing is torn down twice.
  if (started_) PlatformEnd();
}

int SdlPlatform::PlatformInit() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // Ctrl+C and kill close the window cleanly
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Orvanta: cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  // Set before the window opens, because PlatformEnd returns at once without it and the failure
  // paths below rely on it to clean up.
  started_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!windowed_ || settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenW, kScreenH, flags);
  if (!window_) {
    std::fprintf(stderr, "Orvanta: cannot open the window: %s\n", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  SDL_SetWindowMinimumSize(window_, kScreenW / 2, kScreenH / 2);
  // Without vsync the frame pacer keeps the game to the display's rate.
  const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Three tries, each asking for less: an accelerated renderer with the wanted vsync, then any
  // renderer with it, then any at all.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // Some renderers (the software one) wait for the refresh unless told not to.
  if (renderer_) SDL_RenderSetVSync(renderer_, settings_.vsync ? 1 : 0);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenW, kScreenH);
  if (!renderer_ || !texture_) {
    std::fprintf(stderr, "Orvanta: cannot draw into the window: %s\n", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  // Matches the initial true of integer_scale_; PresentFrame changes the filter only when the fit
  // differs from that flag.
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_GameControllerEventState(SDL_ENABLE);
  // Mappings come before the search, so a pad known only from the player's file already counts as
  // a game controller.
  LoadControllerMappings();
  OpenFirstController();
  // The sound device opens with the first sound loaded (SoundBank::Load),
  // after the first frame is on screen: opening it can take a while on a
  // desktop's sound server, and the splash needs no sound.
  sounds_.SetVolumes(settings_.music_volume, settings_.effects_volume);
  frames_presented_ = 0;
  pacer_.Start(SDL_GetPerformanceCounter());
  return 0;
}

// The null checks let this clean up a start that stopped half-way, and clearing the pointers makes
// the renderer_ and window_ tests elsewhere hold afterwards.
void SdlPlatform::PlatformEnd() {
  if (!started_) return;
  ReleaseAll();
  if (controller_) SDL_GameControllerClose(controller_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  controller_ = nullptr;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
  started_ = false;
}

// Takes the first device that SDL knows as a controller and can open. The instance id is kept
// because removal events name a device by it, while i is only a place in the current list.
void SdlPlatform::OpenFirstController() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      controller_ = pad;
      controller_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      return;
    }
  }
}

// Leaves controller_mappings_ at -1 when no file could be used, 0 for an empty file, and otherwise
// the number SDL added. An empty file skips SDL because SDL_RWFromConstMem refuses a size of zero.
void SdlPlatform::LoadControllerMappings() {
  controller_mappings_ = -1;
  if (save_dir_.empty()) return;
  const std::string path = (std::filesystem::path(save_dir_) / "gamecontrollerdb.txt").string();
  // Read through our own reader, not SDL's: only a regular file, and no
  // more than any real mapping list needs (the community's is under 1 MB).
  constexpr size_t kMaxBytes = 8u << 20;
  std::vector<uint8_t> bytes;
  std::string error;
  // The extra byte tells a file of exactly 8388608 bytes, which is accepted, from a longer one,
  // which comes back as 8388609.
  const FileRead read = ReadRegularFile(path, kMaxBytes + 1, bytes, error);
  // The file is optional, so its absence is not reported.
  if (read == FileRead::kMissing) return;
  if (read == FileRead::kRead && bytes.size() > kMaxBytes) error = "larger than 8 MB";
  if (read == FileRead::kFailed || bytes.size() > kMaxBytes) {
    std::fprintf(stderr, "Orvanta: ignoring %s: %s\n", path.c_str(), error.c_str());
    return;
  }
  // SDL skips the lines it cannot use and the other platforms' lines.
  controller_mappings_ = bytes.empty() ? 0 :
      SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (controller_mappings_ < 0)
    std::fprintf(stderr, "Orvanta: ignoring %s: %s\n", path.c_str(), SDL_GetError());
  else
    std::fprintf(stderr, "Orvanta: %d controller mappings from %s\n", controller_mappings_,
                 path.c_str());
}

bool SdlPlatform::IsFullscreen() const {
  // The desktop flag includes SDL's plain fullscreen bit, so either kind counts.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Asks the renderer what it really has, which may differ from settings_.vsync after the fallbacks
// in PlatformInit.
bool SdlPlatform::HasVsync() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlPlatform::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Empties the event queue on each call. closed_ is never reset, so a closed window or a reached
// frame limit gives -1 from then on.
int SdlPlatform::ProcessMessage() {
  if (!started_) return -1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        // A minimised window normally loses the focus too, but not with
        // every window manager.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          focus_lost_ = true;
        break;
      case SDL_KEYDOWN:
        // A held key sends repeats; without this a held F11 would keep flipping the mode.
        if (e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
            (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        // Only noted here; PresentFrame takes the picture once a frame has been drawn.
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot_asked_ = true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) OpenFirstController();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // Unplugging some other pad leaves the one in use alone.
        if (controller_ && e.cdevice.which == controller_id_) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
          controller_id_ = -1;
          OpenFirstController();  // another pad still plugged in takes over
        }
        break;
      default:
        break;
    }
  }
  return closed_ ? -1 : 0;
}

bool SdlPlatform::TakeFocusLoss() {
  const bool lost = focus_lost_;
  focus_lost_ = false;
  return lost;
}

// The mask keeps the result from going negative: after 2147483647 ms, about 24.8 days, it starts
// again at 0.
int SdlPlatform::GetMilliseconds() { return int(SDL_GetTicks64() & 0x7fffffff); }

double SdlPlatform::QueryDisplayHz() {
  if (settings_.refresh_hz > 0) return settings_.refresh_hz;  // the player knows better
  SDL_DisplayMode mode;
  // Without a window, or when its display cannot be told, the first display is asked.
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (display < 0) display = 0;
  const int reported = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  return ChooseDisplayHz(refresh_meter_.MeasuredHz(), reported);
}

void SdlPlatform::PresentFrame() {
  if (!renderer_) return;
  const uint32_t* frame = ComposeFrame();
  // The pitch is in bytes: 640 pixels of 4 bytes make 2560.
  SDL_UpdateTexture(texture_, nullptr, frame, kScreenW * 4);
  int out_w = kScreenW, out_h = kScreenH;
  // This size is in pixels, which on a high-DPI display can exceed the window's own size.
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const int whole_percent = settings_.integer_scaling == IntegerScaling::kAlways  ? 0
                            : settings_.integer_scaling == IntegerScaling::kNever ? 101
                                                                                   : kWholeFactorPercent;
  FitRect fit = FitPicture(kScreenW, kScreenH, out_w, out_h, whole_percent);
  SDL_Rect dest{fit.x, fit.y, fit.w, fit.h};
  if (fit.whole_factor != integer_scale_) {
    // Whole-number factors keep pixels square and sharp; between factors
    // smooth filtering hides the uneven pixel sizes.
    SDL_SetTextureScaleMode(texture_, fit.whole_factor ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    integer_scale_ = fit.whole_factor;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole target, since the old contents are not dependable after a present; what the
  // picture leaves uncovered becomes the black bars.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  if (screenshot_asked_) {
    screenshot_asked_ = false;
    TakeScreenshot(frame, dest);
  }
  // The time spent inside the present is passed to the pacer, as a short one means vsync did not
  // hold the frame.
  uint64_t before = SDL_GetPerformanceCounter();
  SDL_RenderPresent(renderer_);
  const uint64_t after = SDL_GetPerformanceCounter();
  // Only intervals vsync held tell the display's rate; paced ones are ours.
  if (last_present_ != 0 && !pacer_.paced())
    refresh_meter_.AddInterval(after - last_present_, SDL_GetPerformanceFrequency());
  // Updated on paced frames too, so the next interval measured spans a single frame.
  last_present_ = after;
  // The default of -1 switches the limit off. With a limit of 3, the third present sets closed_
  // and the next ProcessMessage reports it.
  if (frame_limit_ >= 0 && ++frames_presented_ >= frame_limit_) closed_ = true;
  WaitForNextFrame(after - before);
}

void SdlPlatform::TakeScreenshot(const uint32_t* frame, const SDL_Rect& shown) {
  std::vector<ScreenshotPicture> pictures{{frame, kScreenW, kScreenH}};
  // Must outlive SaveScreenshot, because pictures holds only a pointer into it.
  std::vector<uint32_t> scaled;
  if (shown.w > kScreenW && shown.h > kScreenH) {
    // Read back before the present, while the picture is still the one drawn.
    scaled.resize(size_t(shown.w) * size_t(shown.h));
    if (SDL_RenderReadPixels(renderer_, &shown, SDL_PIXELFORMAT_ARGB8888, scaled.data(),
                             shown.w * 4) == 0)
      pictures.push_back({scaled.data(), shown.w, shown.h});
    else
      std::fprintf(stderr, "Orvanta: the screenshot is 640 x 480 only: cannot read the window: %s\n",
                   SDL_GetError());
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // An empty folder name makes SaveScreenshot fail with a reason, which is then printed like any
  // other failure.
  const std::string folder =
      save_dir_.empty() ? std::string() : (std::filesystem::path(save_dir_) / "screenshots").string();
  std::vector<std::string> written;
  std::string error;
  const bool saved = SaveScreenshot(folder, local, pictures, written, error);
  // Printed even after a failure, since the first picture may have been written before the second
  // failed.
  for (const std::string& path : written) std::fprintf(stderr, "Orvanta: screenshot saved as %s\n", path.c_str());
  if (!saved) std::fprintf(stderr, "Orvanta: screenshot not saved: %s\n", error.c_str());
}

void SdlPlatform::WaitForNextFrame(uint64_t present_ticks) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  // One refresh in counter ticks: at 60 Hz with 1000000000 ticks a second, 16666666.
  const uint64_t period = uint64_t(double(freq) / QueryDisplayHz());
  uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t until = pacer_.AfterPresent(now, present_ticks, period);
  // Sleep most of the wait, then spin the last millisecond for accuracy.
  while (now < until) {
    // With 5.4 ms left, left_ms is 5 and the sleep asks for 4, leaving room for a late wake-up.
    // Below 2 ms the delay is 0 and the loop polls the clock.
    uint64_t left_ms = (until - now) * 1000 / freq;
    SDL_Delay(left_ms > 1 ? Uint32(left_ms - 1) : 0);
    now = SDL_GetPerformanceCounter();
  }
  // Told the time actually reached, even when the deadline had passed and there was no wait.
  pacer_.Waited(now, period);
}

int SdlPlatform::IsKeyDown(int scan_code) {
  int sdl = SdlScancodeFromSet1(scan_code);
  if (sdl == SDL_SCANCODE_UNKNOWN) return 0;
  // SDL updates this array as events are handled, so key states move on only when ProcessMessage
  // polls.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return keys[sdl] ? 1 : 0;
}

int SdlPlatform::ControllerPadBits() {
  if (!controller_) return 0;
  SDL_GameController* c = controller_;
  int bits = 0;
  auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= pad::kDown;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= pad::kLeft;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= pad::kRight;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= pad::kUp;
  int ax = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  int ay = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  // Each axis is tested alone, so a diagonal sets two bits. SDL's y axis grows downwards: ax 20000
  // with ay -20000 gives right and up, 0x4 | 0x8 = 0xC.
  if (ax < -kStickDeadZone) bits |= pad::kLeft;
  if (ax > kStickDeadZone) bits |= pad::kRight;
  if (ay < -kStickDeadZone) bits |= pad::kUp;
  if (ay > kStickDeadZone) bits |= pad::kDown;
  // Buttons 1..10 in the order a player expects from the face buttons out.
  static constexpr SDL_GameControllerButton kButtons[10] = {
      SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
  };
  // Button numbers start at 1: index 0 sets 0x10, and index 9 sets 0x10 << 9 = 0x2000.
  for (int k = 0; k < 10; ++k)
    if (button(kButtons[k])) bits |= pad::Button(k + 1);
  return bits;
}
