// Enemy drawing: the image of every enemy type (direction frames, animation
// cycles, colour files, mirroring, ground shadows and the bosses' bodies with
// their moving parts), the layers of the enemy pass with the hit flash and
// the red blink of badly damaged enemies, and the explosions of destroyed
// enemies with their flames, bursts and timers.
#pragma once

#include <cstdint>

struct Game;

// The strength (of 255) of the additive hit flash on enemies drawn 128
// pixels or more across, bosses included; small ones flash at full strength.
constexpr int kLargeHitFlashOpacity = 24;

// One enemy image; `heading` (radians) turns the missile.
void DrawEnemy(Game& game, float x, float y, float heading, int type, int move_mode, uint8_t colour,
               float motion2);

// Alive bosses, drawn first with their own extra flash copy.
void DrawBossLayer(Game& game);
// The other alive enemies, layer by layer: ground, large air, small air.
void DrawEnemyLayers(Game& game);
// Destroyed enemies: the explosion of each, its timer and drift; frees the
// slot when it ends and leaves the large ground enemies' wrecks.
void UpdateExplosions(Game& game);
