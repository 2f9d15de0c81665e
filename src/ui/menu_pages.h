// The pictures of the menu pages, drawn over the backdrop each frame: the
// words, the arrow and whatever the page shows (the difficulty gauges, the
// ships, the button assignment, the score tables, the bosses). The veils and
// the gauges move here too, since they only move while they are drawn.
#pragma once

struct Game;

void DrawMainPage(Game& game);
void DrawDifficultyPage(Game& game);
void DrawShipPage(Game& game);
void DrawKeyConfigPage(Game& game);
void DrawScorePage(Game& game);
void DrawStageSelectPage(Game& game);

// The veils' rise on their own pages and their fall on every other one.
void UpdateMenuVeils(Game& game);

// The gauge heights of a difficulty: red, green, blue.
struct GaugeTargets {
  int a, b, c;
};
GaugeTargets DifficultyGaugeTargets(int difficulty);
