/*
 * Writes a snapshot of the game as one JSON object on a single line, without changing the game.
 * StateJson streams the scalar values first and then the arrays of enemies and items, with helpers
 * for numbers and for the boss's hit points. Values that do not apply at the moment are written as
 * null, so the set of top-level keys stays the same from one snapshot to the next.
 */
#include "state_json.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "enemy/enemy_types.h"
#include "shell/game.h"

namespace {
// Doubles and floats at full precision, so a test can compare clocks exactly.
std::string Number(double v) {
  // JSON has no spelling for infinity or NaN, so they become null and the output stays parseable.
  if (!std::isfinite(v)) return "null";
  std::ostringstream s;
  // 17 significant digits are enough to read back the identical double; 0.1 comes out as
  // 0.10000000000000001.
  s << std::setprecision(17) << v;
  return s.str();
}
// The first alive boss's hit points; null while no boss flies.
std::string BossHp(const Game& game) {
  // Takes the first match in slot order, so with two bosses alive only the lower slot's hit points
  // are reported.
  for (const Enemy& e : game.enemies.enemies)
    if (e.state == kEnemyAlive && IsBossType(e.type)) return std::to_string(e.hp);
  return "null";
}
}  // namespace

std::string StateJson(const Game& game, int frames) {
  const Shell& s = game.shell;
  const Player& pl = game.player;
  const FrameLoop& f = game.frame;
  const ScoreRecord& sc = game.score;
  std::ostringstream j;
  // Writes the comma before the name and returns the stream for the value: key("lives") << 3 adds
  // ,"lives":3. It therefore needs an earlier member in the object.
  auto key = [&](const char* name) -> std::ostringstream& {
    j << ",\"" << name << "\":";
    return j;
  };
  // Written by hand, without key, because the first member must have no comma before it.
  j << "{\"frames\":" << frames;
  // The menus' screen (and below, cursor) while the menus run; null during a stage run.
  if (game.menus.open)
    key("menu_screen") << "\"" << MenuScreenName(game.menus.screen) << "\"";
  else
    key("menu_screen") << "null";
  // The int() casts here and below make sure a number is printed; a char-sized value would
  // otherwise go out as a character.
  key("stage_index") << int(s.stage_index);
  key("difficulty") << s.difficulty;
  key("ship_type") << pl.ship_type;
  key("beat_machine") << s.beat_machine;
  key("tick_count") << s.tick_count;
  key("anim_clock") << Number(f.anim_clock);
  key("lives") << int(pl.lives);
  key("bomb_stock") << pl.bomb_stock;
  key("main_power") << pl.main_power;
  key("sub_power") << pl.sub_power;
  key("main_level") << pl.main_level;
  key("sub_level") << pl.sub_level;
  key("stage_score") << Number(sc.stage_score);
  key("total_score") << TotalScore(game);
  key("stage_scores") << "[";
  for (int i = 0; i < 5; ++i) j << (i ? "," : "") << sc.stage_scores[i];
  j << "]";
  key("game_over") << int(f.game_over);
  key("pause_state") << int(f.pause_state);
  key("pause_cursor") << f.pause_cursor;
  key("beat_rate") << Number(f.beat_rate);
  key("max_bpm") << f.max_bpm;
  key("player_state") << int(pl.player_state);
  key("player_x") << Number(pl.player_x);
  key("player_y") << Number(pl.player_y);
  key("ship_tilt") << Number(pl.ship_tilt);
  key("shot_mode") << int(pl.shot_mode);
  key("shots_active") << CountActiveShots(game);
  key("bomb_active") << int(game.bomb.bomb_active);
  key("bomb_size") << Number(game.bomb.bomb_size);
  key("laser_width") << Number(game.laser.laser_width);
  key("scroll_distance") << Number(game.stage.scroll_distance);
  key("enemies_alive") << CountAliveEnemies(game);
  key("bullets_active") << CountActiveBullets(game);
  key("items_active") << CountActiveItems(game);
  key("boss_hp") << BossHp(game);
  // MenuCursor is asked only while the menus are open.
  key("menu_cursor") << (game.menus.open ? std::to_string(MenuCursor(game.menus)) : "null");
  key("menu_result") << int(s.menu_result);
  key("pad_assign") << "[";
  for (int i = 0; i < kActionCount; ++i) j << (i ? "," : "") << game.input.pad_assign[i];
  j << "]";
  // Every slot in use, alive or exploding.
  key("enemies") << "[";
  // Free slots are skipped, so the index cannot tell where commas go. With slots 2 and 5 in use,
  // slot 2 is written without a comma and slot 5 with one.
  bool first = true;
  for (int i = 0; i < kEnemySlots; ++i) {
    const Enemy& e = game.enemies.enemies[i];
    // Only free slots are left out, so a boss that is no longer alive can still be listed here
    // while boss_hp is null.
    if (e.state == kEnemyFree) continue;
    j << (first ? "" : ",") << "{\"slot\":" << i << ",\"type\":" << e.type
      << ",\"x\":" << Number(e.x) << ",\"y\":" << Number(e.y) << ",\"hp\":" << e.hp
      << ",\"state\":" << int(e.state) << "}";
    first = false;
  }
  j << "]";
  // Every item on the field, so a scripted player can go and fetch it.
  key("items") << "[";
  // Must be reset, or the items array would open with a comma whenever an enemy was written.
  first = true;
  for (int i = 0; i < kItemSlots; ++i) {
    const Item& it = game.items.items[i];
    if (!it.active) continue;
    j << (first ? "" : ",") << "{\"slot\":" << i << ",\"kind\":" << int(it.kind)
      << ",\"x\":" << Number(it.x) << ",\"y\":" << Number(it.y) << "}";
    first = false;
  }
  j << "]";
  j << "}";
  return j.str();
}
