// DrawList: the frame's draw calls, recorded as the game makes them and
// drawn all at once when the frame is needed (presented or captured). That
// lets the frame be drawn by several threads, each taking bands of rows and
// replaying in order every call that reaches into its band: the same picture
// as one thread drawing it. The bands are narrow and taken as threads come
// free, one thread from the top and the other from the bottom, so a frame
// whose busy part sits in one half (a boss at the top, its fire below)
// still keeps every thread working, and each keeps to rows it drew before.
#pragma once

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/canvas.h"

class DrawList {
 public:
  void SetBlend(int mode, int opacity) { Add(kBlend, nullptr, {mode, opacity}); }
  void SetTint(int r, int g, int b) { Add(kTint, nullptr, {r, g, b}); }
  void SetFilter(int mode) { Add(kFilter, nullptr, {mode}); }
  void Clear(uint32_t rgb) { Add(kClear, nullptr, {int(rgb)}); }
  void Draw(const Image* img, int x, int y, bool trans, bool mirror);
  void DrawRegion(const Image* img, int x, int y, int sx, int sy, int w, int h, bool trans,
                  bool mirror);
  void DrawRotated(const Image* img, double cx, double cy, double scale, double angle, bool trans,
                   bool mirror);
  void DrawStretched(const Image* img, int x1, int y1, int x2, int y2, bool trans);
  void DrawQuad(const Image* img, const float xy[8], bool trans);
  void FillBox(int x1, int y1, int x2, int y2, uint32_t rgb);
  // Keeps a picture alive until the list has been drawn (text rendered for
  // this frame may leave its cache before then).
  void Hold(std::shared_ptr<const Image> img) { held_.push_back(std::move(img)); }

  bool empty() const { return commands_.empty(); }
  // Marks the draws that a later opaque draw wholly covers (the sprites of
  // the updates before the last, under the next update's terrain; whatever
  // the side panels hide), so that drawing the list skips them, and narrows
  // the columns of those it partly covers from the side (a full-screen
  // layer under the panels, the screen clear): the picture is the same, since every pixel
  // left out is set again. Only what lands on the width x height screen
  // counts. The list starts drawing in the blend `start_mode` at
  // `start_opacity` (the screen canvas's, until the list sets its own).
  void HideCovered(int width, int height, int start_mode, int start_opacity);
  // How many draws the last HideCovered hid.
  int hidden_count() const { return hidden_count_; }
  // What the draws left showing will cost, in pixels drawn (turned and
  // scaled ones counting three times, a screen clear a quarter), as the
  // last HideCovered found it.
  int64_t cost() const { return cost_; }
  // Draws every call onto the canvas (whole, or the band it is set to),
  // skipping those that cannot reach rows [top, bottom). Without `draws`,
  // only the blend, tint and filter calls are made: the canvas ends in the
  // state the list left without the cost of drawing.
  void Replay(Canvas& canvas, bool draws = true, int top = INT_MIN, int bottom = INT_MAX) const;
  void Reset();

 private:
  struct Box {
    int left, top, right, bottom;  // [left, right) x [top, bottom)
    bool Holds(const Box& o) const {
      return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
  };
  enum Kind : uint8_t { kBlend, kTint, kFilter, kClear, kDraw, kRegion, kRotated, kStretched, kQuad, kFill };
  struct Command {
    Kind kind;
    const Image* img;
    int i[6];
    double d[4];
    float f[8];
    bool trans, mirror;
    Box reach;   // no pixel outside it can change (a bound, not exact)
    bool fills;  // sets every pixel of `reach` when drawn without blending
    bool cover;  // sets every pixel of `reach`, whatever was there
    bool hidden;
    int left, right;  // the columns left to draw once later covers are taken off
  };
  // Appends a command with its int arguments; returns it for the rest.
  Command& Add(Kind kind, const Image* img, std::initializer_list<int> ints = {},
               bool trans = false, bool mirror = false);
  // Takes off the sides of c (whose box on screen is r) what the covers
  // gathered so far paint over; hides it when nothing is left.
  void NarrowColumns(Command& c, const Box& r) const;

  std::vector<Command> commands_;
  std::vector<std::shared_ptr<const Image>> held_;
  std::vector<Box> covers_;  // scratch for HideCovered
  int hidden_count_ = 0;
  int64_t cost_ = 0;
};

// Draws a list onto a screen canvas, split into row bands over threads. The
// draw state each band starts from is the screen canvas's own, and the
// screen canvas ends in the state the list left.
class BandRenderer {
 public:
  // threads 0 picks one per core, at most two, and draws a frame on more
  // than one only when it costs at least kSplitFromCost; a count given
  // draws every frame on that many. Bands are `band_rows` rows.
  explicit BandRenderer(int threads = 0, int band_rows = kBandRows);
  ~BandRenderer();
  BandRenderer(const BandRenderer&) = delete;
  BandRenderer& operator=(const BandRenderer&) = delete;

  // Hides what the list's own opaque draws cover, then draws it.
  void Render(DrawList& list, Canvas& screen);
  int threads() const { return workers_.empty() ? 1 : int(workers_.size()) + 1; }
  // How many threads drew the last frame.
  int last_threads() const { return last_threads_; }

  // 15 bands on a 480-row screen: enough that two threads finish within a
  // band of each other, few enough that walking the list per band is cheap.
  static constexpr int kBandRows = 32;
  // Waking the second thread and waiting for it costs about a tenth of a
  // millisecond of CPU time on the machines we measure: a frame of sprites
  // over terrain (0.2 to 0.3 ms on one thread) costs 0.3 to 0.4 ms over
  // two. Only frames from about 0.4 ms up (bombs over the overlays, the
  // menus' floors) are drawn enough sooner to be worth it.
  static constexpr int64_t kSplitFromCost = 1'500'000;

 private:
  void WorkerLoop(size_t index);
  // Takes bands until none is left, drawing each with `canvas`: from the
  // top down, or from the bottom up. With two threads each keeps to its
  // own end of the screen, so most of the rows a thread draws are the ones
  // it drew the frame before and still holds in its cache; bands handed
  // out in turn would have the rows move between the cores every frame.
  void DrawBands(Canvas& canvas, bool from_bottom);

  std::vector<std::thread> workers_;
  // A band canvas's draw state changes all through the list (every blend
  // and column clip is a write): kept on cache lines of its own, so that
  // one thread's writes do not keep taking the line another one reads its
  // own canvas from.
  struct alignas(64) Band {
    Canvas canvas{0, 0};
  };
  std::vector<Band> bands_;  // one per thread, the caller's last
  Canvas start_state_{0, 0};   // the draw state every band starts from
  int band_rows_;
  int64_t split_from_ = 0;  // lists costing less are drawn on this thread alone
  int last_threads_ = 1;
  std::atomic<int> claimed_{0};  // bands claimed, some maybe past the last
  std::atomic<int> from_top_{0}, from_bottom_{0};  // bands taken from either end
  int band_count_ = 0;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const DrawList* list_ = nullptr;
  Canvas* screen_ = nullptr;
  uint64_t generation_ = 0;
  std::atomic<size_t> pending_{0};  // workers still drawing this frame
  bool quit_ = false;
};
