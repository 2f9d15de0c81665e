// Stage 1's boss: an armoured body with four gun pods that, late in the
// fight, opens two shields at its sides. Every gun sits on an emitter placed
// on the beat grid of the boss music (a beat every 157.5 units from 58265):
// a few opening volleys, then ever denser sprays, lasers from the sides and
// finally the long-lived fans that outlast a slow fight.
#include "shell/game.h"
#include "stage/boss.h"

namespace {

// The emitter kinds, E1..E19.
constexpr ScriptCall kE1 = Emitter({.bullet_type = 11, .pattern = kGunFan, .speed = 0.5f,
                                    .burst_on = kWholeStep, .end = 215, .period = 315,
                                    .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 5});
// A single burst: volleys 20 apart for 158 units, about eight aimed shots, and the end at 300
// comes before the 500 period could repeat it.
constexpr ScriptCall kE2 = Emitter({.bullet_type = 0, .pattern = kGunAimedFan, .speed = 0.9f,
                                    .burst_on = 158, .end = 300, .period = 500, .interval = 20,
                                    .angle = 90, .spread = 20, .ways = 1});
// The end is 14 periods of 315, or 28 beats, so the left pod's emitter placed at 58265 stops at
// 62675, just as the first E6 takes over there.
constexpr ScriptCall kE3 = Emitter({.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.6f,
                                    .burst_on = kWholeStep, .end = 4410, .period = 315,
                                    .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 3});
// 18 ways 20 degrees apart close a full ring. The end at 311 falls short of the 315 period, so
// each emitter fires one ring; an end past 315 would add a second.
constexpr ScriptCall kE4 = Emitter({.bullet_type = 13, .pattern = kGunFan, .speed = 0.8f,
                                    .burst_on = kWholeStep, .end = 311, .period = 315,
                                    .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 18});
// One aimed shot every two beats. The twins at +16 and -16 start a beat apart, so between them
// they cover every beat.
constexpr ScriptCall kE5 = Emitter({.bullet_type = 31, .pattern = kGunAimedFan, .speed = 0.7f,
                                    .burst_on = kWholeStep, .end = 4410, .period = 315,
                                    .interval = kWholeStep, .angle = 90, .spread = 10, .ways = 1});
// A period of 39 is about a quarter of a beat, and the end at 154 lets through the volleys at 0,
// 39, 78 and 117 but not one at 156. Four of these emitters on successive beats, alternating pods,
// join into one quarter-beat stream.
constexpr ScriptCall kE6 = Emitter({.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.9f,
                                    .burst_on = kWholeStep, .end = 154, .period = 39,
                                    .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 1});
// Holds the pods from 63305 and 63463 until 67715 and 67873, where the next E6 emitters start.
constexpr ScriptCall kE7 = Emitter({.bullet_type = 12, .pattern = kGunSpray, .speed = 0.5f,
                                    .burst_on = kWholeStep, .end = 4410, .period = 315,
                                    .interval = kWholeStep, .angle = 90, .spread = 60, .ways = 3});
constexpr ScriptCall kE8 = Emitter({.bullet_type = 5, .pattern = kGunAimedLayeredFan, .speed = 0.7f,
                                    .drift_x = 3, .drift_x_delta = 0.05f, .burst_on = kWholeStep,
                                    .end = 3780, .period = 315, .interval = kWholeStep, .angle = 90,
                                    .spread = 30, .ways = 3});
// Launches homing missiles (type 100) in a ring: `spin` both turns the gun
// and gives each missile its movement program.
constexpr ScriptCall kE9 = Emitter({.bullet_type = 100, .pattern = kGunMissile, .speed = 0.6f,
                                    .drift_y = 0.3f, .burst_on = 941, .end = 3780, .period = 1260,
                                    .interval = 315, .angle = 90, .spread = 30,
                                    .spin = kMoveHomingTurned, .ways = 90},
                                   true);
// One volley, because the end at 154 precedes the 158 period. The schedule places the right pod's
// 78 units after the left's, about half a beat.
constexpr ScriptCall kE10 = Emitter({.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.6f,
                                     .burst_on = kWholeStep, .end = 154, .period = 158,
                                     .interval = kWholeStep, .angle = 90, .spread = 10, .ways = 5});
// Also a single volley, but not aimed: the five ways centre on straight down, at 50, 70, 90, 110
// and 130 degrees.
constexpr ScriptCall kE11 = Emitter({.bullet_type = 11, .pattern = kGunFan, .speed = 0.6f,
                                     .burst_on = kWholeStep, .end = 154, .period = 158,
                                     .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 5});
// About eight aimed volleys of three within one beat; the end at 311 keeps the burst from
// repeating at 315.
constexpr ScriptCall kE12 = Emitter({.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.9f,
                                     .burst_on = 158, .end = 311, .period = 315, .interval = 20,
                                     .angle = 90, .spread = 30, .ways = 3});
// A laser, on from age 300 to 1100.
constexpr ScriptCall kE13 = Emitter({.bullet_type = 0, .pattern = kGunBeam, .speed = 0.5f,
                                     .burst_on = 390, .start = 300, .end = 1100, .period = 1200,
                                     .interval = 131, .angle = 90, .spread = 30, .ways = 3},
                                    true);
// Quarter-beat shots for four beats: placed at 77795 it stops at 78421, right before E17 and E18
// come in at 78425. The pair at 82835 leads into 83465 the same way.
constexpr ScriptCall kE14 = Emitter({.bullet_type = 11, .pattern = kGunAimedFan, .speed = 0.9f,
                                     .burst_on = kWholeStep, .end = 626, .period = 39,
                                     .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 1});
// Nine ways 40 degrees apart close a ring. The end is 4 units short of 32 periods (10080), so the
// emitter from 73385 falls silent at 83461 and E16 takes its place at 83465 without overlap.
constexpr ScriptCall kE15 = Emitter({.bullet_type = 13, .pattern = kGunAimedFan, .speed = 0.8f,
                                     .burst_on = kWholeStep, .end = 10076, .period = 315,
                                     .interval = kWholeStep, .angle = 90, .spread = 40, .ways = 9});
// E15's ring in three layers at speeds 0.8, 0.7 and 0.6, 27 bullets a volley. The end is 4 short
// of 256 periods, so the emitter from 83465 could fire until 164101.
constexpr ScriptCall kE16 = Emitter({.bullet_type = 12, .pattern = kGunAimedLayeredFan,
                                     .speed = 0.8f, .drift_x = 3, .drift_x_delta = 0.1f,
                                     .burst_on = kWholeStep, .end = 80636, .period = 315,
                                     .interval = kWholeStep, .angle = 90, .spread = 40, .ways = 9});
// Runs 14 periods: from 73385 to 77795 and from 78425 to 82835, each time ending as a pair of E14
// starts.
constexpr ScriptCall kE17 = Emitter({.bullet_type = 10, .pattern = kGunAimedFan, .speed = 0.8f,
                                     .burst_on = kWholeStep, .end = 4410, .period = 315,
                                     .interval = kWholeStep, .angle = 90, .spread = 20, .ways = 3});
constexpr ScriptCall kE18 = Emitter({.bullet_type = 33, .pattern = kGunAimedLayeredFan,
                                     .speed = 0.9f, .drift_x = 7, .drift_x_delta = 0.07f,
                                     .burst_on = kWholeStep, .end = 311, .period = 315,
                                     .interval = kWholeStep, .angle = 90, .spread = 20,
                                     .ways = 18});
// Differs from E18 in the bullet type and the delta: 0.1 per layer takes the seventh ring down to
// 0.3, so the rings spread wider.
constexpr ScriptCall kE19 = Emitter({.bullet_type = 31, .pattern = kGunAimedLayeredFan,
                                     .speed = 0.9f, .drift_x = 7, .drift_x_delta = 0.1f,
                                     .burst_on = kWholeStep, .end = 311, .period = 315,
                                     .interval = kWholeStep, .angle = 90, .spread = 20,
                                     .ways = 18});

// An event row holds a plain function that takes just the Game, so this wrapper supplies the
// script. The extern declaration in boss.h lets it name kBoss1 ahead of the definition.
void Hover(Game& game) { StartHover(game, kBoss1); }

// Two shields open at the body's sides and slide 60 pixels outwards until
// 73000.
void DeployShields(Game& game) {
  // The speed is per unit of distance: 0.06 over the 1000 units from 72000 to 73000 takes the
  // offsets from 60 to 120. The negative dy puts the shields 16 above the boss's position.
  SpawnShields(game, 60, -16, 0.06f);
  PlaySfx(game, Sfx::kMachine);
}

// Clears just the sideways speed; the bob copied from the body goes on. Moving this event's row
// changes how far out the shields end up.
void StopShields(Game& game) {
  game.enemies.group_motion[1].vx = 0;
  game.enemies.group_motion[2].vx = 0;
}

constexpr ScriptCall Event(double t, void (*event)(Game&)) {
  return ScriptCall{.t = t, .event = event};
}

// Rows stand in order of distance, and beats that fall on a half are rounded up: beat 1 is
// 58422.5, written 58423. Before moving a row, check the end of the emitter that held the same
// offset before it, since many start just where another runs out.
constexpr ScriptCall kSchedule[] = {
    EmitAt(kE1, 57635, -60, 72), EmitAt(kE1, 57635, 60, 72),
    Event(57700, Hover),
    EmitAt(kE2, 58108, 0, 120),
    EmitAt(kE3, 58265, -52, 44), EmitAt(kE4, 58265, -64, -64), EmitAt(kE4, 58265, 64, -64),
    EmitAt(kE5, 58265, 16, 0),
    EmitAt(kE3, 58423, 52, 44), EmitAt(kE5, 58423, -16, 0),
    EmitAt(kE6, 62675, -52, 44),
    EmitAt(kE6, 62833, 52, 44),
    EmitAt(kE6, 62990, -52, 44),
    EmitAt(kE6, 63148, 52, 44),
    EmitAt(kE4, 63305, -64, -64), EmitAt(kE4, 63305, 64, -64), EmitAt(kE5, 63305, 16, 0),
    EmitAt(kE7, 63305, -52, 44),
    EmitAt(kE5, 63463, -16, 0), EmitAt(kE7, 63463, 52, 44),
    EmitAt(kE4, 65825, -64, -64), EmitAt(kE4, 65825, 64, -64),
    EmitAt(kE6, 67715, -52, 44),
    EmitAt(kE6, 67873, 52, 44),
    EmitAt(kE6, 68030, -52, 44),
    EmitAt(kE6, 68188, 52, 44),
    EmitAt(kE4, 68345, -64, -64), EmitAt(kE4, 68345, 64, -64), EmitAt(kE8, 68345, 16, 0),
    EmitAt(kE9, 68345, 0, 120), EmitAt(kE9, 68345, -52, 44), EmitAt(kE9, 68345, 52, 44),
    EmitAt(kE8, 68503, -16, 0),
    EmitAt(kE10, 70708, -52, 44),
    EmitAt(kE10, 70786, 52, 44),
    Event(72000, DeployShields),
    EmitAt(kE11, 72755, -52, 44), EmitAt(kE11, 72755, 52, 44),
    EmitAt(kE13, 72995, 112, 64), EmitAt(kE13, 72995, -104, 64),
    Event(73000, StopShields),
    EmitAt(kE12, 73228, 52, 44), EmitAt(kE12, 73228, -52, 44),
    EmitAt(kE15, 73385, -64, -64), EmitAt(kE17, 73385, 16, 0), EmitAt(kE18, 73385, -64, -64),
    EmitAt(kE18, 73385, 64, -64),
    EmitAt(kE15, 73543, 64, -64), EmitAt(kE17, 73543, -16, 0),
    EmitAt(kE18, 75905, -64, -64), EmitAt(kE18, 75905, 64, -64),
    EmitAt(kE13, 76775, 112, 64), EmitAt(kE13, 76775, -104, 64),
    EmitAt(kE14, 77795, -52, 44), EmitAt(kE14, 77795, 52, 44),
    EmitAt(kE17, 78425, 16, 0), EmitAt(kE18, 78425, -64, -64), EmitAt(kE18, 78425, 64, -64),
    EmitAt(kE17, 78583, -16, 0),
    EmitAt(kE13, 79295, 112, 64), EmitAt(kE13, 79295, -104, 64),
    EmitAt(kE18, 80945, -64, -64), EmitAt(kE18, 80945, 64, -64),
    EmitAt(kE13, 81815, 112, 64), EmitAt(kE13, 81815, -104, 64),
    EmitAt(kE14, 82835, -52, 44), EmitAt(kE14, 82835, 52, 44),
    EmitAt(kE16, 83465, -64, -64), EmitAt(kE19, 83465, -64, -64), EmitAt(kE19, 83465, 64, -64),
    EmitAt(kE16, 83623, 64, -64),
    // From here the side lasers return every 16 beats, and the last fans
    // every 16 beats between them, until 108665.
    EmitAt(kE13, 84335, 112, 64), EmitAt(kE13, 84335, -104, 64),
    EmitAt(kE19, 85985, -64, -64), EmitAt(kE19, 85985, 64, -64),
    EmitAt(kE13, 86855, 112, 64), EmitAt(kE13, 86855, -104, 64),
    EmitAt(kE19, 88505, -64, -64), EmitAt(kE19, 88505, 64, -64),
    EmitAt(kE13, 89375, 112, 64), EmitAt(kE13, 89375, -104, 64),
    EmitAt(kE19, 91025, -64, -64), EmitAt(kE19, 91025, 64, -64),
    EmitAt(kE13, 91895, 112, 64), EmitAt(kE13, 91895, -104, 64),
    EmitAt(kE19, 93545, -64, -64), EmitAt(kE19, 93545, 64, -64),
    EmitAt(kE13, 94415, 112, 64), EmitAt(kE13, 94415, -104, 64),
    EmitAt(kE19, 96065, -64, -64), EmitAt(kE19, 96065, 64, -64),
    EmitAt(kE19, 98585, -64, -64), EmitAt(kE19, 98585, 64, -64),
    EmitAt(kE19, 101105, -64, -64), EmitAt(kE19, 101105, 64, -64),
    EmitAt(kE19, 103625, -64, -64), EmitAt(kE19, 103625, 64, -64),
    EmitAt(kE19, 106145, -64, -64), EmitAt(kE19, 106145, 64, -64),
    EmitAt(kE19, 108665, -64, -64), EmitAt(kE19, 108665, 64, -64),
};

}  // namespace

// The body is spawned with this type and IsBossAlive looks for the same value, which keeps the
// schedule running. Falling at 0.31 over the 700 units to 57700 brings the body down 217, from y
// -127 to about 90. hover_groups stays at 1 because the shields come long after the hover starts
// and copy the body's motion then.
const BossScript kBoss1{.type = 90, .hp = 65000, .descent_vy = 0.31f, .hover_amp = 10,
                        .hover_rate = 0.003f, .schedule = kSchedule};
