#include "ui/menu_backdrop.h"

#include <cmath>

#include "shell/game.h"

namespace {
// One floor layer: a 512-pixel tile drawn twice, one above the other,
// narrow at the top and widening by `spread` per pixel towards the bottom.
// `rate` turns the terrain offset into pixels of scroll; the pair of tiles
// wraps every 512 of them, so the floor never runs out.
void DrawFloor(Platform& p, int image, float q, float rate, float spread, float bottom_extra) {
  float period = 512 * rate;
  float y0 = q / rate - 512 * std::trunc(q / period);
  for (float y : {y0, y0 - 512}) {
    float bottom = y + 512 + bottom_extra;
    p.DrawImageQuad(-spread * y, y, 640 + spread * y, y,
                    640 + spread * (y + 512), bottom, -spread * (y + 512), bottom, image, 1);
  }
}
}  // namespace

void DrawMenuBackdrop(Game& game) {
  Platform& p = *game.platform;
  const SharedImages& img = game.assets.images;
  float q = game.stage.terrain_offset;
  // The near floor overlaps its pair by a pixel so no seam shows between
  // the two tiles; the far one is added over it, fainter.
  DrawFloor(p, img.thunder[0], q, 0.2f, 0.3f, 1);
  p.SetBlend(kBlendAdd, 222);
  DrawFloor(p, img.thunder[1], q, 0.11f, 0.5f, 0);
  // Darken the edges with the subtracted light, then glow the plasma and
  // the logo on top.
  p.SetBlend(kBlendSubtract, 255);
  p.DrawImageStretched(0, 0, 640, 480, img.backlight6[0], 0);
  p.SetBlend(kBlendAdd, 255);
  p.DrawImage(43, -17, img.pladzma[0], 1);
  p.DrawImage(180, -31, img.tati[0], 1);
  p.SetBlend(kBlendNone, 0);
}
