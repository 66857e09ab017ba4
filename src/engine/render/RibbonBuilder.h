#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace tv {

class RenderContext;
class Texture;

struct RibbonPoint {
    Vec2 p;       // world
    float width;  // world units
    Color color;
};

/// Draws a strip of quads along the points, each point widened across the mean
/// direction of its two segments. Shared by trails and lines.
void DrawRibbon(RenderContext& ctx, const std::vector<RibbonPoint>& points, Texture* texture);

}  // namespace tv
