// Stage 4's boss: the orbital fortress's core, an octagon with a prow, side
// parts and a split top part, and no shields. It bobs fast (a cycle in a
// little under two beats of its own grid, a beat every 137.8 units from
// 57713.8) and, unlike the other bosses, places nearly its whole attack in
// the first three beats after it settles: sixty emitters in one update, then
// seven more. Each emitter's gun has its own window of age, so the fight runs
// as a fixed program measured from the arrival:
//   - the twin guns on its top part (-16/+16, 32 above) take turns with short
//     two-beat streams, first straight fans and later aimed ones, and from
//     age 16811 come back every 2204.8 units as pairs until 50159;
//   - the side parts (-45/+43, 58 below) fire quick jittered streams angled
//     out to both sides, then slow sprays, then launch homing missiles, and
//     from 16811 aimed jittered streams that never stop;
//   - the prow (0, 114 below) fires fans that widen and quicken, then slow
//     large rings; the chin (0, 60 below) layered aimed lines, and from 19016
//     its layered line fires for good.
// A last carrier brings a super item at beat 199.
#include "enemy/enemy_types.h"
#include "shell/game.h"
#include "stage/boss.h"

namespace {

// Where the guns sit on the body.
constexpr float kTopX = 16, kTopY = -32;        // the top part's twin guns
constexpr float kSideLeftX = -45, kSideRightX = 43, kSideY = 58;  // the side parts
constexpr float kProwY = 114;                    // the prow
constexpr float kChinY = 60;                     // under the body, above the prow

// The top guns' two-beat stream: a burst of 275 units, a volley every 7,
// turning by 2 degrees each, inside the window [start, end) of its age.
constexpr GunParams TopStream(int pattern, int burst_on, int interval, int start, int end) {
  return {.bullet_type = 13, .pattern = pattern, .speed = 0.8f, .burst_on = burst_on,
          .start = start, .end = end, .period = 275, .interval = interval, .angle = 90,
          .spread = 20, .spin = 2, .ways = 1};
}
constexpr GunParams TopFan(int start, int end) { return TopStream(kGunFan, 275, 7, start, end); }
constexpr GunParams TopAimed(int start, int end) {
  return TopStream(kGunAimedFan, 111, 17, start, end);
}
// A gun that fires one volley per period, on its first update of each.
constexpr GunParams OnePerPeriod(int bullet_type, int pattern, float speed, int start, int end,
                                 int period, float angle, int spread, int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = kWholeStep,
          .start = start, .end = end, .period = period, .interval = kWholeStep, .angle = angle,
          .spread = spread, .ways = ways};
}
constexpr GunParams Layered(GunParams g, float drift_x, float drift_x_delta) {
  g.drift_x = drift_x;
  g.drift_x_delta = drift_x_delta;
  return g;
}
// The prow's aimed fans, one a period of 275.
constexpr GunParams ProwFan(int bullet_type, float speed, int start, int end, int spread,
                            int ways) {
  return OnePerPeriod(bullet_type, kGunAimedFan, speed, start, end, 275, 90, spread, ways);
}
// The chin's aimed layered lines: `layers` bullets, each `slower` than the last.
constexpr GunParams ChinLine(int bullet_type, float speed, float layers, float slower, int start,
                             int end, int period, int spread, int ways) {
  return Layered(OnePerPeriod(bullet_type, kGunAimedLayeredFan, speed, start, end, period, 90,
                              spread, ways),
                 layers, slower);
}
// The side parts' streams: one bullet every 10 units for `burst_on` of each
// period, jittered by up to `jitter` degrees, at `angle`.
constexpr GunParams SideStream(int pattern, float speed, float jitter, int burst_on, int start,
                               int end, int period, float angle) {
  return {.bullet_type = 30, .pattern = pattern, .speed = speed, .drift_x = jitter,
          .burst_on = burst_on, .start = start, .end = end, .period = period, .interval = 10,
          .angle = angle, .spread = 1, .ways = 1};
}
// Slow sprays that speed up as they fall.
constexpr GunParams SideSpray() {
  return {.bullet_type = 32, .pattern = kGunSpray, .speed = 0.1f, .speed_delta = 0.001f,
          .burst_on = 68, .start = 7716, .end = 12126, .period = 137, .interval = 40, .angle = 90,
          .spread = 60, .ways = 1};
}
// Homing missiles launched once a beat; spin is the missile's movement
// program and ways its hit points.
constexpr GunParams SideLaunch() {
  return {.bullet_type = kMissileType, .pattern = kGunMissile, .speed = 0.9f, .drift_y = 0.3f,
          .burst_on = kWholeStep, .start = 12402, .end = 16536, .period = 137,
          .interval = kWholeStep, .angle = 90, .spread = 30, .spin = kMoveHomingTurned,
          .ways = 90};
}

// Each emitter of the schedule at its distance and offset.
constexpr double kArrive = 57713.8;        // beat -4
constexpr double kHalfBeatOn = 57782.7;    // beat -3.5
constexpr double kBeatOn = 57851.6;        // beat -3

constexpr ScriptCall At(double t, float dx, float dy, const GunParams& gun, bool plain = false) {
  return EmitAt(Emitter(gun, plain), t, dx, dy);
}

// The recurring pairs of the top guns: windows of 275 to 276 units every
// 2204.8 units of age, from 16811 to 50159.
constexpr int PairStart(int i) { return int((8 * i + 61) * 275.6); }
constexpr int PairEnd(int i) { return int((8 * i + 62) * 275.6); }

constexpr ScriptCall kItemCarrier{
    .t = 85687.2, .type = 7, .colour = 1, .move_mode = kMoveLine, .x = 544, .y = 170,
    .motion0 = 0.3f, .motion1 = -0.0007f, .motion2 = -0.7f, .hp = 40, .item = 3,
    .guns = {{.bullet_type = 1, .pattern = kGunOff, .speed = 0.7f, .burst_on = 120, .start = 600,
              .end = 600, .period = 300, .interval = 40, .angle = 90, .spread = 30, .ways = 1}}};

void Hover(Game& game) { StartHover(game, kBoss4); }

// The table, built once, in distance order: the hover; the sixty of the
// arrival (24 emitters, the sixteen pairs of the top guns, the prow's 4);
// the seven of the next two half beats; the carrier.
struct Schedule {
  ScriptCall rows[2 + 67];
  constexpr Schedule() : rows{} {
    int n = 0;
    rows[n++] = ScriptCall{.t = kBossHoverDistance, .event = Hover};
    const float l = -kTopX, r = kTopX;
    // The top guns: straight streams taking turns for 16 windows of two beats.
    constexpr int kFanWindows[8][2] = {{275, 551},   {826, 1102},  {1378, 1653}, {1929, 2204},
                                       {2480, 2756}, {3031, 3307}, {3582, 3858}, {4134, 4409}};
    for (int i = 0; i < 8; ++i)
      rows[n++] = At(kArrive, i % 2 ? r : l, kTopY, TopFan(kFanWindows[i][0], kFanWindows[i][1]));
    constexpr int kAimedWindows[6][2] = {{4685, 4960}, {5236, 5512}, {5787, 6063},
                                         {6338, 6614}, {6890, 7165}, {7441, 7716}};
    for (int i = 0; i < 6; ++i)
      rows[n++] =
          At(kArrive, i % 2 ? r : l, kTopY, TopAimed(kAimedWindows[i][0], kAimedWindows[i][1]));
    // The side parts: quick jittered streams angled outwards, twice as often
    // from 3307, then slow sprays, then launches.
    constexpr float kOutLeft = 105, kOutRight = 72;
    for (float x : {kSideLeftX, kSideRightX})
      rows[n++] = At(kArrive, x, kSideY,
                     SideStream(kGunJitteredFan, 1.3f, 13, 137, 0, 3307, 275,
                                x < 0 ? kOutLeft : kOutRight));
    for (float x : {kSideLeftX, kSideRightX})
      rows[n++] = At(kArrive, x, kSideY,
                     SideStream(kGunJitteredFan, 1.3f, 13, 68, 3307, 7716, 137,
                                x < 0 ? kOutLeft : kOutRight));
    rows[n++] = At(kArrive, kSideLeftX, kSideY, SideSpray());
    rows[n++] = At(kArrive, kSideRightX, kSideY, SideSpray());
    rows[n++] = At(kArrive, kSideLeftX, kSideY, SideLaunch(), true);
    // Both top guns together once, closing the first part.
    rows[n++] = At(kArrive, l, kTopY, TopFan(7579, 7854));
    rows[n++] = At(kArrive, r, kTopY, TopFan(7579, 7854));
    // From 16811 the side parts' aimed streams never stop.
    rows[n++] = At(kArrive, kSideLeftX, kSideY,
                   SideStream(kGunAimedJitteredFan, 1.1f, 7, 33, 16811, 7716800, 137, kOutLeft));
    for (int i = 0; i < 16; ++i) {
      rows[n++] = At(kArrive, l, kTopY, TopFan(PairStart(i), PairEnd(i)));
      rows[n++] = At(kArrive, r, kTopY, TopFan(PairStart(i), PairEnd(i)));
    }
    // The prow: fans of five, then quicker fans of seven, slow large rings
    // of two, then fans of four.
    rows[n++] = At(kArrive, 0, kProwY, ProwFan(11, 0.6f, 0, 3307, 15, 5));
    rows[n++] = At(kArrive, 0, kProwY, ProwFan(11, 0.9f, 3307, 7716, 13, 7));
    rows[n++] = At(kArrive, 0, kProwY, ProwFan(31, 0.6f, 7716, 12126, 13, 2));
    rows[n++] = At(kArrive, 0, kProwY, ProwFan(30, 0.6f, 12126, 16536, 10, 4));
    // Half a beat later: the right side's launcher and endless stream, and
    // the chin's endless layered line from 19016.
    rows[n++] = At(kHalfBeatOn, kSideRightX, kSideY, SideLaunch(), true);
    rows[n++] = At(kHalfBeatOn, kSideRightX, kSideY,
                   SideStream(kGunAimedJitteredFan, 1.1f, 7, 33, 16811, 7716800, 137, 75));
    rows[n++] = At(kHalfBeatOn, 0, kChinY, ChinLine(1, 0.7f, 2, 0.07f, 19016, 1653600, 137, 15, 1));
    // A beat later: the chin's layered lines in four windows up to 16536.
    rows[n++] = At(kBeatOn, 0, kChinY, ChinLine(32, 0.9f, 5, 0.07f, 0, 3307, 275, 1, 1));
    rows[n++] = At(kBeatOn, 0, kChinY, ChinLine(31, 1.1f, 5, 0.11f, 3307, 7716, 275, 10, 1));
    rows[n++] = At(kBeatOn, 0, kChinY, ChinLine(31, 0.7f, 3, 0.05f, 7716, 12126, 275, 20, 3));
    rows[n++] = At(kBeatOn, 0, kChinY, ChinLine(31, 0.7f, 3, 0.05f, 12126, 16536, 275, 15, 5));
    rows[n++] = kItemCarrier;
  }
};
constexpr Schedule kSchedule;

}  // namespace

const BossScript kBoss4{.type = 142, .hp = 92000, .descent_vy = 0.29f, .hover_amp = 16,
                        .hover_rate = 0.018629715f, .schedule = kSchedule.rows};
