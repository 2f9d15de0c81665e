// The platform's file, handle and input behaviour on the headless backend:
// bitmap loading and tiling, failed handles, the input script, the virtual
// clock, the keyboard's pad bits and screenshots.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/bitmap_file.h"
#include "platform/headless_platform.h"
#include "platform/keymap.h"
#include "platform/text.h"
#include "test_files.h"

namespace {

// 3 x 2 with every pixel distinct, one of them black (transparent).
const std::vector<uint32_t> kSmall = {0x102030, 0x000000, 0xFF8000,  //
                                      0x00FF00, 0x0000FF, 0xFFFFFF};

// WriteBmp takes its pixels top row first, so whatever the depth or the order of the rows in the
// file, the loaded image must list them in the order of kSmall.
TEST(BitmapFile, ReadsEveryDepthAndRowOrder) {
  struct Case {
    int bits;
    bool top_down;
  } cases[] = {{24, false}, {24, true}, {8, false}, {8, true}};
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "-bit, top_down " << c.top_down);
    std::string path = dir / "img.bmp";
    WriteBmp(path, 3, 2, kSmall, c.bits, c.top_down);
    Image img;
    std::string error;
    // The asserts on the load and the size end the test early, because the loop below indexes px
    // and needs six pixels there.
    ASSERT_TRUE(LoadBitmapFile(path, img, error)) << error;
    ASSERT_EQ(img.w, 3);
    ASSERT_EQ(img.h, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(img.px[size_t(i)], OpaqueUnlessBlack(kSmall[size_t(i)])) << i;
    // Index 1 is the black pixel of kSmall. The plain 0 checks it without relying on
    // OpaqueUnlessBlack, which supplies the other expected values.
    EXPECT_EQ(img.px[1], 0u) << "black must load as fully transparent";
  }
}

TEST(BitmapFile, RejectsMissingAndBrokenFiles) {
  ScratchDir dir;
  Image img;
  std::string error;
  EXPECT_FALSE(LoadBitmapFile(dir / "nope.bmp", img, error));
  EXPECT_EQ(error, "No such file or directory");
  // A folder exists under the name and on Linux can even be opened for reading, so a loader has to
  // look further than whether the path opens.
  std::filesystem::create_directories(dir / "folder.bmp");
  EXPECT_FALSE(LoadBitmapFile(dir / "folder.bmp", img, error));
  // Opening a FIFO for reading normally blocks until something opens the other end. Nothing here
  // does, so a loader that simply opened it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(LoadBitmapFile(dir / "fifo.bmp", img, error));  // and does not wait for a writer
  std::vector<uint8_t> truncated = MakeBmp(3, 2, kSmall, 24, false);
  // A BMP has 54 bytes of headers, 14 for the file and 40 for the picture, so a cut at 30 ends
  // inside the second one.
  truncated.resize(30);
  WriteBytes(dir / "short.bmp", truncated);
  EXPECT_FALSE(LoadBitmapFile(dir / "short.bmp", img, error));
  WriteText(dir / "text.bmp", "this is not a bitmap at all, just words");
  EXPECT_FALSE(LoadBitmapFile(dir / "text.bmp", img, error));
}

// A bitmap header claiming w x h pixels at `bits` a pixel, followed by only
// `pixel_bytes` bytes of pixels: what a hostile or damaged file looks like.
std::vector<uint8_t> ClaimingBmp(int32_t w, int32_t h, int bits, size_t pixel_bytes) {
  // Starting from a valid 1 x 1 picture keeps every header field not overwritten below well
  // formed, so a refusal comes from the claimed values. Only the 54 header bytes are kept.
  std::vector<uint8_t> b = MakeBmp(1, 1, {0x808080}, 24, false);
  b.resize(54);
  std::vector<uint8_t> header;
  // The cast keeps the two's complement bits, so a height of -8000 lands in the file as a negative
  // number, which in a BMP means rows stored top down. Width and height are neighbours, at bytes
  // 18 and 22, so one copy of eight bytes sets both.
  PutLe(header, uint32_t(w), 4);
  PutLe(header, uint32_t(h), 4);
  std::copy(header.begin(), header.end(), b.begin() + 18);
  // The depth is a 16-bit little-endian field; the high byte is already 0 from the 24-bit picture,
  // so the low byte is enough.
  b[28] = uint8_t(bits);
  b.resize(54 + pixel_bytes, 0x40);
  return b;
}

// Overwrites the four-byte compression field at offset 30, lowest byte first: 0x9200C060 becomes
// 60 C0 00 92. The bytes come in by value, so the caller's copy is not changed.
std::vector<uint8_t> WithCompression(std::vector<uint8_t> b, uint32_t compression) {
  for (int i = 0; i < 4; ++i) b[size_t(30 + i)] = uint8_t(compression >> (8 * i));
  return b;
}

// Sizes are checked before a pixel is decoded: each of these once made the
// start allocate gigabytes or hang for seconds.
TEST(BitmapFile, RefusesSizesTheFileCannotBeBeforeDecoding) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // The smallest picture the caller can use. A row of 64 pixels at 24 bits takes 192 bytes, so
    // the 64 x 64 case holds 1,920 of the 12,288 bytes it claims, while the tile grid case is a
    // valid 3 x 2 file refused only because 4 columns are asked for.
    int min_w, min_h;
  } cases[] = {
      {"1 x 2,000,000,000 in 1 KB", ClaimingBmp(1, 2'000'000'000, 24, 970), 1, 1},
      {"30000 x 30000", ClaimingBmp(30000, 30000, 24, 1000), 1, 1},
      {"8000 x 8000 top-down", ClaimingBmp(8000, -8000, 24, 1000), 1, 1},
      {"64 x 16,777,216 in 315 bytes", ClaimingBmp(64, 16'777'216, 24, 261), 64, 64},
      {"64 x 64 with only 10 rows", ClaimingBmp(64, 64, 24, 10 * 192), 64, 64},
      {"4096 x 4096 at 1 bit in 1 KB", ClaimingBmp(4096, 4096, 1, 970), 1, 1},
      {"no width", ClaimingBmp(0, 16, 24, 100), 1, 1},
      {"negative width", ClaimingBmp(-16, 16, 24, 100), 1, 1},
      {"smaller than its tile grid", MakeBmp(3, 2, kSmall, 24, false), 4, 2},
      {"2835 x 2835 of no known compression", WithCompression(ClaimingBmp(2835, 2835, 1, 24), 0x9200C060), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new image for each case, so an empty px afterwards shows that this refusal handed back no
    // pixels.
    Image img;
    std::string error;
    EXPECT_FALSE(DecodeBitmap(c.bytes.data(), c.bytes.size(), c.min_w, c.min_h, img, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(img.px.empty());
  }
  // The size check leaves real pictures alone, at the tile grid and beyond it.
  std::vector<uint8_t> small = MakeBmp(3, 2, kSmall, 24, false);
  Image img;
  std::string error;
  // The minimum is inclusive: a 3 x 2 picture passes when 3 x 2 is asked for, while the 4 x 2 case
  // above is refused.
  EXPECT_TRUE(DecodeBitmap(small.data(), small.size(), 3, 2, img, error)) << error;
  EXPECT_TRUE(DecodeBitmap(small.data(), small.size(), 1, 1, img, error)) << error;
}

// Each test gets its own folder and platform, so no handle or file passes between tests. The
// folder must be declared before the platform, which takes its path on construction; destruction
// runs in reverse, so the platform goes first.
class HeadlessImages : public testing::Test {
 protected:
  ScratchDir dir;
  HeadlessPlatform p{dir.path()};
};

TEST_F(HeadlessImages, TilesAreCutRowByRowAndStopAtTheCount) {
  // A 3 x 2 sheet of 2 x 1 tiles whose pixels name their tile.
  std::vector<uint32_t> rgb(6 * 2);
  // The tile number sits in the green byte, offset by 0x10 so that no pixel is black and turns
  // see-through. The pixel at x 4, y 1 belongs to tile 1 * 3 + 4 / 2 = 5 and becomes 0x1500.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) rgb[size_t(y * 6 + x)] = uint32_t(0x10 + (y * 3 + x / 2)) << 8;
  WriteBmp(dir / "bmp/sheet.bmp", 6, 2, rgb);
  int handles[6];
  // The grid holds six tiles but only five are asked for; 99 in the sixth entry reveals a write
  // past the count.
  std::fill(std::begin(handles), std::end(handles), 99);
  // The file was written under a forward slash and is loaded by a backslash name, so the platform
  // has to translate the separator.
  ASSERT_EQ(p.LoadImageTiles("bmp\\sheet.bmp", 5, 3, 2, 2, 1, handles), 0);
  for (int i = 0; i < 5; ++i) {
    const Image* tile = p.ImageOf(handles[i]);
    ASSERT_NE(tile, nullptr) << i;
    EXPECT_EQ(tile->w, 2);
    EXPECT_EQ(tile->h, 1);
    EXPECT_EQ(tile->px[0], 0xFF000000u | uint32_t(0x10 + i) << 8) << "tile " << i;
  }
  EXPECT_EQ(handles[5], 99) << "nothing past the count is written";
}

TEST_F(HeadlessImages, FailedLoadsGiveMinusOneAndNameTheFile) {
  WriteBmp(dir / "bmp/tiny.bmp", 3, 2, kSmall);
  struct Case {
    const char* file;
    int count, columns, rows, w, h;
  } cases[] = {
      {"bmp\\missing.bmp", 2, 2, 1, 1, 1},  // no such file
      {"bmp\\tiny.bmp", 4, 2, 2, 2, 2},     // sheet too small for the grid
      {"bmp\\tiny.bmp", 3, 1, 2, 1, 1},     // more tiles than the grid holds
      {"bmp\\tiny.bmp", 1, 1, 1, 1 << 20, 1},  // a grid no picture could hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Preset to a value that is neither -1 nor a likely leftover, so the check below proves that
    // each entry up to the count was written on failure.
    int handles[4] = {7, 7, 7, 7};
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.LoadImageTiles(c.file, c.count, c.columns, c.rows, c.w, c.h, handles), -1);
    std::string err = testing::internal::GetCapturedStderr();
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(handles[i], -1);
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    // One newline means one line of message for the whole call, not one for each tile.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(HeadlessImages, FailedAndReleasedHandlesDrawNothing) {
  WriteBmp(dir / "bmp/red.bmp", 2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
  // The missing file is expected to print an error; capturing it and dropping the text keeps it
  // out of the test's output.
  testing::internal::CaptureStderr();
  int missing = p.LoadImage("bmp\\absent.bmp");
  testing::internal::GetCapturedStderr();
  int red = p.LoadImage("bmp\\red.bmp");
  ASSERT_EQ(missing, -1);
  ASSERT_GE(red, 0);
  p.ReleaseImage(red);
  // Three ways for a handle to be dead: its load failed, it was released, or it was never given
  // out. Each goes through all four drawing calls.
  for (int handle : {missing, red, 12345}) {
    p.DrawImage(0, 0, handle, 0);
    p.DrawImageRotated(10, 10, 2.0, 1.0, handle, 0, 0);
    p.DrawImageStretched(0, 0, 50, 50, handle, 0);
    p.DrawImageQuad(0, 0, 40, 0, 40, 40, 0, 40, handle, 0);
  }
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(p.canvas().Pixel(x, y), 0u);
  // A new load never reuses the released handle.
  EXPECT_NE(p.LoadImage("bmp\\red.bmp"), red);
}

TEST_F(HeadlessImages, KnowWhichPicturesHaveNoSeeThroughPixel) {
  // The canvas copies an opaque picture instead of blending it, so the flag
  // must be exact: one black (see-through) pixel clears it, and a capture
  // (whose black turns see-through) never keeps it.
  WriteBmp(dir / "bmp/solid.bmp", 2, 2, {0x102030, 0x405060, 0x708090, 0x010101});
  WriteBmp(dir / "bmp/holed.bmp", 2, 2, {0x102030, 0x405060, 0x000000, 0x010101});
  const int solid = p.LoadImage("bmp\\solid.bmp"), holed = p.LoadImage("bmp\\holed.bmp");
  int tiles[2];
  // The black pixel is the first of the bottom row. Cut into two 2 x 1 tiles, only the second
  // contains it, so the flag has to be worked out for each tile and not copied from the sheet.
  ASSERT_EQ(p.LoadImageTiles("bmp\\holed.bmp", 2, 1, 2, 2, 1, tiles), 0);
  EXPECT_TRUE(p.ImageOf(solid)->opaque);
  EXPECT_FALSE(p.ImageOf(holed)->opaque);
  EXPECT_TRUE(p.ImageOf(tiles[0])->opaque);  // the top row has no black
  EXPECT_FALSE(p.ImageOf(tiles[1])->opaque);
  const int cap = p.CreateBlankImage(4, 4);
  EXPECT_FALSE(p.ImageOf(cap)->opaque);
  // The screen is filled with a colour that is not black, so the captured area has no see-through
  // pixel and the flag must still stay clear.
  p.FillBox(0, 0, 640, 480, MakeColor(9, 9, 9), 1);
  p.CaptureScreen(0, 0, 4, 4, cap);
  EXPECT_FALSE(p.ImageOf(cap)->opaque);
}

// A stretch drawn again and again is drawn from samples kept after its
// second sight; they must never outlive what they were taken from: the
// picture (a capture writes into it) and the filter.
TEST_F(HeadlessImages, AStretchDrawnAgainFollowsItsPictureAndFilter) {
  const int pic = p.CreateBlankImage(2, 2);
  // Builds the picture on the back screen and captures it from there. FillBox leaves out its right
  // and bottom edges, so the boxes cover column 0 and column 1. The canvas is left dirty, which is
  // why drawn clears it again.
  auto paint = [&](uint32_t left, uint32_t right) {  // the picture: two columns
    p.ClearBackScreen();
    p.FillBox(0, 0, 1, 2, left, 1);
    p.FillBox(1, 0, 2, 2, right, 1);
    p.CaptureScreen(0, 0, 2, 2, pic);
  };
  // What a canvas of its own draws for the picture as it is now.
  auto expected = [&](int filter) {
    // A canvas made anew for each call can hold no samples from an earlier draw, which makes it
    // the reference. The pixels are copied out because the canvas ends with the call.
    Canvas c;
    c.SetFilter(filter);
    c.DrawStretched(*p.ImageOf(pic), 100, 50, 300, 250, false);
    return std::vector<uint32_t>(c.pixels(), c.pixels() + 640 * 480);
  };
  auto drawn = [&](int filter) {
    p.SetFilterMode(filter);
    p.ClearBackScreen();
    p.DrawImageStretched(100, 50, 300, 250, pic, 0);
    const uint32_t* px = p.canvas().pixels();
    return std::vector<uint32_t>(px, px + 640 * 480);
  };
  // The steps depend on their order. After a new capture or a change of filter the same stretch is
  // drawn twice more, so that samples kept under the new conditions are used as well. The last
  // step returns to a filter used earlier, to catch samples left from the nearest one.
  struct Step {
    const char* what;
    uint32_t left, right;  // repaint the picture first, unless both are 0
    int filter;
  } steps[] = {
      {"first sight", MakeColor(200, 30, 30), MakeColor(30, 30, 200), 1},
      {"second sight: samples kept", 0, 0, 1},
      {"drawn from the samples", 0, 0, 1},
      {"the picture captured anew", MakeColor(20, 220, 20), MakeColor(250, 250, 250), 1},
      {"again after the capture", 0, 0, 1},
      {"and once more", 0, 0, 1},
      {"nearest sampling", 0, 0, 0},
      {"nearest again", 0, 0, 0},
      {"nearest from its samples", 0, 0, 0},
      {"bilinear once more", 0, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.left || s.right) paint(s.left, s.right);
    const std::vector<uint32_t> want = expected(s.filter), got = drawn(s.filter);
    size_t differing = 0;
    // Only the colour bits are compared, and the differences are counted so that a failure prints
    // one number instead of two lists of 307,200 pixels.
    for (size_t i = 0; i < want.size(); ++i) differing += (want[i] & 0xFFFFFF) != (got[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0u);
  }
  // A released picture's kept samples draw nothing either.
  p.ReleaseImage(pic);
  EXPECT_EQ(drawn(0), std::vector<uint32_t>(640 * 480, 0u));
}

TEST_F(HeadlessImages, CaptureThenDrawReproducesTheScreen) {
  p.FillBox(10, 10, 30, 20, MakeColor(200, 100, 50), 1);
  // A black box tests the last argument of DrawImage below: with 0, black pixels of the capture
  // must be written too.
  p.FillBox(15, 12, 18, 14, MakeColor(0, 0, 0), 1);
  int cap = p.CreateBlankImage(640, 480);
  p.CaptureScreen(0, 0, 640, 480, cap);
  std::vector<uint32_t> before(p.canvas().pixels(), p.canvas().pixels() + 640 * 480);
  p.ClearBackScreen();
  // Repainting in a colour the saved screen does not contain makes skipped pixels visible: where
  // black was left out, 9, 9, 9 would show instead.
  p.FillBox(0, 0, 640, 480, MakeColor(9, 9, 9), 1);
  p.DrawImage(0, 0, cap, 0);
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(p.canvas().pixels()[i] & 0xFFFFFF, before[i] & 0xFFFFFF) << i;
}

TEST(InputScript, ParsesKeysAndCloses) {
  std::vector<InputEvent> events;
  std::string error;
  // The lines are out of order on purpose. The parser sorts by frame, so "5 -z", first in the
  // script, comes out as event 3, and the comment and the blank line yield no event.
  ASSERT_TRUE(
      ParseInputScript("# comment\n\n5 -z\n0 +z\n3 +up\n9 close\n3 +esc\n12 unfocus\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].frame, 0);
  EXPECT_EQ(events[0].set1, scan::kZ);
  EXPECT_TRUE(events[0].down);
  EXPECT_EQ(events[1].set1, scan::kUp);  // same frame keeps script order
  EXPECT_EQ(events[2].set1, scan::kEsc);
  EXPECT_EQ(events[3].frame, 5);
  EXPECT_FALSE(events[3].down);
  // Closing and losing focus travel in the same field as scan codes, as special values.
  EXPECT_EQ(events[4].set1, kWindowClose);
  EXPECT_EQ(events[5].set1, kWindowFocusLoss);
}

TEST(InputScript, RejectsMalformedLinesNamingThem) {
  for (const char* bad : {"x +z", "5 +nosuchkey", "5 z", "5", "-1 +z", "5 +z extra", "5 open"}) {
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("0 +z\n") + bad + "\n", events, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(Headless, ScriptedKeysFollowPresentedFrames) {
  HeadlessPlatform p(".");
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("0 +z\n2 +left\n3 -z\n4 close\n", events, error));
  p.SetInput(events);
  p.PlatformInit();
  // An event for frame N takes effect once N frames have been presented. Left, scripted for frame
  // 2, is therefore still up after one PresentFrame and down after two.
  EXPECT_EQ(p.IsKeyDown(scan::kZ), 1) << "frame 0 keys are held from the start";
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), pad::Button(1));
  p.PresentFrame();
  EXPECT_EQ(p.IsKeyDown(scan::kLeft), 0);
  p.PresentFrame();
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), pad::Button(1) | pad::kLeft);
  p.PresentFrame();
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), pad::kLeft);
  // Three frames have been presented and the close is set for frame 4, so the window must still be
  // open here.
  EXPECT_EQ(p.ProcessMessage(), 0);
  p.PresentFrame();
  EXPECT_NE(p.ProcessMessage(), 0);
  EXPECT_NE(p.ProcessMessage(), 0) << "a closed window stays closed";
}

TEST(Headless, VirtualClockAndFrameLimit) {
  for (int hz : {60, 144, 240}) {
    HeadlessPlatform p(".", hz);
    // The limit is a number of frames. No script closes the window, so reaching the limit is what
    // ends the loop, after one second's worth of frames at this rate.
    p.SetFrameLimit(hz);
    EXPECT_EQ(p.QueryDisplayHz(), hz);
    int frames = 0;
    while (p.ProcessMessage() == 0) {
      p.PresentFrame();
      ++frames;
    }
    EXPECT_EQ(frames, hz);
    // Time has to be kept finer than whole milliseconds: at 144 Hz a frame lasts 6.94 ms, and
    // adding 6 or 7 each time would end at 864 or 1008 instead of 1000.
    EXPECT_EQ(p.GetMilliseconds(), 1000) << hz;
  }
}

TEST(Keyboard, EveryKeyOfThePadWordSetsItsBit) {
  struct Case {
    int set1, bits;
  } cases[] = {
      {scan::kDown, pad::kDown},       {scan::kPad2, pad::kDown},       {scan::kLeft, pad::kLeft},
      {scan::kPad4, pad::kLeft},       {scan::kRight, pad::kRight},     {scan::kPad6, pad::kRight},
      {scan::kUp, pad::kUp},           {scan::kPad8, pad::kUp},         {scan::kZ, 0x10},
      {scan::kX, 0x20},                {scan::kC, 0x40},                {scan::kA, 0x80},
      {scan::kS, 0x100},               {scan::kD, 0x200},               {scan::kQ, 0x400},
      {scan::kW, 0x800},               {scan::kEsc, 0x1000},            {scan::kSpace, 0x2000},
  };
  for (const Case& c : cases) {
    // A new platform for each key, since a key set down stays down and its bit would mix into the
    // next case.
    HeadlessPlatform p(".");
    p.SetKey(c.set1, true);
    EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), c.bits) << std::hex << c.set1;
    EXPECT_EQ(p.ReadPadBits(0x1), 0) << "only the keyboard-and-pad-1 word is merged";
  }
  // Two keys for the same direction must merge into one bit; adding their values instead of
  // combining them would set a different bit.
  HeadlessPlatform both(".");
  both.SetKey(scan::kUp, true);
  both.SetKey(scan::kPad8, true);
  both.SetKey(scan::kX, true);
  EXPECT_EQ(both.ReadPadBits(kPadKeyAndPad1), pad::kUp | 0x20);
}

TEST(Keyboard, ScriptNamesMapToScanCodes) {
  struct Case {
    const char* name;
    // The arrows are extended keys, whose codes here have the top bit set: up is 0x48 with 0x80
    // added, 0xC8. That keeps them apart from the numeric pad, where 8 is plain 0x48. An unknown
    // name gives -1.
    int set1;
  } cases[] = {{"up", 0xC8},  {"down", 0xD0}, {"left", 0xCB}, {"right", 0xCD}, {"z", 0x2C},
               {"x", 0x2D},   {"c", 0x2E},    {"a", 0x1E},    {"s", 0x1F},     {"d", 0x20},
               {"q", 0x10},   {"w", 0x11},    {"esc", 0x01},  {"space", 0x39}, {"bogus", -1}};
  for (const Case& c : cases) EXPECT_EQ(Set1FromKeyName(c.name), c.set1) << c.name;
}

TEST(Headless, ScreenshotsArePngsOfTheRightFrame) {
  ScratchDir dir;
  HeadlessPlatform p(dir.path());
  // Screenshot numbers count presented frames from 1, so shot 2 must not exist after the first
  // PresentFrame and must be there after the second.
  p.AddScreenshot(2, dir / "two.png");
  p.FillBox(0, 0, 640, 480, MakeColor(255, 0, 0), 1);
  p.PresentFrame();
  EXPECT_FALSE(std::filesystem::exists(dir / "two.png"));
  p.PresentFrame();
  std::ifstream png(dir / "two.png", std::ios::binary);
  ASSERT_TRUE(png);
  // Enough for the size: a PNG starts with 8 signature bytes, then the length and type of the IHDR
  // chunk, 4 bytes each, then width at 16 and height at 20. Byte 0 of the signature is not a
  // letter, so the name is read from byte 1.
  unsigned char head[24];
  png.read(reinterpret_cast<char*>(head), 24);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
  // IHDR width and height, big-endian.
  EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 640);
  EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 480);
  EXPECT_FALSE(p.screenshot_failed());

  // A screenshot that cannot be written does not stop the frame; it is reported on stderr and
  // remembered in a flag.
  HeadlessPlatform bad(dir.path());
  bad.AddScreenshot(1, dir.path() + "/no/such/folder/x.png");
  testing::internal::CaptureStderr();
  bad.PresentFrame();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("x.png"), std::string::npos);
  EXPECT_TRUE(bad.screenshot_failed());
}

TEST(Headless, ScreenTextIsDrawnOverThePresentedFrameOnly) {
  HeadlessPlatform p(".");
  p.RecordFrames(true);
  p.PrintScreenText("LOADING%s", "...");
  EXPECT_EQ(p.screen_text(), "LOADING...");
  p.PresentFrame();
  // Cleared between the two presents, so the first recorded frame must carry the text and the
  // second must not.
  p.ClearScreenText();
  p.PresentFrame();
  const auto& frames = p.recorded_frames();
  ASSERT_EQ(frames.size(), 2u);
  auto lit = [](const std::vector<uint32_t>& f) {
    int n = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 200; ++x) n += (f[size_t(y * 640 + x)] & 0xFFFFFF) != 0;
    return n;
  };
  EXPECT_GT(lit(frames[0]), 20) << "the log shows at the top left";
  EXPECT_EQ(lit(frames[1]), 0) << "a cleared log shows nothing";
  // The text goes onto the presented copy alone. If it were drawn into the canvas, it would remain
  // there after being cleared and end up in screen captures.
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(p.canvas().pixels()[i] & 0xFFFFFF, 0u);
}

}  // namespace

namespace {

// Counts exact matches in a box whose right and bottom edges are left out. Softened edge pixels of
// text differ from the full colour and are not counted, so callers ask for a modest minimum.
int CountPixels(const Canvas& c, uint32_t rgb, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += c.Pixel(x, y) == rgb;
  return n;
}

TEST(Text, DrawsFormattedTextInItsColourWhereAsked) {
  HeadlessPlatform p(".");
  p.SetTextSize(16);
  p.SetTextWeight(9);
  p.DrawTextFormatted(100, 200, MakeColor(255, 40, 0), "SCORE %d", 42);
  const Canvas& c = p.canvas();
  EXPECT_GT(CountPixels(c, MakeColor(255, 40, 0), 100, 200, 200, 224), 20);
  // Nothing outside the text's box, and only shades of its colour inside.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t px = c.Pixel(x, y);
      if (px == 0) continue;
      ASSERT_TRUE(x >= 100 && x < 200 && y >= 200 && y < 224) << x << "," << y;
      // The text colour has no blue and the background is black, so blending the two at any
      // strength leaves the blue byte 0.
      ASSERT_EQ(px & 0xFF, 0u) << "blue where only red and green were drawn";
    }
}

TEST(Text, TheFontShowsJapanese) {
  // The ship screen carries a note in Japanese; the font must have the glyphs.
  EXPECT_NE(FindTextFont().find("ipa"), std::string::npos) << FindTextFont();
  // Lit pixels alone would not prove that the glyphs exist, since many fonts draw a box for a
  // missing one; that is why the font's name is checked first.
  HeadlessPlatform p(".");
  p.DrawTextFormatted(0, 0, MakeColor(255, 255, 255), "%s", "\u81ea\u6a5f\u306e\u8aac\u660e");
  EXPECT_GT(CountPixels(p.canvas(), MakeColor(255, 255, 255), 0, 0, 120, 24), 30);
}

}  // namespace
