#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/io/DataLoader.h"
#include "hud/ColorNumberStyle.h"

namespace tv {

class Sprite;
class Star;

/// Builds the contents of obstacle sets from their data: one item of a set file
/// ("star", "stars", "wall", "spike", "virus", "smash", "wave", "bullet", "points",
/// "pixels") becomes objects under the set's root. Coordinates are relative to the
/// set's origin (its centre); the field is about 5.6 units wide.
class SetItemBuilder {
public:
    /// The item as it is to be built: every key its kind does not read, of the wrong type
    /// or out of range left out (reported), so it takes its default; nothing (reported)
    /// when the item cannot be built at all (not an object, no or an unknown kind, no
    /// points where the kind needs them). Build never throws on what this lets through.
    static std::optional<nlohmann::json> Checked(const nlohmann::json& item, DataLoader::Report& report,
                                                 std::string_view where);
    /// Empty when the item is fine as it is, else its first problem.
    static std::string Validate(const nlohmann::json& item);
    static void Build(Scene& scene, Transform* parent, const nlohmann::json& item);

    /// The star every set uses (and point groups make on the fly).
    static GameObject* MakeStar(Scene& scene, Transform* parent, Vec2 at, bool bad);
    static Template StarTemplate(bool bad);
    /// A pickup object: ring, inner disc, two glows and the colour's number, with its
    /// ColorCollectable.
    static GameObject* MakeColorPickup(Scene& scene, Transform* parent, Vec2 at,
                                       const ColorNumberStyle& numbers = {});

    static constexpr float kFieldHalfWidth = 2.8f;
};

}  // namespace tv
