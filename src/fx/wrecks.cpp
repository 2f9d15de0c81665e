/*
 * Keeps and draws the marks of destroyed ground enemies. CreateWreck fills a slot with a kind and
 * a random variant; UpdateWrecks then moves each active wreck at ground speed in every update and
 * hands it to DrawWreck when drawing is due. The kind selects the layout, and the variant selects
 * image, mirroring or arrangement.
 */
#include "fx/wrecks.h"

#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

struct Mark {
  int dx, dy;  // top-left corner relative to the wreck's point
  bool mirrored;
};

// The large ground enemies leave three overlapping 128 x 128 marks; the
// variant's parity picks one of two arrangements.
constexpr Mark kColumnEven[] = {{-61, -24, true}, {-60, -104, true}, {-67, -64, false}};
constexpr Mark kColumnOdd[] = {{-61, -64, true}, {-67, -24, false}, {-69, -104, false}};
// The row's x offsets -104, -64 and -24 with 128-pixel images span -104 to 104, centred on the
// wreck. Array order is drawing order, so the last mark lies on top.
constexpr Mark kRowEven[] = {{-104, -67, true}, {-24, -69, true}, {-64, -61, false}};
constexpr Mark kRowOdd[] = {{-64, -69, true}, {-104, -61, false}, {-24, -60, false}};

void DrawMark(Platform& p, const Wreck& w, const Mark& m, int handle) {
  const int x = int(w.x + float(m.dx)), y = int(w.y + float(m.dy));
  if (m.mirrored)
    p.DrawImageMirrored(x, y, handle, 1);
  else
    p.DrawImage(x, y, handle, 1);
}

void DrawMarks(Platform& p, const Wreck& w, const Mark (&marks)[3], int handle) {
  for (const Mark& m : marks) DrawMark(p, w, m, handle);
}

void DrawWreck(Game& game, const Wreck& w) {
  Platform& p = *game.platform;
  const SharedImages& img = game.assets.images;
  // Four images of 12 clock units each: clock 30 shows image 2, and 48 starts again at 0.
  const int tile = (int(game.frame.anim_clock) / 12) % 4;
  const bool odd = w.variant % 2 == 1;
  const int large = img.bigcrashd[tile];
  switch (w.kind) {
    case kWreckSmall:
      // Parity picks the image and the upper half of the range turns mirroring off, so the four
      // variants give four different looks.
      DrawMark(p, w, {-32, -32, w.variant <= 1}, (odd ? img.bigcrasha2 : img.bigcrasha1)[tile]);
      break;
    case kWreckTall:
      DrawMark(p, w, {-32, -64, odd}, img.bigcrashb[tile]);
      break;
    case kWreckWide:
      DrawMark(p, w, {-64, -32, odd}, img.bigcrashc[tile]);
      break;
    case kWreckLarge:
      DrawMark(p, w, {-64, -64, odd}, large);
      break;
    case kWreckLargeTall:
      DrawMarks(p, w, odd ? kColumnOdd : kColumnEven, large);
      break;
    case kWreckLargeWide:
      DrawMarks(p, w, odd ? kRowOdd : kRowEven, large);
      break;
    // The column is drawn second and covers the row where they cross.
    case kWreckBoss:
      DrawMarks(p, w, odd ? kRowOdd : kRowEven, large);
      DrawMarks(p, w, odd ? kColumnOdd : kColumnEven, large);
      break;
  }
}

}  // namespace

void CreateWreck(Game& game, int kind, float x, float y, int slot) {
  // A slot outside the table is ignored before any random number is drawn.
  if (slot < 0 || slot >= kWreckSlots) return;
  Wreck& w = game.wrecks.wrecks[slot];
  w.kind = kind;
  w.variant = Rand(game.random) % 4;
  w.x = x;
  w.y = y;
  w.active = 1;
}

void UpdateWrecks(Game& game) {
  const float v = float(GroundSpeed(game));
  const bool draw = LastUpdate(game);
  for (Wreck& w : game.wrecks.wrecks) {
    if (!w.active) continue;
    w.y += v;
    if (w.y > 544) w.active = 0;  // drawn once more on its way out
    if (draw) DrawWreck(game, w);
  }
}
