#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace tv {

class Scene;
class Sprite;
class SpriteLineDrawer;

/// The look and rules of the box and bar controls (assets/tuning/box_drawer.json).
struct BoxDrawerTuning {
    Vec2 baseScale{1, 0.5f};
    Color color{0.55f, 0.95f, 1, 1};
    Color tooSmallColor{0.5f, 0.5f, 0.5f, 1};
    float minSizeInBallScales = 5;
    float cornerMarkSize = 0.2f;
    bool disableAfterDrawing = false;
    float barSpan = 1;
    Color hintColor{1, 0.35f, 0.4f, 1};
    float hintSeconds = 0.7f;
    float hintSize = 0.7f;
    int sortingOrder = 20;

    static BoxDrawerTuning Load(const std::filesystem::path& assetDir);
};

/// The sprites a box drawer is made of: the dash with its pivot at the left end (edges
/// while drawing), the same dash pivoted in the middle (corner marks, solid edges) and
/// the ring the too-small hint pops.
struct BoxDrawerArt {
    std::shared_ptr<Sprite> dashLeft, dashCenter, ring;
    std::filesystem::path dashMetrics;
};

/// Builds a rectangle drawer (or, with `bar`, a restricted-line drawer) with its
/// sprites, its ColliderMaker and four walls; the drawer starts not listening.
SpriteLineDrawer* BuildBoxDrawer(Scene& scene, const std::string& name, const BoxDrawerTuning& t,
                                 const BoxDrawerArt& art, bool bar);

}  // namespace tv
