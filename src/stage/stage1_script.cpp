// Stage 1: a valley of steel towers. Small fighters and ground turrets teach
// the basics; mid-sized gunships and the first tanks come in the middle; the
// approach to the boss mixes everything. Rows run in this order; rows of one
// distance fire together, the first taking the slot the enemy cursor shows.
#include "stage/stage_script_tables.h"

namespace {

using enum SpawnOp;

// Guns the stage's waves share.
constexpr ScriptGun kAimedSingle{.bullet_type = 1, .pattern = 2, .speed = 0.7f, .burst_on = 100,
                                 .start = 300, .end = 450, .period = 300, .interval = 100,
                                 .angle = 90, .spread = 30, .ways = 1};
constexpr ScriptGun kHeavyWaveSpray{.bullet_type = 21, .pattern = 12, .speed = 0.75f,
                                    .drift_x = 5, .drift_x_delta = 0.05f, .start = 300,
                                    .end = 1500, .period = 500, .angle = 90, .spread = 30,
                                    .ways = 1, .whole = true};
constexpr ScriptGun kHeavyWaveAimed{.bullet_type = 31, .pattern = 2, .speed = 0.77f, .start = 300,
                                    .end = 1500, .period = 500, .angle = 90, .spread = 30,
                                    .ways = 1, .whole = true};

constexpr ScriptCall kRows[] = {
    {.t = 1700, .type = 0, .move_mode = 8, .x = 288, .y = -16, .motion0 = 0.4f, .motion2 = 0.1f,
     .hp = 30, .guns = {kAimedSingle}},
    {.t = 1700, .type = 2, .move_mode = 8, .x = 224, .y = -32, .motion0 = 0.4f, .motion2 = 0.1f,
     .hp = 80, .guns = {{.bullet_type = 0, .pattern = 2, .speed = 0.7f, .burst_on = 100,
                         .start = 300, .end = 600, .period = 300, .interval = 50, .angle = 90,
                         .spread = 30, .ways = 1}}},
    {.t = 2900, .op = kFour, .type = 21, .move_mode = 1, .x = 448, .y = -32, .motion0 = 0.4f,
     .motion1 = -0.0003f, .hp = 300,
     .guns = {AtMuzzle(kHeavyWaveSpray, -40, 16), AtMuzzle(kHeavyWaveSpray, 40, 16),
              AtMuzzle(kHeavyWaveAimed, -40, 16), AtMuzzle(kHeavyWaveAimed, 40, 16)}},
    {.t = 5000, .type = 54, .move_mode = 1, .x = 224, .y = -32, .ground = true, .hp = 100,
     .guns = {{.bullet_type = 1, .pattern = 2, .speed = 0.7f, .start = 300, .end = 1200,
               .period = 300, .angle = 90, .spread = 30, .ways = 1, .muzzle_y = 7,
               .whole = true}}},
};

}  // namespace

const std::span<const ScriptCall> kStage1Script = kRows;
