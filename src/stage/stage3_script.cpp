// Stage 3: a ruined city at night, flown down its avenue between the
// standing ruins to the warlord's square. It opens harder than stage 2 ends:
// the first beam wing fires lines of three at once, mantas and fan ships
// come early, and the ground between the ruins is manned. Rows run in this
// order; rows of one distance fire together, the first taking the slot the
// enemy cursor shows.
//
// The shape of the stage, as distance goes by:
//   1700-5300   the avenue: a beam wing and a radar post open it, mantas
//               one after another with fighter trios curving in from the
//               sides between them, flak on the rubble, two fan ships, a
//               radar station with power among pillboxes
//   6100-8500   rotor gunships that stop and fire while little carriers
//               sweep across from the sides; fan ships crossing; cannon
//               domes along the boulevard
//   9000-14100  vees of hornets round a big mantis, a big rotor with power,
//               a heavy dome, pillboxes, a big rotor with a bomb, then four
//               gunship-and-sweeper pairs in a row and beam wings
//   15000-30300 past the ruins the city floor races by under the clouds:
//               two rams charge, beam wings and vees stream down, the first
//               cruiser at 18000, crossing trios, the second cruiser with a
//               bomb at 21300, a crescent, saucer strings curving in from
//               each side, vees between big rotors; no ground fights here,
//               the ruins are gone and the floor moves too fast to hold
//   31200-39500 back among the ruins at a crawl: pillboxes and flak, beam
//               wings, the heaviest fighter stretch (trios from both sides
//               at once), a big rotor, radar posts, a saucer string, beam
//               wings in a row and a heavy dome; then quiet
//   40300-46370 the warlord's square: two crescents, a howitzer with flak,
//               a ram, the battery, two radar stations, a dome row, two
//               howitzers and the rotary turret with a super item
//   49000-53900 the final approach over the empty square: beam wings, a
//               fan ship, a manta, the last cruiser, two rams that turn
//               back before the warning
// Bullets are aimed singles, short streams and narrow fans of three from
// the fighters; layered lines of three from the beam wings; fans of five
// and seven only from the heavies, and rings only from radar stations,
// big rotors and the cruisers, always slow. Ground enemies ride the ruins
// (the band layer and the ground map), on the boulevard and the rubble
// between the side streets, clear of the ruin walls in the outer playfield
// columns (x 128..160 and 480..512) for as long as they are on screen; only
// the howitzers drive, slowly, down the boulevard.
#include "enemy/enemy_types.h"
#include "stage/stage_script_tables.h"

namespace {

using enum SpawnOp;

// A unit of the stage placed at distance `t` and (x, y).
constexpr ScriptCall At(ScriptCall unit, double t, float x, float y) {
  unit.t = t;
  unit.x = x;
  unit.y = y;
  return unit;
}
// The same unit drifting sideways at `vx`, changing by `vx_change`.
constexpr ScriptCall Veer(ScriptCall unit, float vx, float vx_change = 0) {
  unit.motion2 = vx;
  unit.motion3 = vx_change;
  return unit;
}
constexpr ScriptCall Carrying(ScriptCall unit, int item) {
  unit.item = item;
  return unit;
}
constexpr ScriptCall Coloured(ScriptCall unit, int colour) {
  unit.colour = colour;
  return unit;
}

// ---- Fighters.

// The trios curving in from the sides: a small fighter's aimed shot, a
// hornet's aimed fan of three and a big mantis's stream of three needles.
constexpr GunParams kStingerShot{.bullet_type = 0, .pattern = kGunAimedFan, .speed = 0.85f,
                                 .burst_on = kWholeStep, .start = 0, .end = 900, .period = 300,
                                 .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1};
constexpr GunParams kHornetFan{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.8f,
                               .burst_on = kWholeStep, .start = 0, .end = 900, .period = 400,
                               .interval = kWholeStep, .angle = 90, .spread = 15, .ways = 3};
constexpr GunParams kMantisStream{.bullet_type = 5, .pattern = kGunAimedFan, .speed = 0.85f,
                                  .burst_on = 60, .start = 0, .end = 1200, .period = 400,
                                  .interval = 30, .angle = 90, .spread = 30, .ways = 1};
constexpr ScriptCall kStinger{.type = 1, .colour = 1, .move_mode = kMoveHoming, .motion0 = 0.5f,
                              .motion2 = 0.11f, .hp = 60, .guns = {kStingerShot}};
constexpr ScriptCall kHornet{.type = 2, .colour = 1, .move_mode = kMoveHoming, .motion0 = 0.5f,
                             .motion2 = 0.11f, .hp = 100, .guns = {kHornetFan}};
constexpr ScriptCall kBigMantis{.type = 3, .colour = 1, .move_mode = kMoveHoming,
                                .motion0 = 0.48f, .motion2 = 0.1f, .hp = 120,
                                .guns = {kMantisStream}};
// Vees: two hornets and a big mantis dive, stop short of the ship and climb.
constexpr ScriptCall kHornetDiver{.type = 2, .colour = 1, .move_mode = kMoveLine,
                                  .motion0 = 0.6f, .motion1 = -0.0006f, .hp = 100,
                                  .guns = {kHornetFan}};
constexpr ScriptCall kMantisDiver{.type = 3, .colour = 1, .move_mode = kMoveLine,
                                  .motion0 = 0.6f, .motion1 = -0.0006f, .hp = 130,
                                  .guns = {kMantisStream}};
// Crossing flights of the fast run: straight across from one side.
constexpr ScriptCall kHornetCrossing{.type = 2, .colour = 2, .move_mode = kMoveLine,
                                     .motion0 = 0.08f, .hp = 100, .guns = {kHornetFan}};
constexpr ScriptCall kMantisCrossing{.type = 3, .colour = 2, .move_mode = kMoveLine,
                                     .motion0 = 0.08f, .hp = 130, .guns = {kMantisStream}};

// Rotor gunships come down, stop and fire two fans of three small rounds a
// period; the little carriers sweep across from a side with a shot a period.
constexpr GunParams kRotorFan{.bullet_type = 20, .pattern = kGunAimedFan, .speed = 0.75f,
                              .burst_on = 60, .start = 200, .end = 1400, .period = 500,
                              .interval = 30, .angle = 90, .spread = 12, .ways = 3};
constexpr GunParams kSweepShot{.bullet_type = 3, .pattern = kGunAimedFan, .speed = 0.8f,
                               .burst_on = kWholeStep, .start = 0, .end = 1400, .period = 300,
                               .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1};
constexpr ScriptCall kRotor{.type = 5, .colour = 1, .move_mode = kMoveLine, .motion0 = 0.4f,
                            .motion1 = -0.0004f, .hp = 170, .guns = {kRotorFan}};
constexpr ScriptCall kSweeper{.type = 8, .colour = 1, .move_mode = kMoveLine, .motion0 = 0.1f,
                              .hp = 130, .guns = {kSweepShot}};

// Saucer strings curve in from a side one after another, each with two
// aimed shots.
constexpr GunParams kSaucerShot{.bullet_type = 0, .pattern = kGunAimedFan, .speed = 0.8f,
                                .burst_on = kWholeStep, .start = 300, .end = 1500, .period = 600,
                                .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1};
constexpr ScriptCall kSaucer{.type = 6, .colour = 1, .move_mode = kMoveLine, .motion0 = 0.25f,
                             .hp = 80, .guns = {kSaucerShot}};

// ---- Heavies.

// Beam wings stop in the upper field and fire lines of three slowing rounds
// from both wing roots; the late ones fire them tighter and faster. The
// first wing of the stage, whose row is given whole, fires its lines in the
// white-ringed rounds of type 21; the others fire lime ones, which cannot be
// mistaken for the ship's own shots.
constexpr GunParams kOpeningWingLines{.bullet_type = 21, .pattern = kGunAimedLayeredFan,
                                      .speed = 0.75f, .drift_x = 2, .drift_x_delta = 0.05f,
                                      .burst_on = kWholeStep, .start = 0, .end = 1500,
                                      .period = 500, .interval = kWholeStep, .angle = 90,
                                      .spread = 5, .ways = 3};
constexpr GunParams kWingLines{.bullet_type = 22, .pattern = kGunAimedLayeredFan, .speed = 0.75f,
                               .drift_x = 2, .drift_x_delta = 0.05f, .burst_on = kWholeStep,
                               .start = 0, .end = 1200, .period = 500, .interval = kWholeStep,
                               .angle = 90, .spread = 5, .ways = 3};
constexpr GunParams kFastWingLines = [] {
  GunParams g = kWingLines;
  g.end = 900;
  return g;
}();
constexpr GunParams kWingLinesLate{.bullet_type = 22, .pattern = kGunAimedLayeredFan,
                                   .speed = 0.8f, .drift_x = 3, .drift_x_delta = 0.05f,
                                   .burst_on = kWholeStep, .start = 0, .end = 1500, .period = 450,
                                   .interval = kWholeStep, .angle = 90, .spread = 6, .ways = 3};
constexpr ScriptCall kWing{.op = kTwo, .type = 22, .colour = 1, .move_mode = kMoveLine,
                           .motion0 = 0.4f, .motion1 = -0.0004f, .hp = 450,
                           .guns = {AtMuzzle(kWingLines, -40, 16), AtMuzzle(kWingLines, 40, 16)}};
constexpr ScriptCall kLateWing{.op = kTwo, .type = 22, .colour = 2, .move_mode = kMoveLine,
                               .motion0 = 0.4f, .motion1 = -0.0004f, .hp = 520,
                               .guns = {AtMuzzle(kWingLinesLate, -40, 16),
                                        AtMuzzle(kWingLinesLate, 40, 16)}};
// Wings that only pass by (the fast run, and where fighters already fill the
// field) stop high, turn back sooner and fire two volleys each.
constexpr ScriptCall kFastWing{.op = kTwo, .type = 22, .colour = 1, .move_mode = kMoveLine,
                               .motion0 = 0.45f, .motion1 = -0.0007f, .hp = 450,
                               .guns = {AtMuzzle(kFastWingLines, -40, 16),
                                        AtMuzzle(kFastWingLines, 40, 16)}};

// Mantas glide in, slow down and curve away to one side: needle streams
// from the wing tips and an aimed fan of five large rounds from the nose.
constexpr GunParams kMantaNeedles{.bullet_type = 4, .pattern = kGunAimedFan, .speed = 0.85f,
                                  .burst_on = 60, .start = 0, .end = 1800, .period = 500,
                                  .interval = 30, .angle = 90, .spread = 30, .ways = 1};
constexpr GunParams kMantaFan{.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.7f,
                              .burst_on = kWholeStep, .start = 300, .end = 1800, .period = 700,
                              .interval = kWholeStep, .angle = 90, .spread = 12, .ways = 5};
constexpr ScriptCall kManta{.op = kThree, .type = 23, .colour = 1, .move_mode = kMoveLine,
                            .motion0 = 0.35f, .motion1 = -0.00025f, .hp = 480,
                            .guns = {AtMuzzle(kMantaNeedles, -44, 8), AtMuzzle(kMantaNeedles, 44, 8),
                                     AtMuzzle(kMantaFan, 0, 16)}};

// Fan ships: a fan of seven large rounds straight down and aimed singles
// from the wings.
constexpr GunParams kFanshipFan{.bullet_type = 11, .pattern = kGunFan, .speed = 0.65f,
                                .burst_on = kWholeStep, .start = 200, .end = 2100, .period = 700,
                                .interval = kWholeStep, .angle = 90, .spread = 12, .ways = 7};
constexpr GunParams kFanshipAimed{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.8f,
                                  .burst_on = 40, .start = 0, .end = 2100, .period = 500,
                                  .interval = 40, .angle = 90, .spread = 30, .ways = 1};
constexpr ScriptCall kFanship{.op = kThree, .type = 21, .colour = 1, .move_mode = kMoveLine,
                              .motion0 = 0.35f, .motion1 = -0.0003f, .hp = 620,
                              .guns = {AtMuzzle(kFanshipFan, 0, 16),
                                       AtMuzzle(kFanshipAimed, -40, 16),
                                       AtMuzzle(kFanshipAimed, 40, 16)}};

// Big rotors hover mid-field: a slow ring and aimed jittered fans.
constexpr GunParams kBigRotorRing{.bullet_type = 0, .pattern = kGunFan, .speed = 0.5f,
                                  .burst_on = kWholeStep, .start = 300, .end = 4000, .period = 800,
                                  .interval = kWholeStep, .angle = 90, .spread = 32, .ways = 11};
constexpr GunParams kBigRotorJitter{.bullet_type = 20, .pattern = kGunAimedJitteredFan,
                                    .speed = 0.75f, .drift_x = 8, .burst_on = 60, .start = 0,
                                    .end = 4000, .period = 500, .interval = 30, .angle = 90,
                                    .spread = 15, .ways = 3};
constexpr ScriptCall kBigRotor{.op = kTwo, .type = 105, .colour = 1, .move_mode = kMoveLine,
                               .motion0 = 0.3f, .motion1 = -0.00018f, .hp = 1600,
                               .guns = {kBigRotorRing, AtMuzzle(kBigRotorJitter, 0, 24)}};

// Rams charge into the upper half of the field, firing two aimed fans of
// five large rounds a period, and pull back.
constexpr GunParams kRamFan{.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.75f,
                            .burst_on = 50, .start = 300, .end = 1800, .period = 700,
                            .interval = 50, .angle = 90, .spread = 12, .ways = 5,
                            .muzzle_y = 40};
constexpr ScriptCall kRam{.type = 109, .colour = 1, .move_mode = kMoveLine, .motion0 = 0.55f,
                          .motion1 = -0.0006f, .hp = 1400, .guns = {kRamFan}};
// The last two, tougher and in another livery, charge less deep and are
// gone before the warning.
constexpr ScriptCall kLastRam{.type = 109, .colour = 2, .move_mode = kMoveLine, .motion0 = 0.45f,
                              .motion1 = -0.0005f, .hp = 1500, .guns = {kRamFan}};

// Crescents: a turning cross of rounds and an aimed fan of five.
constexpr GunParams kCrescentCross{.bullet_type = 3, .pattern = kGunFan, .speed = 0.6f,
                                   .burst_on = 300, .start = 300, .end = 4500, .period = 900,
                                   .interval = 60, .angle = 0, .spread = 90, .spin = 0.3f,
                                   .ways = 4};
constexpr GunParams kCrescentFan{.bullet_type = 13, .pattern = kGunAimedFan, .speed = 0.7f,
                                 .burst_on = kWholeStep, .start = 0, .end = 4500, .period = 700,
                                 .interval = kWholeStep, .angle = 90, .spread = 15, .ways = 5,
                                 .muzzle_y = 24};
constexpr ScriptCall kCrescent{.op = kTwo, .type = 110, .colour = 1, .move_mode = kMoveLine,
                               .motion0 = 0.3f, .motion1 = -0.00018f, .hp = 1600,
                               .guns = {kCrescentCross, kCrescentFan}};

// Cruisers, the set pieces: a fan of seven large rounds from the nose,
// aimed lines from both sides, a slow ring now and then.
constexpr GunParams kCruiserFan{.bullet_type = 11, .pattern = kGunFan, .speed = 0.65f,
                                .burst_on = kWholeStep, .start = 300, .end = 9000, .period = 700,
                                .interval = kWholeStep, .angle = 90, .spread = 12, .ways = 7,
                                .muzzle_y = 100};
constexpr GunParams kCruiserLine{.bullet_type = 20, .pattern = kGunAimedLayeredFan,
                                 .speed = 0.75f, .drift_x = 3, .drift_x_delta = 0.06f,
                                 .burst_on = kWholeStep, .start = 0, .end = 9000, .period = 600,
                                 .interval = kWholeStep, .angle = 90, .spread = 30, .ways = 1};
constexpr GunParams kCruiserRing{.bullet_type = 0, .pattern = kGunFan, .speed = 0.5f,
                                 .burst_on = kWholeStep, .start = 2000, .end = 9000,
                                 .period = 900, .interval = kWholeStep, .angle = 90, .spread = 32,
                                 .ways = 11};
constexpr ScriptCall kCruiser{.op = kFour, .type = 130, .colour = 1, .move_mode = kMoveLine,
                              .motion0 = 0.2f, .motion1 = -0.00009f, .hp = 4500,
                              .guns = {kCruiserFan, AtMuzzle(kCruiserLine, -40, 40),
                                       AtMuzzle(kCruiserLine, 40, 40), kCruiserRing}};

// ---- Ground: every piece rides the ruins.

constexpr GunParams kPillboxShot{.bullet_type = 1, .pattern = kGunAimedFan, .speed = 0.7f,
                                 .burst_on = 119, .start = 0, .end = 1200, .period = 300,
                                 .interval = 30, .angle = 90, .spread = 30, .ways = 1,
                                 .muzzle_y = 7};
constexpr GunParams kFlakPair{.bullet_type = 3, .pattern = kGunAimedFan, .speed = 0.8f,
                              .burst_on = 30, .start = 0, .end = 1800, .period = 450,
                              .interval = 30, .angle = 90, .spread = 4, .ways = 2};
constexpr GunParams kDomeLine{.bullet_type = 22, .pattern = kGunAimedLayeredFan, .speed = 0.7f,
                              .drift_x = 3, .drift_x_delta = 0.06f, .burst_on = kWholeStep,
                              .start = 0, .end = 2000, .period = 500, .interval = kWholeStep,
                              .angle = 90, .spread = 30, .ways = 1, .muzzle_y = 10};
constexpr GunParams kRadarFan{.bullet_type = 20, .pattern = kGunAimedFan, .speed = 0.7f,
                              .burst_on = kWholeStep, .start = 300, .end = 2400, .period = 600,
                              .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 3};
constexpr ScriptCall kPillbox{.type = 54, .colour = 1, .move_mode = kMoveLine, .ground = true,
                              .hp = 110, .guns = {kPillboxShot}};
constexpr ScriptCall kFlak{.type = 55, .colour = 1, .move_mode = kMoveLine, .ground = true,
                           .hp = 150, .guns = {kFlakPair}};
constexpr ScriptCall kDome{.type = 56, .colour = 1, .move_mode = kMoveLine, .ground = true,
                           .hp = 170, .guns = {kDomeLine}};
constexpr ScriptCall kRadar{.type = 58, .colour = 1, .move_mode = kMoveLine, .ground = true,
                            .hp = 160, .guns = {kRadarFan}};

// Howitzers drive slowly down the boulevard: aimed fans of three large
// rounds, twice a period.
constexpr GunParams kHowitzerSalvo{.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.7f,
                                   .burst_on = 50, .start = 0, .end = 3000, .period = 700,
                                   .interval = 50, .angle = 90, .spread = 15, .ways = 3,
                                   .muzzle_y = 24};
constexpr ScriptCall kHowitzer{.type = 153, .colour = 1, .move_mode = kMoveLine, .motion0 = 0.21f,
                               .hp = 1300, .guns = {kHowitzerSalvo}};
// Heavy domes: an aimed fan of five large rounds and a layered line.
constexpr GunParams kBigDomeFan{.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.7f,
                                .burst_on = 50, .start = 300, .end = 2400, .period = 700,
                                .interval = 50, .angle = 90, .spread = 15, .ways = 5,
                                .muzzle_y = 16};
constexpr ScriptCall kBigDome{.op = kTwo, .type = 156, .colour = 1, .move_mode = kMoveLine,
                              .ground = true, .hp = 1500,
                              .guns = {kBigDomeFan, AtMuzzle(kDomeLine, 0, 16)}};
// Radar stations: a slow ring.
constexpr GunParams kStationRing{.bullet_type = 0, .pattern = kGunFan, .speed = 0.5f,
                                 .burst_on = kWholeStep, .start = 300, .end = 3000, .period = 800,
                                 .interval = kWholeStep, .angle = 90, .spread = 32, .ways = 11};
constexpr ScriptCall kStation{.type = 158, .colour = 1, .move_mode = kMoveLine, .ground = true,
                              .hp = 1200, .guns = {kStationRing}};
// The rotary turret: a cross of rounds turning as it fires.
constexpr GunParams kRotaryCross{.bullet_type = 1, .pattern = kGunFan, .speed = 0.6f,
                                 .burst_on = 300, .start = 300, .end = 4500, .period = 700,
                                 .interval = 50, .angle = 0, .spread = 90, .spin = 0.3f,
                                 .ways = 4};
constexpr ScriptCall kRotary{.type = 160, .colour = 1, .move_mode = kMoveLine, .ground = true,
                             .hp = 1800, .guns = {kRotaryCross}};
// The battery: two aimed lines of large rounds and two jittered fans.
constexpr GunParams kBatteryLine{.bullet_type = 10, .pattern = kGunAimedLayeredFan, .speed = 0.7f,
                                 .drift_x = 3, .drift_x_delta = 0.08f, .burst_on = kWholeStep,
                                 .start = 200, .end = 4500, .period = 600, .interval = kWholeStep,
                                 .angle = 90, .spread = 10, .ways = 1};
constexpr GunParams kBatteryJitter{.bullet_type = 1, .pattern = kGunJitteredFan, .speed = 0.8f,
                                   .drift_x = 10, .burst_on = 100, .start = 300, .end = 4500,
                                   .period = 600, .interval = 50, .angle = 90, .spread = 15,
                                   .ways = 3};
constexpr ScriptCall kBattery{.op = kFour, .type = 171, .colour = 1, .move_mode = kMoveLine,
                              .ground = true, .hp = 2600,
                              .guns = {AtMuzzle(kBatteryLine, -36, 20),
                                       AtMuzzle(kBatteryLine, 36, 20),
                                       AtMuzzle(kBatteryJitter, -36, 20),
                                       AtMuzzle(kBatteryJitter, 36, 20)}};

// Where things enter: the sides, the top.
constexpr float kTop = -32, kHigh = -64, kGroundTop = -48;
constexpr float kLeft = 64, kLeftIn = 96, kRight = 576, kRightIn = 544;
// Sweepers cross at this speed, saucers curve with these.
constexpr float kSweep = 0.5f, kArc = 0.5f, kArcBack = 0.0004f;

constexpr ScriptCall kRows[] = {
    // The avenue: the first beam wing, its row given whole, and a radar post
    // on the rubble.
    {.t = 1700, .op = kTwo, .type = 22, .move_mode = kMoveLine, .x = 416, .y = -32,
     .motion0 = 0.4f, .motion1 = -0.0003f, .hp = 390,
     .guns = {AtMuzzle(kOpeningWingLines, -40, 16), AtMuzzle(kOpeningWingLines, 40, 16)}},
    At(kRadar, 1800, 224, kTop),
    // Mantas glide down one after another; trios curve in between them.
    At(Veer(kManta, 0, -0.0002f), 2100, 224, kTop),
    At(kFlak, 2200, 384, kTop),
    At(kStinger, 2700, kLeft, 48), At(kHornet, 2700, kLeftIn, 96), At(kBigMantis, 2700, kLeft, 144),
    At(Veer(kManta, 0, 0.0002f), 3000, 416, kTop),
    At(kFlak, 3100, 256, kTop),
    At(kStinger, 3300, kRight, 48), At(kHornet, 3300, kRightIn, 96),
    At(kBigMantis, 3300, kRight, 144),
    At(Veer(kFanship, 0.02f), 3500, 256, -48),
    At(Veer(kManta, 0, -0.0002f), 3800, 192, kTop),
    At(kStinger, 4000, kLeft, 32), At(kHornet, 4000, kLeftIn, 80), At(kBigMantis, 4000, kLeft, 128),
    At(Veer(kManta, 0, 0.0002f), 4300, 448, kTop),
    At(kWing, 4700, 256, kTop),
    // A radar station with power among pillboxes.
    At(kStinger, 5000, kRight, 32), At(kHornet, 5000, kRightIn, 80),
    At(kBigMantis, 5000, kRight, 128),
    At(Carrying(kStation, 1), 5000, 320, kGroundTop),
    At(kPillbox, 5000, 224, kTop), At(kPillbox, 5000, 416, kTop),
    At(Veer(kFanship, -0.02f), 5300, 384, -48),
    // Rotor gunships stop and fire while carriers sweep across; fan ships
    // cross; domes along the boulevard.
    At(kWing, 6100, 384, kTop),
    At(kRotor, 6600, 224, kTop), At(Veer(kSweeper, -kSweep), 6600, kRight, 64),
    At(kRotor, 6900, 416, kTop), At(Veer(kSweeper, kSweep), 6900, kLeft, 96),
    At(Veer(kFanship, 0.04f), 7200, 192, -48),
    At(kStinger, 7400, kLeft, 48), At(kHornet, 7400, kLeftIn, 96), At(kBigMantis, 7400, kLeft, 144),
    At(kDome, 7400, 352, kTop),
    At(Veer(kFanship, -0.04f), 7500, 448, -48),
    At(kDome, 7700, 256, kTop),
    At(kDome, 8000, 384, kTop),
    At(kRotor, 8100, 320, kTop), At(Veer(kSweeper, -kSweep), 8100, kRight, 48),
    At(kRotor, 8500, 256, kTop), At(Veer(kSweeper, kSweep), 8500, kLeft, 80),
    // Vees, a big rotor with power, a heavy dome, pillboxes.
    At(Veer(kHornetDiver, -0.05f), 9000, 256, kHigh), At(Veer(kHornetDiver, 0.05f), 9000, 384, kHigh),
    At(kMantisDiver, 9000, 320, kTop),
    At(Carrying(kBigRotor, 1), 9300, 320, kHigh),
    At(Veer(kFanship, 0.03f), 9700, 224, -48),
    At(kBigDome, 10100, 256, kGroundTop),
    At(Veer(kManta, 0, 0.0002f), 10200, 416, kTop),
    At(Veer(kHornetDiver, -0.05f), 10700, 224, kHigh), At(Veer(kHornetDiver, 0.05f), 10700, 352, kHigh),
    At(kMantisDiver, 10700, 288, kTop),
    At(kPillbox, 10700, 224, kTop), At(kPillbox, 10700, 416, kTop),
    At(Veer(kFanship, -0.03f), 11100, 416, -48),
    At(Carrying(kBigRotor, 2), 11300, 256, kHigh),
    At(Veer(kHornetDiver, -0.05f), 11700, 288, kHigh), At(Veer(kHornetDiver, 0.05f), 11700, 416, kHigh),
    At(kMantisDiver, 11700, 352, kTop),
    At(Veer(kManta, 0, -0.0002f), 12200, 224, kTop),
    At(Veer(kHornetDiver, -0.05f), 12500, 224, kHigh), At(Veer(kHornetDiver, 0.05f), 12500, 352, kHigh),
    At(kMantisDiver, 12500, 288, kTop),
    At(Veer(kManta, 0, 0.0002f), 12700, 416, kTop),
    // Four gunship-and-sweeper pairs in a row, the third sweeper with power.
    At(kRotor, 13000, 192, kTop), At(Veer(kSweeper, -kSweep), 13000, kRight, 48),
    At(kRotor, 13200, 448, kTop), At(Veer(kSweeper, kSweep), 13200, kLeft, 80),
    At(kRotor, 13400, 320, kTop), At(Carrying(Veer(kSweeper, -kSweep), 1), 13400, kRight, 112),
    At(kStinger, 13500, kLeft, 32), At(kHornet, 13500, kLeftIn, 80), At(kBigMantis, 13500, kLeft, 128),
    At(kRotor, 13600, 256, kTop), At(Veer(kSweeper, kSweep), 13600, kLeft, 144),
    At(kFastWing, 13700, 224, kTop), At(kFastWing, 13700, 416, kTop),
    At(kFastWing, 14100, 320, kTop),
    // The fast run under the clouds: two rams charge.
    At(Carrying(kRam, 1), 15000, 256, kHigh),
    At(kRam, 15500, 384, kHigh),
    At(kFastWing, 16100, 256, kTop),
    At(Veer(kFanship, -0.03f), 16300, 384, -48),
    At(kRotor, 16500, 416, kTop), At(Veer(kSweeper, kSweep), 16500, kLeft, 64),
    At(kFastWing, 16700, 416, kTop),
    At(Veer(kHornetDiver, -0.05f), 16800, 192, kHigh), At(Veer(kHornetDiver, 0.05f), 16800, 320, kHigh),
    At(kMantisDiver, 16800, 256, kTop),
    At(kFastWing, 17000, 224, kTop),
    At(kFastWing, 17200, 320, kTop),
    At(Veer(kHornetDiver, -0.05f), 17200, 320, kHigh), At(Veer(kHornetDiver, 0.05f), 17200, 448, kHigh),
    At(kMantisDiver, 17200, 384, kTop),
    At(kRotor, 17500, 224, kTop), At(Veer(kSweeper, -kSweep), 17500, kRight, 96),
    // The first cruiser, alone.
    At(Carrying(kCruiser, 1), 18000, 320, kHigh),
    // Crossing flights, wings, pairs, then the second cruiser with a bomb.
    At(Veer(kMantisCrossing, kSweep), 19200, kLeft, 32), At(Veer(kHornetCrossing, kSweep), 19200, kLeft, 80),
    At(Veer(kMantisCrossing, kSweep), 19200, kLeft, 128),
    At(kFastWing, 19800, 256, kTop),
    At(kFastWing, 20300, 384, kTop),
    At(kRotor, 20600, 320, kTop), At(Veer(kSweeper, kSweep), 20600, kLeft, 48),
    At(Veer(kMantisCrossing, -kSweep), 20700, kRight, 32), At(Veer(kHornetCrossing, -kSweep), 20700, kRight, 80),
    At(Veer(kMantisCrossing, -kSweep), 20700, kRight, 128),
    At(kFastWing, 20800, 224, kTop), At(kFastWing, 20800, 416, kTop),
    At(kRotor, 21000, 192, kTop), At(Veer(kSweeper, -kSweep), 21000, kRight, 144),
    At(kRotor, 21200, 448, kTop), At(Veer(kSweeper, kSweep), 21200, kLeft, 144),
    At(Carrying(kCruiser, 2), 21300, 320, kHigh),
    At(Veer(kHornetDiver, -0.05f), 22500, 256, kHigh), At(Veer(kHornetDiver, 0.05f), 22500, 384, kHigh),
    At(kMantisDiver, 22500, 320, kTop),
    At(kFastWing, 23000, 256, kTop),
    At(kFastWing, 23800, 384, kTop),
    At(Veer(kManta, 0, -0.0002f), 24100, 224, kTop),
    // A crescent, gunship pairs, and saucer strings from each side.
    At(Carrying(kCrescent, 1), 24700, 320, kHigh),
    At(kRotor, 25000, 224, kTop), At(Veer(kSweeper, -kSweep), 25000, kRight, 64),
    At(kRotor, 25200, 416, kTop), At(Veer(kSweeper, kSweep), 25200, kLeft, 96),
    At(kRotor, 25400, 320, kTop), At(Veer(kSweeper, -kSweep), 25400, kRight, 128),
    At(kRotor, 25800, 256, kTop), At(Veer(kSweeper, kSweep), 25800, kLeft, 64),
    At(Veer(kSaucer, kArc, -kArcBack), 26000, kLeft, 32),
    At(Veer(kSaucer, kArc, -kArcBack), 26100, kLeft, 32),
    At(Veer(kSaucer, kArc, -kArcBack), 26200, kLeft, 32),
    At(kFastWing, 26400, 384, kTop),
    At(Veer(kSaucer, -kArc, kArcBack), 26700, kRight, 32),
    At(kFastWing, 26800, 256, kTop),
    At(Veer(kSaucer, -kArc, kArcBack), 26800, kRight, 32),
    At(Veer(kSaucer, -kArc, kArcBack), 26900, kRight, 32),
    // Vees between two big rotors.
    At(Veer(kManta, 0, 0.0002f), 27100, 416, kTop),
    At(Veer(kHornetDiver, -0.05f), 27300, 192, kHigh), At(Veer(kHornetDiver, 0.05f), 27300, 320, kHigh),
    At(kMantisDiver, 27300, 256, kTop),
    At(Carrying(kBigRotor, 1), 27500, 384, kHigh),
    At(Veer(kHornetDiver, -0.05f), 27800, 320, kHigh), At(Veer(kHornetDiver, 0.05f), 27800, 448, kHigh),
    At(kMantisDiver, 27800, 384, kTop),
    At(Veer(kManta, 0, -0.0002f), 28100, 224, kTop),
    At(Veer(kHornetDiver, -0.05f), 28300, 256, kHigh), At(Veer(kHornetDiver, 0.05f), 28300, 384, kHigh),
    At(kMantisDiver, 28300, 320, kTop),
    At(Carrying(kBigRotor, 1), 28500, 256, kHigh),
    At(Veer(kHornetDiver, -0.05f), 28800, 192, kHigh), At(Veer(kHornetDiver, 0.05f), 28800, 320, kHigh),
    At(kMantisDiver, 28800, 256, kTop),
    At(Veer(kSaucer, kArc, -kArcBack), 29000, kLeft, 64),
    At(Veer(kSaucer, kArc, -kArcBack), 29100, kLeft, 64),
    At(Veer(kSaucer, kArc, -kArcBack), 29200, kLeft, 64),
    At(Veer(kManta, 0, 0.0002f), 29500, 416, kTop),
    At(Veer(kSaucer, -kArc, kArcBack), 29800, kRight, 64),
    At(Veer(kSaucer, -kArc, kArcBack), 29900, kRight, 64),
    At(Veer(kSaucer, -kArc, kArcBack), 30000, kRight, 64),
    At(Carrying(kRam, 1), 30300, 320, kHigh),
    // Back among the ruins: pillboxes and flak under beam wings.
    {.t = 31200, .type = 54, .colour = 1, .move_mode = kMoveLine, .x = 288, .y = -32,
     .ground = true, .hp = 110, .guns = {kPillboxShot}},
    At(kFlak, 31200, 384, kTop),
    At(kWing, 31300, 416, kTop),
    At(kRotor, 31500, 256, kTop), At(Veer(kSweeper, -kSweep), 31500, kRight, 64),
    At(kPillbox, 31500, 192, kTop), At(kFlak, 31500, 448, kTop),
    At(kWing, 31800, 224, kTop),
    At(kPillbox, 31800, 352, kTop), At(kFlak, 31800, 224, kTop),
    At(kRotor, 32000, 384, kTop), At(Veer(kSweeper, kSweep), 32000, kLeft, 96),
    At(Carrying(kStation, 1), 32250, 320, kGroundTop),
    // The fighters' stretch: trios from alternate sides, then both at once.
    At(Veer(kManta, 0, -0.0002f), 33100, 192, kTop),
    At(kStinger, 33200, kLeft, 48), At(kHornet, 33200, kLeftIn, 96), At(kBigMantis, 33200, kLeft, 144),
    At(kFastWing, 33300, 416, kTop),
    At(kStinger, 33400, kRight, 48), At(kHornet, 33400, kRightIn, 96),
    At(kBigMantis, 33400, kRight, 144),
    At(kStinger, 33600, kLeft, 32), At(kHornet, 33600, kLeftIn, 80), At(kBigMantis, 33600, kLeft, 128),
    At(kFastWing, 33700, 256, kTop),
    At(kStinger, 33800, kRight, 32), At(kHornet, 33800, kRightIn, 80),
    At(kBigMantis, 33800, kRight, 128),
    At(kBigMantis, 34000, kLeft, 32), At(kHornet, 34000, kLeftIn, 80), At(kBigMantis, 34000, kLeft, 128),
    At(kStinger, 34000, kRight, 32), At(kHornet, 34000, kRightIn, 80),
    At(kBigMantis, 34000, kRight, 128),
    At(kFastWing, 34300, 320, kTop),
    At(Veer(kManta, 0, 0.0002f), 34500, 448, kTop),
    At(kStinger, 34600, kLeft, 48), At(kHornet, 34600, kLeftIn, 96), At(kBigMantis, 34600, kLeft, 144),
    At(Veer(kManta, 0, -0.0002f), 34800, 192, kTop),
    At(Carrying(kBigRotor, 1), 35250, 320, kHigh),
    // Radar posts by the boulevard while gunships and sweepers pass.
    At(kRotor, 35600, 224, kTop), At(Veer(kSweeper, -kSweep), 35600, kRight, 48),
    At(kRadar, 35600, 384, kTop),
    At(kRotor, 35800, 416, kTop), At(Veer(kSweeper, kSweep), 35800, kLeft, 80),
    At(Veer(kManta, 0, 0.0002f), 35900, 448, kTop),
    At(kRotor, 36000, 288, kTop), At(Veer(kSweeper, -kSweep), 36000, kRight, 112),
    At(kRadar, 36000, 224, kTop),
    At(kStinger, 36200, kLeft, 32), At(kHornet, 36200, kLeftIn, 80), At(kBigMantis, 36200, kLeft, 128),
    At(Veer(kSaucer, -kArc, kArcBack), 36400, kRight, 48),
    At(Veer(kSaucer, -kArc, kArcBack), 36500, kRight, 48),
    At(Veer(kSaucer, -kArc, kArcBack), 36600, kRight, 48),
    At(Veer(kSaucer, -kArc, kArcBack), 36700, kRight, 48),
    At(Veer(kManta, 0, -0.0002f), 36900, 192, kTop),
    At(kDome, 36900, 352, kTop),
    At(kStinger, 37100, kRight, 48), At(kHornet, 37100, kRightIn, 96),
    At(kBigMantis, 37100, kRight, 144),
    // Beam wings in a row, a heavy dome, flak; then quiet.
    At(kWing, 37500, 224, kTop),
    At(kWing, 37800, 416, kTop),
    At(kWing, 37900, 320, kTop),
    At(kRotor, 38100, 256, kTop), At(Veer(kSweeper, -kSweep), 38100, kRight, 64),
    At(kWing, 38300, 384, kTop),
    At(kBigDome, 38400, 320, kGroundTop),
    At(kFlak, 39000, 224, kTop), At(kFlak, 39000, 416, kTop),
    At(kStinger, 39200, kLeft, 48), At(kHornet, 39200, kLeftIn, 96), At(kBigMantis, 39200, kLeft, 144),
    At(Veer(kManta, 0, 0.0002f), 39500, 416, kTop),
    // The warlord's square: two crescents, a howitzer with flak, a ram.
    At(Carrying(Coloured(kCrescent, 2), 1), 40300, 256, kHigh),
    At(Coloured(kCrescent, 2), 40700, 384, kHigh),
    At(kHowitzer, 41600, 320, kGroundTop),
    At(kFlak, 41600, 224, kTop), At(kFlak, 41600, 416, kTop),
    At(Carrying(Coloured(kRam, 2), 1), 43500, 320, kHigh),
    // The battery, two radar stations, a row of domes, two howitzers and
    // the rotary turret with a super item.
    At(Carrying(kBattery, 1), 44700, 320, kGroundTop),
    At(kStation, 45400, 256, kGroundTop), At(kStation, 45400, 384, kGroundTop),
    At(kDome, 46000, 224, kTop), At(kDome, 46000, 320, kTop), At(kDome, 46000, 416, kTop),
    At(kHowitzer, 46360, 224, kGroundTop), At(kHowitzer, 46360, 416, kGroundTop),
    At(Carrying(kRotary, 3), 46370, 320, -112),
    // The final approach over the empty square.
    At(kLateWing, 49000, 224, kTop), At(kLateWing, 49000, 416, kTop),
    At(Coloured(kFanship, 2), 49500, 320, -48),
    At(Veer(Coloured(kManta, 2), 0, -0.0002f), 50000, 224, kTop),
    At(Carrying(Coloured(kCruiser, 2), 1), 50500, 320, kHigh),
    At(Carrying(kLastRam, 2), 52500, 256, kHigh),
    At(kLastRam, 53900, 384, kHigh),
};

}  // namespace

const std::span<const ScriptCall> kStage3Script = kRows;
