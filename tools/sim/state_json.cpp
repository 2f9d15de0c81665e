#include "state_json.h"

#include <sstream>

#include "shell/game.h"

std::string StateJson(const Game& game, int frames) {
  const Shell& s = game.shell;
  std::ostringstream j;
  j << "{\"frames\":" << frames;
  j << ",\"menu_screen\":null";
  j << ",\"stage_index\":" << int(s.stage_index);
  j << ",\"difficulty\":" << s.difficulty;
  j << ",\"ship_type\":null";
  j << ",\"beat_machine\":" << s.beat_machine;
  for (const char* key :
       {"scroll_distance", "player_state", "player_x", "player_y", "lives", "bomb_stock",
        "main_power", "sub_power", "main_level", "sub_level", "shot_mode", "shots_active",
        "stage_score", "total_score", "game_over", "pause_state", "beat_rate", "max_bpm",
        "enemies_alive", "bullets_active", "items_active", "boss_hp", "anim_clock", "enemies"})
    j << ",\"" << key << "\":null";
  j << "}";
  return j.str();
}
