#include "ui/run_screens.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "ui/glyphs.h"

namespace {

const uint32_t kBlack = MakeColor(0, 0, 0);

// The arrows turn through 30 frames, one every 5 units of their clock.
int ArrowTile(double clock) { return int(clock / 5) % 30; }

// The buttons that skip the end-of-stage screens.
int SkipButtons(const InputState& in) { return in.shot_button | in.slow_button | in.bomb_button; }

// Where the RESULT sequence stands, in its own clock.
constexpr float kResultSkipFrom = 550, kResultFadeOut = 1000, kResultEnd = 1255;
// And the STAGE CLEAR sequence.
constexpr float kClearFirstSkipFrom = 1200, kClearFade = 2000, kClearSecondSkipFrom = 2256,
                kClearLoading = 2500, kClearEnd = 2755;

// A word in the large font, in the blend already set.
void LargeWord(Game& game, int x, int y, int pitch, const char* word) {
  DrawWord(game, game.assets.images.fonts, x, y, pitch, word);
}

}  // namespace

char StageRank(int stage_index, int clear_total) {
  struct Bounds {
    int s_above, a_from, b_from;
  };
  static constexpr Bounds kBounds[5] = {{109999, 100000, 80000},
                                        {159999, 140000, 110000},
                                        {249999, 200000, 150000},
                                        {599999, 450000, 300000},
                                        {999999, 800000, 600000}};
  const Bounds& b = kBounds[std::clamp(stage_index, 0, 4)];
  if (clear_total > b.s_above) return 'S';
  if (clear_total >= b.a_from) return 'A';
  if (clear_total >= b.b_from) return 'B';
  if (clear_total >= 0) return 'C';
  return 0;
}

void DrawPauseMenu(Game& game) {
  Platform& p = *game.platform;
  const FrameLoop& f = game.frame;
  const SharedImages& img = game.assets.images;
  if (game.input.pad_pressed & game.input.bomb_button) PlaySfx(game, Sfx::kCancel);

  // The frozen frame, the playfield dimmed under the choices.
  p.DrawImage(0, 0, f.pause_capture, 1);
  p.SetBlend(kBlendAlpha, 100);
  p.FillBox(128, 0, 512, 480, kBlack, 1);
  p.SetBlend(kBlendNone, 0);

  DrawWord(game, img.fontsm, 208, 200, 16, "CONTINUE");
  DrawWord(game, img.fontsm, 208, 250, 16, "RETURN");
  DrawWord(game, img.fontsm, 320, 250, 16, "TO");
  DrawWord(game, img.fontsm, 368, 250, 16, "TITLE");
  p.DrawImage(176, 192 + 50 * f.pause_cursor, img.yajirusi[ArrowTile(f.pause_clock)], 1);
}

void DrawMachineOverlay(Game& game) {
  Platform& p = *game.platform;
  const FrameLoop& f = game.frame;
  const SharedImages& img = game.assets.images;
  const Sheet& font = img.fontsm;

  // The words set 11 pixels apart rather than the panels' 16: at 16 the
  // longest ran off the 128-pixel panel onto the playfield's edge.
  constexpr int kPitch = 11;
  DrawWord(game, font, 5, 30, kPitch, "DIFFICULTY");
  // S- and V- rows: the prefix letter, the joining glyph, then the word.
  auto prefixed = [&](const char* prefix, const char* word, int y) {
    DrawWord(game, font, 37, y, kPitch, prefix);
    DrawGlyph(game, font, 37 + kPitch, y, kGlyphDash);
    DrawWord(game, font, 37 + 2 * kPitch, y, kPitch, word);
  };
  prefixed("S", "EASY", 62);
  prefixed("V", "EASY", 86);
  DrawWord(game, font, 37, 110, kPitch, "EASY");
  DrawWord(game, font, 37, 134, kPitch, "NORMAL");
  DrawWord(game, font, 37, 158, kPitch, "HARD");
  prefixed("V", "HARD", 182);
  prefixed("S", "HARD", 206);
  DrawWord(game, font, 37, 230, kPitch, "UNBELI");
  DrawWord(game, font, 37, 278, kPitch, "REPLAY");

  const int arrow_y = f.machine_cursor == kMachineReplay ? 270 : 78 + 24 * f.machine_cursor;
  p.DrawImage(0, arrow_y, img.yajirusir[ArrowTile(f.anim_clock)], 1);

  // The difficulty in force glows.
  const int d = game.shell.difficulty;
  p.SetBlend(kBlendAdd, int(2 * f.anim_clock) % 255);
  p.FillBox(35, 84 + 24 * d, 135, 104 + 24 * d, MakeColor(70, 130, 255), 1);
  p.SetBlend(kBlendNone, 0);
}

void RunResultSequence(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  const Sheet& small = game.assets.images.fontsm;
  const float step = float(game.shell.scroll_step);

  f.end_timer += 0.4f * step;
  p.SetBlend(kBlendAlpha, Opacity(std::min(f.end_timer, 100.0f)));
  p.FillBox(128, 0, 512, 480, kBlack, 1);

  const bool fading_out = f.end_timer >= kResultFadeOut;
  p.SetBlend(kBlendAlpha, Opacity(fading_out ? kResultEnd - f.end_timer : f.end_timer));
  DrawWord(game, game.assets.images.fonts, 222, 220, 28, "RESULT");

  game.score.total_score = TotalScore(game);
  p.SetBlend(kBlendAlpha, Opacity(fading_out ? kResultEnd - f.end_timer : f.end_timer - 200));
  DrawWord(game, small, 200, 270, 16, "TOTAL");
  DrawWord(game, small, 296, 270, 16, "SCORE");
  DrawDigits(game, small, 220, 300, 14, game.score.total_score, 8);
  p.SetBlend(kBlendNone, 0);

  // Holding a button once the total is up skips to the fade-out.
  if ((game.input.pad_held & SkipButtons(game.input)) && f.end_timer >= kResultSkipFrom &&
      f.end_timer < kResultFadeOut)
    f.end_timer = kResultFadeOut;

  if (f.end_timer >= kResultFadeOut) {
    f.end_timer += 0.8f * step;
    if (f.end_timer >= kResultEnd) {
      f.game_over = kRunGoesOn;
      RecordScore(game);
      f.continue_request = 1;
    }
  }
}

void RunStageClearSequence(Game& game) {
  Platform& p = *game.platform;
  FrameLoop& f = game.frame;
  InputState& in = game.input;
  const float step = float(game.shell.scroll_step);
  const float t = (f.end_timer += 0.8f * step);

  p.SetBlend(kBlendAlpha, Opacity(std::min(t, 100.0f)));
  p.FillBox(0, 0, 512, 480, kBlack, 1);

  // The lines come up one after another, their letters 23 pixels apart:
  // at 28 "MAX BPM BONUS" ran past the playfield onto the right panel, and
  // at 24 it still touched the panel's edge.
  constexpr int kClearPitch = 23;
  const Sheet& large = game.assets.images.fonts;
  p.SetBlend(kBlendAlpha, Opacity(t));
  LargeWord(game, 166, 10, kClearPitch, "STAGE");
  LargeWord(game, 334, 10, kClearPitch, "CLEAR");
  p.SetBlend(kBlendAlpha, Opacity(t - 300));
  LargeWord(game, 194, 55, kClearPitch, "BOSS");
  LargeWord(game, 334, 55, kClearPitch, "BONUS");
  p.SetBlend(kBlendAlpha, Opacity(t - 400));
  DrawDigits(game, large, 234, 95, 24, f.boss_bonus, 8);
  p.SetBlend(kBlendAlpha, Opacity(t - 600));
  LargeWord(game, 166, 180, kClearPitch, "MAX");
  LargeWord(game, 278, 180, kClearPitch, "BPM");
  LargeWord(game, 390, 180, kClearPitch, "BONUS");
  p.SetBlend(kBlendAlpha, Opacity(t - 700));
  DrawDigits(game, large, 234, 220, 24, f.max_bpm_bonus, 8);
  p.SetBlend(kBlendAlpha, Opacity(t - 900));
  LargeWord(game, 166, 310, kClearPitch, "TOTAL");
  LargeWord(game, 334, 310, kClearPitch, "SCORE");
  p.SetBlend(kBlendAlpha, Opacity(t - 1000));
  DrawDigits(game, large, 234, 350, 24, f.clear_total, 8);

  // A press skips to the rank, and another from the rank to the loading;
  // the press is used up so nothing else takes it.
  const int skip = in.pad_pressed & SkipButtons(in);
  if (skip) {
    if (f.end_timer >= kClearFirstSkipFrom && f.end_timer < kClearFade) {
      f.end_timer = kClearFade;
      in.pad_pressed &= ~skip;
    } else if (f.end_timer >= kClearSecondSkipFrom && f.end_timer < kClearLoading) {
      f.end_timer = kClearLoading;
      in.pad_pressed &= ~skip;
    }
  }

  // Everything fades to black, and the rank comes up through the fade.
  const int fade = Opacity(f.end_timer - kClearFade);
  p.SetBlend(kBlendAlpha, fade);
  p.FillBox(0, 0, 640, 480, kBlack, 1);
  if (f.end_timer >= kClearFade) {
    if (game.shell.stage_index == kFinalStageIndex) {
      LargeWord(game, 116, 40, 24, "ALL");
      LargeWord(game, 212, 40, 24, "STAGE");
      LargeWord(game, 356, 40, 24, "CLEAR");
      LargeWord(game, 116, 100, 24, "CONGRATULATIONS");
      DrawGlyph(game, large, 116 + 24 * 15, 100, kGlyphBang);
    }
    LargeWord(game, 231, 200, 24, "RANK");
    if (char rank = StageRank(game.shell.stage_index, f.clear_total))
      DrawGlyph(game, large, 351, 200, GlyphOf(rank));
  }
  p.SetBlend(kBlendNone, 0);
  if (f.end_timer < kClearLoading) return;

  p.SetBlend(kBlendAlpha, Opacity(f.end_timer - kClearLoading));
  p.FillBox(0, 0, 640, 480, kBlack, 1);
  if (int(f.anim_clock) % 30 < 15 || f.end_timer - kClearLoading >= 254)
    LargeWord(game, 431, 390, 24, "LOADING");
  p.SetBlend(kBlendNone, 0);
  if (f.end_timer < kClearEnd) return;

  StageAssets& a = game.shell.stage_assets;
  p.ReleaseSound(a.bgm_stage);
  p.ReleaseSound(a.bgm_boss);
  a.bgm_stage = a.bgm_boss = -1;
  game.score.stage_score = float(f.clear_total);
  // The whole game is over after the fifth stage: its score goes into the
  // tables now. After the others the next stage carries the score on.
  if (game.shell.stage_index == kFinalStageIndex) RecordScore(game);
  EndRun(game, false);
}
