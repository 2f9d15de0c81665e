#include "player/power_levels.h"

#include "player/player.h"
#include "shell/game.h"

namespace {
// The counts at which the next level begins: 3 gives level 2, 35 level 8.
constexpr int kLevelStarts[] = {3, 6, 10, 15, 21, 28, 35};

struct ShipShot {
  float dx, angle;
  bool flash;
  float flash_dx;  // where its muzzle flash shows, from the ship's centre
};
struct OptionPair {
  float angle;  // the left option's; the right fires its negative
  bool flash;
};
struct LevelVolley {
  int ship_shots;
  ShipShot ship[5];
  int option_pairs;
  OptionPair options[3];
};

// Ship shots from (x + dx, y - 20), then option pairs from (option x,
// option y + 8), left option first. Flashes sit 2 px left of their shot,
// except levels 6 and 8, whose inner pair flash at the outer muzzles.
constexpr LevelVolley kVolleys[8] = {
    {2, {{-12, 0, true, -12}, {12, 0, true, 12}}, 1, {{8, true}}},
    {3, {{0, 0, true, 0}, {-12, 4, true, -12}, {12, -4, true, 12}}, 1, {{12, true}}},
    {4, {{-6, 2, true, -6}, {6, -2, true, 6}, {-12, 8, true, -12}, {12, -8, true, 12}}, 1, {{16, true}}},
    {3, {{0, 0, true, 0}, {-12, 6, true, -12}, {12, -6, true, 12}}, 2, {{12, true}, {20, false}}},
    {4, {{-6, 2, true, -6}, {6, -2, true, 6}, {-12, 8, true, -12}, {12, -8, true, 12}}, 2,
     {{14, true}, {22, false}}},
    {5, {{0, 0, true, 0}, {-6, 5, true, -12}, {6, -5, true, 12}, {-12, 11, false, -12}, {12, -11, false, 12}},
     2, {{15, true}, {23, false}}},
    {4, {{-6, 2, true, -6}, {6, -2, true, 6}, {-12, 8, true, -12}, {12, -8, true, 12}}, 3,
     {{14, true}, {19, false}, {24, false}}},
    {5, {{0, 0, true, 0}, {-6, 5, true, -12}, {6, -5, true, 12}, {-12, 10, false, -12}, {12, -10, false, 12}},
     3, {{15, true}, {20, false}, {25, false}}},
};
}  // namespace

void CountDownBoost(Game& game) {
  Player& p = game.player;
  if (p.boost_time > 0) {
    p.boost_time -= float(game.shell.scroll_step / 20);
  } else {
    p.boost = 0;
    p.boost_time = 0;
  }
}

int PowerLevel(int count, int current) {
  if (count <= 0) return current;
  int level = 1;
  for (int start : kLevelStarts)
    if (count >= start) ++level;
  return level;
}

Volley VolleyFor(int level, const Player& p, int ship_type, int boost, double scroll_step) {
  Volley v;
  if (level < 1 || level > 8) return v;
  const int b = boost ? 1 : 0;
  // (1.6 b + 1) x (15 + 5 n), kept in whole numbers: 13/5 with boost.
  v.cap = (5 + 8 * b) * (15 + 5 * level) / 5;
  v.interval = 16 - 4 * b;
  v.speed = float(-2 * scroll_step * (1 + 0.5 * b));
  // Focusing halves the spread; ship 1 spreads narrower still.
  const float divisor = (ship_type == 1 ? 0.5f : 0.0f) + (p.option_focus <= 16 ? 1.0f : 2.0f);
  const LevelVolley& table = kVolleys[level - 1];
  const float ship_y = p.player_y - 20;
  for (int i = 0; i < table.ship_shots; ++i) {
    const ShipShot& s = table.ship[i];
    v.shots[v.count++] = {p.player_x + s.dx, ship_y, s.angle / divisor, s.flash,
                          p.player_x + s.flash_dx - 2, ship_y};
  }
  for (int i = 0; i < table.option_pairs; ++i) {
    const OptionPair& o = table.options[i];
    const float left_y = p.option_left_y + 8, right_y = p.option_right_y + 8;
    v.shots[v.count++] = {p.option_left_x, left_y, o.angle / divisor, o.flash, p.option_left_x - 2, left_y};
    v.shots[v.count++] = {p.option_right_x, right_y, -o.angle / divisor, o.flash, p.option_right_x - 2,
                          right_y};
  }
  return v;
}
