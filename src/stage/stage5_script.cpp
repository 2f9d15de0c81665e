// Stage 5: the red nebula, then open space. The last stage opens harder than
// any before it: heavies fire lines and fans from the first seconds, the
// gas hides columns of walkers and gun platforms, and the fighters come in
// swarms. Rows run in this order; rows of one distance fire together, the
// first taking the slot the enemy cursor shows.
//
// The shape of the stage, as distance goes by:
//   1800-5200   the outer gas banks: a manta, a fan ship and a heavy beetle
//               with power, a hive, beam wings, howitzers and gun platforms
//               drifting in the gas, then lancers and rams in pairs
//   5800-10300  a line of heavies, then walkers marching in pairs from both
//               sides along the dense gas below the rift of the outer banks,
//               round a heavy gunship; the big walker and two heavy
//               platforms under beam wings and fan ships
//   11200-14500 a saucer with a bomb; three spines dive in turn; a heavy
//               howitzer, a gunship and a hive; the last platform
//   14800-15700 fighter swarms curl in from the sides round a missile silo
//   16100-20000 the crystal shards: two rotary turrets (one with a super
//               item), mantas and beam wings, a beetle and a saucer; then a
//               quiet stretch
//   22000-26800 in the glowing cloud: two carriers launch homing missiles,
//               lancer trios and hives, the great manta; fighter trios curl
//               in from alternate sides round the cruiser
//   29700-35400 over the bones of something vast: the railgun alone, then
//               fighter pairs between mantas; hover tanks, a gunship, a
//               saucer; then quiet again
//   38000-43400 the rock islands' fortress line: a battery flanked by heavy
//               howitzers, rotary turrets, missile silos, domes, platforms
//   43400-53000 a long calm: the gas glows red, the terrain races and gives
//               way to open space and the stars
//   53000-54000 two saucers in the open sky, gone before the warning
// Bullets are aimed lines and fans of small yellow-green and magenta rounds
// and needles, which read on the red gas; rings come only from silos,
// saucers and rotary turrets, and stay slow. Ground units (walkers, hover
// tanks, howitzers, gun platforms, turrets, the battery) ride the gas banks
// and the drifting rock, bone and crystal with the terrain.
#include "enemy/enemy_types.h"
#include "stage/stage_script_tables.h"

namespace {

using enum SpawnOp;

// ---- Fighters.

// Lancers and gunships swoop in and pull back up: a stream of aimed needles.
constexpr GunParams kNeedleStream{.bullet_type = 7, .pattern = kGunAimedFan, .speed = 0.8f,
                                  .burst_on = 90, .start = 0, .end = 600, .period = 300,
                                  .interval = 30, .angle = 90, .spread = 30, .ways = 1};
// Rams: two close parallel aimed shots, twice a period.
constexpr GunParams kRamTwin{.bullet_type = 3, .pattern = kGunAimedFan, .speed = 0.8f,
                             .burst_on = 50, .start = 0, .end = 1500, .period = 250,
                             .interval = 26, .angle = 90, .spread = 2, .ways = 2};
// The swarm fighters curling in from the sides: one aimed shot a period;
// the larger ones a narrow fan of three.
constexpr GunParams kDartShot{.bullet_type = 3, .pattern = kGunAimedFan, .speed = 0.85f,
                              .burst_on = kWholeStep, .start = 0, .end = 900, .period = 300,
                              .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1};
constexpr GunParams kDartFan{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.85f,
                             .burst_on = kWholeStep, .start = 0, .end = 900, .period = 350,
                             .interval = kWholeStep, .angle = 90, .spread = 15, .ways = 3};
// Spines dive straight through, spitting needles.
constexpr GunParams kSpineNeedles{.bullet_type = 7, .pattern = kGunAimedFan, .speed = 0.85f,
                                  .burst_on = 80, .start = 0, .end = 1200, .period = 500,
                                  .interval = 20, .angle = 90, .spread = 30, .ways = 1};

// ---- Heavies.

// Mantas: a fan of five large rounds straight down and an aimed line of
// slowing small ones.
constexpr GunParams kMantaFan{.bullet_type = 13, .pattern = kGunFan, .speed = 0.7f,
                              .burst_on = kWholeStep, .start = 300, .end = 1800, .period = 600,
                              .interval = kWholeStep, .angle = 90, .spread = 15, .ways = 5};
constexpr GunParams kMantaLine{.bullet_type = 22, .pattern = kGunAimedLayeredFan, .speed = 0.8f,
                               .drift_x = 3, .drift_x_delta = 0.06f, .burst_on = kWholeStep,
                               .start = 0, .end = 1800, .period = 500, .interval = kWholeStep,
                               .angle = 90, .spread = 30, .ways = 1};
// Beam wings: aimed lines from both wing roots.
constexpr GunParams kWingLine{.bullet_type = 22, .pattern = kGunAimedLayeredFan, .speed = 0.8f,
                              .drift_x = 3, .drift_x_delta = 0.05f, .burst_on = kWholeStep,
                              .start = 0, .end = 1500, .period = 500, .interval = kWholeStep,
                              .angle = 90, .spread = 30, .ways = 1};
// Fan ships: a wide fan of seven large rounds and a jittered aimed fan.
constexpr GunParams kFanshipFan{.bullet_type = 13, .pattern = kGunFan, .speed = 0.7f,
                                .burst_on = kWholeStep, .start = 200, .end = 2100, .period = 700,
                                .interval = kWholeStep, .angle = 90, .spread = 12, .ways = 7};
constexpr GunParams kFanshipJitter{.bullet_type = 3, .pattern = kGunAimedJitteredFan,
                                   .speed = 0.8f, .drift_x = 8, .burst_on = 50, .start = 300,
                                   .end = 2100, .period = 600, .interval = 50, .angle = 90,
                                   .spread = 20, .ways = 3};
// Hives: needle sprays from both flanks, leaning outwards, and an aimed
// fan of five magenta orbs from the middle.
constexpr GunParams HiveFlank(float angle, int muzzle_x) {
  return {.bullet_type = 7, .pattern = kGunJitteredFan, .speed = 0.85f, .drift_x = 10,
          .burst_on = 120, .start = 200, .end = 2400, .period = 600, .interval = 40,
          .angle = angle, .spread = 10, .ways = 3, .muzzle_x = muzzle_x, .muzzle_y = 24};
}
constexpr GunParams kHiveFan{.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.75f,
                             .burst_on = 50, .start = 0, .end = 2400, .period = 700,
                             .interval = 50, .angle = 90, .spread = 15, .ways = 5,
                             .muzzle_y = 40};
// Heavy gunships (rotorships): a slow ring and aimed fans from both sides.
constexpr GunParams kSlowRing{.bullet_type = 3, .pattern = kGunFan, .speed = 0.5f,
                              .burst_on = kWholeStep, .start = 300, .end = 4500, .period = 800,
                              .interval = kWholeStep, .angle = 90, .spread = 32, .ways = 11};
constexpr GunParams kSideFan{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.8f,
                             .burst_on = 60, .start = 0, .end = 4500, .period = 600,
                             .interval = 30, .angle = 90, .spread = 15, .ways = 3};
// Saucers: the slow ring, an aimed fan of five large rounds, jittered fans.
constexpr GunParams kSaucerFan{.bullet_type = 13, .pattern = kGunAimedFan, .speed = 0.75f,
                               .burst_on = 50, .start = 0, .end = 4500, .period = 700,
                               .interval = 50, .angle = 90, .spread = 15, .ways = 5,
                               .muzzle_y = 24};
constexpr GunParams kSaucerJitter{.bullet_type = 1, .pattern = kGunJitteredFan, .speed = 0.85f,
                                  .drift_x = 10, .burst_on = 60, .start = 200, .end = 4500,
                                  .period = 600, .interval = 30, .angle = 90, .spread = 15,
                                  .ways = 3};
// Heavy beetles: aimed lines of large rounds and a needle stream.
constexpr GunParams kBeetleLines{.bullet_type = 13, .pattern = kGunAimedLayeredFan,
                                 .speed = 0.75f, .drift_x = 3, .drift_x_delta = 0.07f,
                                 .burst_on = kWholeStep, .start = 0, .end = 4000, .period = 600,
                                 .interval = kWholeStep, .angle = 90, .spread = 10, .ways = 1};
constexpr GunParams kBeetleStream{.bullet_type = 7, .pattern = kGunAimedFan, .speed = 0.85f,
                                  .burst_on = 90, .start = 300, .end = 4000, .period = 500,
                                  .interval = 30, .angle = 90, .spread = 30, .ways = 1};
// The carriers launch homing missiles: `spin` is the missile's movement
// program and `ways` its hit points.
constexpr GunParams kCarrierLaunch{.bullet_type = kMissileType, .pattern = kGunMissile,
                                   .speed = 0.9f, .drift_y = 0.3f, .burst_on = 239, .start = 0,
                                   .end = 2000, .period = 500, .interval = 80, .angle = 90,
                                   .spread = 30, .spin = kMoveHomingTurned, .ways = 90};
// The great manta and the cruiser: fans from the nose, layered aimed lines,
// jittered needles from the flanks. The fan is five wide-set rounds, not
// seven close ones: its three volleys a period stack into rows, and rows of
// seven left no gap to slip through once the fighter trios curled in below.
// The aimed lines are three wide, so the sidestep out of them stays short.
constexpr GunParams kGreatFan{.bullet_type = 13, .pattern = kGunFan, .speed = 0.75f,
                              .burst_on = 300, .start = 300, .end = 2000, .period = 600,
                              .interval = 100, .angle = 90, .spread = 18, .ways = 5};
constexpr GunParams kGreatLines{.bullet_type = 11, .pattern = kGunAimedLayeredFan, .speed = 0.75f,
                                .drift_x = 3, .drift_x_delta = 0.05f, .burst_on = 300,
                                .start = 2000, .end = 9000, .period = 600, .interval = 100,
                                .angle = 90, .spread = 15, .ways = 3};
constexpr GunParams GreatFlank(float angle, int muzzle_x) {
  return {.bullet_type = 7, .pattern = kGunJitteredFan, .speed = 0.9f, .drift_x = 10,
          .burst_on = 200, .start = 200, .end = 9500, .period = 500, .interval = 40,
          .angle = angle, .spread = 10, .ways = 3, .muzzle_x = muzzle_x, .muzzle_y = 8};
}

// ---- Ground.

constexpr GunParams kWalkerShot{.bullet_type = 3, .pattern = kGunAimedFan, .speed = 0.75f,
                                .burst_on = kWholeStep, .start = 0, .end = 1500, .period = 400,
                                .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1,
                                .muzzle_y = 8};
constexpr GunParams kHoverTwin{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.8f,
                               .burst_on = 30, .start = 0, .end = 1500, .period = 450,
                               .interval = 30, .angle = 90, .spread = 4, .ways = 2,
                               .muzzle_y = 8};
constexpr GunParams kHowitzerShell{.bullet_type = 13, .pattern = kGunAimedFan, .speed = 0.7f,
                                   .burst_on = kWholeStep, .start = 0, .end = 1800, .period = 500,
                                   .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1,
                                   .muzzle_y = 16};
constexpr GunParams kPlatformShot{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.75f,
                                  .burst_on = kWholeStep, .start = 0, .end = 1500, .period = 350,
                                  .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1,
                                  .muzzle_y = 7};
// The heavy ground pieces: aimed fans of three, twice, or five at once.
constexpr GunParams kHeavySalvo{.bullet_type = 13, .pattern = kGunAimedFan, .speed = 0.75f,
                                .burst_on = 50, .start = 0, .end = 2100, .period = 700,
                                .interval = 50, .angle = 90, .spread = 15, .ways = 3,
                                .muzzle_y = 24};
constexpr GunParams kHeavyFan{.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.75f,
                              .burst_on = kWholeStep, .start = 300, .end = 2100, .period = 600,
                              .interval = kWholeStep, .angle = 90, .spread = 15, .ways = 5,
                              .muzzle_y = 16};
constexpr GunParams kSiloRing{.bullet_type = 3, .pattern = kGunFan, .speed = 0.5f,
                              .burst_on = kWholeStep, .start = 300, .end = 3000, .period = 900,
                              .interval = kWholeStep, .angle = 90, .spread = 32, .ways = 11};
// Rotary turrets: two crosses turning opposite ways and an aimed fan.
constexpr GunParams kRotarySpinRight{.bullet_type = 1, .pattern = kGunFan, .speed = 0.6f,
                                     .burst_on = 300, .start = 300, .end = 4500, .period = 900,
                                     .interval = 60, .angle = 0, .spread = 90, .spin = 0.3f,
                                     .ways = 4};
constexpr GunParams kRotarySpinLeft{.bullet_type = 3, .pattern = kGunFan, .speed = 0.6f,
                                    .burst_on = 300, .start = 300, .end = 4500, .period = 900,
                                    .interval = 60, .angle = 45, .spread = 90, .spin = -0.3f,
                                    .ways = 4};
constexpr GunParams kRotaryFan{.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.75f,
                               .burst_on = 50, .start = 0, .end = 4500, .period = 700,
                               .interval = 50, .angle = 90, .spread = 15, .ways = 5,
                               .muzzle_y = 8};
// The railgun and the battery: aimed lines of large rounds, jittered fans.
constexpr GunParams kBatteryLine{.bullet_type = 13, .pattern = kGunAimedLayeredFan,
                                 .speed = 0.75f, .drift_x = 3, .drift_x_delta = 0.08f,
                                 .burst_on = kWholeStep, .start = 200, .end = 4500, .period = 600,
                                 .interval = kWholeStep, .angle = 90, .spread = 10, .ways = 1};
constexpr GunParams kBatteryJitter{.bullet_type = 1, .pattern = kGunJitteredFan, .speed = 0.85f,
                                   .drift_x = 10, .burst_on = 100, .start = 300, .end = 4500,
                                   .period = 600, .interval = 50, .angle = 90, .spread = 15,
                                   .ways = 3};

// A gun that falls silent at age `end`: for a ground piece still riding in
// when the next wave comes.
constexpr GunParams Until(GunParams g, int end) {
  g.end = end;
  return g;
}

// ---- The kinds of the stage, each with its guns and hit points; a row
// names the kind, where it enters and how it moves.

// Swoops in from the top (vx leans it across) and pulls back up.
constexpr ScriptCall Lancer(double t, int type, float x, float vx, int colour = 2) {
  return {.t = t, .type = type, .colour = colour, .move_mode = kMoveLine, .x = x, .y = -32,
          .motion0 = 0.7f, .motion1 = -0.0006f, .motion2 = vx, .hp = type == 4 ? 80 : 90,
          .guns = {kNeedleStream}};
}
constexpr ScriptCall Ram(double t, float x, float vx, int colour = 2) {
  return {.t = t, .type = 9, .colour = colour, .move_mode = kMoveLine, .x = x, .y = -32,
          .motion0 = 0.7f, .motion1 = -0.0011f, .motion2 = vx, .hp = 80, .guns = {kRamTwin}};
}
// Curls in from a side and homes in on the ship.
constexpr ScriptCall Dart(double t, int type, float x, float y, int colour = 2) {
  constexpr int kHp[] = {40, 50, 90, 100};
  return {.t = t, .type = type, .colour = colour, .move_mode = kMoveHoming, .x = x, .y = y,
          .motion0 = 0.45f, .motion2 = 0.1f, .hp = kHp[type],
          .guns = {type >= 2 ? kDartFan : kDartShot}};
}
constexpr ScriptCall Spine(double t, float x, float vx) {
  return {.t = t, .type = 32, .colour = 2, .move_mode = kMoveLine, .x = x, .y = -64,
          .motion0 = 0.55f, .motion2 = vx, .hp = 350, .guns = {kSpineNeedles}};
}
// The heavies come down, stop a while and leave upwards.
// The opening ones brake harder (`brake`), so they turn back sooner and the
// outer banks never hold more than three of them at once.
constexpr float kBrake = -0.0003f, kShortStay = -0.0004f;
constexpr ScriptCall Manta(double t, float x, float vx = 0, float brake = kBrake) {
  return {.t = t, .op = kTwo, .type = 23, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -32, .motion0 = 0.4f, .motion1 = brake, .motion2 = vx, .hp = 520,
          .guns = {AtMuzzle(kMantaFan, 0, 16), AtMuzzle(kMantaLine, 0, 16)}};
}
constexpr ScriptCall Wing(double t, float x, float vx = 0, float brake = kBrake) {
  return {.t = t, .op = kTwo, .type = 22, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -32, .motion0 = 0.4f, .motion1 = brake, .motion2 = vx, .hp = 500,
          .guns = {AtMuzzle(kWingLine, -40, 16), AtMuzzle(kWingLine, 40, 16)}};
}
constexpr ScriptCall Fanship(double t, float x, float vx = 0, int colour = 2) {
  return {.t = t, .op = kTwo, .type = 21, .colour = colour, .move_mode = kMoveLine, .x = x,
          .y = -48, .motion0 = 0.35f, .motion1 = -0.00022f, .motion2 = vx, .hp = 650,
          .guns = {AtMuzzle(kFanshipFan, 0, 16), AtMuzzle(kFanshipJitter, 0, 16)}};
}
constexpr ScriptCall Hive(double t, float x, float vx = 0, float brake = -0.00024f) {
  return {.t = t, .op = kThree, .type = 33, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -64, .motion0 = 0.35f, .motion1 = brake, .motion2 = vx, .hp = 700,
          .guns = {HiveFlank(120, -24), HiveFlank(60, 24), kHiveFan}};
}
constexpr ScriptCall Gunship(double t, float x, int item = 0, float brake = -0.00015f) {
  return {.t = t, .op = kThree, .type = 105, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -64, .motion0 = 0.25f, .motion1 = brake, .hp = 1500, .item = item,
          .guns = {kSlowRing, AtMuzzle(kSideFan, -40, 16), AtMuzzle(kSideFan, 40, 16)}};
}
// Saucers have only two liveries; the second is red.
constexpr ScriptCall Saucer(double t, float x, float vy, float dvy, int item = 0) {
  return {.t = t, .op = kThree, .type = 106, .colour = 1, .move_mode = kMoveLine, .x = x,
          .y = -64, .motion0 = vy, .motion1 = dvy, .hp = 1600, .item = item,
          .guns = {kSlowRing, kSaucerFan, kSaucerJitter}};
}
constexpr ScriptCall Beetle(double t, float x, int item = 0, float brake = -0.00016f) {
  return {.t = t, .op = kThree, .type = 107, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -64, .motion0 = 0.28f, .motion1 = brake, .hp = 1400, .item = item,
          .guns = {AtMuzzle(kBeetleLines, -24, 24), AtMuzzle(kBeetleLines, 24, 24),
                   AtMuzzle(kBeetleStream, 0, 8)}};
}
constexpr ScriptCall Carrier(double t, float x, int item = 0, int launch_end = 2000) {
  GunParams launch = kCarrierLaunch;
  launch.end = launch_end;
  return {.t = t, .op = kTwo, .type = 108, .colour = 2, .move_mode = kMoveLine, .x = x, .y = -64,
          .motion0 = 0.25f, .motion1 = -0.0002f, .hp = 2100, .item = item,
          .guns = {AtMuzzle(launch, -9, 50), AtMuzzle(launch, 9, 50)}};
}

// Ground units ride the terrain, or walk and hover down it a little faster.
constexpr ScriptCall Ground(double t, int type, float x, int colour, int hp, GunParams gun,
                            float walk = 0, int item = 0) {
  return {.t = t, .type = type, .colour = colour, .move_mode = kMoveLine, .x = x,
          .y = type >= 150 ? -48.0f : -32.0f, .motion0 = walk, .ground = walk == 0, .hp = hp,
          .item = item, .guns = {gun}};
}
// Walkers and howitzers have two liveries; the second is the red one.
// Walkers come in from a side at height y and walk across (vx) as the
// gas carries them down, or walk down it a little faster (`walk`).
constexpr ScriptCall SideWalker(double t, float x, float y, float vx, float walk = 0) {
  ScriptCall w = Ground(t, 52, x, 1, 120, kWalkerShot, walk);
  w.y = y;
  w.motion2 = vx;
  return w;
}
// The big walker rides in on a dense bank of the gas, with power.
constexpr ScriptCall BigWalker(double t, float x, float y) {
  ScriptCall w = Ground(t, 152, x, 1, 1400, kHeavySalvo, 0, 1);
  w.y = y;
  return w;
}
// `guns_end` cuts a turret's fire short where it still rides the ground
// when the next set piece comes in.
constexpr ScriptCall Rotary(double t, float x, int item = 0, int guns_end = 4500) {
  return {.t = t, .op = kThree, .type = 160, .colour = 2, .move_mode = kMoveLine, .x = x,
          .y = -48, .ground = true, .hp = 1900, .item = item,
          .guns = {Until(kRotarySpinRight, guns_end), Until(kRotarySpinLeft, guns_end),
                   Until(kRotaryFan, guns_end)}};
}

constexpr ScriptCall kRows[] = {
    // The outer gas banks: single heavies from the first seconds.
    Manta(1800, 320),
    Fanship(2000, 192, 0.02f),
    Beetle(2500, 416, 1, -0.00025f),
    Hive(3100, 256, 0, -0.0004f),
    Wing(3600, 416, -0.02f, kShortStay),
    // Howitzers and gun platforms drift in the gas under a manta.
    Manta(3900, 192, 0, kShortStay),
    Ground(3900, 53, 352, 1, 130, kHowitzerShell, 0.18f),
    Ground(3900, 153, 448, 1, 1400, kHeavySalvo),
    Manta(4500, 384, -0.02f, kShortStay),
    Ground(4900, 54, 224, 2, 120, kPlatformShot),
    Ground(4900, 154, 320, 2, 1200, kHeavyFan),
    // Lancers and rams in pairs.
    Lancer(5000, 5, 160, 0.2f),
    Ram(5000, 288, 0.05f),
    Lancer(5200, 4, 480, -0.2f),
    Ram(5200, 352, -0.05f),
    // A line of heavies.
    Wing(5800, 224, 0.02f),
    Wing(6000, 416, -0.02f),
    Manta(6300, 320),
    // Walkers march in from both sides along the dense gas below the rift,
    // in pairs, round a gunship.
    SideWalker(6500, 64, 160, 0.25f), SideWalker(6500, 576, 144, -0.25f),
    Gunship(6700, 320, 2), SideWalker(6700, 96, 128, 0.25f), SideWalker(6700, 544, 160, -0.25f),
    SideWalker(6900, 64, 144, 0.25f, 0.2f), SideWalker(6900, 576, 160, -0.25f, 0.2f),
    SideWalker(7100, 64, 160, 0.3f),
    SideWalker(7300, 576, 160, -0.25f, 0.2f), SideWalker(7300, 64, 144, 0.25f, 0.2f),
    SideWalker(7600, 544, 160, -0.3f), SideWalker(7600, 96, 160, 0.3f),
    SideWalker(7900, 64, 160, 0.35f, 0.23f), SideWalker(7900, 576, 160, -0.35f, 0.23f),
    SideWalker(8100, 64, 160, 0.2f, 0.23f), SideWalker(8100, 576, 160, -0.2f, 0.23f),
    // The big walker and the heavy platforms under wings and fan ships.
    Wing(8300, 256, 0.02f),
    BigWalker(8400, 448, -64),
    Wing(8700, 384, -0.02f),
    Fanship(9000, 320),
    Ground(9400, 154, 224, 2, 1200, kHeavyFan, 0, 1),
    Ground(9800, 154, 416, 2, 1200, kHeavyFan),
    Fanship(10000, 256, 0.02f),
    Wing(10300, 416, -0.02f),
    // A saucer with a bomb, beam wings, and three spines diving in turn.
    Saucer(11200, 320, 0.22f, -0.0002f, 2),
    Wing(11900, 192, 0.02f),
    Wing(12300, 448, -0.02f),
    Spine(12500, 192, 0.05f),
    Spine(12700, 448, -0.05f),
    Spine(12900, 320, 0),
    Manta(13300, 256, 0.02f),
    // The howitzer and the gunship are done before the swarms curl in.
    Ground(13500, 153, 384, 1, 1400, Until(kHeavySalvo, 1200), 0, 1),
    Gunship(13500, 224, 0, -0.00022f),
    Hive(13800, 416, -0.02f, -0.0004f),
    Manta(14300, 320),
    // This platform's fans cross the first two swarms only.
    Ground(14500, 154, 256, 2, 1200, Until(kHeavyFan, 900)),
    // Swarms curl in from the left, then the right, then both, round a
    // missile silo.
    Dart(14800, 0, 64, 32), Dart(14800, 1, 96, 64), Dart(14800, 2, 64, 96),
    Dart(14800, 3, 96, 128),
    Dart(15100, 0, 576, 32), Dart(15100, 1, 544, 64), Dart(15100, 2, 576, 96),
    Dart(15100, 3, 544, 128),
    Ground(15200, 157, 352, 2, 1700, kSiloRing, 0, 2),
    Dart(15500, 0, 64, 48), Dart(15500, 1, 576, 48), Dart(15500, 2, 96, 112),
    Dart(15500, 3, 544, 112),
    Manta(15700, 224, 0.02f),
    // The crystal shards: rotary turrets among them, mantas and wings above.
    Rotary(16100, 320, 3, 2500),
    Wing(16800, 384, -0.02f),
    // These leave (and the second turret falls silent) before the carriers
    // come: the quiet stretch is what lets the cloud's missiles be dodged.
    Manta(17700, 256),
    Rotary(17700, 416, 0, 3000),
    Beetle(18500, 320, 1, -0.00025f),
    Manta(19300, 384, -0.02f, kShortStay),
    Saucer(20000, 256, 0.22f, -0.00025f, 2),
    // In the glowing cloud: carriers launch missiles, lancer trios and
    // hives cross under them.
    // The first is the stage's given carrier; the second launches for half
    // as long, as the cloud washes the fire pale.
    Carrier(22000, 416, 1),
    Carrier(22300, 224, 1, 1000),
    Lancer(22400, 4, 160, 0.2f), Lancer(22400, 5, 480, -0.2f), Ram(22400, 320, 0),
    Hive(22500, 192, 0.02f, -0.0004f), Hive(22500, 448, -0.02f, -0.0004f),
    Lancer(22800, 4, 480, -0.2f), Lancer(22800, 5, 160, 0.2f), Ram(22800, 288, 0.05f),
    // The manta and wings under the missiles stay only briefly: the great
    // manta comes in behind them.
    Manta(23000, 320, 0, kShortStay),
    Wing(23300, 224, 0.02f, kShortStay),
    Lancer(23400, 4, 192, 0.2f), Lancer(23400, 5, 448, -0.2f), Ram(23400, 352, -0.05f),
    Wing(23400, 416, -0.02f, kShortStay),
    // The great manta, with power.
    {.t = 23700, .op = kFour, .type = 123, .colour = 2, .move_mode = kMoveLine, .x = 320,
     .y = -64, .motion0 = 0.19f, .motion1 = -0.00013f, .hp = 5200, .item = 1,
     .guns = {AtMuzzle(kGreatFan, 0, 16), AtMuzzle(kGreatLines, 0, 16), GreatFlank(120, -64),
              GreatFlank(60, 64)}},
    // Fighter trios curl in from alternate sides round the cruiser.
    Dart(24700, 1, 64, 32), Dart(24700, 2, 96, 80), Dart(24700, 3, 64, 128),
    Dart(25000, 1, 576, 32), Dart(25000, 2, 544, 80), Dart(25000, 3, 576, 128),
    {.t = 25400, .op = kFour, .type = 130, .colour = 2, .move_mode = kMoveLine, .x = 320,
     .y = -128, .motion0 = 0.21f, .motion1 = -0.00016f, .hp = 6000, .item = 2,
     .guns = {AtMuzzle(kGreatFan, 0, 96), AtMuzzle(kGreatLines, 0, 96), GreatFlank(150, -40),
              GreatFlank(30, 40)}},
    Dart(26000, 1, 64, 48), Dart(26000, 2, 96, 96), Dart(26000, 3, 64, 144),
    Dart(26300, 1, 576, 48), Dart(26300, 2, 544, 96), Dart(26300, 3, 576, 144),
    Lancer(26800, 4, 224, 0.15f), Lancer(26800, 5, 416, -0.15f), Ram(26800, 320, 0),
    // Over the bones: the railgun alone, with a super item.
    {.t = 29700, .op = kThree, .type = 172, .colour = 1, .move_mode = kMoveLine, .x = 320,
     .y = -48, .ground = true, .hp = 3600, .item = 3,
     .guns = {AtMuzzle(kBatteryLine, -36, 20), AtMuzzle(kBatteryLine, 36, 20),
              AtMuzzle(kBatteryJitter, 0, 20)}},
    // Fighter pairs between mantas; hover tanks; a fan ship.
    Wing(30500, 320),
    Dart(30900, 2, 64, 48), Dart(30900, 3, 96, 112),
    Dart(31200, 2, 576, 48), Dart(31200, 3, 544, 112),
    Manta(31400, 224, 0.02f),
    Manta(31700, 416, -0.02f),
    Dart(31900, 2, 64, 64), Dart(31900, 3, 576, 64),
    Manta(32300, 320),
    Dart(32600, 2, 96, 32), Dart(32600, 3, 544, 32),
    Manta(32700, 192, 0.02f),
    Fanship(32900, 448, -0.02f),
    Ground(33000, 51, 256, 2, 130, kHoverTwin, 0.2f),
    Ground(33400, 51, 384, 2, 130, kHoverTwin, 0.2f),
    Manta(33500, 384, -0.02f),
    Fanship(33500, 224, 0.02f),
    Ground(34000, 151, 320, 2, 1300, kHeavySalvo, 0.19f, 1),
    Gunship(34700, 256),
    Saucer(35400, 384, 0.22f, -0.00013f, 2),
    // The fortress line on the rock islands.
    {.t = 38000, .op = kFour, .type = 171, .colour = 2, .move_mode = kMoveLine, .x = 320,
     .y = -48, .ground = true, .hp = 3200, .item = 1,
     .guns = {AtMuzzle(kBatteryLine, -36, 20), AtMuzzle(kBatteryLine, 36, 20),
              AtMuzzle(kBatteryJitter, -36, 20), AtMuzzle(kBatteryJitter, 36, 20)}},
    Ground(38000, 153, 224, 1, 1400, kHeavySalvo),
    Ground(38000, 153, 448, 1, 1400, kHeavySalvo),
    // The turrets fall silent as the silos' rings begin.
    Rotary(39000, 224, 0, 2000),
    Rotary(39000, 416, 0, 2000),
    Ground(41000, 157, 256, 2, 1700, kSiloRing, 0, 2),
    Ground(41000, 157, 384, 2, 1700, kSiloRing),
    Ground(41900, 156, 192, 2, 1500, kHeavyFan),
    Ground(41900, 156, 448, 2, 1500, kHeavyFan),
    Ground(42900, 154, 256, 2, 1200, kHeavyFan),
    Ground(42900, 154, 384, 2, 1200, kHeavyFan),
    // The last turrets ride the slow rock a long way into the calm: they
    // fall silent early, so the calm stays calm.
    Rotary(43400, 224, 3, 2500),
    Rotary(43400, 416, 0, 2500),
    // Open space: two saucers, gone before the warning.
    Saucer(53000, 320, 0.25f, -0.0002f, 1),
    Saucer(54000, 256, 0.3f, -0.0004f),
};

}  // namespace

const std::span<const ScriptCall> kStage5Script = kRows;
