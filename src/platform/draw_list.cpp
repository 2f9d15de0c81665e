#include "platform/draw_list.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace {

// Pixels [lo, hi) as ints, widened by two for the filtered samplers and held
// in range; anything not finite may reach any pixel.
void Span(int& lo_out, int& hi_out, double lo, double hi) {
  constexpr double kLimit = 1 << 28;
  if (!(std::isfinite(lo) && std::isfinite(hi))) {
    lo_out = INT_MIN;
    hi_out = INT_MAX;
    return;
  }
  lo_out = int(std::clamp(std::floor(lo) - 2, -kLimit, kLimit));
  hi_out = int(std::clamp(std::ceil(hi) + 2, -kLimit, kLimit));
}

// Tells the core this thread is spinning on a value another one will set.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

DrawList::Command& DrawList::Add(Kind kind, const Image* img, std::initializer_list<int> ints,
                                 bool trans, bool mirror) {
  Command& c = commands_.emplace_back(Command{});
  c.kind = kind;
  c.img = img;
  std::copy(ints.begin(), ints.end(), c.i);
  c.trans = trans;
  c.mirror = mirror;
  c.reach = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};  // until the caller narrows it
  c.fills = false;
  c.cover = false;
  c.hidden = false;
  c.left = INT_MIN;
  c.right = INT_MAX;
  return c;
}

void DrawList::Draw(const Image* img, int x, int y, bool trans, bool mirror) {
  Command& c = Add(kDraw, img, {x, y}, trans, mirror);
  c.reach = {x, y, int(std::min<int64_t>(INT_MAX, int64_t(x) + img->w)),
             int(std::min<int64_t>(INT_MAX, int64_t(y) + img->h))};
  c.fills = (!trans || img->opaque) && img->w > 0 && img->h > 0 &&
            img->px.size() >= size_t(img->w) * size_t(img->h);
}

void DrawList::DrawRegion(const Image* img, int x, int y, int sx, int sy, int w, int h, bool trans,
                          bool mirror) {
  Command& c = Add(kRegion, img, {x, y, sx, sy, w, h}, trans, mirror);
  c.reach = {x, y, int(std::min<int64_t>(INT_MAX, int64_t(x) + std::max(w, 0))),
             int(std::min<int64_t>(INT_MAX, int64_t(y) + std::max(h, 0)))};
  // Only a region wholly inside the picture sets every pixel of its box.
  c.fills = (!trans || img->opaque) && w > 0 && h > 0 && sx >= 0 && sy >= 0 &&
            int64_t(sx) + w <= img->w && int64_t(sy) + h <= img->h &&
            img->px.size() >= size_t(img->w) * size_t(img->h);
}

void DrawList::DrawRotated(const Image* img, double cx, double cy, double scale, double angle,
                           bool trans, bool mirror) {
  Command& c = Add(kRotated, img, {}, trans, mirror);
  c.d[0] = cx;
  c.d[1] = cy;
  c.d[2] = scale;
  c.d[3] = angle;
  // However it is turned, the picture stays within its half-diagonal of
  // the centre.
  const double reach = std::fabs(scale) * 0.5 * std::hypot(double(img->w), double(img->h));
  Span(c.reach.left, c.reach.right, cx - reach, cx + reach);
  Span(c.reach.top, c.reach.bottom, cy - reach, cy + reach);
}

void DrawList::DrawStretched(const Image* img, int x1, int y1, int x2, int y2, bool trans) {
  Command& c = Add(kStretched, img, {x1, y1, x2, y2}, trans);
  Span(c.reach.left, c.reach.right, std::min(x1, x2), std::max(x1, x2));
  Span(c.reach.top, c.reach.bottom, std::min(y1, y2), std::max(y1, y2));
}

void DrawList::DrawQuad(const Image* img, const float xy[8], bool trans) {
  std::copy(xy, xy + 8, Add(kQuad, img, {}, trans).f);
}

void DrawList::FillBox(int x1, int y1, int x2, int y2, uint32_t rgb) {
  Command& c = Add(kFill, nullptr, {x1, y1, x2, y2, int(rgb)});
  c.reach = {x1, y1, x2, y2};  // an inside-out box fills nothing
  c.fills = x1 < x2 && y1 < y2;
}

void DrawList::NarrowColumns(Command& c, const Box& r) const {
  // Covers reaching over all of the draw's rows take their columns off its
  // sides; each step moves a side strictly inwards, so this ends.
  int left = r.left, right = r.right;
  for (bool moved = true; moved && left < right;) {
    moved = false;
    for (const Box& b : covers_) {
      if (b.top > r.top || b.bottom < r.bottom) continue;
      if (b.left <= left && b.right > left) {
        left = b.right;
        moved = true;
      }
      if (b.right >= right && b.left < right) {
        right = b.left;
        moved = true;
      }
    }
  }
  c.hidden = left >= right;
  if (left != r.left) c.left = left;
  if (right != r.right) c.right = right;
}

void DrawList::HideCovered(int width, int height, int start_mode, int start_opacity) {
  // A draw lands as its own pixels only with no blend, or alpha at full
  // opacity (a mode the canvas does not know reads as none).
  int mode = start_mode, opacity = start_opacity;
  for (Command& c : commands_) {
    if (c.kind == kBlend) {
      mode = c.i[0] >= 0 && c.i[0] <= 3 ? c.i[0] : 0;
      opacity = c.i[1];
    }
    c.cover = c.fills && (mode == 0 || (mode == 1 && opacity >= 255));
  }
  // From the last draw back, keeping the boxes the draws after the current
  // one wholly set, on screen. Boxes that line up (the terrain's tiles one
  // above the other) are joined, so a sprite across their seam counts as
  // covered too.
  covers_.clear();
  hidden_count_ = 0;
  cost_ = 0;
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    Command& c = *it;
    if (c.kind <= kFilter) continue;
    c.left = INT_MIN;
    c.right = INT_MAX;
    if (c.kind == kClear) {
      // A screen the terrain and the panels paint over whole need not be
      // cleared first; one whose panels alone are painted over (stage 5's
      // terrain has holes) is cleared between them.
      const Box screen{0, 0, width, height};
      c.hidden = std::any_of(covers_.begin(), covers_.end(), [&](const Box& b) { return b.Holds(screen); });
      if (!c.hidden) NarrowColumns(c, screen);
      hidden_count_ += c.hidden;
      if (!c.hidden)  // a plain fill
        cost_ += int64_t(std::min(c.right, width) - std::max(c.left, 0)) * height / 4;
      covers_.assign(1, screen);
      continue;
    }
    const Box r{std::max(c.reach.left, 0), std::max(c.reach.top, 0),
                std::min(c.reach.right, width), std::min(c.reach.bottom, height)};
    c.hidden = r.left >= r.right || r.top >= r.bottom ||
               std::any_of(covers_.begin(), covers_.end(), [&](const Box& b) { return b.Holds(r); });
    if (!c.hidden) {
      NarrowColumns(c, r);
      // Turned and scaled pictures sample each pixel: about three times
      // the cost of a straight copy or blend.
      const int64_t columns = std::min(r.right, c.right) - std::max(r.left, c.left);
      const int weight = c.kind == kRotated || c.kind == kStretched || c.kind == kQuad ? 3 : 1;
      if (columns > 0) cost_ += weight * columns * (r.bottom - r.top);
    }
    hidden_count_ += c.hidden;
    if (c.hidden || !c.cover) continue;
    // A box grown by one join may now line up with a box passed before it
    // (the terrain's column, once whole, with the panels beside it).
    Box add = r;
    for (bool joined = true; joined;) {
      joined = false;
      for (auto b = covers_.begin(); b != covers_.end();) {
        const bool stacked = b->left == add.left && b->right == add.right &&
                             b->top <= add.bottom && add.top <= b->bottom;
        const bool side_by_side = b->top == add.top && b->bottom == add.bottom &&
                                  b->left <= add.right && add.left <= b->right;
        if (stacked || side_by_side || add.Holds(*b)) {
          add = {std::min(add.left, b->left), std::min(add.top, b->top),
                 std::max(add.right, b->right), std::max(add.bottom, b->bottom)};
          b = covers_.erase(b);
          joined = true;
        } else {
          ++b;
        }
      }
    }
    covers_.push_back(add);
  }
}

void DrawList::Replay(Canvas& canvas, bool draws, int top, int bottom) const {
  int left = INT_MIN, right = INT_MAX;
  canvas.ClipColumns(left, right);
  for (const Command& c : commands_) {
    if (c.kind > kFilter &&
        (!draws || c.hidden || c.reach.bottom <= top || c.reach.top >= bottom))
      continue;
    const int* i = c.i;
    if (c.kind >= kClear && (c.left != left || c.right != right)) {
      left = c.left;
      right = c.right;
      canvas.ClipColumns(left, right);
    }
    switch (c.kind) {
      case kBlend: canvas.SetBlend(i[0], i[1]); break;
      case kTint: canvas.SetTint(i[0], i[1], i[2]); break;
      case kFilter: canvas.SetFilter(i[0]); break;
      case kClear: canvas.Clear(uint32_t(i[0])); break;
      case kDraw:
        if (c.mirror)
          canvas.DrawMirrored(*c.img, i[0], i[1], c.trans);
        else
          canvas.Draw(*c.img, i[0], i[1], c.trans);
        break;
      case kRegion:
        canvas.DrawRegion(*c.img, i[0], i[1], i[2], i[3], i[4], i[5], c.trans, c.mirror);
        break;
      case kRotated:
        canvas.DrawRotated(*c.img, c.d[0], c.d[1], c.d[2], c.d[3], c.trans, c.mirror);
        break;
      case kStretched: canvas.DrawStretched(*c.img, i[0], i[1], i[2], i[3], c.trans); break;
      case kQuad:
        canvas.DrawQuad(*c.img, c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5], c.f[6], c.f[7],
                        c.trans);
        break;
      case kFill: canvas.FillBox(i[0], i[1], i[2], i[3], uint32_t(i[4])); break;
    }
  }
  canvas.ClipColumns(INT_MIN, INT_MAX);
}

void DrawList::Reset() {
  commands_.clear();  // keeps its capacity: no allocation once warmed up
  held_.clear();
}

BandRenderer::BandRenderer(int threads, int band_rows) : band_rows_(std::max(band_rows, 1)) {
  if (threads <= 0) {
    threads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    split_from_ = kSplitFromCost;
  }
  threads = std::clamp(threads, 1, 8);
  bands_.resize(size_t(threads));
  for (size_t k = 0; k + 1 < size_t(threads); ++k)
    workers_.emplace_back([this, k] { WorkerLoop(k); });
}

BandRenderer::~BandRenderer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  start_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BandRenderer::DrawBands(Canvas& canvas, bool from_bottom) {
  const int h = screen_->height();
  while (claimed_.fetch_add(1, std::memory_order_relaxed) < band_count_) {
    // At most band_count_ claims succeed, so the bands taken from the top
    // and those taken from the bottom never meet.
    const int b = from_bottom ? band_count_ - 1 - from_bottom_.fetch_add(1, std::memory_order_relaxed)
                              : from_top_.fetch_add(1, std::memory_order_relaxed);
    const int top = b * band_rows_, bottom = std::min(h, top + band_rows_);
    canvas.DrawIntoRows(*screen_, top, bottom);
    canvas.CopyDrawState(start_state_);
    list_->Replay(canvas, true, top, bottom);
  }
}

void BandRenderer::WorkerLoop(size_t index) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
    }
    DrawBands(bands_[index].canvas, index % 2 == 0);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);  // not between the drawer's test and its sleep
      done_.notify_one();
    }
  }
}

void BandRenderer::Render(DrawList& list, Canvas& screen) {
  if (list.empty()) return;
  list.HideCovered(screen.width(), screen.height(), screen.blend_mode(), screen.blend_opacity());
  const int h = screen.height();
  last_threads_ = 1;
  if (threads() == 1 || h < 2 * band_rows_ || list.cost() < split_from_) {
    list.Replay(screen);
    return;
  }
  last_threads_ = threads();
  start_state_.CopyDrawState(screen);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = &list;
    screen_ = &screen;
    band_count_ = (h + band_rows_ - 1) / band_rows_;
    claimed_.store(0, std::memory_order_relaxed);
    from_top_.store(0, std::memory_order_relaxed);
    from_bottom_.store(0, std::memory_order_relaxed);
    pending_.store(workers_.size(), std::memory_order_relaxed);
    ++generation_;
  }
  start_.notify_all();
  DrawBands(bands_.back().canvas, false);
  // The others are a band away from done at most: wait for them awake a
  // while, since falling asleep and being woken costs more than most bands.
  auto done = [&] { return pending_.load(std::memory_order_acquire) == 0; };
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
  while (!done() && std::chrono::steady_clock::now() < give_up) Pause();
  if (!done()) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, done);
  }
  // The screen canvas ends in the state the list left.
  list.Replay(screen, false);
}
