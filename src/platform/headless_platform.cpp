/*
 * Stands in for the display, clock and keyboard when the game runs without a window.
 * ParseInputScript turns script text into events sorted by frame, SetInput takes such a list, and
 * PresentFrame moves everything on: it composes the picture, raises the frame count, serves
 * recordings and screenshots, then applies the events now due. That count is the shared state,
 * since the virtual time, the events, the shots and the frame limit are all judged by it.
 */
#include "platform/headless_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "platform/keymap.h"
#include "platform/png_file.h"

// Appends to `events` without clearing it. On a bad line it returns at once, so the events of the
// lines before it stay in the list, unsorted.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& events,
                      std::string& error) {
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    std::istringstream words(line);
    std::string frame_word, action;
    if (!(words >> frame_word) || frame_word[0] == '#') continue;
    char* end = nullptr;
    long frame = std::strtol(frame_word.c_str(), &end, 10);
    std::string extra;
    // The whole first word must be a number ("12x" stops at the x and is refused), and the upper
    // bound keeps the later cast to int in range.
    if (*end != '\0' || frame < 0 || frame > 100000000 || !(words >> action) || (words >> extra)) {
      error = "line " + std::to_string(line_no) + ": expected \"FRAME +KEY\", \"FRAME -KEY\", "
              "\"FRAME close\" or \"FRAME unfocus\"";
      return false;
    }
    if (action == "close" || action == "unfocus") {
      events.push_back({int(frame), action == "close" ? kWindowClose : kWindowFocusLoss, true});
      continue;
    }
    // "+z" looks up "z" and gives 0x2C; a lone "+" or a word without a sign gives -1 and is
    // refused below.
    int key = (action.size() > 1 && (action[0] == '+' || action[0] == '-'))
                  ? Set1FromKeyName(action.c_str() + 1)
                  : -1;
    if (key < 0) {
      error = "line " + std::to_string(line_no) + ": unknown key or action \"" + action + "\"";
      return false;
    }
    events.push_back({int(frame), key, action[0] == '+'});
  }
  // Events of one frame keep their script order.
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return true;
}

HeadlessPlatform::HeadlessPlatform(std::string asset_root, double display_hz)
    : SoftPlatform(std::move(asset_root)), display_hz_(display_hz) {}

int HeadlessPlatform::PlatformInit() {
  // Sounds load and play as usual but silently, unless the caller chose a
  // driver (SDL_AUDIODRIVER=disk captures what the game played).
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Events of frame 0 take effect here, before the first picture.
  ApplyEvents();
  return 0;
}

void HeadlessPlatform::PlatformEnd() {
  ReleaseAll();
  ended_ = true;
}

// Worked out from the total count, so rounding does not build up: at 60 Hz frame 1 is at 16 ms and
// frame 3 at 50 ms.
int HeadlessPlatform::GetMilliseconds() {
  double hz = display_hz_ > 0 ? display_hz_ : 60;
  return int(int64_t(frames_) * 1000 / hz);
}

void HeadlessPlatform::SetInput(std::vector<InputEvent> events) {
  events_ = std::move(events);
  next_event_ = 0;
  ApplyEvents();
}

bool HeadlessPlatform::TakeFocusLoss() {
  const bool lost = focus_lost_;
  focus_lost_ = false;
  return lost;
}

void HeadlessPlatform::SetKey(int set1, bool down) {
  if (set1 >= 0 && set1 < 256) keys_[set1] = down;
}

int HeadlessPlatform::IsKeyDown(int scan_code) {
  return scan_code >= 0 && scan_code < 256 && keys_[scan_code] ? 1 : 0;
}

// Stops at the first event not yet due, so the list must be sorted by frame.
void HeadlessPlatform::ApplyEvents() {
  while (next_event_ < events_.size() && events_[next_event_].frame <= frames_) {
    const InputEvent& e = events_[next_event_++];
    if (e.set1 == kWindowClose)
      closed_ = true;
    else if (e.set1 == kWindowFocusLoss)
      focus_lost_ = true;
    else
      SetKey(e.set1, e.down);
  }
}

namespace {
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}
}  // namespace

void HeadlessPlatform::PresentFrame() {
  const double wall0 = WallMs(), cpu0 = ProcessCpuMs();
  const uint32_t* frame = ComposeFrame();
  const double wall1 = WallMs(), cpu1 = ProcessCpuMs();
  cost_.update_ms = last_present_end_ms_ < 0 ? 0 : wall0 - last_present_end_ms_;
  cost_.draw_ms = wall1 - wall0;
  cost_.draw_cpu_ms = cpu1 - cpu0;
  // Counted before the lookups below, so the first picture is frame 1.
  ++frames_;
  size_t n = size_t(canvas().width()) * size_t(canvas().height());
  if (record_frames_) recorded_.emplace_back(frame, frame + n);
  if (auto it = shots_.find(frames_); it != shots_.end()) {
    std::string error;
    if (!WritePngFile(it->second, frame, canvas().width(), canvas().height(), error)) {
      std::fprintf(stderr, "Orvanta: cannot write screenshot %s: %s\n", it->second.c_str(),
                   error.c_str());
      screenshot_failed_ = true;
    }
    // Dropped even when the write failed, so a shot is tried once.
    shots_.erase(it);
  }
  if (on_present_) on_present_(frames_);
  if (frame_limit_ >= 0 && frames_ >= frame_limit_) closed_ = true;
  ApplyEvents();
  ChooseRendering();
  // Read last, so the time spent on PNG files and the hook is not charged to the next update.
  last_present_end_ms_ = WallMs();
}

void HeadlessPlatform::DrawShotsOnly(bool on) {
  draw_shots_only_ = on;
  ChooseRendering();
}

// The next picture will be number frames_ + 1, hence the lookup one ahead.
void HeadlessPlatform::ChooseRendering() {
  SetRendering(!draw_shots_only_ || record_frames_ || shots_.count(frames_ + 1) != 0);
}
