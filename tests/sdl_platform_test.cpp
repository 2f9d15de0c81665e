// The real SDL backend on SDL's dummy video driver: start and end, the
// display rate, and a virtual game controller plugged in, pressed and
// pulled out while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/keymap.h"
#include "platform/sdl_platform.h"

namespace {

// Runs SdlPlatform on SDL itself, with pushed events and virtual joysticks standing in for a
// person at the machine. SdlBackend starts and ends the platform around each of its tests, while
// SdlWithSaves leaves PlatformInit to the test, so that files can be put into its save folder
// first. Input reaches the platform through ProcessMessage, so a test calls it between changing a
// pad or pushing an event and reading the result. The SDL drivers are chosen by environment
// variables, which belong to the whole process and outlive a single test.
class SdlBackend : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has focus, and SDL drops pad input of
    // unfocused windows unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(p.PlatformInit(), 0);
  }
  void TearDown() override { p.PlatformEnd(); }

  // Plugs in a virtual controller and returns its joystick (for pressing).
  SDL_Joystick* PlugController() {
    // The virtual device gets as many axes and buttons as SDL's controller enums have, so Pad can
    // pass SDL_CONTROLLER_BUTTON_A and the like straight in as joystick button numbers. The result
    // is a device index, negative on failure.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    // This handle is the test's own, apart from the one the platform opens: the virtual buttons
    // are set through it, and the test has to close it.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    EXPECT_NE(joy, nullptr) << SDL_GetError();
    // Lets the platform take in SDL's device-added event before the first press.
    p.ProcessMessage();
    return joy;
  }
  // Holds one button or one axis, reads the pad word while it is held, then lets go and pumps
  // again so the next call starts from a pad at rest. A button or axis of -1 is left alone:
  // Pad(joy, -1, SDL_CONTROLLER_AXIS_LEFTX, -30000) moves only the stick.
  int Pad(SDL_Joystick* joy, int button, int axis = -1, int value = 0) {
    if (button >= 0) SDL_JoystickSetVirtualButton(joy, button, 1);
    if (axis >= 0) SDL_JoystickSetVirtualAxis(joy, axis, Sint16(value));
    p.ProcessMessage();
    int bits = p.ReadPadBits(kPadKeyAndPad1);
    if (button >= 0) SDL_JoystickSetVirtualButton(joy, button, 0);
    if (axis >= 0) SDL_JoystickSetVirtualAxis(joy, axis, 0);
    p.ProcessMessage();
    return bits;
  }

  SdlPlatform p{"."};
};

TEST_F(SdlBackend, StartsPresentsAndReportsAUsableRate) {
  EXPECT_GT(p.QueryDisplayHz(), 0);
  EXPECT_EQ(p.ProcessMessage(), 0);
  p.FillBox(0, 0, 640, 480, MakeColor(10, 20, 30), 1);
  p.PresentFrame();
  EXPECT_EQ(p.ProcessMessage(), 0);
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), 0);
}

TEST_F(SdlBackend, AQuitRequestClosesForGood) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_NE(p.ProcessMessage(), 0);
  // No quit event is left in the queue by now, so this second answer has to come from what the
  // platform remembered.
  EXPECT_NE(p.ProcessMessage(), 0);
}

TEST_F(SdlBackend, LosingTheFocusOrMinimisingIsReportedOnce) {
  p.ProcessMessage();
  p.TakeFocusLoss();  // whatever the dummy window's own start said
  for (SDL_WindowEventID event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(event);
    // SDL_PushEvent gives 1 when the event was queued, 0 when it was filtered out and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    EXPECT_EQ(p.ProcessMessage(), 0);
    EXPECT_TRUE(p.TakeFocusLoss()) << int(event);
    // The first call takes the report away, so one loss cannot be acted on twice.
    EXPECT_FALSE(p.TakeFocusLoss()) << int(event);
  }
  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&gained);
  p.ProcessMessage();
  EXPECT_FALSE(p.TakeFocusLoss());
}

TEST_F(SdlBackend, ControllerButtonsAndDirectionsJoinThePadWord) {
  SDL_Joystick* joy = PlugController();
  struct Case {
    int button, axis, value, bits;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, -1, 0, 0x10},
      {SDL_CONTROLLER_BUTTON_B, -1, 0, 0x20},
      {SDL_CONTROLLER_BUTTON_X, -1, 0, 0x40},
      {SDL_CONTROLLER_BUTTON_Y, -1, 0, 0x80},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0, 0x100},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0, 0x200},
      {SDL_CONTROLLER_BUTTON_BACK, -1, 0, 0x400},
      {SDL_CONTROLLER_BUTTON_START, -1, 0, 0x800},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, 0, 0x1000},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, -1, 0, 0x2000},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, pad::kDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, pad::kLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, pad::kRight},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, pad::kUp},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, -30000, pad::kLeft},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, 30000, pad::kRight},
      {-1, SDL_CONTROLLER_AXIS_LEFTY, -30000, pad::kUp},
      {-1, SDL_CONTROLLER_AXIS_LEFTY, 30000, pad::kDown},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, 5000, 0},  // inside the dead zone
      {-1, SDL_CONTROLLER_AXIS_RIGHTX, 30000, 0},  // the right stick is not a direction
  };
  // The whole word is compared, not one bit, so a direction left over from the case before or a
  // second button set by mistake fails the case.
  for (const Case& c : cases)
    EXPECT_EQ(Pad(joy, c.button, c.axis, c.value), c.bits)
        << "button " << c.button << " axis " << c.axis << " value " << c.value;
  SDL_JoystickClose(joy);
}

TEST_F(SdlBackend, ControllersCanBePluggedAndUnpluggedWhileRunning) {
  SDL_Joystick* first = PlugController();
  ASSERT_EQ(Pad(first, SDL_CONTROLLER_BUTTON_A), 0x10);
  // SDL_JoystickDetachVirtual wants a device index, not the handle. It is 0 only while this pad is
  // the sole joystick.
  int first_index = 0;
  SDL_JoystickClose(first);
  SDL_JoystickDetachVirtual(first_index);
  p.ProcessMessage();
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), 0);
  // The second pad presses B where the first pressed A, so 0x20 cannot be a leftover of the old
  // pad.
  SDL_Joystick* second = PlugController();
  EXPECT_EQ(Pad(second, SDL_CONTROLLER_BUTTON_B), 0x20);
  SDL_JoystickClose(second);
}

}  // namespace

#include <algorithm>
#include <filesystem>

#include "shell/game.h"
#include "shell/startup.h"
#include "sim_runner.h"
#include "test_files.h"

namespace {

TEST(SdlStartup, APlatformThatCannotStartEndsTheGameWithMinusOne) {
  // SDL has no driver of this name, so starting its video fails whatever machine the test runs on.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SdlPlatform p(".");
  Game game;
  game.platform = &p;
  testing::internal::CaptureStderr();
  int code = RunGame(game);
  std::string err = testing::internal::GetCapturedStderr();
  // Put back at once, since the variable would otherwise still name the missing driver for
  // whatever runs later in this process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(code, -1);
  EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
}

}  // namespace

namespace {

// The SDL backend started on the dummy drivers with a save folder and
// settings of the test's own.
struct SdlWithSaves {
  // The save folder and settings are handed over before PlatformInit, which each test calls itself
  // once its files are in place.
  explicit SdlWithSaves(const Settings& settings = Settings{}) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    p.SetSaveDir(dir.path());
    p.ApplySettings(settings);
  }
  // Also runs when a failed ASSERT leaves the test early. The body comes before the members are
  // destroyed, so p and its folder still exist here.
  ~SdlWithSaves() { p.PlatformEnd(); }
  // Only the scancode is filled in, the key symbol staying 0, so the key has to be recognised by
  // its scancode. The press alone writes no file; the next PresentFrame does.
  void PressF12() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&e);
    p.ProcessMessage();
  }
  std::vector<std::string> Screenshots() const {
    std::vector<std::string> names;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception, which is what the check before the first F12 relies on.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/screenshots", ec))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting lets the tests index the names.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Declared before p, so it is destroyed after it and the folder outlasts the platform that
  // writes there.
  ScratchDir dir;
  SdlPlatform p{"."};
};

TEST(SdlScreenshot, F12WritesTheNextPresentedFrameAndSaysWhere) {
  SdlWithSaves sdl;
  ASSERT_EQ(sdl.p.PlatformInit(), 0);
  sdl.p.PresentFrame();
  EXPECT_TRUE(sdl.Screenshots().empty()) << "no shot without F12";
  sdl.PressF12();
  sdl.p.FillBox(0, 0, 640, 480, MakeColor(40, 80, 120), 1);
  testing::internal::CaptureStderr();
  sdl.p.PresentFrame();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> shots = sdl.Screenshots();
  ASSERT_EQ(shots.size(), 1u) << err;  // the window is 640 x 480: one size only
  // The rest of the name comes from the clock, so only its start can be checked.
  EXPECT_EQ(shots[0].rfind("orvanta-", 0), 0u) << shots[0];
  EXPECT_NE(err.find("screenshot saved as " + sdl.dir.path() + "/screenshots/" + shots[0]),
            std::string::npos)
      << err;
  // A PNG begins with the byte 0x89 followed by the letters PNG, hence the three characters from
  // position 1.
  EXPECT_EQ(Slurp(sdl.dir.path() + "/screenshots/" + shots[0]).substr(1, 3), "PNG");
  sdl.p.PresentFrame();
  EXPECT_EQ(sdl.Screenshots().size(), 1u) << "one shot per press";
}

TEST(SdlScreenshot, AFailedWriteIsSaidAndTheGameGoesOn) {
  SdlWithSaves sdl;
  // A file by the name of the screenshots folder keeps that folder from being made.
  WriteText(sdl.dir / "screenshots", "a file in the way");
  ASSERT_EQ(sdl.p.PlatformInit(), 0);
  sdl.PressF12();
  testing::internal::CaptureStderr();
  sdl.p.PresentFrame();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("screenshot not saved: "), std::string::npos) << err;
  EXPECT_EQ(sdl.p.ProcessMessage(), 0);
  sdl.p.PresentFrame();
}

TEST(SdlSettings, EachSettingReachesTheWindow) {
  {
    // The inner block ends this platform before the next one starts, as both would share SDL's
    // process-wide state.
    SdlWithSaves sdl;  // the defaults
    ASSERT_EQ(sdl.p.PlatformInit(), 0);
    EXPECT_FALSE(sdl.p.IsFullscreen());
    EXPECT_TRUE(sdl.p.HasVsync());
  }
  Settings s;
  s.fullscreen = true;
  s.vsync = false;
  s.refresh_hz = 75.5;
  SdlWithSaves sdl(s);
  ASSERT_EQ(sdl.p.PlatformInit(), 0);
  EXPECT_TRUE(sdl.p.IsFullscreen());
  EXPECT_FALSE(sdl.p.HasVsync());
  // A rate given in the settings is reported in place of the display's own.
  EXPECT_DOUBLE_EQ(sdl.p.QueryDisplayHz(), 75.5);
  // Fullscreen on the dummy display is larger than the picture, so F12
  // also writes what the screen showed, at the screen's scale.
  sdl.PressF12();
  testing::internal::CaptureStderr();
  sdl.p.PresentFrame();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> shots = sdl.Screenshots();
  // 1024 / 640 and 768 / 480 are both 1.6, so the picture fills the screen without bars. The two
  // names share a time stamp and then go on with "-1024x768.png" or ".png"; '-' sorts before '.',
  // so the screen-sized shot comes first.
  ASSERT_EQ(shots.size(), 2u) << err;
  // The dummy display is 1024 x 768, filled smoothly (no whole factor fits).
  EXPECT_NE(shots[0].find("-1024x768.png"), std::string::npos) << shots[0];
  // The game's own size is left out of the name, and nothing else in it contains an x.
  EXPECT_EQ(shots[1].find("x"), std::string::npos) << shots[1];
}

TEST(SdlControllers, TheSaveFoldersMappingsTeachSdlAPadItDidNotKnow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The test starts the joystick part itself because the device must be attached before
  // PlatformInit. SDL counts such starts, so the matching SDL_QuitSubSystem at the end gives back
  // only this one.
  ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  // A plain joystick, which SDL maps to no controller by itself.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  char guid[64];
  // The string has two hex digits for each GUID byte, so bytes 2 and 3 are characters 4 to 7.
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  // Mapping lists leave out the name checksum (GUID bytes 2 and 3), as the
  // community's does: SDL matches them without it.
  std::fill(guid + 4, guid + 8, '0');
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr);
  // Asked before the platform reads the mapping file; if SDL knew the pad already, the presses
  // below would prove nothing about the file.
  const bool known_before = SDL_IsGameController(index);

  SdlWithSaves sdl;
  // Its button 5 is the pad's A, its first axis the stick's x.
  WriteText(sdl.dir / "gamecontrollerdb.txt",
            "# a comment, then a line for another machine's pad\n"
            "03000000000000000000000000000000,Nobody's Pad,a:b0,platform:Windows,\n" +
                std::string(guid) + ",Test Pad,a:b5,b:b1,leftx:a0,platform:Linux,\n");
  testing::internal::CaptureStderr();
  ASSERT_EQ(sdl.p.PlatformInit(), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(known_before);
  // The file holds two mappings, but the one marked platform:Windows is not counted here.
  EXPECT_EQ(sdl.p.controller_mappings(), 1) << err;
  EXPECT_NE(err.find("1 controller mappings from"), std::string::npos) << err;
  // Raw button 5 becomes A through "a:b5" in the mapping, and A is 0x10 in the pad word.
  SDL_JoystickSetVirtualButton(joy, 5, 1);
  sdl.p.ProcessMessage();
  EXPECT_EQ(sdl.p.ReadPadBits(kPadKeyAndPad1), 0x10);
  // Released before the stick moves, so the next word holds the direction alone.
  SDL_JoystickSetVirtualButton(joy, 5, 0);
  SDL_JoystickSetVirtualAxis(joy, 0, -30000);
  sdl.p.ProcessMessage();
  EXPECT_EQ(sdl.p.ReadPadBits(kPadKeyAndPad1), pad::kLeft);
  SDL_JoystickClose(joy);
  // Pulled out and in again: the mapping still holds.
  SDL_JoystickDetachVirtual(0);
  sdl.p.ProcessMessage();
  EXPECT_EQ(sdl.p.ReadPadBits(kPadKeyAndPad1), 0);
  // Attached with the same type and counts as before, so that the entry written for the first
  // device fits this one too.
  const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
  ASSERT_GE(again, 0);
  joy = SDL_JoystickOpen(again);
  SDL_JoystickSetVirtualButton(joy, 5, 1);
  sdl.p.ProcessMessage();
  EXPECT_EQ(sdl.p.ReadPadBits(kPadKeyAndPad1), 0x10);
  SDL_JoystickClose(joy);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST(SdlControllers, NoMappingFileIsNoChangeAndABadOneIsRefusedSaying) {
  {
    SdlWithSaves sdl;
    testing::internal::CaptureStderr();
    ASSERT_EQ(sdl.p.PlatformInit(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("controller"), std::string::npos);
    // -1 tells that no mapping file was taken, as opposed to a count of mappings.
    EXPECT_EQ(sdl.p.controller_mappings(), -1);
  }
  SdlWithSaves sdl;
  // A folder under the file's name exists but cannot be read as a list; PlatformInit must still
  // succeed.
  std::filesystem::create_directories(sdl.dir.path() + "/gamecontrollerdb.txt");
  testing::internal::CaptureStderr();
  ASSERT_EQ(sdl.p.PlatformInit(), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ignoring " + sdl.dir.path() + "/gamecontrollerdb.txt: a folder"),
            std::string::npos)
      << err;
}

}  // namespace
