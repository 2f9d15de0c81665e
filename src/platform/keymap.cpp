/*
 * Translates between three ways of naming a key: the set 1 scan codes the game asks by, SDL's
 * scancodes, and the short names used in input scripts. One table holds all three side by side,
 * and two lookups search it from the top, one by code and one by name. A second table ties pad
 * bits to set 1 codes, and KeyboardPadBits folds the keys held into one pad value. Nothing here
 * keeps state between calls, so the caller supplies the key states.
 */
#include "platform/keymap.h"

#include <SDL_scancode.h>

#include <cstring>

namespace {

// One row of the table, joining the names of a single physical key. Codes and names are each
// unique in the table, so the first match is the only one.
struct KeyEntry {
  // Keys that share a base code are told apart by 0x80: keypad 8 is 0x48 and the up arrow 0xC8,
  // Enter 0x1C and keypad Enter 0x9C. All stay below 256, the size of the key array in
  // HeadlessPlatform.
  int set1;
  SDL_Scancode sdl;
  // A key without a name still answers by scan code, but a script cannot press it.
  const char* name;  // script name, or nullptr
};

// The whole main block and the keys around it, so any key the game (or a
// later feature such as key configuration) asks for by scan code answers.
constexpr KeyEntry kKeys[] = {
    {0x01, SDL_SCANCODE_ESCAPE, "esc"},   {0x02, SDL_SCANCODE_1, "1"},
    {0x03, SDL_SCANCODE_2, "2"},          {0x04, SDL_SCANCODE_3, "3"},
    {0x05, SDL_SCANCODE_4, "4"},          {0x06, SDL_SCANCODE_5, "5"},
    {0x07, SDL_SCANCODE_6, "6"},          {0x08, SDL_SCANCODE_7, "7"},
    {0x09, SDL_SCANCODE_8, "8"},          {0x0A, SDL_SCANCODE_9, "9"},
    {0x0B, SDL_SCANCODE_0, "0"},          {0x0C, SDL_SCANCODE_MINUS, nullptr},
    {0x0D, SDL_SCANCODE_EQUALS, nullptr}, {0x0E, SDL_SCANCODE_BACKSPACE, "backspace"},
    {0x0F, SDL_SCANCODE_TAB, "tab"},      {0x10, SDL_SCANCODE_Q, "q"},
    {0x11, SDL_SCANCODE_W, "w"},          {0x12, SDL_SCANCODE_E, "e"},
    {0x13, SDL_SCANCODE_R, "r"},          {0x14, SDL_SCANCODE_T, "t"},
    {0x15, SDL_SCANCODE_Y, "y"},          {0x16, SDL_SCANCODE_U, "u"},
    {0x17, SDL_SCANCODE_I, "i"},          {0x18, SDL_SCANCODE_O, "o"},
    {0x19, SDL_SCANCODE_P, "p"},          {0x1A, SDL_SCANCODE_LEFTBRACKET, nullptr},
    {0x1B, SDL_SCANCODE_RIGHTBRACKET, nullptr}, {0x1C, SDL_SCANCODE_RETURN, "enter"},
    {0x1D, SDL_SCANCODE_LCTRL, "ctrl"},   {0x1E, SDL_SCANCODE_A, "a"},
    {0x1F, SDL_SCANCODE_S, "s"},          {0x20, SDL_SCANCODE_D, "d"},
    {0x21, SDL_SCANCODE_F, "f"},          {0x22, SDL_SCANCODE_G, "g"},
    {0x23, SDL_SCANCODE_H, "h"},          {0x24, SDL_SCANCODE_J, "j"},
    {0x25, SDL_SCANCODE_K, "k"},          {0x26, SDL_SCANCODE_L, "l"},
    {0x27, SDL_SCANCODE_SEMICOLON, nullptr}, {0x28, SDL_SCANCODE_APOSTROPHE, nullptr},
    {0x29, SDL_SCANCODE_GRAVE, nullptr},  {0x2A, SDL_SCANCODE_LSHIFT, "shift"},
    {0x2B, SDL_SCANCODE_BACKSLASH, nullptr}, {0x2C, SDL_SCANCODE_Z, "z"},
    {0x2D, SDL_SCANCODE_X, "x"},          {0x2E, SDL_SCANCODE_C, "c"},
    {0x2F, SDL_SCANCODE_V, "v"},          {0x30, SDL_SCANCODE_B, "b"},
    {0x31, SDL_SCANCODE_N, "n"},          {0x32, SDL_SCANCODE_M, "m"},
    {0x33, SDL_SCANCODE_COMMA, nullptr},  {0x34, SDL_SCANCODE_PERIOD, nullptr},
    {0x35, SDL_SCANCODE_SLASH, nullptr},  {0x36, SDL_SCANCODE_RSHIFT, nullptr},
    {0x37, SDL_SCANCODE_KP_MULTIPLY, nullptr}, {0x38, SDL_SCANCODE_LALT, "alt"},
    {0x39, SDL_SCANCODE_SPACE, "space"},  {0x3A, SDL_SCANCODE_CAPSLOCK, nullptr},
    {0x3B, SDL_SCANCODE_F1, "f1"},        {0x3C, SDL_SCANCODE_F2, "f2"},
    {0x3D, SDL_SCANCODE_F3, "f3"},        {0x3E, SDL_SCANCODE_F4, "f4"},
    {0x3F, SDL_SCANCODE_F5, "f5"},        {0x40, SDL_SCANCODE_F6, "f6"},
    {0x41, SDL_SCANCODE_F7, "f7"},        {0x42, SDL_SCANCODE_F8, "f8"},
    {0x43, SDL_SCANCODE_F9, "f9"},        {0x44, SDL_SCANCODE_F10, "f10"},
    {0x47, SDL_SCANCODE_KP_7, nullptr},   {0x48, SDL_SCANCODE_KP_8, "kp8"},
    {0x49, SDL_SCANCODE_KP_9, nullptr},   {0x4A, SDL_SCANCODE_KP_MINUS, nullptr},
    {0x4B, SDL_SCANCODE_KP_4, "kp4"},     {0x4C, SDL_SCANCODE_KP_5, nullptr},
    {0x4D, SDL_SCANCODE_KP_6, "kp6"},     {0x4E, SDL_SCANCODE_KP_PLUS, nullptr},
    {0x4F, SDL_SCANCODE_KP_1, nullptr},   {0x50, SDL_SCANCODE_KP_2, "kp2"},
    {0x51, SDL_SCANCODE_KP_3, nullptr},   {0x52, SDL_SCANCODE_KP_0, nullptr},
    {0x53, SDL_SCANCODE_KP_PERIOD, nullptr}, {0x57, SDL_SCANCODE_F11, nullptr},
    {0x58, SDL_SCANCODE_F12, "f12"},      {0x9C, SDL_SCANCODE_KP_ENTER, nullptr},
    {0x9D, SDL_SCANCODE_RCTRL, nullptr},  {0xB5, SDL_SCANCODE_KP_DIVIDE, nullptr},
    {0xB8, SDL_SCANCODE_RALT, nullptr},   {0xC7, SDL_SCANCODE_HOME, nullptr},
    {0xC8, SDL_SCANCODE_UP, "up"},        {0xC9, SDL_SCANCODE_PAGEUP, nullptr},
    {0xCB, SDL_SCANCODE_LEFT, "left"},    {0xCD, SDL_SCANCODE_RIGHT, "right"},
    {0xCF, SDL_SCANCODE_END, nullptr},    {0xD0, SDL_SCANCODE_DOWN, "down"},
    {0xD1, SDL_SCANCODE_PAGEDOWN, nullptr}, {0xD2, SDL_SCANCODE_INSERT, nullptr},
    {0xD3, SDL_SCANCODE_DELETE, nullptr},
};

// Ties one key to the pad bits it sets. Several rows may carry the same bits, which is how a
// direction answers to both its arrow and its keypad key.
struct PadKey {
  int bits;
  int set1;
};

// The order of rows does not matter, because the bits of all held keys are combined.
constexpr PadKey kPadKeys[] = {
    {pad::kDown, scan::kDown},        {pad::kDown, scan::kPad2},
    {pad::kLeft, scan::kLeft},        {pad::kLeft, scan::kPad4},
    {pad::kRight, scan::kRight},      {pad::kRight, scan::kPad6},
    {pad::kUp, scan::kUp},            {pad::kUp, scan::kPad8},
    {pad::Button(1), scan::kZ},       {pad::Button(2), scan::kX},
    {pad::Button(3), scan::kC},       {pad::Button(4), scan::kA},
    {pad::Button(5), scan::kS},       {pad::Button(6), scan::kD},
    {pad::Button(7), scan::kQ},       {pad::Button(8), scan::kW},
    {pad::Button(9), scan::kEsc},     {pad::Button(10), scan::kSpace},
};

}  // namespace

// A code that is not in the table, such as 0x45, gives SDL_SCANCODE_UNKNOWN.
int SdlScancodeFromSet1(int set1) {
  for (const KeyEntry& k : kKeys)
    if (k.set1 == set1) return k.sdl;
  return SDL_SCANCODE_UNKNOWN;
}

// The match is exact and case-sensitive: "up" gives 0xC8, "Up" gives -1. Rows without a name are
// skipped first, since strcmp must not be given a null pointer; `name` itself must not be null
// either.
int Set1FromKeyName(const char* name) {
  for (const KeyEntry& k : kKeys)
    if (k.name && std::strcmp(k.name, name) == 0) return k.set1;
  return -1;
}

// Asks `held` about each row's set 1 code, so it must accept those codes and must not be an empty
// function. Holding the down arrow and keypad 2 together sets the same bit once, and letting go of
// one leaves it set. Opposite directions are not cancelled: with left and right both held, both
// bits are returned.
int KeyboardPadBits(const std::function<bool(int)>& held) {
  int bits = 0;
  for (const PadKey& k : kPadKeys)
    if (held(k.set1)) bits |= k.bits;
  return bits;
}
