// The real SDL backend on SDL's dummy video driver: start and end, the
// display rate, and a virtual game controller plugged in, pressed and
// pulled out while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/keymap.h"
#include "platform/sdl_platform.h"

namespace {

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
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    EXPECT_NE(joy, nullptr) << SDL_GetError();
    p.ProcessMessage();
    return joy;
  }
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
  EXPECT_NE(p.ProcessMessage(), 0);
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
  for (const Case& c : cases)
    EXPECT_EQ(Pad(joy, c.button, c.axis, c.value), c.bits)
        << "button " << c.button << " axis " << c.axis << " value " << c.value;
  SDL_JoystickClose(joy);
}

TEST_F(SdlBackend, ControllersCanBePluggedAndUnpluggedWhileRunning) {
  SDL_Joystick* first = PlugController();
  ASSERT_EQ(Pad(first, SDL_CONTROLLER_BUTTON_A), 0x10);
  int first_index = 0;
  SDL_JoystickClose(first);
  SDL_JoystickDetachVirtual(first_index);
  p.ProcessMessage();
  EXPECT_EQ(p.ReadPadBits(kPadKeyAndPad1), 0);
  SDL_Joystick* second = PlugController();
  EXPECT_EQ(Pad(second, SDL_CONTROLLER_BUTTON_B), 0x20);
  SDL_JoystickClose(second);
}

}  // namespace

#include "shell/game.h"
#include "shell/startup.h"

namespace {

TEST(SdlStartup, APlatformThatCannotStartEndsTheGameWithMinusOne) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SdlPlatform p(".");
  Game game;
  game.platform = &p;
  testing::internal::CaptureStderr();
  int code = RunGame(game);
  std::string err = testing::internal::GetCapturedStderr();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(code, -1);
  EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
}

}  // namespace
