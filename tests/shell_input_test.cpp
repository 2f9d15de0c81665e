// The input word and its newly pressed bits, the button assignment and the
// action masks it gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_platform.h"
#include "platform/keymap.h"
#include "shell/game.h"

namespace {

std::vector<int32_t> Assignment(const Game& g) {
  return {g.input.pad_assign, g.input.pad_assign + kActionCount};
}

TEST(AssignButton, GivesTheButtonAndSwapsWithItsHolder) {
  struct Case {
    std::vector<int32_t> before;
    int action, button;
    std::vector<int32_t> after;
  } cases[] = {
      {{1, 2, 3, 4}, kActionShot, 3, {3, 2, 1, 4}},  // slow held 3: it takes shot's 1
      {{1, 2, 3, 4}, kActionBomb, 9, {1, 9, 3, 4}},  // a free button: nobody swaps
      {{1, 2, 3, 4}, kActionSwitch, 4, {1, 2, 3, 4}},
      {{5, 6, 7, 8}, kActionSlow, 5, {7, 6, 5, 8}},
      {{1, 1, 3, 4}, kActionBomb, 3, {1, 3, 1, 4}},  // duplicates stay as they were made
  };
  for (const Case& c : cases) {
    Game g;
    std::copy(c.before.begin(), c.before.end(), g.input.pad_assign);
    AssignButton(g, c.action, c.button);
    EXPECT_EQ(Assignment(g), c.after) << c.action << " <- " << c.button;
  }
}

TEST(ApplyPadAssignment, MasksFollowTheButtonNumbersWithinOneToTen) {
  Game g;
  int32_t assign[4] = {10, 0, 11, 1};
  std::copy(assign, assign + 4, g.input.pad_assign);
  ApplyPadAssignment(g);
  EXPECT_EQ(g.input.shot_button, 8192);   // button 10
  EXPECT_EQ(g.input.bomb_button, 0x20);   // 0: left as it was
  EXPECT_EQ(g.input.slow_button, 0x40);   // 11: left as it was
  EXPECT_EQ(g.input.switch_button, 16);   // button 1

  ResetPadAssignment(g);
  EXPECT_EQ(Assignment(g), (std::vector<int32_t>{1, 2, 3, 4}));
  ApplyPadAssignment(g);
  EXPECT_EQ(g.input.shot_button, 0x10);   // Z
  EXPECT_EQ(g.input.bomb_button, 0x20);   // X
  EXPECT_EQ(g.input.slow_button, 0x40);   // C
  EXPECT_EQ(g.input.switch_button, 0x80); // A
}

TEST(InputWord, ABitCountsAsPressedOnlyOnTheFirstReadItIsHeld) {
  HeadlessPlatform platform(".");
  Game g;
  g.platform = &platform;
  struct Step {
    int key;  // set-1 code to press (>0) or release (<0), 0 for none
    int held, pressed;
  } steps[] = {
      {scan::kZ, 0x10, 0x10},
      {0, 0x10, 0},
      {scan::kLeft, 0x12, 0x02},
      {scan::kPad4, 0x12, 0},  // the keypad's left merges with the arrow's
      {-scan::kZ, 0x02, 0},
      {scan::kZ, 0x12, 0x10},
      {scan::kEsc, 0x1012, 0x1000},  // Esc is button 9 too
  };
  for (const Step& s : steps) {
    if (s.key) platform.SetKey(s.key > 0 ? s.key : -s.key, s.key > 0);
    ReadInputWord(g);
    EXPECT_EQ(g.input.pad_held, s.held) << s.key;
    EXPECT_EQ(g.input.pad_pressed, s.pressed) << s.key;
  }
  ClearInputWords(g);
  ReadInputWord(g);
  EXPECT_EQ(g.input.pad_pressed, 0x1012);  // after a clear, everything held is new
}

TEST(InputWord, EscIsReadWithItsPreviousState) {
  HeadlessPlatform platform(".");
  Game g;
  g.platform = &platform;
  platform.SetKey(scan::kEsc, true);
  ReadEscKey(g);
  EXPECT_EQ(g.input.esc_down, 1);
  EXPECT_EQ(g.input.esc_prev, 0);
  ReadEscKey(g);
  EXPECT_EQ(g.input.esc_prev, 1);
  platform.SetKey(scan::kEsc, false);
  ReadEscKey(g);
  EXPECT_EQ(g.input.esc_down, 0);
  EXPECT_EQ(g.input.esc_prev, 1);
}

}  // namespace
