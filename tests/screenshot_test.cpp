// F12's screenshots: their names, the folder made for them, a second shot in
// the same second beside the first, and a write that fails saying why.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/screenshot.h"
#include "sim_runner.h"
#include "test_files.h"

namespace {

// Drives ScreenshotFileName and SaveScreenshot with one fixed time, so the expected names can be
// spelled out in full. The write tests save one-colour pictures into a ScratchDir and read the
// PNGs back through ReadPngInfo, which shows both a file's size and whose pixels it holds. As the
// time passed in does not change, only the serial number can keep two shots of one size apart.
std::tm When() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 4;
  t.tm_hour = 5;
  t.tm_min = 6;
  t.tm_sec = 7;
  return t;
}

// A PNG's size and its top-left pixel as 0xRRGGBB; width 0 when unreadable.
struct PngInfo {
  uint32_t w = 0, h = 0, first = 0;
};
PngInfo ReadPngInfo(const std::string& path) {
  const auto rows = ReadPng(path);
  if (rows.empty()) return {};
  return {uint32_t(rows[0].size()), uint32_t(rows.size()), rows[0][0]};
}

TEST(Screenshot, NamesSayWhenAndTheSizeWhenItIsNotTheGamesOwn) {
  struct Case {
    int w, h;
    bool own;
    int serial;
    const char* name;
  } cases[] = {
      {640, 480, true, 1, "orvanta-2026-03-04-050607.png"},
      {1280, 960, false, 1, "orvanta-2026-03-04-050607-1280x960.png"},
      {640, 480, true, 2, "orvanta-2026-03-04-050607-2.png"},
      {1440, 1080, false, 3, "orvanta-2026-03-04-050607-3-1440x1080.png"},
  };
  // Serial 1 leaves no number in the name; from 2 on it stands before the size, as in
  // "-3-1440x1080".
  for (const Case& c : cases) EXPECT_EQ(ScreenshotFileName(When(), c.w, c.h, c.own, c.serial), c.name);
}

TEST(Screenshot, WritesBothSizesIntoANewFolderAndNeverOverAnEarlierShot) {
  ScratchDir dir;
  const std::string folder = dir.path() + "/savedata/screenshots";
  // Pixels are 0x00RRGGBB. The two colours differ, so a file holding the wrong picture would show
  // in its first pixel.
  std::vector<uint32_t> own(640 * 480, 0x00336699), big(1280 * 960, 0x00CC8844);
  const std::vector<ScreenshotPicture> pictures{{own.data(), 640, 480}, {big.data(), 1280, 960}};
  std::vector<std::string> first, second;
  std::string error;
  ASSERT_TRUE(SaveScreenshot(folder, When(), pictures, first, error)) << error;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], folder + "/orvanta-2026-03-04-050607.png");
  EXPECT_EQ(first[1], folder + "/orvanta-2026-03-04-050607-1280x960.png");
  const PngInfo a = ReadPngInfo(first[0]), b = ReadPngInfo(first[1]);
  EXPECT_EQ(a.w, 640u);
  EXPECT_EQ(a.h, 480u);
  EXPECT_EQ(a.first, 0x336699u);
  EXPECT_EQ(b.w, 1280u);
  EXPECT_EQ(b.h, 960u);
  EXPECT_EQ(b.first, 0xCC8844u);

  // The same second again: new names, the first shot untouched.
  own.assign(own.size(), 0x00112233);
  // The list was built from own.data() and own was refilled at the same size, so this save writes
  // the new colour without a new list.
  ASSERT_TRUE(SaveScreenshot(folder, When(), pictures, second, error)) << error;
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], folder + "/orvanta-2026-03-04-050607-2.png");
  EXPECT_EQ(ReadPngInfo(second[0]).first, 0x112233u);
  EXPECT_EQ(ReadPngInfo(first[0]).first, 0x336699u);
}

TEST(Screenshot, AFailedWriteSaysWhyAndLeavesNoHalfFile) {
  ScratchDir dir;
  // A plain file in the folder's place makes the save fail without relying on permissions, which a
  // privileged user would pass.
  WriteText(dir / "blocked", "a file where the folder should be");
  std::vector<uint32_t> own(640 * 480);
  const std::vector<ScreenshotPicture> pictures{{own.data(), 640, 480}};
  struct Case {
    std::string folder, reason;
  } cases[] = {
      {dir.path() + "/blocked", "blocked"},            // a file, not a folder
      {dir.path() + "/blocked/screenshots", "blocked"},  // cannot be created
      {"", "no save folder"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an empty list speaks for this call alone.
    std::vector<std::string> written;
    std::string error;
    EXPECT_FALSE(SaveScreenshot(c.folder, When(), pictures, written, error)) << c.folder;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(written.empty());
  }
  EXPECT_EQ(Slurp(dir / "blocked"), "a file where the folder should be");
}

}  // namespace
