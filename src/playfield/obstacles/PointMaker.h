#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

/// Authoring tool: places point objects of a point group by hand.
class PointMaker : public Behaviour {
public:
    Template pointPrefab;
    std::vector<Ref<GameObject>> pointObjects;

    /// Makes a point at worldPos, unrotated, under the maker.
    void AddPoint(Vec2 worldPos);
    /// Removes the last point (its object goes at the end of the frame) and forgets points
    /// that no longer exist.
    void RemoveLast();
};

}  // namespace tv
