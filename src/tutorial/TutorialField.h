#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "tutorial/TutorialGuide.h"

namespace tv {

class ObstacleSet;

/// The hand-placed field of the tutorial picture's levels, read from
/// assets/tutorial/field.json: for each stage, where its colour pickups lie and the
/// stars (and other items, as obstacle sets have them) along the climb, in world units
/// from the start of the climb. With it every stage of the tutorial picture can be
/// played to its target before, or without, any generated obstacle set.
class TutorialField {
public:
    struct Stage {
        float top = 0;              // height where the stage's field ends
        std::vector<Vec2> pickups;  // one place per colour of the stage, in order
        nlohmann::json items;       // checked items
    };
    std::vector<Stage> stages;
    /// The scripted steps of the first stage (absent: that stage plays without them).
    TutorialGuide guide;

    /// The field as the file has it; every item, place or stage that breaks its rules
    /// is logged and left out. A missing file gives an empty field.
    static TutorialField Load(const std::filesystem::path& file);
    /// The same from the file's text.
    static TutorialField Parse(std::string_view text);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tutorial" / "field.json";
    }

    /// The pickup places of the tutorial picture's stage, or nothing for any other level.
    std::optional<std::vector<Vec2>> PickupPlaces(int picture, int stage) const;
    /// Builds the stage's items under `parent` as one obstacle set reaching from `bottom`
    /// to the stage's top, so generated sets stack above it and it leaves the field as
    /// they do. Null when the stage has no field.
    ObstacleSet* Build(Scene& scene, Transform* parent, int stage, float bottom) const;
};

}  // namespace tv
