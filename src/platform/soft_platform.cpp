#include "platform/soft_platform.h"

#include <cstdio>

#include "platform/bitmap_file.h"
#include "platform/keymap.h"

SoftPlatform::SoftPlatform(std::string asset_root) : asset_root_(std::move(asset_root)) {}

std::string SoftPlatform::AssetPath(const char* game_path) {
  std::string path = asset_root_;
  if (!path.empty() && path.back() != '/') path += '/';
  for (const char* p = game_path; *p; ++p) path += (*p == '\\') ? '/' : *p;
  return path;
}

// ---- images ----

const Image* SoftPlatform::Find(int handle) const {
  if (handle < 0 || handle >= int(images_.size())) return nullptr;
  return images_[size_t(handle)].get();
}

namespace {
// Works out what the canvas may skip in a picture whose pixels are final.
void FindDrawHints(Image& img) {
  img.opaque = AllOpaque(img);
  // The AVX2 kernels pass over 8 see-through texels in a handful of
  // instructions, less than a call per run costs: with them, every picture
  // is drawn faster whole (a boss fight 7 % and a stage with clouds 11 %
  // fewer instructions than with runs).
  if (DefaultSimdLevel() < SimdLevel::kAvx2) FindVisibleSpans(img);
}
}  // namespace

int SoftPlatform::AddImage(Image img) {
  // Handles are never reused: a stale handle kept after a release must draw
  // nothing rather than whatever was loaded next.
  FindDrawHints(img);
  images_.push_back(std::make_unique<Image>(std::move(img)));
  return int(images_.size()) - 1;
}

bool SoftPlatform::LoadBitmap(const char* file, BitmapSink& sink, int min_w, int min_h) {
  std::string error;
  std::string path = AssetPath(file);
  if (LoadBitmapFile(path, sink, error, min_w, min_h)) return true;
  std::fprintf(stderr, "Orvanta: cannot load image %s (%s): %s\n", file, path.c_str(),
               error.c_str());
  return false;
}

namespace {

// Cuts a sheet's rows into `count` tiles of w x h, row by row of tiles.
class TileSink : public BitmapSink {
 public:
  TileSink(int count, int columns, int w, int h) : count_(count), columns_(columns), w_(w), h_(h) {}
  bool Start(int, int, std::string&) override {
    tiles.clear();
    for (int i = 0; i < count_; ++i) tiles.push_back(Image::Unset(w_, h_));
    return true;
  }
  void Row(int y, const uint32_t* argb) override {
    const int first = (y / h_) * columns_;
    for (int i = first; i < std::min(count_, first + columns_); ++i) {
      const uint32_t* src = argb + (i - first) * w_;
      std::copy(src, src + w_, tiles[size_t(i)].Row(y % h_));
    }
  }
  std::vector<Image> tiles;

 private:
  int count_, columns_, w_, h_;
};

}  // namespace

int SoftPlatform::LoadImage(const char* file) {
  Image img;
  ImageSink sink(img);
  return LoadBitmap(file, sink, 1, 1) ? AddImage(std::move(img)) : -1;
}

int SoftPlatform::LoadImageTiles(const char* file, int count, int columns, int rows, int w, int h,
                                 int* handles) {
  for (int i = 0; i < count; ++i) handles[i] = -1;
  // The grid is checked before the file is read, so the reader can refuse a
  // picture too small for it before decoding a single pixel.
  if (count < 1 || columns < 1 || rows < 1 || w < 1 || h < 1 || count > int64_t(columns) * rows ||
      int64_t(columns) * w > kMaxBitmapSide || int64_t(rows) * h > kMaxBitmapSide) {
    std::fprintf(stderr,
                 "Orvanta: cannot load image %s (%s): %d tiles of %dx%d in %d columns and %d rows "
                 "is not a tile grid\n",
                 file, AssetPath(file).c_str(), count, w, h, columns, rows);
    return -1;
  }
  // The rows go straight into the tiles: no picture of the whole sheet is
  // made only to be copied out again.
  TileSink sink(count, columns, w, h);
  if (!LoadBitmap(file, sink, columns * w, rows * h)) return -1;
  for (int i = 0; i < count; ++i) handles[i] = AddImage(std::move(sink.tiles[size_t(i)]));
  return 0;
}

void SoftPlatform::ReleaseImage(int handle) {
  // A draw still waiting in the list may use this picture. It is drawn even
  // when frames are not: a capture of this frame may follow.
  if (Find(handle)) Flush(true);
  if (handle >= 0 && handle < int(images_.size())) images_[size_t(handle)].reset();
  if (handle == stretch_kept_.handle || handle == stretch_seen_.handle) ForgetStretches();
}

int SoftPlatform::CreateBlankImage(int w, int h) {
  if (w < 1 || h < 1) return -1;
  return AddImage(Image(w, h));
}

void SoftPlatform::CaptureScreen(int x1, int y1, int x2, int y2, int handle) {
  if (handle < 0 || handle >= int(images_.size()) || !images_[size_t(handle)]) return;
  // A capture is a picture the game keeps, so it is drawn even when frames
  // are not (the frame being captured paints the whole screen).
  Flush(true);
  canvas_.Capture(x1, y1, x2, y2, *images_[size_t(handle)]);
  if (handle == stretch_kept_.handle || handle == stretch_seen_.handle) ForgetStretches();
}

bool SoftPlatform::GetImageSize(int handle, int* w, int* h) {
  const Image* img = Find(handle);
  if (!img) return false;
  *w = img->w;
  *h = img->h;
  return true;
}

void SoftPlatform::ReleaseAll() {
  list_.Reset();
  images_.clear();  // the handles start again from 0
  ForgetStretches();
  sounds_.Close();
}

// ---- drawing ----

void SoftPlatform::DrawImage(int x, int y, int handle, int trans) {
  if (const Image* img = Find(handle)) list_.Draw(img, x, y, trans != 0, false);
}

void SoftPlatform::DrawImageRotated(int x, int y, double scale, double angle, int handle,
                                    int trans, int turn) {
  if (const Image* img = Find(handle))
    list_.DrawRotated(img, x, y, scale, angle, trans != 0, turn != 0);
}

void SoftPlatform::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) {
  const Image* img = Find(handle);
  if (!img) return;
  if (std::shared_ptr<const Image> samples = KeptStretch({handle, x1, y1, x2, y2, filter_}, *img)) {
    list_.Draw(samples.get(), x1, y1, trans != 0, false);
    list_.Hold(std::move(samples));
    return;
  }
  list_.DrawStretched(img, x1, y1, x2, y2, trans != 0);
}

std::shared_ptr<const Image> SoftPlatform::KeptStretch(const Stretch& s, const Image& img) {
  if (stretch_samples_ && s == stretch_kept_) return stretch_samples_;
  // Seen once is not enough: a beam stretched anew every frame would pay
  // for sampling into a picture on top of drawing it.
  if (s != stretch_seen_) {
    stretch_seen_ = s;
    return nullptr;
  }
  stretch_seen_.handle = -1;  // a stretch that cannot be kept is tried again only at its next pair
  Image samples;
  if (!canvas_.SampleStretched(img, s.x1, s.y1, s.x2, s.y2, s.filter, samples)) return nullptr;
  FindDrawHints(samples);
  stretch_kept_ = s;
  stretch_samples_ = std::make_shared<const Image>(std::move(samples));
  return stretch_samples_;
}

void SoftPlatform::ForgetStretches() {
  stretch_seen_.handle = -1;
  stretch_kept_.handle = -1;
  stretch_samples_.reset();
}

void SoftPlatform::DrawImageMirrored(int x, int y, int handle, int trans) {
  if (const Image* img = Find(handle)) list_.Draw(img, x, y, trans != 0, true);
}

void SoftPlatform::DrawImageRegion(int x, int y, int sx, int sy, int w, int h, int handle,
                                   int trans, int turn) {
  if (const Image* img = Find(handle))
    list_.DrawRegion(img, x, y, sx, sy, w, h, trans != 0, turn != 0);
}

void SoftPlatform::DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                 float x4, float y4, int handle, int trans) {
  if (const Image* img = Find(handle)) {
    const float xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    list_.DrawQuad(img, xy, trans != 0);
  }
}

void SoftPlatform::FillBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  if (fill) list_.FillBox(x1, y1, x2, y2, colour);
}

// ---- text ----

void SoftPlatform::DrawText(int x, int y, uint32_t colour, const std::string& utf8) {
  if (std::shared_ptr<const Image> img = text_.Render(utf8, colour)) {
    list_.Draw(img.get(), x, y, true, false);
    list_.Hold(std::move(img));
  }
}

void SoftPlatform::Flush(bool draw) {
  if (draw)
    renderer_->Render(list_, canvas_);
  else
    list_.Replay(canvas_, false);  // the next frame's draws start from its state
  list_.Reset();
}

const uint32_t* SoftPlatform::ComposeFrame() {
  Flush();
  // The game loads between frames, many files at a time: the loads share
  // one file buffer, let go once a frame is shown.
  sounds_.ReleaseFileBuffer();
  if (screen_text_.empty()) return canvas_.pixels();
  // The log goes over a copy, so the back screen keeps exactly what the game
  // drew (a capture taken later in the frame must not contain the log).
  std::copy(canvas_.pixels(), canvas_.pixels() + size_t(canvas_.width()) * canvas_.height(),
            overlay_.pixels());
  int line_height = text_.line_height();
  int y = 0;
  size_t start = 0;
  while (start <= screen_text_.size()) {
    size_t end = screen_text_.find('\n', start);
    if (end == std::string::npos) end = screen_text_.size();
    std::string line = screen_text_.substr(start, end - start);
    // A dark shadow keeps white text readable on the white loading screen.
    if (auto shadow = text_.Render(line, MakeColor(16, 16, 24))) overlay_.Draw(*shadow, 1, y + 1, true);
    if (auto img = text_.Render(line, MakeColor(255, 255, 255))) overlay_.Draw(*img, 0, y, true);
    y += line_height;
    start = end + 1;
  }
  return overlay_.pixels();
}

// ---- sound ----

int SoftPlatform::LoadSound(const char* file, int buffers) {
  return sounds_.Load(AssetPath(file), file, buffers);
}

int SoftPlatform::PlaySoundHandle(int handle, int type, int /*from_top*/) {
  return sounds_.Play(handle, type);
}

// ---- input ----

int SoftPlatform::ReadPadBits(int input_type) {
  if (input_type != kPadKeyAndPad1) return 0;
  return KeyboardPadBits([this](int set1) { return IsKeyDown(set1) != 0; }) | ControllerPadBits();
}
