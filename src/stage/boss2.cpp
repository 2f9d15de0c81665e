// Stage 2's boss: the air fortress's flagship, a body with three pairs of
// working parts and no shields. It bobs deep and fast (a cycle in a little
// under two beats) while its emitters fire from four places: the wing tips
// (-96/+96, 104 below), the inner pods (-43/+43, 70 below), the nose (0, 110
// below) and the flanks at its own height (-64/+64, 0), which bob with it.
// The schedule follows the boss music's beat grid (a beat every 157.5 units
// from 58265): crossing wing fans and aimed pods to open, layered aimed lines
// and big rings in the middle, and from beat 88 long-lived fans that keep
// firing until the fight ends; a last carrier brings a super item at beat 152.
#include "shell/game.h"
#include "stage/boss.h"

namespace {

// An emitter gun that fires one volley per period, on its first update of
// each: both its burst and its spacing are the whole step.
constexpr GunParams OnePerPeriod(int bullet_type, int pattern, float speed, int start, int end,
                                 int period, float angle, int spread, int ways, float spin = 0) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = kWholeStep,
          .start = start, .end = end, .period = period, .interval = kWholeStep, .angle = angle,
          .spread = spread, .spin = spin, .ways = ways};
}
// The same with a layered volley: `drift_x` layers, each slower by the delta.
constexpr GunParams Layered(GunParams g, float drift_x, float drift_x_delta) {
  g.drift_x = drift_x;
  g.drift_x_delta = drift_x_delta;
  return g;
}
// A gun that fires a burst of volleys `interval` apart for `burst_on` units
// of each period, turning by `spin` as it goes.
constexpr GunParams Burst(int bullet_type, int pattern, float speed, int burst_on, int start,
                          int end, int period, int interval, float angle, int spread, float spin,
                          int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = burst_on,
          .start = start, .end = end, .period = period, .interval = interval, .angle = angle,
          .spread = spread, .spin = spin, .ways = ways};
}

// The emitter kinds, E1..E29. E1/E2 and their kin are the crossing wing
// fans (110 leans left, 70 right); the pods fire aimed fans and layered
// lines; the flanks and the nose the rings and the turning bursts.
constexpr ScriptCall kE1 = Emitter(OnePerPeriod(10, kGunFan, 0.8f, 0, 215, 315, 110, 10, 5));
constexpr ScriptCall kE2 = Emitter(OnePerPeriod(10, kGunFan, 0.8f, 0, 215, 315, 70, 10, 5));
constexpr ScriptCall kE3 = Emitter(OnePerPeriod(11, kGunAimedFan, 0.6f, 0, 945, 315, 90, 20, 5));
constexpr ScriptCall kE4 = Emitter(Burst(12, kGunFan, 0.7f, 158, 0, 300, 500, 30, 60, 30, 0.7f, 5));
constexpr ScriptCall kE5 = Emitter(OnePerPeriod(13, kGunFan, 0.8f, 0, 311, 315, 90, 20, 18));
constexpr ScriptCall kE6 = Emitter(
    Layered(OnePerPeriod(11, kGunAimedLayeredFan, 0.6f, 0, 2205, 315, 90, 20, 5), 2, 0.06f));
constexpr ScriptCall kE7 = Emitter(Burst(12, kGunFan, 0.7f, 315, 0, 400, 500, 30, 60, 30, 0.4f, 5));
constexpr ScriptCall kE8 = Emitter(
    Layered(OnePerPeriod(11, kGunAimedLayeredFan, 0.6f, 0, 2520, 315, 90, 20, 5), 2, 0.05f));
constexpr ScriptCall kE9 = Emitter(
    Layered(OnePerPeriod(11, kGunAimedLayeredFan, 0.6f, 314, 2520, 315, 90, 20, 5), 2, 0.05f));
constexpr ScriptCall kE10 = Emitter(OnePerPeriod(10, kGunFan, 0.8f, 314, 2520, 315, 110, 20, 5));
constexpr ScriptCall kE11 = Emitter(OnePerPeriod(10, kGunFan, 0.8f, 314, 2520, 315, 70, 20, 5));
constexpr ScriptCall kE12 = Emitter(OnePerPeriod(11, kGunAimedFan, 0.8f, 315, 2205, 315, 90, 5, 5));
constexpr ScriptCall kE13 = Emitter(OnePerPeriod(12, kGunFan, 0.9f, 315, 2520, 315, 90, 20, 5));
constexpr ScriptCall kE14 =
    Emitter(Burst(13, kGunFan, 0.9f, 315, 0, 158, 315, 39, 90, 20, 0.2f, 18));
constexpr ScriptCall kE15 =
    Emitter(Burst(11, kGunAimedSpray, 0.6f, 2205, 0, 2205, 2205, 315, 60, 50, 0, 5));
constexpr ScriptCall kE16 =
    Emitter(Burst(13, kGunFan, 0.7f, 315, 0, 315, 315, 52, 90, 30, 0.2f, 12));
constexpr ScriptCall kE17 =
    Emitter(Burst(11, kGunAimedFan, 0.6f, 2205, 311, 2205, 2205, 315, 60, 15, 0, 5));
constexpr ScriptCall kE18 = Emitter(OnePerPeriod(10, kGunFan, 0.7f, 315, 2205, 315, 90, 20, 5));
constexpr ScriptCall kE19 = Emitter(OnePerPeriod(32, kGunFan, 0.7f, 315, 2205, 315, 90, 20, 4));
constexpr ScriptCall kE20 =
    Emitter(Burst(11, kGunAimedFan, 0.64f, 2205, 311, 4725, 2205, 315, 60, 15, 0, 5));
// E21 and the kinds from E24 on never stop: they outlast a slow fight.
constexpr ScriptCall kE21 =
    Emitter(Burst(11, kGunAimedFan, 0.64f, 2205, 311, 472500, 2205, 315, 60, 15, 0, 5));
constexpr ScriptCall kE22 = Emitter(OnePerPeriod(12, kGunFan, 0.7f, 315, 4725, 315, 90, 20, 5));
constexpr ScriptCall kE23 = Emitter(OnePerPeriod(32, kGunFan, 0.7f, 315, 4725, 315, 90, 20, 4));
constexpr ScriptCall kE24 = Emitter(OnePerPeriod(10, kGunFan, 1.3f, 0, 992250, 315, 110, 10, 5));
constexpr ScriptCall kE25 = Emitter(OnePerPeriod(10, kGunFan, 1.3f, 0, 992250, 315, 70, 10, 5));
constexpr ScriptCall kE26 =
    Emitter(OnePerPeriod(12, kGunAimedFan, 0.7f, 315, 472500, 315, 90, 20, 5));
constexpr ScriptCall kE27 =
    Emitter(OnePerPeriod(32, kGunAimedFan, 0.7f, 315, 472500, 315, 90, 20, 4));
constexpr ScriptCall kE28 =
    Emitter(OnePerPeriod(13, kGunFan, 0.7f, 0, 992250, 315, 90, 60, 6, 0.2f));
constexpr ScriptCall kE29 =
    Emitter(OnePerPeriod(13, kGunFan, 0.7f, 0, 992250, 1260, 90, 30, 12, 0.2f));

// The last carrier curves in from the right edge at beat 152 with a super
// item; its gun stays silent, so it is a gift, not a threat.
constexpr ScriptCall kItemCarrier{
    .t = 82205, .type = 7, .colour = 1, .move_mode = kMoveLine, .x = 544, .y = 170,
    .motion0 = 0.3f, .motion1 = -0.0007f, .motion2 = -0.7f, .hp = 40, .item = 3,
    .guns = {{.bullet_type = 1, .pattern = kGunOff, .speed = 0.7f, .burst_on = 120, .start = 600,
              .end = 600, .period = 300, .interval = 40, .angle = 90, .spread = 30, .ways = 1}}};

void Hover(Game& game) { StartHover(game, kBoss2); }

constexpr ScriptCall kSchedule[] = {
    EmitAt(kE4, 57162.5, 0, 110),
    EmitAt(kE1, 57635, -96, 104), EmitAt(kE2, 57635, 96, 104),
    {.t = 57700, .event = Hover},
    EmitAt(kE1, 58265, -96, 104), EmitAt(kE2, 58265, 96, 104), EmitAt(kE3, 58265, -43, 70),
    EmitAt(kE3, 58423, 43, 70),
    EmitAt(kE1, 58895, -96, 104), EmitAt(kE2, 58895, 96, 104),
    EmitAt(kE4, 59368, 0, 110),
    EmitAt(kE5, 59525, -64, 0), EmitAt(kE5, 59525, 64, 0), EmitAt(kE6, 59525, -43, 70),
    EmitAt(kE6, 59683, 43, 70),
    EmitAt(kE7, 61730, 0, 110),
    EmitAt(kE10, 62045, -96, 104), EmitAt(kE11, 62045, 96, 104), EmitAt(kE5, 62045, -64, 0),
    EmitAt(kE5, 62045, 64, 0), EmitAt(kE8, 62045, -43, 70),
    EmitAt(kE9, 62203, 43, 70),
    EmitAt(kE12, 64565, -43, 70), EmitAt(kE12, 64565, 43, 70), EmitAt(kE5, 64565, -64, 0),
    EmitAt(kE5, 64565, 64, 0),
    EmitAt(kE13, 64723, 0, 110),
    EmitAt(kE14, 66927.5, -64, 0), EmitAt(kE14, 66927.5, 64, 0),
    EmitAt(kE15, 67085, -43, 70),
    EmitAt(kE15, 67242.5, 43, 70),
    EmitAt(kE16, 69290, -64, 0), EmitAt(kE16, 69290, 64, 0),
    EmitAt(kE17, 69605, -43, 70), EmitAt(kE18, 69605, 0, 110),
    EmitAt(kE17, 69762.5, 43, 70), EmitAt(kE19, 69762.5, 0, 110),
    EmitAt(kE16, 71810, -64, 0), EmitAt(kE16, 71810, 64, 0),
    EmitAt(kE20, 72125, -43, 70), EmitAt(kE22, 72125, 0, 110), EmitAt(kE24, 72125, -96, 104),
    EmitAt(kE25, 72125, 96, 104),
    EmitAt(kE20, 72282.5, 43, 70), EmitAt(kE23, 72282.5, 0, 110), EmitAt(kE24, 72282.5, -96, 104),
    EmitAt(kE25, 72282.5, 96, 104),
    EmitAt(kE29, 73385, -64, 0), EmitAt(kE29, 73385, 64, 0),
    EmitAt(kE16, 76850, -64, 0), EmitAt(kE16, 76850, 64, 0),
    EmitAt(kE20, 77165, -43, 70), EmitAt(kE22, 77165, 0, 110),
    EmitAt(kE20, 77322.5, 43, 70), EmitAt(kE23, 77322.5, 0, 110),
    EmitAt(kE16, 81890, -64, 0), EmitAt(kE16, 81890, 64, 0),
    kItemCarrier, EmitAt(kE21, 82205, -43, 70), EmitAt(kE26, 82205, 0, 110),
    EmitAt(kE28, 82205, -64, 0),
    EmitAt(kE21, 82362.5, 43, 70), EmitAt(kE27, 82362.5, 0, 110), EmitAt(kE28, 82362.5, 64, 0),
};

}  // namespace

const BossScript kBoss2{.type = 140, .hp = 77000, .descent_vy = 0.26f, .hover_amp = 20,
                        .hover_rate = 0.016301f, .schedule = kSchedule};
