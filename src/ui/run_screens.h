// The screens inside a stage run: the pause and continue menus over the
// captured frame, the RESULT and STAGE CLEAR sequences, and the BEAT MACHINE
// overlay. The stage run owns their states and input; this draws them and
// runs the two end-of-stage sequences.
#pragma once

struct Game;

// The pause or continue menu over the frozen frame, once per drawn frame.
void DrawPauseMenu(Game& game);
// The BEAT MACHINE's difficulty and REPLAY overlay, in place of the left panel.
void DrawMachineOverlay(Game& game);
// RESULT after the last ship is lost; ends by recording the score and
// asking for the continue menu.
void RunResultSequence(Game& game);
// STAGE CLEAR after the boss; ends the run.
void RunStageClearSequence(Game& game);

// The rank letter STAGE CLEAR gives a stage's total ('S', 'A', 'B', 'C'),
// or 0 for a negative total.
char StageRank(int stage_index, int clear_total);
