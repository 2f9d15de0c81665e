// The stage's picture below everything else: the terrain tiles, the cloud,
// colour and star overlays, the warning banner before the boss and the
// stage title at the start. Drawn on the drawing update of a frame.
#pragma once

struct Game;

// The tile pair shown at terrain band `band` of stage `stage` (1..5), or -1
// where the stage has no terrain (stage 5's open space).
int TerrainPair(int stage, int band);

// Draws the stage's overlay layers that show at distance `d`, clouds first,
// each with its blend, opacity and parallax; returns how many showed.
int DrawOverlays(Game& game, int stage, double d);

void DrawTerrain(Game& game, int stage);
// Stages 1 and 2: rock over every solid cell of the ground map in the
// playfield's outer columns, scrolled with the map. Their terrain scrolls at
// its own speed, so its picture cannot show where the map is solid; these
// pieces do, and the walls that kill are exactly the ones drawn.
void DrawEdgeRocks(Game& game);
void DrawWarningBanner(Game& game, double d);
void DrawStageTitle(Game& game, int stage, double d);
