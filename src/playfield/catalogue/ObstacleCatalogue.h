#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/DataLoader.h"
#include "hud/ColorNumberStyle.h"
#include "playfield/catalogue/ObstacleSetTemplate.h"

namespace tv {

class ObstacleSetsLists;

/// Reads the authored obstacle sets from assets/obstacles. "catalogue.json" names the
/// set files and which sets go into allGoodThings, allBadThings, constellation and
/// collectStars; the small lists are then derived as the authoring tool does. Each set
/// file holds {"sets": [{"name", "type", "use", "difficulty", "width", "height",
/// "starColors", "items": [...]}]} with items as SetItemBuilder reads them.
class ObstacleCatalogue {
public:
    struct Result {
        std::map<std::string, ObstacleSetRef> sets;  // by name
        std::vector<std::string> errors;             // every problem found; empty when clean
    };

    /// Loads every set and fills the lists. An item, a key or a set that breaks its rules
    /// is left out and logged (and listed in `errors`); so is a list name without a set.
    static Result LoadInto(ObstacleSetsLists& lists, const std::filesystem::path& folder);
    /// One set of a set file, or null (reported) when it cannot be built.
    static ObstacleSetRef ParseSet(const nlohmann::json& set, DataLoader::Report& report, const std::string& where);
    static std::filesystem::path DefaultFolder(const std::filesystem::path& assetDir) {
        return assetDir / "obstacles";
    }

    /// The colour-pickup set: an ObstacleSet whose first child carries a ColorCollectable.
    static ObstacleSetRef ColorPickupSet();
    /// The same with the colour's number drawn in this style.
    static ObstacleSetRef ColorPickupSet(const ColorNumberStyle& numbers);
    /// The root every set shares: its ObstacleSet, filled from the template, and the
    /// trigger collider that spans the template's extents, centred on the origin.
    static GameObject* MakeRoot(Scene& scene, Transform* parent, const ObstacleSetTemplate& t);
};

}  // namespace tv
