// Boss toolkit: what the five bosses are drawn with, and how each is put
// together on screen (needed here for the stage-select thumbnails, which
// show the bosses composed).
//
// A boss is a 256 x 256 body centred on the enemy's position, nose down
// towards the player, with 64 x 64 parts drawn over it at fixed offsets,
// each an 8-frame loop (cut 4 x 2 from its file), some of them also drawn
// mirrored at the mirrored offset. Bosses 1 and 5 add two tall shields
// (128 x 256) at their sides, the right one mirrored.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "core/alpha_rule.h"
#include "core/raster.h"
#include "draw/art.h"

namespace assetgen::stages {

constexpr int kBodySize = 256;
constexpr int kPartSize = 64;
constexpr int kPartFrames = 8;
constexpr int kShieldWidth = 128;
constexpr int kShieldHeight = 256;

// One part drawn over a body: the part file (0 = the boss's "a" file),
// where its centre sits relative to the body's centre, and whether this
// copy is the mirrored one.
struct PartPlacement {
  int set;
  double dx, dy;
  bool mirrored;
  int frame_offset = 0;  // frames ahead of the others
};

struct ShieldPlacement {
  double dx, dy;  // the shield enemy's position relative to the body's
  bool mirrored;
};

struct BossLayout {
  std::vector<PartPlacement> parts;    // in drawing order
  std::vector<ShieldPlacement> shields;
};

BossLayout LayoutOf(int boss);

// The boss composed at animation frame `frame` (every part at that frame),
// centred in a picture of `width` x `height`, shields included (placed where
// they end up), as light on a transparent ground.
Raster ComposeBoss(int boss, int frame, int width, int height);

// ---- drawing helpers -------------------------------------------------------

// How sprite edges are resolved: blended onto the dark rim colour, so the
// anti-aliasing survives the colour key as a soft dark outline.
EdgeHandling SpriteEdges();

// A polygon from points, as a mask the size of the picture.
Mask Polygon(int width, int height, const std::vector<std::pair<double, double>>& pts);
// Points mirrored about the vertical line x = axis, appended in reverse
// order so that a half outline becomes a whole one.
std::vector<std::pair<double, double>> Symmetric(std::vector<std::pair<double, double>> half,
                                                 double axis);

// Metal with the shared recipe, spanning `box`.
void Metal(cairo_t* cr, const Mask& shape, const Livery& livery, const Box& box, double rim = 1.0);

// Engraved panel lines: each line drawn dark with a lit lip below it.
void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Livery& livery,
               double alpha = 0.8);

// A lamp or lens: a dark socket, a coloured glass and a white glint.
void Lamp(cairo_t* cr, double x, double y, double r, Rgb colour, double strength = 1.0);

// A round hatch or port with a bolt ring.
void Hatch(cairo_t* cr, double x, double y, double r, const Livery& livery);

// Draws each of the 8 frames on its own 64 x 64 canvas and lays them out
// 4 x 2, the way the game cuts part files.
Raster PartSheet(const std::function<void(cairo_t* cr, int frame)>& draw);

}  // namespace assetgen::stages
