#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

/// Outlines of the opaque part of an alpha image.
class AlphaOutline {
public:
    /// Closed loops along the pixel borders between opaque (alpha >= threshold) and
    /// transparent pixels, simplified to within `tolerance` pixels. Coordinates are
    /// pixels with x to the right and y up from the image's bottom edge; `alpha` holds
    /// width*height bytes, rows from the top. Solid parts run counter-clockwise, holes
    /// clockwise; pixels touching only at a corner belong to separate loops.
    static std::vector<std::vector<Vec2>> Trace(int width, int height, const uint8_t* alpha,
                                                uint8_t threshold, float tolerance = 1.0f);
};

}  // namespace tv
