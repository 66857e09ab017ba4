/*
 * Turns JSON into stages and a guide, and a stage into scene objects. Load and Parse each pass an
 * optional json and one Report to Read, which drops the parts that break a rule and keeps the
 * rest. PickupPlaces and Build then look stages up by their index in the list, so that index has
 * to match the one in the data. Neither changes the field, so both can be called repeatedly and in
 * either order.
 */
#include "tutorial/TutorialField.h"

#include "engine/core/GameObject.h"
#include "engine/io/DataLoader.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/stars/StarsContainer.h"

namespace tv {

namespace {
using json = nlohmann::json;

// The guide's zones, texts and timings key by key; its lines one by one, each needing
// both ends apart. Without six good lines the first stage plays unguided.
void LoadGuide(const json& g, TutorialGuide& guide, DataLoader::Report& r) {
    if (!g.is_object()) {
        r.Skip("guide", "not an object; the first stage plays unguided");
        return;
    }
    // A zone whose key is absent keeps the position and size it has by default.
    for (auto [key, zone] : {std::pair{"start", &guide.start}, std::pair{"x2", &guide.x2},
                             std::pair{"x4", &guide.x4}, std::pair{"x5", &guide.x5}})
        if (g.contains(key)) DataLoader::Overlay(g[key], *zone, r, std::string("guide.") + key);
    if (g.contains("texts")) DataLoader::Overlay(g["texts"], guide.texts, r, "guide.texts");
    // When Number yields nothing, value_or keeps the value already in the guide, 1.5 seconds for a
    // fresh one.
    guide.timeToDraw = DataLoader::Number(g, "timeToDraw", r, "guide", 0.2f, 10).value_or(guide.timeToDraw);
    guide.stripWidth = DataLoader::Number(g, "stripWidth", r, "guide", 0.2f, 4).value_or(guide.stripWidth);
    guide.lineThickness =
        DataLoader::Number(g, "lineThickness", r, "guide", 0.05f, 2).value_or(guide.lineThickness);
    guide.lines.clear();
    const std::vector<TutorialGuide::Line> lines = DataLoader::List<TutorialGuide::Line>(
        g.contains("lines") ? g["lines"] : json::array(), r, "guide.lines");
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line from (0, 0) to (0.3, 0.3) is about 0.42 long and is dropped; one exactly 0.5 long
        // stays.
        if (Vec2::Distance(lines[i].from, lines[i].to) < 0.5f) {
            r.Skip("guide.lines[" + std::to_string(i) + "]", "its ends are less than half a unit apart");
            continue;
        }
        guide.lines.push_back(lines[i]);
    }
    // Counted after the short lines are gone: seven listed lines with two too short leave five, so
    // the whole list is emptied rather than played in part. Zones, texts and timings stay as read.
    if (!guide.present()) {
        r.Skip("guide.lines", "fewer than six lines; the first stage plays unguided");
        guide.lines.clear();
    }
}

// Without json, or without a list of stages, the result is an empty field and the guide is not
// read either.
TutorialField Read(const std::optional<json>& j, DataLoader::Report& r) {
    TutorialField field;
    if (!j) return field;
    // The conditional yields a temporary that this reference keeps alive until the function
    // returns. A missing key gives null, which the array check below turns away.
    const json& stages = j->contains("stages") ? (*j)["stages"] : json();
    if (!stages.is_array()) {
        r.Fail("stages is not a list");
        return field;
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        const std::string at = "stages[" + std::to_string(i) + "]";
        const json& s = stages[i];
        TutorialField::Stage st;
        if (!s.is_object()) {
            r.Skip(at, "not an object; the stage has no field");
            field.stages.push_back(st);  // the later stages keep their numbers
            continue;
        }
        // A top that is missing or refused becomes 0, and Build then returns null for any bottom
        // at or above 0.
        st.top = DataLoader::Number(s, "top", r, at, 1, 100).value_or(0);
        const json& places = s.contains("pickups") ? s["pickups"] : json::array();
        // A value that is not an array counts as no pickups at all, and the stage is still kept.
        for (size_t k = 0; places.is_array() && k < places.size(); ++k) {
            Vec2 p;
            if (DataLoader::Mismatch(json(Vec2{}), places[k]).empty() && places[k].size() == 2) {
                p = places[k].get<Vec2>();
                st.pickups.push_back(p);
            } else {
                r.Skip(at + ".pickups[" + std::to_string(k) + "]", "not a point [x, y]");
            }
        }
        st.items = json::array();
        const json& items = s.contains("items") ? s["items"] : json::array();
        for (size_t k = 0; items.is_array() && k < items.size(); ++k)
            if (std::optional<json> it =
                    SetItemBuilder::Checked(items[k], r, at + ".items[" + std::to_string(k) + "]"))
                st.items.push_back(std::move(*it));
        field.stages.push_back(std::move(st));
    }
    if (j->contains("guide")) LoadGuide((*j)["guide"], field.guide, r);
    return field;
}

}  // namespace

TutorialField TutorialField::Load(const std::filesystem::path& file) {
    DataLoader::Report r("tutorial field " + file.filename().string());
    return Read(DataLoader::ReadJson(file, r), r);
}

TutorialField TutorialField::Parse(std::string_view text) {
    DataLoader::Report r("tutorial field");
    return Read(DataLoader::ParseJson(text, r), r);
}

// An empty list is reported as nothing, so a caller that gets a value has at least one place.
std::optional<std::vector<Vec2>> TutorialField::PickupPlaces(int picture, int stage) const {
    if (picture > 0 || stage < 0 || stage >= static_cast<int>(stages.size())) return std::nullopt;
    const Stage& s = stages[static_cast<size_t>(stage)];
    if (s.pickups.empty()) return std::nullopt;
    return s.pickups;
}

// With top 30 and bottom 10 the set reaches 10 units each way from a centre at 20. The root sits
// at y 20 and its content at -20, so an item at y 12 still lies at 12 under the parent.
ObstacleSet* TutorialField::Build(Scene& scene, Transform* parent, int stage, float bottom) const {
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    const Stage& s = stages[static_cast<size_t>(stage)];
    if (s.top <= bottom) return nullptr;
    ObstacleSetTemplate t;
    t.name = "TutorialField" + std::to_string(stage);
    t.obstacleType = EObstacleType::Constellation;
    t.useToPlayer = EObSetUseToPlayer::MoreGood;
    t.prefabDistToLeft = t.prefabDistToRight = SetItemBuilder::kFieldHalfWidth;
    t.prefabDistToTop = t.prefabDistToBottom = (s.top - bottom) / 2;
    const float centre = (s.top + bottom) / 2;
    GameObject* root = ObstacleCatalogue::MakeRoot(scene, parent, t);
    root->transform()->SetLocalPosition({0, centre, 0});
    // The items are placed in units from the start of the climb.
    GameObject* content = scene.CreateGameObject("content", root->transform());
    content->transform()->SetLocalPosition({0, -centre, 0});
    GameObject* stars = scene.CreateGameObject("stars", content->transform());
    stars->AddComponent<StarsContainer>();
    // Both star kinds go under the object that carries the StarsContainer, other kinds directly
    // under content.
    for (const json& it : s.items) {
        const std::string kind = it["kind"].get<std::string>();  // every checked item has one
        SetItemBuilder::Build(
            scene, kind == "star" || kind == "stars" ? stars->transform() : content->transform(), it);
    }
    return root->GetComponent<ObstacleSet>();
}

}  // namespace tv
