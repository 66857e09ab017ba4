#include "playfield/catalogue/ObstacleCatalogue.h"

#include <nlohmann/json.hpp>

#include "colouring/HtmlColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider2D.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/stars/Star.h"
#include "playfield/stars/StarGroupRandomColorer.h"
#include "playfield/stars/StarsContainer.h"

namespace tv {

namespace {

using json = nlohmann::json;

std::optional<json> ReadJson(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        errors.push_back("cannot read " + file.string());
        return std::nullopt;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back("not a JSON object: " + file.string());
        return std::nullopt;
    }
    return j;
}

}  // namespace

GameObject* ObstacleCatalogue::MakeRoot(Scene& scene, Transform* parent, const ObstacleSetTemplate& t) {
    GameObject* root = scene.CreateGameObject(t.name, parent);
    auto* set = root->AddComponent<ObstacleSet>();
    set->useToPlayer = t.useToPlayer;
    set->obstacleType = t.obstacleType;
    set->myDifficultyLevel = t.myDifficultyLevel;
    set->prefabDistToLeft = t.prefabDistToLeft;
    set->prefabDistToRight = t.prefabDistToRight;
    set->prefabDistToTop = t.prefabDistToTop;
    set->prefabDistToBottom = t.prefabDistToBottom;
    auto* size = root->AddComponent<BoxCollider2D>();
    size->SetSize({t.prefabDistToLeft + t.prefabDistToRight, t.prefabDistToTop + t.prefabDistToBottom});
    size->SetIsTrigger(true);
    set->mySizeCollider = size;
    return root;
}

namespace {

ObstacleSetRef ParseSet(const json& s, std::vector<std::string>& errors) {
    auto t = std::make_shared<ObstacleSetTemplate>();
    t->name = s.value("name", "");
    auto fail = [&](const std::string& why) {
        errors.push_back("set " + (t->name.empty() ? std::string("?") : t->name) + ": " + why);
        return ObstacleSetRef();
    };
    if (t->name.empty()) return fail("no name");
    std::optional<EObstacleType> type = ParseObstacleType(s.value("type", ""));
    if (!type || *type == EObstacleType::Nothing) return fail("bad type");
    t->obstacleType = *type;
    const std::string use = s.value("use", "");
    if (use != "MoreGood" && use != "MoreBad") return fail("use is MoreGood or MoreBad");
    t->useToPlayer = use == "MoreGood" ? EObSetUseToPlayer::MoreGood : EObSetUseToPlayer::MoreBad;
    t->myDifficultyLevel = s.value("difficulty", RegularDifficulty(*type));
    const float w = s.value("width", 5.4f), h = s.value("height", 0.0f);
    if (h <= 0 || w <= 0) return fail("needs a positive width and height");
    t->prefabDistToLeft = t->prefabDistToRight = w / 2;
    t->prefabDistToTop = t->prefabDistToBottom = h / 2;
    const json items = s.value("items", json::array());
    if (!items.is_array() || items.empty()) return fail("no items");
    for (const json& it : items)
        if (std::string e = SetItemBuilder::Validate(it); !e.empty()) return fail(e);
    std::vector<Color> starColors;
    for (const json& c : s.value("starColors", json::array())) {
        std::optional<Color> parsed = c.is_string() ? HtmlColor::Parse(c.get<std::string>()) : std::nullopt;
        if (!parsed) return fail("bad star colour " + c.dump());
        starColors.push_back(*parsed);
    }
    auto data = std::make_shared<const json>(items);
    ObstacleSetTemplate copy = *t;
    t->build = [copy, data, starColors](Scene& scene, Transform* parent) {
        GameObject* root = ObstacleCatalogue::MakeRoot(scene, parent, copy);
        GameObject* starsGo = scene.CreateGameObject("stars", root->transform());
        starsGo->AddComponent<StarsContainer>();
        for (const json& it : *data) {
            const std::string kind = it.value("kind", "");
            SetItemBuilder::Build(
                scene, kind == "star" || kind == "stars" ? starsGo->transform() : root->transform(), it);
        }
        if (!starColors.empty()) {
            auto* colorer = root->AddComponent<StarGroupRandomColorer>();
            for (Color c : starColors) colorer->colorPorbs.push_back({c, 1});
            for (Star* st : starsGo->GetComponentsInChildren<Star>(true)) colorer->myStars.push_back(st);
        }
        return root;
    };
    return t;
}

}  // namespace

ObstacleCatalogue::Result ObstacleCatalogue::LoadInto(ObstacleSetsLists& lists,
                                                      const std::filesystem::path& folder) {
    Result r;
    std::optional<json> cat = ReadJson(folder / "catalogue.json", r.errors);
    if (!cat) return r;
    for (const json& f : cat->value("files", json::array())) {
        std::optional<std::filesystem::path> path =
            f.is_string() ? Files::SafeJoin(folder, f.get<std::string>()) : std::nullopt;
        if (!path) {
            r.errors.push_back("bad set file name " + f.dump());
            continue;
        }
        std::optional<json> file = ReadJson(*path, r.errors);
        if (!file) continue;
        for (const json& s : file->value("sets", json::array())) {
            ObstacleSetRef set = ParseSet(s, r.errors);
            if (!set) continue;
            if (!r.sets.emplace(set->name, set).second)
                r.errors.push_back("set " + set->name + " defined twice");
        }
    }
    auto fill = [&](const char* key, ObstacleSetsLists::List& list) {
        list.clear();
        for (const json& n : cat->value(key, json::array())) {
            auto it = n.is_string() ? r.sets.find(n.get<std::string>()) : r.sets.end();
            if (it == r.sets.end())
                r.errors.push_back(std::string(key) + " names an unknown set " + n.dump());
            else
                list.push_back(it->second);
        }
    };
    fill("allGoodThings", lists.allGoodThings);
    fill("allBadThings", lists.allBadThings);
    fill("constellation", lists.constellation);
    fill("collectStars", lists.collectStars);
    for (auto* small : {&lists.goodL1, &lists.goodL2, &lists.goodL3, &lists.goodL4, &lists.badL1,
                        &lists.badL2, &lists.badL3, &lists.badL4})
        small->clear();
    lists.UpdateSmallSetsBasedOnBig();
    for (const std::string& e : r.errors) Log::Error("obstacle catalogue: " + e);
    return r;
}

ObstacleSetRef ObstacleCatalogue::ColorPickupSet() {
    static const ObstacleSetRef pickup = [] {
        auto t = std::make_shared<ObstacleSetTemplate>();
        t->name = "ColorPickupSet";
        t->obstacleType = EObstacleType::Nothing;
        t->useToPlayer = EObSetUseToPlayer::MoreGood;
        t->prefabDistToLeft = t->prefabDistToRight = 2.7f;
        t->prefabDistToTop = t->prefabDistToBottom = 0.8f;
        ObstacleSetTemplate copy = *t;
        t->build = [copy](Scene& scene, Transform* parent) {
            GameObject* root = ObstacleCatalogue::MakeRoot(scene, parent, copy);
            SetItemBuilder::MakeColorPickup(scene, root->transform(), {0, 0});
            return root;
        };
        return ObstacleSetRef(t);
    }();
    return pickup;
}

}  // namespace tv
