#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace tv {

class Sprite;
class Star;

/// Builds the contents of obstacle sets from their data: one item of a set file
/// ("star", "stars", "wall", "spike", "virus", "smash", "wave", "bullet", "points",
/// "pixels") becomes objects under the set's root. Coordinates are relative to the
/// set's origin (its centre); the field is about 5.6 units wide.
class SetItemBuilder {
public:
    /// Empty when the item can be built, else what is wrong with it.
    static std::string Validate(const nlohmann::json& item);
    static void Build(Scene& scene, Transform* parent, const nlohmann::json& item);

    /// The star every set uses (and point groups make on the fly).
    static GameObject* MakeStar(Scene& scene, Transform* parent, Vec2 at, bool bad);
    static Template StarTemplate(bool bad);
    /// A pickup object: ring, inner disc and two glows, with its ColorCollectable.
    static GameObject* MakeColorPickup(Scene& scene, Transform* parent, Vec2 at);

    static constexpr float kFieldHalfWidth = 2.8f;
};

}  // namespace tv
