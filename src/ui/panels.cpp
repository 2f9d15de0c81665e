#include "ui/panels.h"

#include <cmath>
#include <cstdlib>

#include "shell/game.h"
#include "ui/glyphs.h"

namespace {

const uint32_t kBlack = MakeColor(0, 0, 0);

// The three gauges stand in columns from y 100 to 450; ten pixels of gauge
// for each point of power, one for each ten beats.
constexpr int kGaugeTop = 100, kGaugeBottom = 450;
constexpr int kSubGaugeX = 620, kMainGaugeX = 580, kBeatGaugeX = 532;

// The gauge texture: a 16 x 350 window into "bmp\bomben.bmp" that wanders
// around the picture, so the liquid in the gauge seems to churn.
void DrawGaugeTexture(Game& game, int x, double sx, double sy) {
  game.platform->DrawImageRegion(x, kGaugeTop, int(sx), int(sy), 16, 350,
                                 game.assets.images.bomben[0], 1, 0);
}

// Covers a gauge from its top down to `level`; a level above the top (an
// overfull gauge) covers nothing.
void CoverGauge(Game& game, int x, int level) {
  if (level > kGaugeTop) game.platform->FillBox(x, kGaugeTop, x + 16, level, kBlack, 1);
}

void DrawGauges(Game& game) {
  Platform& p = *game.platform;
  const double c = game.frame.anim_clock;
  const float beat = game.frame.beat_rate;
  // The texture's left edge slides across the picture in 64 steps.
  const double m = std::fmod(std::trunc(c / 6), 64.0);

  DrawGaugeTexture(game, kSubGaugeX, std::sin(c / 39) * 4 + m + 32, std::cos(c / 76) * 17 + 17);
  p.SetBlend(kBlendSubtract, 128);
  DrawGaugeTexture(game, kSubGaugeX, std::cos(c / 23) * 4 + m + 192, std::sin(c / 59) * 17 + 17);
  p.SetBlend(kBlendNone, 0);

  DrawGaugeTexture(game, kMainGaugeX, std::cos(c / 38) * 4 + m + 192, std::sin(c / 73) * 17 + 17);
  p.SetBlend(kBlendSubtract, 128);
  DrawGaugeTexture(game, kMainGaugeX, std::sin(c / 29) * 4 + m + 32, std::cos(c / 67) * 17 + 17);
  p.SetBlend(kBlendNone, 0);

  const GaugeColour colour = BeatGaugeColour(beat);
  p.FillBox(kBeatGaugeX, kGaugeTop, kBeatGaugeX + 16, kGaugeBottom,
            MakeColor(colour.r, colour.g, colour.b), 1);
  // The texture over the colour thins out as the beat climbs through each
  // 350 of rate.
  const int fade = int((int(beat) % 350) / 1.4);
  const int opacity = int((255 - fade) / 1.9);
  p.SetBlend(kBlendAdd, opacity);
  DrawGaugeTexture(game, kBeatGaugeX, std::cos(c / 38) * 4 + m + 32, std::sin(c / 73) * 17 + 17);
  p.SetBlend(kBlendSubtract, opacity);
  DrawGaugeTexture(game, kBeatGaugeX, std::sin(c / 29) * 4 + m + 32, std::cos(c / 67) * 17 + 17);
  p.SetBlend(kBlendNone, 0);

  const Player& pl = game.player;
  CoverGauge(game, kSubGaugeX, kGaugeBottom - 10 * pl.sub_power);
  CoverGauge(game, kMainGaugeX, kGaugeBottom - 10 * pl.main_power);
  CoverGauge(game, kBeatGaugeX, int(kGaugeBottom - beat / 10));

  if (pl.boost == 1) {
    // The boost left: a pulsing yellow bar rising in both power gauges.
    p.SetBlend(kBlendAdd, std::abs(255 - int(c * 4) % 510));
    const uint32_t yellow = MakeColor(255, 225, 0);
    const int top = int(kGaugeBottom - pl.boost_time);
    p.FillBox(kSubGaugeX, top, kSubGaugeX + 16, kGaugeBottom, yellow, 1);
    p.FillBox(kMainGaugeX, top, kMainGaugeX + 16, kGaugeBottom, yellow, 1);
    p.SetBlend(kBlendNone, 0);
  }

  const SharedImages& img = game.assets.images;
  for (int x : {kSubGaugeX, kMainGaugeX, kBeatGaugeX})
    p.DrawImageRegion(x, kGaugeTop, 0, 0, 32, 350, img.bombglass[0], 1, 0);
  p.DrawImage(608, 448, img.vlb[1], 1);
  p.DrawImage(568, 448, img.vlb[0], 1);
  p.DrawImage(520, 448, img.vlb[2], 1);
}

// Counts a pop timer down one update's worth and returns its new value.
double CountDownPop(Game& game, double& timer) {
  timer -= game.shell.scroll_step;
  return timer;
}

// Glyphs drawn centred and scaled, for the pops.
void DrawGlyphScaled(Game& game, int x, int y, double scale, int glyph, bool alt) {
  const Sheet& font = game.assets.images.fontsm;
  game.platform->DrawImageRotated(x, y, scale, 0, font[glyph + (alt ? kAltGlyph : 0)], 1, 0);
}

bool OddStep(double t) { return int(t / 8) % 2 != 0; }

void DrawBeatFigures(Game& game) {
  Platform& p = *game.platform;
  const Sheet& font = game.assets.images.fontsm;
  FrameLoop& f = game.frame;

  DrawWord(game, font, 537, 1, 16, "BPM");
  DrawWord(game, font, 512, 19, 14, "PRE");
  DrawDigits(game, font, 559, 19, 14, 2 * int(f.beat_rate), 5);
  DrawWord(game, font, 512, 39, 14, "MAX");
  DrawDigits(game, font, 559, 39, 14, f.max_bpm, 5);

  if (f.max_bpm_flash > 0) {
    // A new maximum: its digits swell and spread out as they fade.
    const double t = CountDownPop(game, f.max_bpm_flash);
    const double u = 256 - t;
    p.SetBlend(kBlendAdd, Opacity(t));
    const int xs[5] = {int(567 - 3 * u / 12), int(581 - 2 * u / 12), int(595 - u / 12), 609,
                       int(623 + u / 12)};
    for (int k = 0; k < 5; ++k)
      DrawGlyphScaled(game, xs[k], 47, u / 130 + 1, DigitOf(f.max_bpm, 5, k), OddStep(t));
    p.SetBlend(kBlendNone, 0);
  }
}

void DrawLevels(Game& game) {
  Platform& p = *game.platform;
  const Sheet& font = game.assets.images.fontsm;
  const Player& pl = game.player;
  Hud& hud = game.hud;
  // The levels flash while a boost lasts.
  const bool alt = pl.boost == 1 && int(game.frame.anim_clock / 16) % 2 != 0;
  DrawWord(game, font, 558, 70, 11, "LV", alt);
  DrawDigits(game, font, 580, 70, 11, pl.main_level, 1, alt);
  DrawWord(game, font, 599, 70, 11, "LV", alt);
  DrawDigits(game, font, 621, 70, 11, pl.sub_level, 1, alt);

  if (hud.main_level_pop > 0) {
    const double t = CountDownPop(game, hud.main_level_pop);
    const double u = 256 - t;
    const double scale = u / 70 + 1;
    p.SetBlend(kBlendAdd, Opacity(t));
    DrawGlyphScaled(game, int(566 - u / 5), 78, scale, GlyphOf('L'), OddStep(t));
    DrawGlyphScaled(game, 577, 78, scale, GlyphOf('V'), OddStep(t));
    DrawGlyphScaled(game, int(588 + u / 5), 78, scale, DigitOf(pl.main_level, 1, 0), OddStep(t));
    p.SetBlend(kBlendNone, 0);
  }
  if (hud.sub_level_pop > 0) {
    const double t = CountDownPop(game, hud.sub_level_pop);
    const double u = 256 - t;
    const double scale = u / 70 + 1;
    p.SetBlend(kBlendAdd, Opacity(t));
    DrawGlyphScaled(game, int(607 - u / 2.5), 78, scale, GlyphOf('L'), OddStep(t));
    DrawGlyphScaled(game, int(618 - u / 5), 78, scale, GlyphOf('V'), OddStep(t));
    DrawGlyphScaled(game, 629, 78, scale, DigitOf(pl.sub_level, 1, 0), OddStep(t));
    p.SetBlend(kBlendNone, 0);
  }
}

}  // namespace

GaugeColour BeatGaugeColour(float beat_rate) {
  // Green at rest, turning red as the beat climbs; past about 3570 the
  // formula leaves the colour range, so each channel is held inside it.
  const int q = int(beat_rate / 10);
  const double red = q / 1.4;
  auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); };
  return {clamp(std::trunc(red)), clamp(std::trunc(255 - red)), clamp(std::trunc((255 - red) / 3))};
}

void DrawLeftPanel(Game& game) {
  Platform& p = *game.platform;
  const SharedImages& img = game.assets.images;
  const Sheet& font = img.fontsm;
  ScoreRecord& score = game.score;
  const Player& pl = game.player;

  DrawWord(game, font, 5, 202, 16, "SCORE");
  DrawWord(game, font, 21, 232, 16, "STAGE");
  DrawDigits(game, font, 11, 250, 14, score.stage_score, 8);
  score.total_score = TotalScore(game);
  DrawWord(game, font, 21, 282, 16, "TOTAL");
  DrawDigits(game, font, 11, 300, 14, score.total_score, 8);

  p.DrawImage(10, 376, pl.ship_type == 2 ? img.left2[0] : img.left[pl.ship_type], 1);
  DrawGlyph(game, font, 42, 386, kGlyphTimes);
  // A count above 9 shows the glyph of that number (a letter), as it always has.
  DrawGlyph(game, font, 60, 386, pl.lives);
  p.DrawImage(10, 436, img.bombup[3], 1);
  DrawGlyph(game, font, 42, 446, kGlyphTimes);
  DrawGlyph(game, font, 60, 446, pl.bomb_stock);
}

void DrawRightPanel(Game& game) {
  const SharedImages& img = game.assets.images;
  Platform& p = *game.platform;
  p.DrawImage(606, 96, img.level[0], 1);
  p.DrawImage(566, 96, img.level[0], 1);
  p.DrawImage(516, 96, img.level[1], 1);
  DrawGauges(game);
  DrawBeatFigures(game);
  DrawLevels(game);
}
