// Stage 3's boss: the warlord of the ruined city, a body with wobbling side
// parts and no shields. It bobs slowly (a cycle in a little under four beats)
// while its emitters fire from five places: the two inner rows under its
// nose (-14/+14, 118 below), the middle row (-40/+40, 102 below), the outer
// row (-76/+76, 96 below), the nose (0, 110 below) and the flanks at its own
// height (-64/+64, 0), which bob with it.
//
// The schedule follows the boss music's beat grid (a beat every 157.5 units
// from 58265): the opening (beats -4 to 13) alternates the two rows under it
// on even and odd beats, each emitter firing short streams of one to three
// bullets for 430 or 630 units; then big aimed rounds, sweeping needle
// streams from the outer row (beats 24 to 27), rings of 35 large rounds from
// the flanks (28 to 31), aimed fans of five (60 to 63), and fans that widen
// beat by beat with aimed rings beside them (92 to 95). From beat 120 the
// last emitters sweep needle streams and fire fans for as long as the boss
// lives; a last carrier brings a super item at beat 142.
#include "shell/game.h"
#include "stage/boss.h"

namespace {

// A gun that fires a burst of volleys `interval` apart for `burst_on` units
// of each period, turning by `spin` as it goes.
constexpr GunParams Burst(int bullet_type, int pattern, float speed, int burst_on, int start,
                          int end, int period, int interval, float angle, int spread, float spin,
                          int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = burst_on,
          .start = start, .end = end, .period = period, .interval = interval, .angle = angle,
          .spread = spread, .spin = spin, .ways = ways};
}
// A gun that fires one volley per period, on its first update of each: both
// its burst and its spacing are the whole step.
constexpr GunParams OnePerPeriod(int bullet_type, int pattern, float speed, int end, int period,
                                 int spread, int ways) {
  return Burst(bullet_type, pattern, speed, kWholeStep, 0, end, period, kWholeStep, 90, spread,
               0, ways);
}

// The emitter kinds, E1..E32, in the order the schedule names them.
// The opening's streams: needles straight down (E1, E2, E7), aimed rounds
// (E3, E4) and aimed needle fans of two and three (E5, E6, E8, E9); the
// even-numbered twins stop sooner.
constexpr ScriptCall kE1 = Emitter(Burst(4, kGunFan, 0.6f, 159, 0, 630, 315, 20, 90, 10, 0, 1));
constexpr ScriptCall kE2 = Emitter(Burst(4, kGunFan, 0.6f, 159, 0, 430, 315, 20, 90, 10, 0, 1));
constexpr ScriptCall kE3 =
    Emitter(Burst(2, kGunAimedFan, 0.6f, 159, 0, 630, 315, 20, 90, 10, 0, 1));
constexpr ScriptCall kE4 =
    Emitter(Burst(2, kGunAimedFan, 0.6f, 159, 0, 430, 315, 20, 90, 10, 0, 1));
constexpr ScriptCall kE5 =
    Emitter(Burst(5, kGunAimedFan, 0.7f, 119, 0, 630, 315, 20, 90, 20, 0, 2));
constexpr ScriptCall kE6 =
    Emitter(Burst(5, kGunAimedFan, 0.7f, 119, 0, 430, 315, 20, 90, 20, 0, 2));
constexpr ScriptCall kE7 = Emitter(Burst(4, kGunFan, 0.6f, 159, 0, 630, 315, 20, 90, 10, 0, 2));
constexpr ScriptCall kE8 =
    Emitter(Burst(6, kGunAimedFan, 0.7f, 119, 0, 630, 315, 20, 90, 20, 0, 3));
constexpr ScriptCall kE9 =
    Emitter(Burst(6, kGunAimedFan, 0.7f, 119, 0, 430, 315, 20, 90, 20, 0, 3));
// Big aimed rounds from the nose, a short burst.
constexpr ScriptCall kE10 =
    Emitter(Burst(11, kGunAimedFan, 0.9f, 118, 0, 300, 500, 15, 60, 20, 0, 1));
// Fast needle streams from the outer row, sweeping in from each side.
constexpr ScriptCall kE11 =
    Emitter(Burst(7, kGunFan, 1.3f, 157, 0, 10080, 1260, 10, 67, 10, 0.35f, 1));
constexpr ScriptCall kE12 =
    Emitter(Burst(7, kGunFan, 1.3f, 157, 0, 10080, 1260, 10, 112, 10, -0.35f, 1));
// Aimed rings of 35 large rounds from the flanks, then aimed fans of five.
constexpr ScriptCall kE13 = Emitter(OnePerPeriod(10, kGunAimedFan, 1.3f, 5040, 1260, 10, 35));
constexpr ScriptCall kE14 = Emitter(OnePerPeriod(11, kGunAimedFan, 1.3f, 5040, 1260, 10, 35));
constexpr ScriptCall kE15 = Emitter(OnePerPeriod(10, kGunAimedFan, 1.3f, 5040, 1260, 7, 5));
constexpr ScriptCall kE16 = Emitter(OnePerPeriod(11, kGunAimedFan, 1.3f, 5040, 1260, 7, 5));
// Fans of five widening beat by beat, and aimed rings one to four wide.
constexpr ScriptCall kE17 = Emitter(OnePerPeriod(10, kGunAimedFan, 1.0f, 4410, 630, 7, 5));
constexpr ScriptCall kE18 = Emitter(OnePerPeriod(11, kGunAimedFan, 1.0f, 4410, 630, 9, 5));
constexpr ScriptCall kE19 = Emitter(OnePerPeriod(10, kGunAimedFan, 1.0f, 4410, 630, 11, 5));
constexpr ScriptCall kE20 = Emitter(OnePerPeriod(11, kGunAimedFan, 1.0f, 4410, 630, 13, 5));
constexpr ScriptCall kE21 = Emitter(OnePerPeriod(31, kGunAimedFan, 1.2f, 4410, 630, 9, 1));
constexpr ScriptCall kE22 = Emitter(OnePerPeriod(31, kGunAimedFan, 1.2f, 4410, 630, 9, 2));
constexpr ScriptCall kE23 = Emitter(OnePerPeriod(31, kGunAimedFan, 1.2f, 4410, 630, 9, 3));
constexpr ScriptCall kE24 = Emitter(OnePerPeriod(31, kGunAimedFan, 1.2f, 4410, 630, 9, 4));
// From beat 120 on, nothing stops: slow aimed fans from the flanks, slow
// sweeping needle streams from the outer row and short streams under the
// nose, for as long as the boss lives.
constexpr ScriptCall kE25 = Emitter(OnePerPeriod(10, kGunAimedFan, 0.7f, 504000, 1260, 10, 5));
constexpr ScriptCall kE26 = Emitter(OnePerPeriod(11, kGunAimedFan, 0.7f, 504000, 1260, 10, 5));
constexpr ScriptCall kE27 =
    Emitter(Burst(5, kGunFan, 0.7f, 157, 0, 1512000, 1260, 30, 67, 10, 0.35f, 1));
constexpr ScriptCall kE28 =
    Emitter(Burst(4, kGunFan, 0.7f, 157, 0, 1512000, 1260, 30, 67, 10, 0.35f, 1));
constexpr ScriptCall kE29 =
    Emitter(Burst(5, kGunFan, 0.7f, 157, 0, 1512000, 1260, 30, 112, 10, -0.35f, 1));
constexpr ScriptCall kE30 =
    Emitter(Burst(4, kGunFan, 0.7f, 157, 0, 1512000, 1260, 30, 112, 10, -0.35f, 1));
constexpr ScriptCall kE31 = Emitter(Burst(5, kGunFan, 0.6f, 79, 0, 1512000, 315, 20, 90, 10, 0, 1));
constexpr ScriptCall kE32 = Emitter(Burst(5, kGunFan, 0.6f, 79, 0, 1032000, 315, 20, 90, 10, 0, 1));

// The last carrier, boss 2's: it curves in from the right edge at beat 142
// with a super item; its gun stays silent, so it is a gift, not a threat.
constexpr ScriptCall kItemCarrier{
    .t = 80630, .type = 7, .colour = 1, .move_mode = kMoveLine, .x = 544, .y = 170,
    .motion0 = 0.3f, .motion1 = -0.0007f, .motion2 = -0.7f, .hp = 40, .item = 3,
    .guns = {{.bullet_type = 1, .pattern = kGunOff, .speed = 0.7f, .burst_on = 120, .start = 600,
              .end = 600, .period = 300, .interval = 40, .angle = 90, .spread = 30, .ways = 1}}};

void Hover(Game& game) { StartHover(game, kBoss3); }

// The rows under the boss: inner (+-14, 118), middle (+-40, 102), outer
// (+-76, 96); the nose (0, 110) and the flanks (+-64, 0).
constexpr float kInX = 14, kInY = 118, kMidX = 40, kMidY = 102, kOutX = 76, kOutY = 96;
constexpr float kNoseY = 110, kFlankX = 64;

constexpr ScriptCall kSchedule[] = {
    // Beat -4, still descending.
    EmitAt(kE1, 57635, -kInX, kInY), EmitAt(kE1, 57635, kInX, kInY),
    EmitAt(kE1, 57635, -kOutX, kOutY), EmitAt(kE1, 57635, kOutX, kOutY),
    {.t = 57700, .event = Hover},
    EmitAt(kE1, 57792.5, -kMidX, kMidY), EmitAt(kE2, 57792.5, kMidX, kMidY),
    // The opening: even beats the inner and outer rows, odd beats the middle.
    EmitAt(kE1, 58265, -kOutX, kOutY), EmitAt(kE1, 58265, kOutX, kOutY),
    EmitAt(kE3, 58265, -kInX, kInY), EmitAt(kE3, 58265, kInX, kInY),
    EmitAt(kE3, 58422.5, -kMidX, kMidY), EmitAt(kE4, 58422.5, kMidX, kMidY),
    EmitAt(kE5, 58895, -kInX, kInY), EmitAt(kE5, 58895, kInX, kInY),
    EmitAt(kE7, 58895, -kOutX, kOutY), EmitAt(kE7, 58895, kOutX, kOutY),
    EmitAt(kE5, 59052.5, -kMidX, kMidY), EmitAt(kE6, 59052.5, kMidX, kMidY),
    EmitAt(kE7, 59525, -kOutX, kOutY), EmitAt(kE7, 59525, kOutX, kOutY),
    EmitAt(kE8, 59525, -kInX, kInY), EmitAt(kE8, 59525, kInX, kInY),
    EmitAt(kE9, 59682.5, kMidX, kMidY), EmitAt(kE8, 59682.5, -kMidX, kMidY),
    EmitAt(kE5, 60155, -kInX, kInY), EmitAt(kE5, 60155, kInX, kInY),
    EmitAt(kE7, 60155, -kOutX, kOutY), EmitAt(kE7, 60155, kOutX, kOutY),
    EmitAt(kE5, 60312.5, -kMidX, kMidY), EmitAt(kE6, 60312.5, kMidX, kMidY),
    // The big round, then the sweeping needle streams (the first on the
    // right only) and the rings from the flanks.
    EmitAt(kE10, 61887.5, 0, kNoseY),
    EmitAt(kE11, 62045, kOutX, kOutY),
    EmitAt(kE12, 62202.5, -kOutX, kOutY), EmitAt(kE12, 62202.5, kOutX, kOutY),
    EmitAt(kE11, 62360, -kOutX, kOutY), EmitAt(kE11, 62360, kOutX, kOutY),
    EmitAt(kE12, 62517.5, -kOutX, kOutY), EmitAt(kE12, 62517.5, kOutX, kOutY),
    EmitAt(kE13, 62675, -kFlankX, 0),
    EmitAt(kE14, 62832.5, kFlankX, 0),
    EmitAt(kE13, 62990, -kFlankX, 0),
    EmitAt(kE14, 63147.5, kFlankX, 0),
    // Aimed fans from the flanks.
    EmitAt(kE15, 67715, -kFlankX, 0),
    EmitAt(kE16, 67872.5, kFlankX, 0),
    EmitAt(kE15, 68030, -kFlankX, 0),
    EmitAt(kE16, 68187.5, kFlankX, 0),
    // Widening fans with aimed rings beside them.
    EmitAt(kE17, 72755, -kFlankX, 0), EmitAt(kE21, 72755, -kFlankX, 0),
    EmitAt(kE18, 72912.5, kFlankX, 0), EmitAt(kE22, 72912.5, kFlankX, 0),
    EmitAt(kE19, 73070, -kFlankX, 0), EmitAt(kE23, 73070, -kFlankX, 0),
    EmitAt(kE20, 73227.5, kFlankX, 0), EmitAt(kE24, 73227.5, kFlankX, 0),
    // The long-lived emitters.
    EmitAt(kE27, 77165, -kOutX, kOutY), EmitAt(kE28, 77165, kOutX, kOutY),
    EmitAt(kE31, 77165, -kInX, kInY), EmitAt(kE31, 77165, kInX, kInY),
    EmitAt(kE29, 77322.5, -kOutX, kOutY), EmitAt(kE30, 77322.5, kOutX, kOutY),
    EmitAt(kE31, 77322.5, -kMidX, kMidY), EmitAt(kE32, 77322.5, kMidX, kMidY),
    EmitAt(kE27, 77480, -kOutX, kOutY), EmitAt(kE28, 77480, kOutX, kOutY),
    EmitAt(kE29, 77637.5, -kOutX, kOutY), EmitAt(kE30, 77637.5, kOutX, kOutY),
    EmitAt(kE25, 77795, -kFlankX, 0),
    EmitAt(kE26, 77952.5, kFlankX, 0),
    EmitAt(kE25, 78110, -kFlankX, 0),
    EmitAt(kE26, 78267.5, kFlankX, 0),
    kItemCarrier,
};

}  // namespace

const BossScript kBoss3{.type = 141, .hp = 88000, .descent_vy = 0.26f, .hover_amp = 16,
                        .hover_rate = 0.0081505f, .schedule = kSchedule};
