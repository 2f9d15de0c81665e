// Start-up and the flow between splash, menus and stages: the time step, the
// ground map reader and its check, the splash's fades, the stage asset swap
// and how the program ends.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless_platform.h"
#include "recording_platform.h"
#include "platform/keymap.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "test_files.h"

namespace {

TEST(TimeStep, FollowsTheRefreshRate) {
  struct Case {
    int hz;
    double display_hz;
  } cases[] = {{60, 60}, {144, 144}, {240, 240}, {75, 75}, {30, 30}, {1000, 1000},
               // No rate, or one the time step cannot work at: run as 60 Hz.
               {0, 60}, {-5, 60}, {1, 60}, {29, 60}, {1001, 60}};
  for (const Case& c : cases) {
    Game g;
    SetTimeStep(g, c.hz);
    EXPECT_EQ(g.shell.display_hz, c.display_hz) << c.hz;
    EXPECT_DOUBLE_EQ(g.shell.scroll_step, 122.52239990234375 / c.display_hz);
    EXPECT_NEAR(g.shell.scroll_step * g.shell.step_ratio, 100.0 / c.display_hz, 1e-12);
    // Three updates a frame, display_hz frames a second.
    EXPECT_NEAR(g.shell.scroll_step * 3 * g.shell.display_hz, 367.5672, 1e-4);
  }
}

TEST(GroundMapFile, DigitsCountInFileOrderWhateverTheSpacing) {
  std::string plain = MapText({{0, 0}, {1, 19}, {959, 7}});
  std::string spaced, crlf, one_line, two_rows_a_line;
  int digits = 0;
  for (char c : plain) {
    spaced += c;
    if (c == '1') spaced += " \t ";  // spaces and tabs between the digits are skipped
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (c != '\n') one_line += c;
    if (c != '\n' || ++digits % 2 == 0) two_rows_a_line += c;
  }
  ScratchDir dir;
  for (const std::string& text : {plain, spaced, crlf, one_line, two_rows_a_line}) {
    WriteText(dir / "m.cl", text);
    GroundMap map;
    std::string error;
    ASSERT_TRUE(ReadGroundMap(dir / "m.cl", map, &error)) << error;
    int solid = 0;
    for (auto& row : map.cells)
      for (uint8_t cell : row) solid += cell;
    EXPECT_EQ(solid, 3);
    EXPECT_EQ(map.cells[0][0], 1);
    EXPECT_EQ(map.cells[1][19], 1);
    EXPECT_EQ(map.cells[959][7], 1);
  }
}

// Each of these once started the game silently (with all ones every shot
// was blocked). A map that is not whole is refused, its cells left free.
TEST(GroundMapFile, AMapThatIsNotWholeIsRefused) {
  const std::string good = MapText({{0, 0}});
  std::string random_bytes(20160, '\0');
  uint32_t seed = 1;
  for (char& c : random_bytes) c = char((seed = seed * 214013 + 2531011) >> 16);
  std::string all_ones = good;
  std::replace(all_ones.begin(), all_ones.end(), '0', '1');
  std::string nineteen = good;
  nineteen.erase(100, 1);                 // row 5 loses a cell...
  nineteen.insert(nineteen.size() - 1, "0");  // ...and the count is made up at the end
  std::string wall = MapText({{0, 0}});
  for (int c = kMapFirstPlayColumn; c <= kMapLastPlayColumn; ++c) wall[size_t(300 * 21 + c)] = '1';
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut to 2000 bytes", good.substr(0, 2000)},
      {"random bytes", random_bytes},
      {"all ones", all_ones},
      {"a row of 19 cells", nineteen},
      {"a row too many", good + std::string(20, '0') + "\n"},
      {"a letter", good.substr(0, 50) + "x" + good.substr(50)},
      {"another digit", good.substr(0, 50) + "2" + good.substr(51)},
      {"a wall across the playfield", wall},
      {"empty", ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(dir / "m.cl", c.text);
    GroundMap map;
    map.cells[5][5] = 1;  // stale contents must not survive a read
    std::string error;
    EXPECT_FALSE(ReadGroundMap(dir / "m.cl", map, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(map.cells[0][0], 0);
    EXPECT_EQ(map.cells[5][5], 0);
  }
  GroundMap map;
  std::string error;
  EXPECT_FALSE(ReadGroundMap(dir / "absent.cl", map, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// A minimal asset tree: the ground map and a flat-coloured splash logo.
constexpr uint32_t kLogo = 0x6496C8;

const std::string kMinimalMap = MapText({{kMapProbeRow, kMapProbeColumn}});

void WriteMinimalTree(const ScratchDir& dir, const std::string& map = kMinimalMap) {
  WriteText(dir / "mapdata/mapdata1.cl", map);
  WriteBmp(dir / "bmp/corvane.bmp", 512, 256, std::vector<uint32_t>(512 * 256, kLogo));
}

struct GameRun {
  ScratchDir dir;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  int exit_code = 0;
  std::string err;

  explicit GameRun(int frame_limit, const std::string& script = "",
                   const std::string& map = kMinimalMap) {
    WriteMinimalTree(dir, map);
    platform = std::make_unique<HeadlessPlatform>(dir.path());
    platform->RecordFrames(true);
    platform->SetFrameLimit(frame_limit);
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript(script, events, error)) << error;
    platform->SetInput(events);
    game->platform = platform.get();
    testing::internal::CaptureStderr();
    exit_code = RunGame(*game);
    err = testing::internal::GetCapturedStderr();
  }
  uint32_t Pixel(int frame, int x, int y) const {
    return platform->recorded_frames()[size_t(frame - 1)][size_t(y * 640 + x)] & 0xFFFFFF;
  }
};

uint32_t Grey(uint32_t v) { return v << 16 | v << 8 | v; }

uint32_t AlphaOver(uint32_t src, uint32_t dst, uint32_t p) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
    out |= (Mul255(p, s) + Mul255(d, 255 - p)) << shift;
  }
  return out;
}

// The loading line's frames: "LOADING", seven with one to seven dots, and
// "COMPLETE", all presented while the splash holds its 32nd frame.
constexpr int kLoadingFrames = 9;

TEST(Splash, FadesTheLogoInOverWhiteThenEverythingToBlack) {
  GameRun run(200);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_GE(run.platform->recorded_frames().size(), size_t(64 + kLoadingFrames));
  const int lx = 62 + 100, ly = 120 + 100;  // inside the logo
  for (int f = 1; f <= 31; ++f) {
    EXPECT_EQ(run.Pixel(f, lx, ly), AlphaOver(kLogo, 0xFFFFFF, uint32_t(8 * f))) << f;
    EXPECT_EQ(run.Pixel(f, 5, 5), 0xFFFFFFu) << f;
  }
  // The loading frames keep the full logo on white, so the splash never
  // flickers while the files load; then the splash's own 32nd frame.
  for (int f = 32; f <= 32 + kLoadingFrames; ++f) {
    EXPECT_EQ(run.Pixel(f, lx, ly), kLogo) << f;
    EXPECT_EQ(run.Pixel(f, 600, 470), 0xFFFFFFu) << f;
  }
  const int fade = 32 + kLoadingFrames;  // the last frame at full brightness
  for (int f = fade + 1; f <= fade + 31; ++f) {
    uint32_t p = uint32_t(8 * (f - fade));
    EXPECT_EQ(run.Pixel(f, lx, ly), AlphaOver(0, kLogo, p)) << f;
    EXPECT_EQ(run.Pixel(f, 600, 470), AlphaOver(0, 0xFFFFFF, p)) << f;
  }
  // The fully dark frame is never shown: the next frame is the menus' first.
  EXPECT_EQ(run.Pixel(fade + 32, lx, ly), 0u);
  EXPECT_EQ(run.Pixel(fade + 31, 600, 470), Grey(Mul255(255, 255 - 248)));
}

TEST(Splash, ClosingTheWindowEndsTheSplashAndTheProgram) {
  GameRun run(1000, "5 close\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.platform->frames_presented(), 5);
  EXPECT_TRUE(run.platform->ended());
}

TEST(Flow, EscInTheMenusQuitsCleanly) {
  GameRun run(1000, "80 +esc\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.platform->ended());
  EXPECT_EQ(run.game->shell.menu_result, 2);
  EXPECT_LT(run.platform->frames_presented(), 85);
}

TEST(Flow, ClosingInTheMenusEndsAtTheStageLoopCheck) {
  GameRun run(100);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.platform->frames_presented(), 100);
  EXPECT_TRUE(run.platform->ended());
  EXPECT_EQ(run.game->shell.menu_result, 0);
}

TEST(Flow, AMapWithoutItsProbeCellOrNotWholeStopsBeforeAnythingIsShown) {
  for (const std::string& map : {MapText({}), kMinimalMap.substr(0, 2000)}) {
    GameRun run(100, "", map);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.platform->frames_presented(), 0);
    EXPECT_TRUE(run.platform->ended());
    EXPECT_NE(run.err.find("mapdata1.cl"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// The recording platform, logging the loads and releases the stage swap
// makes and handing out made-up handles (one sheet per load), so the order
// of files can be checked without any files.
class LoadRecorder : public RecordingPlatform {
 public:
  LoadRecorder() : RecordingPlatform(".") {}
  std::vector<std::string> log;
  int next_sheet = 1;

  int LoadImageTiles(const char* file, int count, int, int, int w, int h, int* handles) override {
    log.push_back(std::string("image ") + file + " " + std::to_string(count) + " " +
                  std::to_string(w) + "x" + std::to_string(h));
    for (int i = 0; i < count; ++i) handles[i] = FakeHandle(next_sheet, i);
    next_sheet += 1;
    return 0;
  }
  int LoadSound(const char* file, int) override {
    log.push_back(std::string("sound ") + file);
    return FakeHandle(next_sheet++, 0);
  }
  void ReleaseImage(int h) override {
    if (h >= 0) log.push_back("free image " + std::to_string(h));
  }
  void ReleaseSound(int h) override {
    if (h >= 0) log.push_back("free sound " + std::to_string(h));
    RecordingPlatform::ReleaseSound(h);
  }
};

TEST(StageAssets, EachStageLoadsItsFilesInOrder) {
  struct Case {
    int stage;
    int beat_machine;
    std::vector<std::string> loads;
  } cases[] = {
      {0, 0, {"sound wav\\bgm1.wav", "sound wav\\bgm2.wav", "image hibmp\\stage1all.bmp 8 384x512",
              "image bmp\\backlight.bmp 1 512x512", "image bmp\\kumoall.bmp 1 512x512",
              "image enbmp\\bossa.bmp 1 256x256", "image enbmp\\bossapartsa.bmp 8 64x64",
              "image enbmp\\bossapartsb.bmp 8 64x64", "image enbmp\\bossapartsc.bmp 8 64x64",
              "image enbmp\\bossapartsd.bmp 8 64x64", "image enbmp\\bossapartse.bmp 1 128x256",
              "image hibmp\\stage1rock.bmp 8 32x32"}},
      {1, 0, {"sound wav\\bgm3.wav", "sound wav\\bgm4.wav", "image hibmp\\stage2all.bmp 8 384x512",
              "image bmp\\backlight.bmp 1 512x512", "image bmp\\kumoall.bmp 1 512x512",
              "image enbmp\\bossb.bmp 1 256x256", "image enbmp\\bossbpartsa.bmp 8 64x64",
              "image enbmp\\bossbpartsb.bmp 8 64x64", "image hibmp\\stage2rock.bmp 8 32x32"}},
      {2, 1, {"sound wav\\bgm6.wav", "image hibmp\\stage3all.bmp 8 384x512",
              "image bmp\\backlight.bmp 1 512x512", "image bmp\\kumoall3.bmp 1 512x512",
              "image enbmp\\bossc.bmp 1 256x256", "image enbmp\\bosscpartsa.bmp 8 64x64",
              "image enbmp\\bosscpartsb.bmp 8 64x64"}},
      {3, 0, {"sound wav\\bgm7.wav", "sound wav\\bgm8.wav", "image hibmp\\stage4all.bmp 8 384x512",
              "image bmp\\backlight.bmp 1 512x512", "image bmp\\kumoall4.bmp 1 512x512",
              "image bmp\\blue.bmp 2 512x512", "image enbmp\\bossd.bmp 1 256x256",
              "image enbmp\\bossdpartsa.bmp 8 64x64", "image enbmp\\bossdpartsb.bmp 8 64x64"}},
      {4, 0, {"sound wav\\bgm9.wav", "sound wav\\bgm10.wav", "image hibmp\\stage5all.bmp 8 384x512",
              "image bmp\\backlight.bmp 1 512x512", "image bmp\\kumoall2.bmp 1 512x512",
              "image bmp\\red.bmp 2 512x512", "image bmp\\stars.bmp 2 512x512",
              "image enbmp\\bosse.bmp 1 256x256", "image enbmp\\bosse2.bmp 1 128x256",
              "image enbmp\\bossepartsa.bmp 8 64x64", "image enbmp\\bossepartsb.bmp 8 64x64"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    LoadRecorder p;
    Game g;
    g.platform = &p;
    g.shell.stage_index = int8_t(c.stage);
    g.shell.beat_machine = c.beat_machine;
    SwapStageAssets(g);
    EXPECT_EQ(p.log, c.loads);
  }
}

TEST(StageAssets, TheNextStageReleasesEveryHandleOfTheLastFirst) {
  LoadRecorder p;
  Game g;
  g.platform = &p;
  g.shell.stage_index = 0;
  SwapStageAssets(g);
  StageAssets& a = g.shell.stage_assets;
  a.band_images[10] = 5000;  // stage 3's own loads are released too
  StageAssets before = a;
  p.log.clear();
  g.shell.stage_index = 1;
  SwapStageAssets(g);

  std::vector<std::string> expected = {"free sound " + std::to_string(before.bgm_stage),
                                       "free sound " + std::to_string(before.bgm_boss)};
  for (int h : before.stage_tiles) expected.push_back("free image " + std::to_string(h));
  expected.push_back("free image 5000");
  for (int h : before.edge_rocks) expected.push_back("free image " + std::to_string(h));
  for (int h : {before.backlight_image, before.cloud_image, before.boss_image, before.fortress_image})
    expected.push_back("free image " + std::to_string(h));
  for (auto& set : before.boss_parts)
    for (int h : set) expected.push_back("free image " + std::to_string(h));
  ASSERT_GE(p.log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(p.log.begin(), p.log.begin() + long(expected.size())), expected);
  EXPECT_EQ(p.log[expected.size()], "sound wav\\bgm3.wav");
  // Slots stage 2 does not load are empty, not stale.
  EXPECT_EQ(a.fortress_image, -1);
  EXPECT_EQ(a.boss_parts[2][0], -1);
  EXPECT_EQ(a.band_images[10], -1);
  EXPECT_NE(a.edge_rocks[7], before.edge_rocks[7]);  // stage 2's own rock
}

}  // namespace
