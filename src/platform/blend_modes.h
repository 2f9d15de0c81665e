// The blend modes SetBlend takes, by name: the canvas applies them, the game
// picks them for every draw.
#pragma once

enum : int { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2, kBlendSubtract = 3 };
