// settings.ini: the defaults written on the first start and read back as
// such, every setting's values, and each kind of bad line falling back to
// the default with one message.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/settings.h"
#include "sim_runner.h"
#include "test_files.h"

namespace {

// Checks LoadSettings on real files in a ScratchDir and ParseSettings on text held in memory.
// Parsing reports bad lines through the list it is given, while loading reports on stderr, so the
// load tests capture that stream. SameSettings and Value let a result be held against a
// default-built Settings, either whole or by one key of the file. Both name the fields one by one,
// so a field added to Settings goes unchecked until it is added to them.
bool SameSettings(const Settings& a, const Settings& b) {
  return a.music_volume == b.music_volume && a.effects_volume == b.effects_volume &&
         a.fullscreen == b.fullscreen && a.integer_scaling == b.integer_scaling &&
         a.vsync == b.vsync && a.refresh_hz == b.refresh_hz;
}

// A setting by its key, as a number (-1 for a key that is none).
double Value(const Settings& s, const std::string& key) {
  if (key == "music_volume") return s.music_volume;
  if (key == "effects_volume") return s.effects_volume;
  if (key == "fullscreen") return s.fullscreen;
  if (key == "vsync") return s.vsync;
  // An enum class does not turn into a number by itself, hence the cast; the yes-or-no settings
  // come out as 1 or 0.
  if (key == "integer_scaling") return double(s.integer_scaling);
  if (key == "refresh_rate") return s.refresh_hz;
  return -1;
}

TEST(Settings, TheFileWrittenOnTheFirstStartReadsBackAsTheDefaultsWithoutAComplaint) {
  ScratchDir dir;
  const std::string saves = dir.path() + "/savedata";  // not made yet
  testing::internal::CaptureStderr();
  const Settings first = LoadSettings(saves);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(SameSettings(first, Settings{}));
  const std::string written = Slurp(saves + "/settings.ini");
  EXPECT_EQ(written, DefaultSettingsText());
  // The newline in front makes the key start a line, so a mention inside a comment does not count.
  for (const char* key : {"music_volume", "effects_volume", "fullscreen", "integer_scaling", "vsync",
                          "refresh_rate"})
    EXPECT_NE(written.find(std::string("\n") + key + " = "), std::string::npos) << key;

  std::vector<std::string> problems;
  EXPECT_TRUE(SameSettings(ParseSettings(written, problems), Settings{}));
  EXPECT_TRUE(problems.empty());

  // The player's own file is kept as it is.
  WriteText(saves + "/settings.ini", "music_volume = 30\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadSettings(saves).music_volume, 30);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The file names one setting only, and loading must not fill in the others or rewrite it.
  EXPECT_EQ(Slurp(saves + "/settings.ini"), "music_volume = 30\n");
}

TEST(Settings, EverySettingTakesItsValues) {
  std::vector<std::string> problems;
  // Each line adds a liberty the parser allows: a section header, a ';' comment, indentation and
  // capitals in the key, no spaces around '=', a '#' comment after the value, capitals in the
  // value, and a Windows line ending.
  const Settings s = ParseSettings(
      "[orvanta]\n"
      "; a comment\n"
      "  Music_Volume = 0\n"
      "effects_volume=55   # a comment after the value\n"
      "fullscreen = YES\n"
      "integer_scaling = no\n"
      "vsync = off\n"
      "refresh_rate = 143.9\r\n",
      problems);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.music_volume, 0);
  EXPECT_EQ(s.effects_volume, 55);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.integer_scaling, IntegerScaling::kNever);
  EXPECT_FALSE(s.vsync);
  EXPECT_DOUBLE_EQ(s.refresh_hz, 143.9);

  // 30 and 1000 are the two ends of the accepted rates and must pass; "auto" is stored as 0.
  struct Case {
    const char* line;
    IntegerScaling scaling;
    double hz;
  } cases[] = {
      {"integer_scaling = yes\nrefresh_rate = 30", IntegerScaling::kAlways, 30},
      {"integer_scaling = auto\nrefresh_rate = auto", IntegerScaling::kAuto, 0},
      {"integer_scaling = true\nrefresh_rate = 1000", IntegerScaling::kAlways, 1000},
  };
  for (const Case& c : cases) {
    const Settings t = ParseSettings(c.line, problems);
    EXPECT_EQ(t.integer_scaling, c.scaling) << c.line;
    EXPECT_EQ(t.refresh_hz, c.hz) << c.line;
  }
  EXPECT_TRUE(problems.empty());
}

TEST(Settings, EachBadLineFallsBackToTheDefaultWithOneMessage) {
  // The values sit just outside what is allowed or only look like numbers: 101 and -1 miss 0..100
  // by one, the twenty nines overflow a 64-bit integer, nan compares false with both ends of a
  // range, and "50%" and "60Hz" start with a good number. The second column is a part of the
  // message, not all of it.
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"music_volume = 101", "music_volume takes a whole number 0..100, not \"101\"; using 100"},
      {"music_volume = -1", "using 100"},
      {"effects_volume = 50%", "effects_volume takes a whole number 0..100"},
      {"effects_volume = 99999999999999999999", "effects_volume takes"},
      {"music_volume =", "not \"\""},
      {"fullscreen = maybe", "fullscreen takes yes or no, not \"maybe\"; using no"},
      {"vsync = 2", "vsync takes yes or no, not \"2\"; using yes"},
      {"integer_scaling = 2x", "integer_scaling takes auto, yes or no"},
      {"refresh_rate = 29.9", "refresh_rate takes auto or a rate of 30..1000 Hz"},
      {"refresh_rate = nan", "refresh_rate takes"},
      {"refresh_rate = 60Hz", "refresh_rate takes"},
      {"volume = 3", "no setting is called \"volume\"; ignored"},
      {"fullscreen yes", "\"fullscreen yes\" is not \"key = value\"; ignored"},
      {"run = /bin/sh -c 'rm -rf ~'", "no setting is called \"run\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // A good line of the same key before the bad one: the bad one still
    // leaves the default, as its message says.
    const std::string text = "# settings\nmusic_volume = 7\nfullscreen = yes\nvsync = no\n" +
                             std::string(c.line) + "\n";
    const Settings s = ParseSettings(text, problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_NE(problems[0].find("settings.ini line 5: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    // A line that is not "key = value" sets nothing, not even to the default.
    const std::string line = c.line;
    // "music_volume = 101" gives "music_volume". A line without '=' gives an empty key, for which
    // Value returns -1 on both sides, so the comparison below passes without looking at a setting;
    // an unknown key such as "volume" does the same.
    const std::string key = line.find('=') == std::string::npos ? "" : line.substr(0, line.find_first_of(" ="));
    EXPECT_EQ(Value(s, key), Value(Settings{}, key)) << c.line;
    // The other lines still count.
    if (key != "music_volume") {
      // The rows about music_volume are left out because their bad line has put the earlier 7 back
      // to the default.
      EXPECT_EQ(s.music_volume, 7) << c.line;
    }
  }
}

TEST(Settings, AFileThatIsNotOneGivesTheDefaultsAndSaysSo) {
  ScratchDir dir;
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {{"folder", "a folder"}, {"fifo", "not a regular file"}, {"huge", "over 64 KB"}};
  for (const Case& c : cases) {
    const std::string path = dir / (std::string(c.name) + "/settings.ini");
    if (std::string(c.name) == "folder") std::filesystem::create_directories(path);
    if (std::string(c.name) == "fifo") {
      // Opening a fifo for reading normally waits for a writer, and there is none, so a loader
      // that opened it without looking first would hang here.
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    // The file is 70017 bytes against a limit of 65536. Its first line is valid, so getting the
    // default volume and not 5 shows that the whole file is refused, not cut short.
    if (std::string(c.name) == "huge") WriteText(path, "music_volume = 5\n" + std::string(70000, '#'));
    testing::internal::CaptureStderr();
    const Settings s = LoadSettings(dir.path() + "/" + c.name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SameSettings(s, Settings{})) << c.name;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
