// Stage 4: the orbital fortress. The flight runs down the outer hull, speeds
// up into the long trench run and slows over the inner hull to the fortress
// core. It opens harder than stage 3 ends: fighters come in pairs and trios
// that stream and fan their fire from the start, heavies carry layered lines
// and lasers, and the hull's guns sit in rows. Rows run in this order; rows of
// one distance fire together, the first taking the slot the enemy cursor
// shows.
//
// The shape of the stage, as distance goes by:
//   1800-4800   the outer hull: a bomber leads, lancer and rotorship pairs
//               dive, fighters curl in from the sides round a heavy beetle;
//               howitzers and a pillbox on the plates, two gunboats in the
//               docking slip
//   5200-9100   beam wings and mantas take turns, two spines side by side
//               at 6800, lancer pairs between them; crescents join at 9000
//   9500-12500  bombers cross, trios from both sides, a vee of fighters,
//               the gun line of 11000, a gunboat in the slip with a silo
//               behind it, a saucer with power; then a breather
//   13800-16400 the hull speeds up: squadrons of three from alternate sides
//               and fighter wedges under beam wings, the great beam wing with
//               its two lasers at 16400
//   17700-22700 the fast run begins: side pairs, big crescents and a big
//               lancer, mantas in pairs, pair after pair of lancers; no
//               ground fighting, the hull moves too fast to aim at
//   23100-29200 the trench at full speed under the blue light: beetles, a
//               snake of saucers, a spine, the second great beam wing with
//               three lasers and a super item, then lancer pairs and a
//               saucer with a bomb as the trench ends
//   29200-31700 quiet while the flight slows
//   31700-35900 the inner hull: side trios round beam wings, a spine, a big
//               silo, the big gunboat down the trench, a big lancer, a beetle
//   36500-41400 bombers and heavies one at a time, then a snake of saucers
//               and two rotary turrets at the trench's edges, one with a
//               super item
//   42400-46400 a saucer, mantas and bombers crossing, a big silo and a dome,
//               the great beam wing's lasers at 46400
//   47400-49100 the gun line before the core: a transport, big pillboxes and
//               domes in rows either side of the trench
//   49100-51200 quiet
//   51200-54000 the final approach as the hull races again: lancer pairs in
//               quick succession, fighters from both sides, two saucers at
//               the warning
// Bullets: aimed streams, twin shots and narrow fans from the fighters;
// layered lines, fans of five and jittered fans from the heavies; lasers
// only from the great beam wings; rings only from silos, saucers and the
// rotary turrets, and always slow. Ground units sit on the hull plates,
// clear of the spine conduit; the gunboats float in the docking slip of the
// outer hull and in the trench of the inner one.
#include "enemy/enemy_types.h"
#include "stage/stage_script_tables.h"

namespace {

using enum SpawnOp;

// ---- How the rows are written.

// A movement program and its values.
struct Path {
  int mode;
  float m0 = 0, m1 = 0, m2 = 0, m3 = 0;
};
// Straight down at vy (changing by dvy each unit), across at vx.
constexpr Path Line(float vy, float dvy = 0, float vx = 0, float dvx = 0) {
  return {kMoveLine, vy, dvy, vx, dvx};
}
// Homing on the ship at `speed`, turning at most `turn` degrees a unit.
constexpr Path Homing(float speed, float turn) { return {kMoveHoming, speed, 0, turn, 0}; }
// Lancers swoop down and pull back up, leaning by vx.
constexpr Path Swoop(float vx) { return Line(0.7f, -0.0006f, vx); }
// Rotorships drop fast, hover a moment and back away.
constexpr Path Drop(float vx) { return Line(0.8f, -0.0009f, vx); }
// Where the hull runs fast under the beam wings, lancers and crescents pull
// up sooner: they turn in the upper half and leave the ship a lane below.
constexpr Path ShortSwoop(float vx) { return Line(0.7f, -0.0009f, vx); }
constexpr Path ShortDive(float vx = 0) { return Line(0.6f, -0.0007f, vx); }
// Fighters curling in from the sides.
constexpr Path Curl() { return Homing(0.5f, 0.1f); }
// Heavies settle into the upper screen and leave again.
constexpr Path Settle(float vx = 0) { return Line(0.4f, -0.0004f, vx); }
constexpr Path Cross(float vx) { return Line(0.05f, 0, vx); }

template <typename... G>
constexpr ScriptCall Air(double t, int type, int colour, float x, float y, Path p, int hp,
                         int item, G... guns) {
  ScriptCall r{.t = t, .op = SpawnOp(sizeof...(G)), .type = type, .colour = colour,
               .move_mode = p.mode, .x = x, .y = y, .motion0 = p.m0, .motion1 = p.m1,
               .motion2 = p.m2, .motion3 = p.m3, .hp = hp, .item = item, .guns = {guns...}};
  return r;
}
// A ground piece riding the hull at the hull's speed.
template <typename... G>
constexpr ScriptCall Ground(double t, int type, int colour, float x, float y, int hp, int item,
                            G... guns) {
  ScriptCall r{.t = t, .op = SpawnOp(sizeof...(G)), .type = type, .colour = colour,
               .move_mode = kMoveLine, .x = x, .y = y, .ground = true, .hp = hp, .item = item,
               .guns = {guns...}};
  return r;
}
// A ground vehicle driving up the hull: slower than the hull, at its own vy.
template <typename... G>
constexpr ScriptCall Drive(double t, int type, int colour, float x, float y, float vy, int hp,
                           int item, G... guns) {
  ScriptCall r{.t = t, .op = SpawnOp(sizeof...(G)), .type = type, .colour = colour,
               .move_mode = kMoveLine, .x = x, .y = y, .motion0 = vy, .hp = hp, .item = item,
               .guns = {guns...}};
  return r;
}

// A gun that fires one volley each period, on the first update of it.
constexpr GunParams Volley(int bullet_type, int pattern, float speed, int start, int end,
                           int period, int spread, int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = kWholeStep,
          .start = start, .end = end, .period = period, .interval = kWholeStep, .angle = 90,
          .spread = spread, .ways = ways};
}
// A gun that fires volleys `interval` apart for `burst_on` of each period.
constexpr GunParams Burst(int bullet_type, int pattern, float speed, int burst_on, int start,
                          int end, int period, int interval, int spread, int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = burst_on,
          .start = start, .end = end, .period = period, .interval = interval, .angle = 90,
          .spread = spread, .ways = ways};
}
// Layers or jitter: `drift_x` layers each `delta` slower, or up to `drift_x`
// degrees of jitter.
constexpr GunParams Drift(GunParams g, float drift_x, float delta = 0) {
  g.drift_x = drift_x;
  g.drift_x_delta = delta;
  return g;
}
constexpr GunParams Turned(GunParams g, float angle) {
  g.angle = angle;
  return g;
}

// ---- Fighters.

// Lancers: a stream of four aimed shots a period; near the core, three-way.
constexpr GunParams kLancerStream = Burst(1, kGunAimedFan, 0.8f, 90, 0, 600, 300, 30, 30, 1);
constexpr GunParams kLancerFan = Burst(1, kGunAimedFan, 0.8f, 60, 0, 600, 300, 30, 15, 3);
// Rotorships: twin rockets, once a period.
constexpr GunParams kRotorTwin = Burst(3, kGunAimedFan, 0.8f, 30, 0, 1200, 350, 30, 3, 2);
// Crescents: an aimed fan of three small rounds.
constexpr GunParams kCrescentFan = Volley(20, kGunAimedFan, 0.8f, 0, 1200, 400, 15, 3);
// The side fighters: one aimed shot a period, later a narrow fan of three.
constexpr GunParams kSideShot = Volley(0, kGunAimedFan, 0.85f, 0, 900, 300, 30, 1);
constexpr GunParams kSideFan = Volley(0, kGunAimedFan, 0.85f, 0, 900, 350, 15, 3);
// The diving vee: one quick shot each.
constexpr GunParams kVeeShot = Volley(0, kGunAimedFan, 0.9f, 0, 600, 250, 30, 1);
// Saucers: a needle each period.
constexpr GunParams kSaucerNeedle = Volley(4, kGunAimedFan, 0.85f, 0, 900, 300, 30, 1);

// ---- Heavies.

// Bombers: an aimed fan of three and a short layered line.
constexpr GunParams kBomberSalvo = Volley(20, kGunAimedFan, 0.75f, 200, 1800, 500, 20, 3);
constexpr GunParams kBomberLine =
    Drift(Volley(22, kGunAimedLayeredFan, 0.8f, 300, 1800, 500, 30, 1), 3, 0.06f);
// Beam wings: aimed lines from both wing roots and a fan of five between.
constexpr GunParams kWingLine =
    Drift(Volley(22, kGunAimedLayeredFan, 0.8f, 0, 1500, 500, 30, 1), 3, 0.05f);
constexpr GunParams kWingFan = Volley(0, kGunFan, 0.7f, 300, 1500, 600, 15, 5);
// Mantas: two jittered aimed fans and an aimed line of large rounds.
constexpr GunParams kMantaJitter =
    Drift(Burst(20, kGunAimedJitteredFan, 0.8f, 40, 0, 1500, 550, 30, 15, 3), 8);
constexpr GunParams kMantaLine =
    Drift(Volley(10, kGunAimedLayeredFan, 0.7f, 300, 1500, 600, 10, 1), 3, 0.06f);
// Spines: a fan of five large rounds down and an aimed stream.
constexpr GunParams kSpineFan = Volley(11, kGunFan, 0.65f, 200, 1800, 700, 15, 5);
constexpr GunParams kSpineStream = Burst(1, kGunAimedFan, 0.8f, 90, 0, 1800, 450, 30, 30, 1);
// Big lancers: aimed lines from both booms.
constexpr GunParams kBigLancerLine =
    Drift(Volley(10, kGunAimedLayeredFan, 0.75f, 0, 3000, 500, 10, 1), 3, 0.07f);
// Big saucers: a slow ring, an aimed fan of five, jittered fans.
constexpr GunParams kSaucerRing = Volley(0, kGunFan, 0.5f, 300, 2400, 800, 32, 11);
constexpr GunParams kSaucerFan = Burst(11, kGunAimedFan, 0.7f, 50, 0, 2400, 700, 50, 15, 5);
// ... the first, over the gunboat and a beam wing, fans three.
constexpr GunParams kSaucerFanFirst = Burst(11, kGunAimedFan, 0.7f, 50, 0, 2400, 700, 50, 20, 3);
constexpr GunParams kSaucerJitter =
    Drift(Burst(1, kGunJitteredFan, 0.8f, 60, 200, 2400, 600, 30, 15, 3), 10);
// Big beetles: aimed lines of large rounds and a needle stream.
constexpr GunParams kBeetleLines =
    Drift(Volley(10, kGunAimedLayeredFan, 0.75f, 0, 2400, 600, 10, 1), 3, 0.07f);
constexpr GunParams kBeetleStream = Burst(5, kGunAimedFan, 0.85f, 90, 300, 2400, 500, 30, 30, 1);
// Big crescents: an aimed layered fan of five large rounds.
constexpr GunParams kBigCrescentFan =
    Drift(Volley(11, kGunAimedLayeredFan, 0.7f, 0, 3000, 700, 15, 5), 2, 0.08f);
// ... the pair of 22200 comes among mantas and lancers: fans of three, and
// they stop firing as they turn away.
constexpr GunParams kBigCrescentPairFan =
    Drift(Volley(11, kGunAimedLayeredFan, 0.7f, 0, 2100, 700, 20, 3), 2, 0.08f);
// The great beam wings: fans of three from the wings and lasers down.
constexpr GunParams kGreatWingFan = Burst(11, kGunAimedFan, 0.8f, 399, 0, 2400, 600, 100, 4, 3);
// ... the earlier two fire their fans before and after their lasers, never
// while the lasers burn: a ship caught between the beams has a corridor to
// keep to, not aimed fans raking it as well. Their guns count hull distance,
// and the hull runs fast under them, so their volleys come wider apart.
constexpr GunParams kGreatWingFanEarly =
    Burst(11, kGunAimedFan, 0.75f, 300, 0, 2400, 900, 150, 4, 3);
constexpr GunParams kWingLaser{.bullet_type = 0, .pattern = kGunBeam, .speed = 0.9f,
                               .burst_on = 390, .start = 300, .end = 1100, .period = 1200,
                               .interval = 131, .angle = 0, .spread = 10, .ways = 1};
// ... and their wing lasers go out before the fans' next burst.
constexpr GunParams kWingLaserEarly = [] {
  GunParams g = kWingLaser;
  g.end = 880;
  return g;
}();
constexpr GunParams kNoseLaser{.bullet_type = 0, .pattern = kGunBeam, .speed = 0.9f,
                               .burst_on = 2090, .start = 1800, .end = 2600, .period = 2900,
                               .interval = 131, .angle = 0, .spread = 10, .ways = 1};

// ---- Ground.

constexpr GunParams kHowitzerShell =
    AtMuzzle(Volley(10, kGunAimedFan, 0.7f, 0, 1800, 500, 30, 1), 0, 16);
constexpr GunParams kPillboxShot =
    AtMuzzle(Volley(1, kGunAimedFan, 0.75f, 0, 1500, 350, 30, 1), 0, 7);
constexpr GunParams kSiloRing = Volley(0, kGunFan, 0.5f, 300, 1800, 800, 45, 8);
// Gunboats: twin shots from the turret; the big ones add fans from the bow.
constexpr GunParams kBoatTwin =
    AtMuzzle(Burst(3, kGunAimedFan, 0.75f, 40, 0, 2100, 500, 40, 4, 2), 0, 8);
constexpr GunParams kBigBoatFan =
    AtMuzzle(Volley(11, kGunAimedFan, 0.7f, 300, 4500, 700, 15, 5), 0, 48);
constexpr GunParams kBigBoatLine =
    AtMuzzle(Drift(Volley(22, kGunAimedLayeredFan, 0.75f, 0, 4500, 500, 30, 1), 3, 0.06f), 0, -16);
constexpr GunParams kBigPillboxFan =
    AtMuzzle(Burst(10, kGunAimedFan, 0.7f, 50, 0, 2100, 600, 50, 15, 3), 0, 12);
constexpr GunParams kBigDomeFan =
    AtMuzzle(Burst(11, kGunAimedFan, 0.7f, 50, 300, 2100, 700, 50, 15, 5), 0, 16);
constexpr GunParams kBigSiloRing = Volley(0, kGunFan, 0.5f, 300, 3000, 900, 32, 11);
// Rotary turrets: two crosses turning opposite ways, an aimed fan, a late ring.
constexpr GunParams kRotaryRight = Turned(
    GunParams{.bullet_type = 1, .pattern = kGunFan, .speed = 0.6f, .burst_on = 300, .start = 300,
              .end = 4500, .period = 900, .interval = 60, .spread = 90, .spin = 0.3f, .ways = 4},
    0);
constexpr GunParams kRotaryLeft = Turned(
    GunParams{.bullet_type = 3, .pattern = kGunFan, .speed = 0.6f, .burst_on = 300, .start = 300,
              .end = 4500, .period = 900, .interval = 60, .spread = 90, .spin = -0.3f, .ways = 4},
    45);
constexpr GunParams kRotaryFan =
    AtMuzzle(Burst(11, kGunAimedFan, 0.7f, 50, 0, 4500, 700, 50, 15, 5), 0, 8);
constexpr GunParams kRotaryRing = Volley(0, kGunFan, 0.5f, 2000, 4500, 900, 32, 11);
// The transport: aimed lines from its fans and jittered fans from the hatch.
constexpr GunParams kTransportLine =
    Drift(Volley(10, kGunAimedLayeredFan, 0.7f, 200, 4500, 600, 10, 1), 3, 0.08f);
constexpr GunParams kTransportJitter =
    Drift(Burst(1, kGunJitteredFan, 0.8f, 100, 300, 4500, 600, 50, 15, 3), 10);

// ---- Formations: the same fighters, written once.

constexpr ScriptCall kRows[] = {
    // The outer hull. A bomber leads in; lancer and rotorship dive.
    Air(1800, 20, 0, 320, -32, Line(0.3f, -0.0002f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(2100, 4, 1, 192, -32, Swoop(0.2f), 90, 0, kLancerStream),
    Air(2100, 5, 1, 448, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(2200, 2, 1, 64, 64, Curl(), 110, 0, kSideShot),
    Air(2200, 3, 1, 576, 96, Curl(), 120, 0, kSideShot),
    // A heavy beetle with power settles in the middle.
    Air(2400, 107, 1, 320, -64, Line(0.28f, -0.0002f), 1500, 1, AtMuzzle(kBeetleLines, -24, 24),
        AtMuzzle(kBeetleStream, 40, 8)),
    Air(3000, 22, 1, 224, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(3800, 2, 1, 576, 48, Curl(), 110, 0, kSideShot),
    Air(3800, 3, 1, 64, 112, Curl(), 120, 0, kSideShot),
    Air(3900, 22, 1, 416, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    // Howitzers drive up the hull either side of a pillbox, left of the slip.
    Drive(4100, 53, 1, 160, -32, 0.2f, 140, 0, kHowitzerShell),
    Ground(4100, 54, 1, 224, -32, 130, 0, kPillboxShot),
    Drive(4100, 53, 1, 272, -32, 0.2f, 140, 0, kHowitzerShell),
    Air(4300, 4, 1, 416, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(4300, 5, 1, 224, -32, Drop(0.05f), 100, 0, kRotorTwin),
    // Two gunboats float down the docking slip.
    Ground(4400, 80, 1, 400, -64, 450, 0, kBoatTwin),
    Ground(4400, 80, 1, 464, -64, 450, 0, kBoatTwin),
    Air(4800, 4, 1, 160, -32, Swoop(0.25f), 90, 0, kLancerStream),
    Air(4800, 5, 1, 352, -32, Drop(-0.05f), 100, 0, kRotorTwin),

    // Beam wings and mantas take turns.
    Air(5200, 22, 1, 288, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(5600, 23, 1, 416, -32, Settle(-0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(5800, 2, 1, 64, 32, Curl(), 110, 0, kSideShot),
    Air(5800, 3, 1, 96, 128, Curl(), 120, 0, kSideShot),
    Air(6000, 22, 1, 192, -32, Settle(0.03f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(6400, 4, 1, 448, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(6400, 5, 1, 288, -32, Drop(0), 100, 0, kRotorTwin),
    // Two spines side by side; the left one carries power.
    Air(6800, 32, 1, 224, -64, Line(0.35f, -0.0003f), 700, 1, AtMuzzle(kSpineFan, 0, 48),
        AtMuzzle(kSpineStream, 0, 16)),
    Air(6800, 32, 1, 416, -64, Line(0.35f, -0.0003f), 700, 0, AtMuzzle(kSpineFan, 0, 48),
        AtMuzzle(kSpineStream, 0, 16)),
    Air(7400, 23, 1, 224, -32, Settle(0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(7600, 22, 1, 416, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(7900, 4, 1, 192, -32, Swoop(0.2f), 90, 0, kLancerStream),
    Air(7900, 5, 1, 384, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(8300, 23, 1, 320, -32, Settle(), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(8500, 2, 1, 576, 32, Curl(), 110, 0, kSideShot),
    Air(8500, 3, 1, 544, 128, Curl(), 120, 0, kSideShot),
    Air(8700, 22, 1, 256, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(9000, 4, 1, 448, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(9000, 5, 1, 320, -32, Drop(0), 100, 0, kRotorTwin),
    Air(9000, 10, 1, 192, -32, Line(0.6f, -0.0004f, 0.05f), 130, 0, kCrescentFan),
    Air(9100, 23, 1, 416, -32, Settle(-0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),

    // Bombers cross; trios from the sides; the gun line.
    Air(9500, 20, 1, 64, 64, Cross(0.35f), 500, 2, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(9800, 4, 1, 224, -32, Swoop(0.15f), 90, 0, kLancerStream),
    Air(9800, 5, 1, 416, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(9800, 10, 1, 320, -32, Line(0.6f, -0.0004f), 130, 0, kCrescentFan),
    Air(10100, 23, 1, 288, -32, Settle(0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(10300, 1, 1, 64, 48, Curl(), 60, 0, kSideShot),
    Air(10300, 2, 1, 96, 88, Curl(), 110, 0, kSideShot),
    Air(10300, 3, 1, 64, 128, Curl(), 120, 0, kSideShot),
    Air(10400, 20, 1, 576, 128, Cross(-0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    // A vee dives straight down.
    Air(10500, 0, 0, 320, -16, Line(0.9f), 50, 0, kVeeShot),
    Air(10500, 1, 0, 288, -48, Line(0.9f), 60, 0, kVeeShot),
    Air(10500, 2, 0, 352, -48, Line(0.9f), 110, 0, kVeeShot),
    Ground(11000, 54, 1, 160, -32, 130, 0, kPillboxShot),
    Ground(11000, 154, 1, 256, -48, 1200, 0, kBigPillboxFan),
    Air(11000, 4, 1, 160, -32, Swoop(0.25f), 90, 0, kLancerStream),
    Air(11000, 5, 1, 480, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    Air(11000, 10, 1, 320, -32, Line(0.6f, -0.0004f), 130, 0, kCrescentFan),
    // The big gunboat comes down the slip, a silo behind it.
    Ground(11500, 180, 1, 416, -128, 3200, 0, AtMuzzle(kBigBoatFan, 0, 48), kBigBoatLine,
           AtMuzzle(kBoatTwin, 0, 80)),
    Ground(11500, 57, 1, 224, -32, 170, 0, kSiloRing),
    Air(12000, 22, 1, 352, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(12500, 106, 1, 256, -64, Line(0.3f, -0.0003f), 1700, 1, kSaucerRing,
        AtMuzzle(kSaucerFanFirst, 0, 24), AtMuzzle(kSaucerJitter, -40, 16)),

    // The hull speeds up: squadrons from alternate sides under beam wings.
    Air(13800, 1, 1, 576, 32, Curl(), 60, 0, kSideShot),
    Air(13800, 2, 1, 544, 72, Curl(), 110, 0, kSideShot),
    Air(13800, 3, 1, 576, 112, Curl(), 120, 0, kSideShot),
    Air(13900, 4, 1, 224, -32, ShortSwoop(0.15f), 90, 0, kLancerStream),
    Air(13900, 5, 1, 416, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(13900, 10, 1, 320, -32, ShortDive(), 130, 0, kCrescentFan),
    Air(13900, 22, 1, 320, -64, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(14300, 1, 1, 64, 32, Curl(), 60, 0, kSideShot),
    Air(14300, 2, 1, 96, 72, Curl(), 110, 0, kSideShot),
    Air(14300, 3, 1, 64, 112, Curl(), 120, 0, kSideShot),
    // ... the third crosses high from the right instead of curling in.
    Air(14400, 1, 1, 576, 48, Line(0.1f, 0, -0.6f), 60, 0, kSideShot),
    Air(14400, 2, 1, 544, 88, Line(0.1f, 0, -0.6f), 110, 0, kSideShot),
    Air(14400, 3, 1, 576, 128, Line(0.1f, 0, -0.6f), 120, 0, kSideShot),
    Air(14600, 4, 1, 448, -32, ShortSwoop(-0.2f), 90, 0, kLancerStream),
    Air(14600, 5, 1, 256, -32, Drop(0.05f), 100, 0, kRotorTwin),
    Air(14600, 10, 1, 352, -32, ShortDive(), 130, 0, kCrescentFan),
    Air(14800, 22, 1, 224, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(15000, 4, 1, 192, -32, ShortSwoop(0.2f), 90, 0, kLancerStream),
    Air(15000, 5, 1, 384, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(15000, 10, 1, 288, -32, ShortDive(), 130, 0, kCrescentFan),
    Air(15200, 22, 1, 416, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(15400, 1, 2, 64, 48, Curl(), 60, 0, kSideShot),
    Air(15400, 2, 2, 96, 88, Curl(), 110, 0, kSideShot),
    Air(15400, 3, 2, 64, 128, Curl(), 120, 0, kSideShot),
    Air(15600, 22, 1, 320, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    // The great beam wing: fans from its wings, a laser under each tip.
    Air(16400, 122, 1, 320, -128, Line(0.3f, -0.0002f), 6000, 1,
        AtMuzzle(kGreatWingFanEarly, 50, 32), AtMuzzle(kGreatWingFanEarly, -50, 32),
        AtMuzzle(kWingLaserEarly, -96, 40), AtMuzzle(kWingLaserEarly, 96, 40)),

    // The fast run begins: side pairs, big crescents, lancer pairs.
    Air(17700, 2, 1, 64, 64, Curl(), 110, 0, kSideFan),
    Air(17700, 3, 1, 576, 64, Curl(), 120, 0, kSideFan),
    Air(18300, 2, 1, 576, 96, Curl(), 110, 0, kSideFan),
    Air(18300, 3, 1, 64, 96, Curl(), 120, 0, kSideFan),
    Air(19100, 110, 1, 224, -64, Line(0.3f, -0.00022f, 0.02f), 1600, 2, kBigCrescentFan),
    Air(19200, 22, 1, 416, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(19600, 22, 1, 224, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(20300, 104, 1, 320, -64, Line(0.3f, -0.00022f), 1400, 1,
        AtMuzzle(kBigLancerLine, -40, 40), AtMuzzle(kBigLancerLine, 40, 40)),
    Air(21000, 23, 1, 192, -32, Settle(0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(21000, 23, 1, 448, -32, Settle(-0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(21300, 4, 1, 192, -32, Swoop(0.2f), 90, 0, kLancerStream),
    Air(21300, 5, 1, 448, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    Air(21300, 2, 1, 64, 48, Curl(), 110, 0, kSideFan),
    Air(21300, 3, 1, 576, 48, Curl(), 120, 0, kSideFan),
    Air(21600, 110, 1, 416, -64, Line(0.3f, -0.00022f, -0.02f), 1600, 0, kBigCrescentFan),
    Air(21800, 2, 1, 64, 112, Curl(), 110, 0, kSideFan),
    Air(21800, 3, 1, 576, 112, Curl(), 120, 0, kSideFan),
    Air(21900, 4, 1, 448, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(21900, 5, 1, 192, -32, Drop(0.1f), 100, 0, kRotorTwin),
    Air(21900, 2, 1, 576, 48, Curl(), 110, 0, kSideFan),
    Air(21900, 3, 1, 64, 48, Curl(), 120, 0, kSideFan),
    Air(22000, 23, 1, 320, -32, Settle(), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(22000, 4, 1, 160, -32, Swoop(0.25f), 90, 0, kLancerStream),
    Air(22000, 5, 1, 480, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    Air(22200, 110, 2, 192, -64, Line(0.3f, -0.00022f, 0.02f), 1600, 0, kBigCrescentPairFan),
    Air(22200, 110, 2, 448, -64, Line(0.3f, -0.00022f, -0.02f), 1600, 0, kBigCrescentPairFan),
    Air(22500, 4, 1, 256, -32, Swoop(0.15f), 90, 0, kLancerStream),
    Air(22500, 5, 1, 384, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(22700, 22, 1, 320, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),

    // The trench at full speed under the blue light.
    Air(23100, 107, 1, 224, -64, Line(0.28f, -0.0002f, 0.02f), 1500, 1,
        AtMuzzle(kBeetleLines, -24, 24), AtMuzzle(kBeetleStream, 40, 8)),
    Air(23400, 4, 1, 416, -32, Swoop(-0.15f), 90, 0, kLancerStream),
    Air(23400, 5, 1, 256, -32, Drop(0.05f), 100, 0, kRotorTwin),
    // A snake of saucers winds in from the left.
    Air(23800, 6, 1, 64, 48, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(23900, 107, 1, 416, -64, Line(0.28f, -0.0002f, -0.02f), 1500, 0,
        AtMuzzle(kBeetleLines, -24, 24), AtMuzzle(kBeetleStream, 40, 8)),
    Air(23900, 6, 1, 64, 48, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(24000, 6, 1, 64, 48, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(24300, 23, 1, 320, -32, Settle(), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(24500, 4, 1, 192, -32, Swoop(0.2f), 90, 0, kLancerStream),
    Air(24500, 5, 1, 448, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    // ... and a second from the right.
    Air(24800, 6, 1, 576, 48, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(24900, 6, 1, 576, 48, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(25000, 32, 1, 320, -64, Line(0.35f, -0.0003f), 700, 0, AtMuzzle(kSpineFan, 0, 48),
        AtMuzzle(kSpineStream, 0, 16)),
    Air(25200, 22, 1, 224, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    // The second great beam wing: two wing lasers, then the long nose laser.
    Air(25500, 122, 1, 384, -128, Line(0.3f, -0.0002f, -0.02f), 6600, 3,
        AtMuzzle(kGreatWingFanEarly, 50, 32), AtMuzzle(kGreatWingFanEarly, -50, 32),
        AtMuzzle(kWingLaserEarly, -96, 40), AtMuzzle(kWingLaserEarly, 96, 40),
        AtMuzzle(kNoseLaser, 0, 60)),
    Air(26500, 22, 1, 416, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(27500, 4, 1, 224, -32, Swoop(0.15f), 90, 0, kLancerStream),
    Air(27500, 5, 1, 448, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    Air(27700, 22, 1, 288, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(28000, 4, 1, 448, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(28000, 5, 1, 192, -32, Drop(0.1f), 100, 0, kRotorTwin),
    Air(28500, 22, 1, 352, -32, Settle(-0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(29000, 4, 1, 192, -32, Swoop(0.2f), 90, 0, kLancerStream),
    Air(29000, 5, 1, 416, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(29200, 106, 1, 320, -64, Line(0.3f, -0.0003f), 1700, 2, kSaucerRing,
        AtMuzzle(kSaucerFan, 0, 24), AtMuzzle(kSaucerJitter, 40, 16)),

    // The inner hull: side trios round beam wings; the one from the right
    // comes in beside a ship that keeps to that wall, so it fires single
    // shots.
    Air(31700, 4, 1, 224, -32, Swoop(0.15f), 90, 0, kLancerStream),
    Air(31700, 5, 1, 416, -32, Drop(-0.05f), 100, 0, kRotorTwin),
    Air(32000, 22, 1, 320, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(32200, 1, 1, 64, 32, Curl(), 60, 0, kSideFan),
    Air(32200, 2, 1, 96, 72, Curl(), 110, 0, kSideFan),
    Air(32200, 3, 1, 64, 112, Curl(), 120, 0, kSideFan),
    Air(32400, 22, 2, 224, -32, Settle(0.02f), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(32600, 1, 1, 576, 32, Curl(), 60, 0, kSideShot),
    Air(32600, 2, 1, 544, 72, Curl(), 110, 0, kSideShot),
    Air(32600, 3, 1, 576, 112, Curl(), 120, 0, kSideShot),
    Air(32700, 4, 1, 448, -32, Swoop(-0.2f), 90, 0, kLancerStream),
    Air(32700, 5, 1, 256, -32, Drop(0.05f), 100, 0, kRotorTwin),
    Air(33000, 32, 2, 320, -64, Line(0.35f, -0.0003f), 700, 0, AtMuzzle(kSpineFan, 0, 48),
        AtMuzzle(kSpineStream, 0, 16)),
    Air(33000, 4, 1, 160, -32, Swoop(0.25f), 90, 0, kLancerStream),
    Air(33000, 5, 1, 480, -32, Drop(-0.1f), 100, 0, kRotorTwin),
    Ground(33500, 157, 1, 192, -48, 1800, 0, kBigSiloRing),
    Air(33900, 23, 1, 416, -32, Settle(-0.03f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    // The big gunboat comes down the trench with power; trios from the left.
    Ground(34000, 180, 1, 320, -128, 3200, 1, AtMuzzle(kBigBoatFan, 0, 48),
           AtMuzzle(kBigBoatLine, -20, -16), AtMuzzle(kBigBoatLine, 20, -16),
           AtMuzzle(kBoatTwin, 0, 80)),
    Air(34000, 1, 1, 64, 48, Curl(), 60, 0, kSideFan),
    Air(34000, 2, 1, 96, 88, Curl(), 110, 0, kSideFan),
    Air(34000, 3, 1, 64, 128, Curl(), 120, 0, kSideFan),
    Air(35400, 104, 1, 224, -64, Line(0.3f, -0.00022f, 0.02f), 1400, 1,
        AtMuzzle(kBigLancerLine, -40, 40), AtMuzzle(kBigLancerLine, 40, 40)),
    Air(35900, 107, 1, 416, -64, Line(0.28f, -0.0002f, -0.02f), 1500, 0,
        AtMuzzle(kBeetleLines, -24, 24), AtMuzzle(kBeetleStream, 40, 8)),

    // Heavies one at a time.
    Air(36500, 23, 1, 256, -32, Settle(0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(36900, 20, 1, 64, 48, Cross(0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(37300, 20, 1, 576, 112, Cross(-0.35f), 500, 2, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(37800, 22, 1, 320, -32, Settle(), 560, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(38700, 107, 2, 256, -64, Line(0.28f, -0.0002f, 0.02f), 1500, 1,
        AtMuzzle(kBeetleLines, -24, 24), AtMuzzle(kBeetleStream, 40, 8)),
    Air(39400, 104, 2, 384, -64, Line(0.3f, -0.00022f, -0.02f), 1400, 0,
        AtMuzzle(kBigLancerLine, -40, 40), AtMuzzle(kBigLancerLine, 40, 40)),
    // A snake of saucers from the right, round a manta; rotary turrets.
    Air(40000, 6, 1, 576, 32, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(40100, 6, 1, 576, 32, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(40200, 6, 1, 576, 32, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(40300, 6, 1, 576, 32, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Air(40300, 23, 1, 256, -32, Settle(0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(40700, 6, 1, 64, 64, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(40800, 6, 1, 64, 64, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(40900, 6, 1, 64, 64, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Air(41000, 6, 1, 64, 64, Line(0.25f, 0, 0.6f, -0.00035f), 70, 0, kSaucerNeedle),
    Ground(41100, 160, 1, 192, -48, 2000, 0, kRotaryRight, kRotaryLeft, kRotaryFan, kRotaryRing),
    Air(41200, 23, 1, 384, -32, Settle(-0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Ground(41400, 160, 1, 448, -48, 2000, 3, kRotaryRight, kRotaryLeft, kRotaryFan, kRotaryRing),

    // A saucer, mantas and bombers crossing, a big silo and a dome.
    Air(42400, 106, 1, 320, -64, Line(0.3f, -0.0003f), 1700, 1, kSaucerRing,
        AtMuzzle(kSaucerFan, 0, 24), AtMuzzle(kSaucerJitter, -40, 16)),
    Air(43500, 23, 1, 224, -32, Settle(0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(43700, 20, 1, 64, 64, Cross(0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(44000, 20, 1, 576, 128, Cross(-0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(44300, 23, 1, 416, -32, Settle(-0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(44600, 20, 2, 64, 96, Cross(0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Air(45000, 20, 2, 576, 48, Cross(-0.35f), 500, 0, AtMuzzle(kBomberSalvo, -28, 12),
        AtMuzzle(kBomberLine, 28, 12)),
    Ground(45000, 157, 1, 448, -48, 1800, 0, kBigSiloRing),
    Ground(45400, 156, 1, 192, -48, 1600, 0, kBigDomeFan),
    Air(45800, 23, 2, 288, -32, Settle(0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(46100, 23, 2, 384, -32, Settle(-0.02f), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    // The great beam wing at full strength: wing fans, two lasers, then the
    // nose laser.
    Air(46400, 122, 1, 256, -128, Line(0.21f, -0.000085f, 0.02f), 7200, 1,
        AtMuzzle(kGreatWingFan, 50, 32), AtMuzzle(kGreatWingFan, -50, 32),
        AtMuzzle(kWingLaser, -96, 40), AtMuzzle(kWingLaser, 96, 40), AtMuzzle(kNoseLaser, 0, 60)),

    // The gun line before the core.
    Air(47400, 6, 1, 320, -32, Line(0.5f, -0.0003f), 70, 0, kSaucerNeedle),
    Drive(48000, 170, 1, 320, -48, 0.2f, 3000, 2, AtMuzzle(kTransportLine, -48, 16),
          AtMuzzle(kTransportLine, 48, 16), AtMuzzle(kTransportJitter, -24, 24),
          AtMuzzle(kTransportJitter, 24, 24)),
    Air(48500, 6, 1, 576, 32, Line(0.25f, 0, -0.6f, 0.00035f), 70, 0, kSaucerNeedle),
    Ground(48500, 154, 1, 192, -48, 1200, 0, kBigPillboxFan),
    Ground(48500, 154, 1, 448, -48, 1200, 0, kBigPillboxFan),
    Ground(48800, 156, 1, 192, -48, 1600, 0, kBigDomeFan),
    Ground(48800, 156, 1, 448, -48, 1600, 0, kBigDomeFan),
    Air(49100, 23, 1, 320, -32, Settle(), 600, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Ground(49100, 154, 2, 192, -48, 1200, 0, kBigPillboxFan),
    Ground(49100, 154, 2, 448, -48, 1200, 0, kBigPillboxFan),

    // The final approach.
    Air(51200, 4, 2, 192, -32, ShortSwoop(0.2f), 100, 0, kLancerFan),
    Air(51200, 5, 2, 416, -32, Drop(-0.05f), 110, 0, kRotorTwin),
    Air(51500, 22, 2, 320, -32, Settle(), 600, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(51800, 4, 2, 448, -32, ShortSwoop(-0.2f), 100, 0, kLancerFan),
    Air(51800, 5, 2, 224, -32, Drop(0.05f), 110, 0, kRotorTwin),
    Air(52000, 22, 2, 224, -32, Settle(0.02f), 600, 0, AtMuzzle(kWingLine, -40, 16),
        AtMuzzle(kWingLine, 40, 16), AtMuzzle(kWingFan, 0, 16)),
    Air(52400, 4, 2, 160, -32, ShortSwoop(0.25f), 100, 0, kLancerFan),
    Air(52400, 5, 2, 352, -32, Drop(-0.05f), 110, 0, kRotorTwin),
    Air(52500, 2, 2, 64, 48, Curl(), 110, 0, kSideShot),
    Air(52500, 2, 2, 576, 48, Curl(), 110, 0, kSideShot),
    Air(52500, 3, 2, 64, 112, Curl(), 120, 0, kSideShot),
    Air(52600, 4, 2, 480, -32, ShortSwoop(-0.25f), 100, 0, kLancerFan),
    Air(52600, 5, 2, 288, -32, Drop(0.05f), 110, 0, kRotorTwin),
    Air(52700, 23, 2, 320, -32, Settle(), 640, 0, AtMuzzle(kMantaJitter, 0, 16),
        AtMuzzle(kMantaLine, 0, 16)),
    Air(52700, 1, 2, 576, 48, Curl(), 60, 0, kSideFan),
    Air(52700, 2, 2, 544, 88, Curl(), 110, 0, kSideFan),
    Air(52700, 3, 2, 576, 128, Curl(), 120, 0, kSideFan),
    Air(52800, 4, 2, 224, -32, ShortSwoop(0.2f), 100, 0, kLancerFan),
    Air(52800, 5, 2, 416, -32, Drop(-0.05f), 110, 0, kRotorTwin),
    // Two saucers hold the way to the core and turn back before the warning.
    Air(53000, 106, 1, 256, -64, Line(0.3f, -0.0003f), 1700, 1, kSaucerRing,
        AtMuzzle(kSaucerFan, 0, 24), AtMuzzle(kSaucerJitter, 40, 16)),
    Air(54000, 106, 1, 384, -64, Line(0.3f, -0.0003f), 1700, 2, kSaucerRing,
        AtMuzzle(kSaucerFan, 0, 24), AtMuzzle(kSaucerJitter, -40, 16)),
};

}  // namespace

const std::span<const ScriptCall> kStage4Script = kRows;
