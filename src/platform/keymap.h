// Keys by PC set-1 scan code, the numbering the game uses for IsKeyDown, and
// the keyboard half of the pad word.
#pragma once

#include <cstdint>
#include <functional>

// Scan codes the game reads directly or through the pad word.
namespace scan {
constexpr int kEsc = 0x01;
constexpr int kQ = 0x10, kW = 0x11;
constexpr int kA = 0x1E, kS = 0x1F, kD = 0x20;
constexpr int kZ = 0x2C, kX = 0x2D, kC = 0x2E;
constexpr int kSpace = 0x39;
constexpr int kPad8 = 0x48, kPad4 = 0x4B, kPad6 = 0x4D, kPad2 = 0x50;
constexpr int kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;
}  // namespace scan

// Pad word bits.
namespace pad {
constexpr int kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8;
constexpr int Button(int k) { return 0x10 << (k - 1); }  // k = 1..24
}  // namespace pad

// The SDL scancode of a set-1 scan code, or 0 (SDL_SCANCODE_UNKNOWN) for a
// code the game has no key for.
int SdlScancodeFromSet1(int set1);

// Names used by input scripts ("up", "z", "esc", ...) to set-1 codes; -1 if unknown.
int Set1FromKeyName(const char* name);

// The pad bits the keyboard gives: arrows and keypad directions, and the
// keys standing for buttons 1..10 (Z X C A S D Q W Esc Space).
int KeyboardPadBits(const std::function<bool(int set1)>& held);
