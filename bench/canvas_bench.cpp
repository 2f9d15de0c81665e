// Rasteriser throughput. Each benchmark reports Mpix/s (destination pixels
// written per second); HeavyFrame composes a busy frame of the game and is
// read in ms per frame. Run with:
//   ./orvanta_bench --benchmark_filter='Canvas|Heavy'
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/draw_list.h"

namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x9E3779B1u ^ (y + seed) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

// Art-like: opaque colour, a scattering of see-through texels plus a
// see-through hole in the middle (as sprites have around their shape).
Image Pattern(int w, int h, uint32_t seed, bool holes = true) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t r = Hash(uint32_t(x), uint32_t(y), seed);
      const double dx = x - w * 0.5, dy = y - h * 0.5;
      const bool clear = holes && ((r & 7) == 0 || dx * dx + dy * dy < w * h * 0.02);
      img.px[size_t(y) * size_t(w) + size_t(x)] = clear ? 0u : OpaqueUnlessBlack((r >> 8) | 0x010101);
    }
  }
  return img;
}

void SetRate(benchmark::State& state, double pixels_per_iteration) {
  state.counters["Mpix/s"] = benchmark::Counter(pixels_per_iteration * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

const Image& Layer512() {
  static const Image img = Pattern(512, 512, 1);
  return img;
}

// A 512-wide layer at x = 64 covering the 480 rows of the screen.
void BlendLayer(benchmark::State& state, int mode, bool trans) {
  Canvas c;
  c.Clear(0x204060);
  c.SetBlend(mode, int(state.range(0)));
  for (auto _ : state) {
    c.Draw(Layer512(), 64, -16, trans);
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, 512.0 * 480.0);
}

void BM_CanvasColourKeyBlit(benchmark::State& state) { BlendLayer(state, 0, true); }
void BM_CanvasOpaqueCopy(benchmark::State& state) { BlendLayer(state, 0, false); }
void BM_CanvasAlpha(benchmark::State& state) { BlendLayer(state, 1, true); }
void BM_CanvasAdd(benchmark::State& state) { BlendLayer(state, 2, true); }
void BM_CanvasSubtract(benchmark::State& state) { BlendLayer(state, 3, true); }
// A terrain tile: no see-through texel, drawn colour-keyed as the stages
// draw it; Arg 1 lets the canvas know it is opaque (as loading does), Arg 0
// makes it blend every texel.
void BM_CanvasOpaqueTile(benchmark::State& state) {
  static Image tile = Pattern(384, 512, 3, false);
  tile.opaque = state.range(0) == 1;
  Canvas c;
  c.Clear(0x204060);
  for (auto _ : state) {
    c.Draw(tile, 128, -16, true);
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, 384.0 * 480.0);
}
BENCHMARK(BM_CanvasOpaqueTile)->ArgName("known_opaque")->Arg(0)->Arg(1);
BENCHMARK(BM_CanvasColourKeyBlit)->Arg(255);
BENCHMARK(BM_CanvasOpaqueCopy)->Arg(255);
BENCHMARK(BM_CanvasAlpha)->Arg(160);
BENCHMARK(BM_CanvasAdd)->Arg(255)->Arg(160);
BENCHMARK(BM_CanvasSubtract)->Arg(255)->Arg(160);

void BM_CanvasFillBox(benchmark::State& state) {
  Canvas c;
  c.Clear(0x204060);
  c.SetBlend(int(state.range(0)), 128);
  for (auto _ : state) {
    c.FillBox(0, 0, 640, 480, 0x806040);
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, 640.0 * 480.0);
}
BENCHMARK(BM_CanvasFillBox)->Arg(0)->Arg(1);

const Image& Backdrop256() {
  static const Image img = Pattern(256, 256, 2, false);
  return img;
}

// 256 x 256 scaled 3.2 and turned a little more each time: covers all
// 640 x 480 pixels at any angle.
void TimeTurnedLayer(benchmark::State& state, Canvas& c) {
  double angle = 0.3;
  for (auto _ : state) {
    c.DrawRotated(Backdrop256(), 320, 240, 3.2, angle, true);
    angle += 0.001;
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, 640.0 * 480.0);
}

void BM_CanvasRotatedFullScreen(benchmark::State& state) {
  Canvas c;
  c.Clear(0x204060);
  c.SetFilter(int(state.range(0)));
  c.SetBlend(2, 255);
  TimeTurnedLayer(state, c);
}
BENCHMARK(BM_CanvasRotatedFullScreen)->ArgName("bilinear")->Arg(1)->Arg(0);

// The same turned bilinear layer on each kernel level the CPU has (simd: 3
// AVX-512 and 2 AVX2, sampling fused with the blend; 1 SSE2; 0 portable),
// as an added layer (blend 0) and as a tinted alpha layer at opacity 160 (blend 1), the
// bomb blast's and the overlays' kinds of draw. A level the CPU lacks is
// skipped.
void BM_CanvasRotatedBilinearLayer(benchmark::State& state) {
  Canvas c;
  const SimdLevel level = SimdLevel(state.range(0));
  if (c.UseSimd(level) != level) {
    state.SkipWithError("this CPU lacks the instruction set");
    return;
  }
  c.Clear(0x204060);
  c.SetFilter(1);
  if (state.range(1) == 0) {
    c.SetBlend(2, 255);
  } else {
    c.SetBlend(1, 160);
    c.SetTint(255, 200, 120);
  }
  TimeTurnedLayer(state, c);
}
BENCHMARK(BM_CanvasRotatedBilinearLayer)->ArgNames({"simd", "blend"})->ArgsProduct({{3, 2, 1, 0}, {0, 1}});

// The title backdrop's kind of quad: a trapezoid wider than the screen.
void BM_CanvasQuad(benchmark::State& state) {
  const float q[8] = {160, 0, 480, 0, 940, 480, -300, 480};
  Canvas probe;
  Image white(2, 2);
  for (uint32_t& p : white.px) p = 0xFFFFFFFFu;
  probe.DrawQuad(white, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], true);
  double covered = 0;
  for (int i = 0; i < 640 * 480; ++i) covered += probe.pixels()[i] != 0;

  Canvas c;
  c.Clear(0x204060);
  c.SetFilter(int(state.range(0)));
  c.SetBlend(1, 200);
  for (auto _ : state) {
    c.DrawQuad(Backdrop256(), q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], true);
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, covered);
}
BENCHMARK(BM_CanvasQuad)->ArgName("bilinear")->Arg(1)->Arg(0);

void BM_CanvasSprites16(benchmark::State& state) {
  static const Image sprite = Pattern(16, 16, 5);
  Canvas c;
  c.Clear(0x204060);
  c.SetBlend(2, 255);
  for (auto _ : state) {
    for (int i = 0; i < 1024; ++i) {
      c.Draw(sprite, int(Hash(uint32_t(i), 1, 9) % 660) - 10, int(Hash(uint32_t(i), 2, 9) % 500) - 10, true);
    }
    benchmark::DoNotOptimize(c.pixels());
  }
  SetRate(state, 1024.0 * 256.0);
}
BENCHMARK(BM_CanvasSprites16);

void BM_CanvasRotatedSprites32(benchmark::State& state) {
  static const Image sprite = Pattern(32, 32, 6);
  Canvas c;
  c.Clear(0x204060);
  c.SetBlend(1, 220);
  c.SetFilter(1);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      c.DrawRotated(sprite, Hash(uint32_t(i), 3, 9) % 640, Hash(uint32_t(i), 4, 9) % 480,
                    1.0 + (i % 5) * 0.125, i * 0.37, true);
    }
    benchmark::DoNotOptimize(c.pixels());
  }
  double area = 0;
  for (int i = 0; i < 200; ++i) area += 1024.0 * std::pow(1.0 + (i % 5) * 0.125, 2);
  SetRate(state, area);
}
BENCHMARK(BM_CanvasRotatedSprites32);

// A busy frame: two full-screen bilinear backdrops (add, subtract), four
// 512-wide blended layers, the opaque terrain strip, 1024 small sprites and
// 200 turned 32x32 sprites. Drawn onto a Canvas directly, or recorded into a
// DrawList (ListTarget) as the game's platform does.
struct HeavyScene {
  Image backdrop = Pattern(256, 256, 7, false);
  Image layers[4] = {Pattern(512, 512, 11), Pattern(512, 512, 12), Pattern(512, 512, 13),
                     Pattern(512, 512, 14)};
  Image terrain[2] = {Pattern(384, 512, 21, false), Pattern(384, 512, 22, false)};
  Image small = Pattern(16, 16, 31);
  Image turned = Pattern(32, 32, 32);
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots = std::vector<Spot>(1024);

  HeavyScene() {
    for (int i = 0; i < 1024; ++i) {
      spots[size_t(i)] = {int(Hash(uint32_t(i), 1, 3) % 660) - 10, int(Hash(uint32_t(i), 2, 3) % 500) - 10};
    }
  }

  template <class Target>
  void Draw(Target& c, int frame) const {
    const double t = frame * 0.01;
    c.SetTint(255, 255, 255);
    c.SetBlend(0, 255);
    c.SetFilter(0);
    const int scroll = frame % 512;
    c.Draw(terrain[0], 128, scroll - 512, false);
    c.Draw(terrain[1], 128, scroll, false);

    c.SetFilter(1);
    c.SetBlend(2, 160);
    c.DrawRotated(backdrop, 320, 240, 3.2, t, true);
    c.SetBlend(3, 96);
    c.DrawRotated(backdrop, 320, 240, 3.3, -t * 0.7, true);
    c.SetFilter(0);

    const int modes[4][2] = {{1, 160}, {2, 255}, {3, 128}, {1, 96}};
    for (int k = 0; k < 4; ++k) {
      c.SetBlend(modes[k][0], modes[k][1]);
      c.Draw(layers[k], 64, -16 - (frame + 37 * k) % 32, true);
    }

    for (int i = 0; i < 1024; ++i) {
      c.SetBlend(i & 1 ? 2 : 1, i & 1 ? 255 : 200);
      c.Draw(small, spots[size_t(i)].x, spots[size_t(i)].y, true);
    }

    c.SetFilter(1);
    c.SetBlend(1, 230);
    for (int i = 0; i < 200; ++i) {
      c.DrawRotated(turned, spots[size_t(i)].x + 0.5, spots[size_t(i)].y + 0.25, 1.0 + (i % 4) * 0.125,
                    t * 3 + i * 0.31, true);
    }
  }
};

struct ListTarget {
  DrawList& list;
  void SetTint(int r, int g, int b) { list.SetTint(r, g, b); }
  void SetBlend(int mode, int opacity) { list.SetBlend(mode, opacity); }
  void SetFilter(int mode) { list.SetFilter(mode); }
  void Draw(const Image& img, int x, int y, bool trans) { list.Draw(&img, x, y, trans, false); }
  void DrawRotated(const Image& img, double cx, double cy, double scale, double angle, bool trans) {
    list.DrawRotated(&img, cx, cy, scale, angle, trans, false);
  }
};

// One core, drawing as the calls come.
void BM_HeavyFrame(benchmark::State& state) {
  static const HeavyScene scene;
  Canvas c;
  int frame = 0;
  for (auto _ : state) {
    scene.Draw(c, frame++);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMillisecond);

// The way the game draws: recorded, then drawn in row bands by the given
// number of threads. Wall time, and the CPU time of every thread.
void BM_HeavyFrameBanded(benchmark::State& state) {
  static const HeavyScene scene;
  Canvas c;
  DrawList list;
  ListTarget target{list};
  BandRenderer renderer(int(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    list.Reset();
    scene.Draw(target, frame++);
    renderer.Render(list, c);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(BM_HeavyFrameBanded)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
