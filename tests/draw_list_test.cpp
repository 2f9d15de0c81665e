// Recorded draws drawn later, in row bands on several threads: the picture
// must be exactly the one drawn directly, whatever the calls and the split.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/draw_list.h"
#include "platform/headless_platform.h"
#include "test_files.h"

namespace {

Image Sprite(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  Image img(w, h);
  for (uint32_t& p : img.px) p = OpaqueUnlessBlack(rng() % 5 == 0 ? 0 : rng());
  return img;
}

// A picture with no see-through pixel, as the terrain tiles are.
Image Tile(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  Image img(w, h);
  for (uint32_t& p : img.px) p = OpaqueUnlessBlack(rng() | 0x010101u);
  img.opaque = true;
  return img;
}

const std::vector<Image>& Sprites() {
  static const std::vector<Image> images = {Sprite(16, 16, 1), Sprite(37, 23, 2),
                                            Sprite(128, 96, 3), Tile(300, 200, 4)};
  return images;
}

// Makes the same random calls on a DrawList and straight on a canvas.
void RandomCalls(uint32_t seed, int calls, DrawList& list, Canvas& direct) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  for (int k = 0; k < calls; ++k) {
    const Image* img = &Sprites()[size_t(pick(0, 3))];
    const bool trans = pick(0, 3) != 0, mirror = pick(0, 1);
    const int x = pick(-150, 650), y = pick(-150, 500), a = pick(0, 255), b = pick(0, 255);
    switch (pick(0, 10)) {
      case 0: {
        int mode = pick(0, 3);
        list.SetBlend(mode, a);
        direct.SetBlend(mode, a);
        break;
      }
      case 1:
        list.SetTint(a, b, 255 - a);
        direct.SetTint(a, b, 255 - a);
        break;
      case 2:
        list.SetFilter(a & 1);
        direct.SetFilter(a & 1);
        break;
      case 3:
        list.Draw(img, x, y, trans, mirror);
        if (mirror)
          direct.DrawMirrored(*img, x, y, trans);
        else
          direct.Draw(*img, x, y, trans);
        break;
      case 4:
        list.DrawRegion(img, x, y, a - 20, b - 20, 40, 30, trans, mirror);
        direct.DrawRegion(*img, x, y, a - 20, b - 20, 40, 30, trans, mirror);
        break;
      case 5: {
        double scale = 0.3 + a / 40.0, angle = b * 0.05;
        list.DrawRotated(img, x + 0.5, y + 0.25, scale, angle, trans, mirror);
        direct.DrawRotated(*img, x + 0.5, y + 0.25, scale, angle, trans, mirror);
        break;
      }
      case 6:
        list.DrawStretched(img, x, y, x + a - 60, y + b - 60, trans);
        direct.DrawStretched(*img, x, y, x + a - 60, y + b - 60, trans);
        break;
      case 7: {
        const float q[8] = {float(x), float(y), float(x + 200 + a), float(y - 30),
                            float(x + 260), float(y + 150 + b), float(x - 40), float(y + 120)};
        list.DrawQuad(img, q, trans);
        direct.DrawQuad(*img, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], trans);
        break;
      }
      case 8: {
        const uint32_t colour = uint32_t(rng()) & 0xFFFFFF;
        list.FillBox(x, y, x + a, y + b, colour);
        direct.FillBox(x, y, x + a, y + b, colour);
        break;
      }
      default:
        if (a < 8) {
          list.Clear(0x102030);
          direct.Clear(0x102030);
        }
        break;
    }
  }
}

TEST(BandRendering, GivesThePictureOfDrawingDirectly) {
  // Narrow bands put many band edges through every kind of draw: a call
  // skipped in a band it does reach would leave a gap there.
  struct Case {
    int threads, band_rows;
  };
  for (Case c : {Case{1, BandRenderer::kBandRows}, Case{2, BandRenderer::kBandRows},
                 Case{3, BandRenderer::kBandRows}, Case{2, 5}, Case{3, 5}}) {
    for (uint32_t seed : {11u, 12u, 13u}) {
      SCOPED_TRACE(testing::Message() << c.threads << " threads, bands of " << c.band_rows
                                      << ", seed " << seed);
      DrawList list;
      Canvas direct, banded;
      direct.Clear(0x405060);
      banded.Clear(0x405060);
      RandomCalls(seed, 400, list, direct);
      BandRenderer renderer(c.threads, c.band_rows);
      ASSERT_EQ(renderer.threads(), c.threads);
      renderer.Render(list, banded);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          ASSERT_EQ(banded.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
      EXPECT_EQ(banded.blend_mode(), direct.blend_mode());
      EXPECT_EQ(banded.blend_opacity(), direct.blend_opacity());
      EXPECT_EQ(banded.filter(), direct.filter());
    }
  }
}

// A frame as the game records it: the screen cleared, then three updates,
// each laying the terrain (two opaque tiles, one above the other), the
// sprites over it, and the side panels drawn opaque at the end. Only the
// last update's sprites show: the earlier ones, the one across the tiles'
// seam included, are hidden, and so is the clear, which terrain and panels
// paint over whole; the picture is the one drawn call by call.
TEST(BandRendering, SkipsWhatALaterOpaqueDrawCovers) {
  const Image terrain = Tile(384, 240, 7), panel = Tile(128, 480, 8);
  const Image& sprite = Sprites()[1];
  DrawList list;
  Canvas direct, banded;
  auto both = [&](auto&& call) {
    call(list);
    call(direct);
  };
  both([&](auto& c) { c.Clear(0x203040); });
  for (int update = 0; update < 3; ++update) {
    both([&](auto& c) { c.SetBlend(0, 0); });
    list.Draw(&terrain, 128, 0, false, false);
    list.Draw(&terrain, 128, 240, false, false);
    direct.Draw(terrain, 128, 0, false);
    direct.Draw(terrain, 128, 240, false);
    both([&](auto& c) { c.SetBlend(2, 200); });
    for (int k = 0; k < 10; ++k) {
      const int x = 130 + 33 * k, y = 20 + 45 * k + update;  // k = 5 lies across the seam
      list.Draw(&sprite, x, y, true, false);
      direct.Draw(sprite, x, y, true);
    }
  }
  both([&](auto& c) { c.SetBlend(1, 255); });  // alpha at full opacity lands as itself
  list.Draw(&panel, 0, 0, false, false);
  direct.Draw(panel, 0, 0, false);
  list.Draw(&panel, 512, 0, false, false);
  direct.Draw(panel, 512, 0, false);
  BandRenderer renderer(2);
  renderer.Render(list, banded);
  EXPECT_EQ(list.hidden_count(), 1 + 2 * 2 + 2 * 10)
      << "the clear, and the first two updates' terrain and sprites";
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(banded.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
}

// Stage 5's terrain has see-through holes, so it covers nothing; the side
// panels still do, and the frame's clear is made only between them. The
// picture is the one of the whole clear, and the clear's cost is counted
// for the columns it fills.
TEST(BandRendering, AClearIsMadeOnlyBetweenThePanels) {
  const Image panel = Tile(128, 480, 8);
  const Image holed = Sprite(384, 480, 11);  // a fifth of it see-through
  struct Case {
    const char* what;
    bool left_panel, right_panel;
    int cleared_from, cleared_to;
  } cases[] = {
      {"both panels", true, true, 128, 512},
      {"the left panel only", true, false, 128, 640},
      {"the right panel only", false, true, 0, 512},
      {"no panel", false, false, 0, 640},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list;
    Canvas direct, banded;
    for (Canvas* screen : {&direct, &banded}) {
      for (int i = 0; i < 640 * 480; ++i) screen->pixels()[i] = uint32_t(i) * 0x9E3779B1u;
    }
    list.Clear(0x0A0B0C);
    direct.Clear(0x0A0B0C);
    list.Draw(&holed, 128, 0, true, false);
    direct.Draw(holed, 128, 0, true);
    if (k.left_panel) {
      list.Draw(&panel, 0, 0, false, false);
      direct.Draw(panel, 0, 0, false);
    }
    if (k.right_panel) {
      list.Draw(&panel, 512, 0, false, false);
      direct.Draw(panel, 512, 0, false);
    }
    BandRenderer renderer(2);
    renderer.Render(list, banded);
    EXPECT_EQ(list.hidden_count(), 0);
    const int64_t panels = (k.left_panel + k.right_panel) * int64_t(128) * 480;
    EXPECT_EQ(list.cost(), int64_t(k.cleared_to - k.cleared_from) * 480 / 4 + 384 * 480 + panels);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(banded.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
  }
}

// A list that draws the terrain before it sets any blend (the game's stage
// frames do) starts in the screen's: with none, the terrain covers the
// clear and the sprites under it; with add, it covers nothing, and hiding
// anything would change the picture.
TEST(BandRendering, DrawsBeforeTheFirstBlendCoverInTheScreensBlend) {
  const Image ground = Tile(640, 480, 9);
  const Image& sprite = Sprites()[1];
  struct Case {
    int mode, opacity, hidden;
  } cases[] = {{0, 0, 2}, {1, 255, 2}, {1, 200, 0}, {2, 255, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen in mode " << c.mode << " at " << c.opacity);
    Canvas direct, banded;
    for (Canvas* screen : {&direct, &banded}) {
      screen->Clear(0x304050);
      screen->SetBlend(c.mode, c.opacity);
    }
    DrawList list;
    list.Clear(0x102030);
    list.Draw(&sprite, 200, 100, true, false);
    list.Draw(&ground, 0, 0, false, false);
    list.SetBlend(2, 128);
    list.Draw(&sprite, 300, 200, true, false);
    direct.Clear(0x102030);
    direct.Draw(sprite, 200, 100, true);
    direct.Draw(ground, 0, 0, false);
    direct.SetBlend(2, 128);
    direct.Draw(sprite, 300, 200, true);
    BandRenderer renderer(2);
    renderer.Render(list, banded);
    EXPECT_EQ(list.hidden_count(), c.hidden);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(banded.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
  }
}

// Left to choose, the renderer draws a light frame on its own thread (the
// second would cost more than it saves) and a heavy one on both; given a
// count, it uses them all on every frame. The picture is the same.
TEST(BandRendering, SplitsOnlyFramesHeavyEnoughWhenLeftToChoose) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: nothing to split over";
  const Image layer = Tile(640, 480, 10);
  auto frame = [&](DrawList& list, int layers) {
    list.Draw(&Sprites()[1], 100, 100, true, false);
    list.SetBlend(2, 100);
    for (int k = 0; k < layers; ++k) list.DrawRotated(&layer, 320, 240, 1.1, 0.1 * k, true, false);
  };
  struct Case {
    int threads, layers, drawn_on;
  } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 3, 2}, {2, 0, 2}, {1, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads asked, " << c.layers << " layers");
    DrawList list, alone;
    frame(list, c.layers);
    frame(alone, c.layers);
    Canvas screen, direct;
    BandRenderer renderer(c.threads);
    renderer.Render(list, screen);
    BandRenderer(1).Render(alone, direct);
    EXPECT_EQ(renderer.last_threads(), c.drawn_on) << "cost " << list.cost();
    EXPECT_TRUE(std::equal(screen.pixels(), screen.pixels() + 640 * 480, direct.pixels()));
  }
}

TEST(BandRendering, EachFrameStartsFromTheStateTheLastOneLeft) {
  Canvas screen;
  screen.Clear(0x101010);
  BandRenderer renderer(2);
  DrawList first;
  first.SetBlend(2, 255);  // add, and nothing drawn yet
  renderer.Render(first, screen);
  DrawList second;
  second.FillBox(0, 0, 640, 480, 0x202020);
  renderer.Render(second, screen);
  EXPECT_EQ(screen.Pixel(5, 5), 0x303030u) << "top band";
  EXPECT_EQ(screen.Pixel(5, 470), 0x303030u) << "bottom band";
}

TEST(BandRendering, PlatformDrawsLandBeforeAnythingReadsTheScreen) {
  ScratchDir dir;
  WriteBmp(dir / "bmp/red.bmp", 4, 4, std::vector<uint32_t>(16, 0xFF0000));
  HeadlessPlatform p(dir.path());
  p.RecordFrames(true);
  int red = p.LoadImage("bmp\\red.bmp");
  ASSERT_GE(red, 0);
  // Drawn, then released before the frame is shown: the draw still counts.
  p.DrawImage(10, 300, red, 1);
  p.ReleaseImage(red);
  // More text than the text cache holds, all in one frame.
  for (int i = 0; i < 300; ++i) p.DrawTextFormatted(i % 600, (i / 20) * 16, MakeColor(0, 255, 0), "%d", i);
  p.PresentFrame();
  const std::vector<uint32_t>& frame = p.recorded_frames().back();
  EXPECT_EQ(frame[size_t(301 * 640 + 11)] & 0xFFFFFF, 0xFF0000u);
  int green = 0;
  for (uint32_t px : frame) green += (px & 0xFFFFFF) == 0x00FF00;
  EXPECT_GT(green, 300 * 5);
}

}  // namespace
