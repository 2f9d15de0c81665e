// The last boss, fought in open space: a body flanked from its arrival by
// two shields (groups 1 and 2, 110 pixels to each side) that descend and bob
// with it. Its emitters sit at four places: beyond the shields (-153/+153,
// 120 below), just inside them (-93/+93, 32 below), on the upper parts
// (-36/+36, 32 above) and under the body (0, 118 below; -28/+28, 16 below).
// The schedule follows the boss music's beat grid (a beat every 157.5 units
// from 58265): sprays from beyond the shields and big fans of seventeen from
// the upper parts to open, then from beat 24 fans every beat and a half,
// slow sprays that gather speed as they fall at beat 56, dense narrow fans
// at beats 88 to 100, turning streams at 104 and quick aimed streams at 136,
// and from beat 168 the spinning streams that never stop until the body
// falls.
#include "shell/game.h"
#include "stage/boss.h"

namespace {

// A gun of the boss's emitters; most fire one volley per period, on the
// first update of each (both burst_on and interval the whole step).
constexpr GunParams Gun(int bullet_type, int pattern, float speed, int burst_on, int start,
                        int end, int period, int interval, float angle, int spread, float spin,
                        int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = burst_on,
          .start = start, .end = end, .period = period, .interval = interval, .angle = angle,
          .spread = spread, .spin = spin, .ways = ways};
}
constexpr GunParams OnePerPeriod(int bullet_type, int start, int end, int period, int spread,
                                 int ways) {
  return Gun(bullet_type, kGunAimedFan, 0.9f, kWholeStep, start, end, period, kWholeStep, 90,
             spread, 0, ways);
}
constexpr GunParams WithDrift(GunParams g, float drift_x, float drift_x_delta,
                              float drift_y_delta = 0) {
  g.drift_x = drift_x;
  g.drift_x_delta = drift_x_delta;
  g.drift_y_delta = drift_y_delta;
  return g;
}

// The emitter kinds, E1..E31.
// Sprays leaning in from beyond the shields (100 leans left, 80 right).
constexpr ScriptCall kE1 = Emitter(Gun(10, kGunSpray, 1.6f, 158, 0, 9450, 315, 30, 100, 40, 0, 1));
constexpr ScriptCall kE2 = Emitter(Gun(10, kGunSpray, 1.6f, 158, 0, 9450, 315, 30, 80, 40, 0, 1));
// A tight aimed triple, once a long while.
constexpr ScriptCall kE3 =
    Emitter(Gun(31, kGunAimedFan, 1.2f, 20160, 0, 9450, 20160, 158, 90, 1, 0, 3));
// Aimed fans of seventeen every four beats.
constexpr ScriptCall kE4 = Emitter(OnePerPeriod(13, 0, 3465, 630, 15, 17));
constexpr ScriptCall kE5 = Emitter(OnePerPeriod(12, 0, 3465, 630, 15, 17));
// Aimed fans every one and a half beats, for six beats.
constexpr ScriptCall kE6 = Emitter(OnePerPeriod(12, 0, 945, 236, 17, 11));
constexpr ScriptCall kE7 = Emitter(OnePerPeriod(13, 0, 945, 236, 17, 11));
constexpr ScriptCall kE8 = Emitter(OnePerPeriod(12, 0, 945, 236, 15, 15));
constexpr ScriptCall kE9 = Emitter(OnePerPeriod(13, 0, 945, 236, 15, 15));
constexpr ScriptCall kE10 = Emitter(OnePerPeriod(32, 0, 945, 236, 13, 17));
constexpr ScriptCall kE11 = Emitter(OnePerPeriod(33, 0, 945, 236, 13, 11));
constexpr ScriptCall kE12 = Emitter(OnePerPeriod(33, 0, 945, 236, 11, 17));
constexpr ScriptCall kE13 = Emitter(OnePerPeriod(32, 0, 945, 236, 11, 11));
// Slow wide sprays, and slow rings that speed up as they fall.
constexpr ScriptCall kE14 =
    Emitter(Gun(10, kGunSpray, 0.6f, 158, 0, 7560, 315, 20, 100, 60, 0, 1));
constexpr ScriptCall kE15 =
    Emitter(WithDrift(Gun(33, kGunAimedSpray, 0.3f, 158, 0, 5040, 315, 20, 90, 180, 0, 1), 0, 0,
                      0.003f));
constexpr ScriptCall kE16 =
    Emitter(Gun(31, kGunAimedFan, 0.5f, 20160, 5040, 7560, 20160, 315, 90, 2, 0, 3));
constexpr ScriptCall kE17 =
    Emitter(Gun(10, kGunSpray, 0.6f, 158, 0, 7560, 315, 20, 80, 60, 0, 1));
// Dense narrow fans of seventeen, two volleys each.
constexpr ScriptCall kE18 = Emitter(OnePerPeriod(33, 220, 472, 236, 8, 17));
constexpr ScriptCall kE19 = Emitter(OnePerPeriod(32, 220, 472, 236, 8, 17));
constexpr ScriptCall kE20 = Emitter(OnePerPeriod(33, 0, 472, 236, 8, 17));
constexpr ScriptCall kE21 = Emitter(OnePerPeriod(32, 0, 472, 236, 8, 17));
constexpr ScriptCall kE22 = Emitter(OnePerPeriod(33, 0, 472, 236, 7, 17));
constexpr ScriptCall kE23 = Emitter(OnePerPeriod(32, 0, 472, 236, 7, 17));
// Turning jittered streams from just inside the shields.
constexpr ScriptCall kE24 =
    Emitter(WithDrift(Gun(31, kGunJitteredFan, 1.6f, 148, 0, 5040, 315, 20, 90, 30, 0.03f, 12), 14,
                      0));
constexpr ScriptCall kE25 =
    Emitter(WithDrift(Gun(30, kGunJitteredFan, 1.6f, 148, 0, 5040, 315, 20, 90, 30, 0.03f, 12), 14,
                      0));
// Quick aimed streams of single rounds in any direction.
constexpr ScriptCall kE26 =
    Emitter(Gun(32, kGunAimedSpray, 1.4f, 148, 0, 5040, 315, 6, 360, 360, 0, 1));
constexpr ScriptCall kE27 =
    Emitter(Gun(33, kGunAimedSpray, 1.4f, 148, 0, 5040, 315, 6, 360, 360, 0, 1));
// An aimed line of slowing rounds, once.
constexpr ScriptCall kE28 = Emitter(
    WithDrift(Gun(31, kGunAimedLayeredFan, 0.9f, 20160, 0, 5040, 20160, 315, 90, 10, 0, 1), 5,
              0.1f));
// The endless guns: one aimed line at the start, then the two spinning
// streams turning opposite ways for the rest of the fight.
constexpr ScriptCall kE29 = Emitter(WithDrift(
    Gun(31, kGunAimedLayeredFan, 1.7f, 5040000, 0, 5040000, 5040000, 315, 0, 0, 0, 1), 3, 0.07f));
constexpr ScriptCall kE30 = Emitter(Gun(32, kGunFan, 1.2f, 14, 0, 47250000, 40, 5, 90, 120, 1, 3));
constexpr ScriptCall kE31 =
    Emitter(Gun(33, kGunFan, 1.2f, 14, 0, 47250000, 40, 5, 90, 120, -1, 3));

// The shields come down with the body from its arrival, hovering in step
// with it and never spreading.
void Shields(Game& game) { SpawnShields(game, 110, -1, 0); }

void Hover(Game& game) { StartHover(game, kBoss5); }

constexpr ScriptCall kUnguarded[] = {{.t = 57030, .event = Shields}};

// Places on the body: beyond and inside the shields, the upper parts, and
// under the body.
constexpr float kOuterX = 153, kOuterY = 120, kInnerX = 93, kInnerY = 32, kUpperX = 36,
                kUpperY = -32, kUnderX = 28, kUnderY = 16, kNoseY = 118;

constexpr ScriptCall kSchedule[] = {
    EmitAt(kE1, 57635, -kOuterX, kOuterY), EmitAt(kE2, 57635, kOuterX, kOuterY),
    EmitAt(kE3, 57635, -kInnerX, kInnerY), EmitAt(kE4, 57635, -kUpperX, kUpperY),
    {.t = 57700, .event = Hover},
    EmitAt(kE3, 57713.75, kInnerX, kInnerY), EmitAt(kE5, 57713.75, kUpperX, kUpperY),
    EmitAt(kE6, 62045, kUpperX, kUpperY), EmitAt(kE7, 62045, -kUpperX, kUpperY),
    EmitAt(kE8, 63305, kUpperX, kUpperY), EmitAt(kE9, 63305, -kUpperX, kUpperY),
    EmitAt(kE10, 64565, kUpperX, kUpperY), EmitAt(kE11, 64565, -kUnderX, kUnderY),
    EmitAt(kE12, 65825, -kUpperX, kUpperY), EmitAt(kE13, 65825, kUnderX, kUnderY),
    EmitAt(kE14, 67085, -kOuterX, kOuterY), EmitAt(kE15, 67085, kInnerX, kInnerY),
    EmitAt(kE16, 67085, 0, kNoseY),
    EmitAt(kE15, 67242.5, -kInnerX, kInnerY), EmitAt(kE17, 67242.5, kOuterX, kOuterY),
    EmitAt(kE18, 72125, -kUpperX, kUpperY),
    EmitAt(kE19, 72243, kUpperX, kUpperY),
    EmitAt(kE20, 72755, -kUpperX, kUpperY),
    EmitAt(kE21, 72873, kUpperX, kUpperY),
    EmitAt(kE22, 73385, -kUpperX, kUpperY),
    EmitAt(kE23, 73503, kUpperX, kUpperY),
    EmitAt(kE22, 74015, -kUpperX, kUpperY),
    EmitAt(kE23, 74133, kUpperX, kUpperY),
    EmitAt(kE24, 74645, kInnerX, kInnerY),
    EmitAt(kE25, 74802.5, -kInnerX, kInnerY),
    EmitAt(kE26, 79685, kInnerX, kInnerY), EmitAt(kE27, 79685, -kInnerX, kInnerY),
    EmitAt(kE28, 79842.5, 0, kNoseY),
    EmitAt(kE29, 84725, kInnerX, kInnerY), EmitAt(kE29, 84725, -kInnerX, kInnerY),
    EmitAt(kE30, 84725, kUpperX, kUpperY), EmitAt(kE31, 84725, -kUpperX, kUpperY),
};

}  // namespace

const BossScript kBoss5{.type = 143, .hp = 117000, .descent_vy = 0.25f, .hover_amp = 16,
                        .hover_rate = 0.0081505f, .schedule = kSchedule,
                        .unguarded = kUnguarded, .hover_groups = 3};
