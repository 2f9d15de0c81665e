#include "platform/draw_list.h"

#include <algorithm>

DrawList::Command& DrawList::Add(Kind kind, const Image* img, std::initializer_list<int> ints,
                                 bool trans, bool mirror) {
  Command& c = commands_.emplace_back(Command{});
  c.kind = kind;
  c.img = img;
  std::copy(ints.begin(), ints.end(), c.i);
  c.trans = trans;
  c.mirror = mirror;
  return c;
}

void DrawList::Draw(const Image* img, int x, int y, bool trans, bool mirror) {
  Add(kDraw, img, {x, y}, trans, mirror);
}

void DrawList::DrawRegion(const Image* img, int x, int y, int sx, int sy, int w, int h, bool trans,
                          bool mirror) {
  Add(kRegion, img, {x, y, sx, sy, w, h}, trans, mirror);
}

void DrawList::DrawRotated(const Image* img, double cx, double cy, double scale, double angle,
                           bool trans, bool mirror) {
  Command& c = Add(kRotated, img, {}, trans, mirror);
  c.d[0] = cx;
  c.d[1] = cy;
  c.d[2] = scale;
  c.d[3] = angle;
}

void DrawList::DrawStretched(const Image* img, int x1, int y1, int x2, int y2, bool trans) {
  Add(kStretched, img, {x1, y1, x2, y2}, trans);
}

void DrawList::DrawQuad(const Image* img, const float xy[8], bool trans) {
  std::copy(xy, xy + 8, Add(kQuad, img, {}, trans).f);
}

void DrawList::FillBox(int x1, int y1, int x2, int y2, uint32_t rgb) {
  Add(kFill, nullptr, {x1, y1, x2, y2, int(rgb)});
}

void DrawList::Replay(Canvas& canvas, bool draws) const {
  for (const Command& c : commands_) {
    if (!draws && c.kind > kFilter) continue;
    const int* i = c.i;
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
}

void DrawList::Reset() {
  commands_.clear();  // keeps its capacity: no allocation once warmed up
  held_.clear();
}

BandRenderer::BandRenderer(int threads) {
  if (threads <= 0) threads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
  threads = std::clamp(threads, 1, 8);
  bands_.resize(size_t(threads - 1), Canvas(0, 0));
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

void BandRenderer::WorkerLoop(size_t index) {
  uint64_t seen = 0;
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    start_.wait(lock, [&] { return quit_ || generation_ != seen; });
    if (quit_) return;
    seen = generation_;
    const DrawList* list = list_;
    lock.unlock();
    list->Replay(bands_[index]);
    lock.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}

void BandRenderer::Render(const DrawList& list, Canvas& screen) {
  if (list.empty()) return;
  const int h = screen.height(), parts = threads();
  if (parts == 1 || h < 2 * parts) {
    list.Replay(screen);
    return;
  }
  // Band k takes rows [h k / parts, h (k + 1) / parts); the screen canvas
  // itself draws band 0, so it ends in the state the list leaves.
  for (size_t k = 0; k < bands_.size(); ++k) {
    bands_[k].DrawIntoRows(screen, h * int(k + 1) / parts, h * int(k + 2) / parts);
    bands_[k].CopyDrawState(screen);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = &list;
    pending_ = bands_.size();
    ++generation_;
  }
  start_.notify_all();
  screen.DrawIntoRows(screen, 0, h / parts);
  list.Replay(screen);
  screen.DrawIntoRows(screen, 0, h);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
}
