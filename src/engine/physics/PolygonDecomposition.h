#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace tv {

/// Geometry helpers for polygon colliders: closed outlines in, convex pieces out.
class PolygonDecomposition {
public:
    /// Splits closed outlines into convex pieces (counter-clockwise) of at most
    /// `maxVertices` points. An outline inside an odd number of others is a hole.
    /// Self-touching or slightly self-crossing outlines give pieces that may overlap
    /// a little, never a failure.
    static std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<std::vector<Vec2>>& paths,
                                                       int maxVertices = 8);
    /// Positive for counter-clockwise loops.
    static float SignedArea(const std::vector<Vec2>& loop);
    /// Drops points that deviate less than `tolerance` from the outline (closed loop).
    static std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float tolerance);
    static bool Contains(const std::vector<Vec2>& loop, Vec2 p);
};

}  // namespace tv
