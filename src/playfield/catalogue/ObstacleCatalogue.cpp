/*
 * Builds the catalogue of obstacle sets from JSON and sorts them into the lists the generator
 * picks from. LoadInto reads catalogue.json, then each set file it names, and only then resolves
 * the set names in the lists. ReadSet checks one set and stores a build function in its template;
 * no game object exists until that function is called with a scene, and each call makes a new
 * instance. MakeRoot gives the sets from files and the colour pickups the same kind of root.
 */
#include "playfield/catalogue/ObstacleCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "colouring/HtmlColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataLoader.h"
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
    // The box spans the whole set, the distances on both sides of the origin added up; as a
    // trigger it reports overlaps but pushes nothing.
    size->SetSize({t.prefabDistToLeft + t.prefabDistToRight, t.prefabDistToTop + t.prefabDistToBottom});
    size->SetIsTrigger(true);
    set->mySizeCollider = size;
    return root;
}

namespace {

// Returns null when the set cannot be used, with the reason in the report. Smaller mistakes, such
// as an unknown key or a bad colour, are reported and the set is kept.
ObstacleSetRef ReadSet(const json& s, DataLoader::Report& r, const std::string& where) {
    auto t = std::make_shared<ObstacleSetTemplate>();
    if (!s.is_object()) {
        r.Skip(where, "a set is an object, found " + DataLoader::TypeName(s));
        return nullptr;
    }
    t->name = DataLoader::String(s, "name", r, where).value_or("");
    // Messages name the position, such as sets[3], until the set's own name is known.
    const std::string at = t->name.empty() ? where : "set " + t->name;
    auto fail = [&](const std::string& why) {
        r.Skip(at, why);
        return ObstacleSetRef();
    };
    if (t->name.empty()) return fail("no name");
    for (auto it = s.begin(); it != s.end(); ++it) {
        static const char* kKeys[] = {"name", "type", "use", "difficulty", "width", "height", "items", "starColors"};
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
            r.Skip(at + "." + it.key(), "unknown key");
    }
    std::optional<EObstacleType> type = ParseObstacleType(DataLoader::String(s, "type", r, at).value_or(""));
    // Nothing is refused because the generator treats that type as a roll that builds no set.
    if (!type || *type == EObstacleType::Nothing) return fail("type is one of the set types other than Nothing");
    t->obstacleType = *type;
    const std::string use = DataLoader::String(s, "use", r, at).value_or("");
    if (use != "MoreGood" && use != "MoreBad") return fail("use is MoreGood or MoreBad");
    t->useToPlayer = use == "MoreGood" ? EObSetUseToPlayer::MoreGood : EObSetUseToPlayer::MoreBad;
    t->myDifficultyLevel = DataLoader::Int(s, "difficulty", r, at, 0, 10).value_or(RegularDifficulty(*type));
    const float w = DataLoader::Number(s, "width", r, at, 0.1f, 2 * SetItemBuilder::kFieldHalfWidth).value_or(5.4f);
    const std::optional<float> h = DataLoader::Number(s, "height", r, at, 0.1f, 60);
    // Width has a default but height has none, because the generator stacks sets by their vertical
    // extent and a guessed height would leave gaps or overlaps.
    if (!h) return fail("needs a height in (0, 60]");
    // The origin sits in the middle: a height of 5 gives 2.5 to the top and 2.5 to the bottom.
    t->prefabDistToLeft = t->prefabDistToRight = w / 2;
    t->prefabDistToTop = t->prefabDistToBottom = *h / 2;
    json items = json::array();
    const json& given = s.contains("items") ? s["items"] : json();
    if (!given.is_array()) return fail("items is a list");
    for (size_t i = 0; i < given.size(); ++i)
        if (std::optional<json> it = SetItemBuilder::Checked(given[i], r, at + ".items[" + std::to_string(i) + "]"))
            items.push_back(std::move(*it));
    if (items.empty()) return fail("no item can be built");
    std::vector<Color> starColors;
    const json& colours = s.contains("starColors") ? s["starColors"] : json::array();
    if (!colours.is_array()) r.Skip(at + ".starColors", "not a list");
    for (size_t i = 0; colours.is_array() && i < colours.size(); ++i) {
        const json& c = colours[i];
        std::optional<Color> parsed = c.is_string() ? HtmlColor::Parse(c.get<std::string>()) : std::nullopt;
        if (parsed)
            starColors.push_back(*parsed);
        else
            r.Skip(at + ".starColors[" + std::to_string(i) + "]", "not a colour: " + c.dump());
    }
    // Shared and const, so copies of the build function and all instances read one item list
    // instead of duplicating the JSON.
    auto data = std::make_shared<const json>(std::move(items));
    // The build function captures this copy and not t itself: a template holding a function that
    // holds the template would never be freed. The copy is taken before build is assigned, so it
    // carries no function of its own.
    ObstacleSetTemplate copy = *t;
    t->build = [copy, data, starColors](Scene& scene, Transform* parent) {
        GameObject* root = ObstacleCatalogue::MakeRoot(scene, parent, copy);
        GameObject* starsGo = scene.CreateGameObject("stars", root->transform());
        starsGo->AddComponent<StarsContainer>();
        for (const json& it : *data) {
            const std::string kind = it["kind"].get<std::string>();  // every checked item has one
            // Stars go under their own child object, where the colorer's search below finds them;
            // other items hang directly from the root.
            SetItemBuilder::Build(
                scene, kind == "star" || kind == "stars" ? starsGo->transform() : root->transform(), it);
        }
        // Has to come after the items are built, because it collects the stars that exist at this
        // moment. Each colour is entered with the same value, 1.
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

ObstacleSetRef ObstacleCatalogue::ParseSet(const nlohmann::json& set, DataLoader::Report& report,
                                           const std::string& where) {
    return ReadSet(set, report, where);
}

ObstacleCatalogue::Result ObstacleCatalogue::LoadInto(ObstacleSetsLists& lists, const std::filesystem::path& folder) {
    Result r;
    DataLoader::Report report("obstacle catalogue");
    auto done = [&] {
        r.errors = report.skipped;
        return r;
    };
    std::optional<json> cat = DataLoader::ReadJson(folder / "catalogue.json", report);
    // Returns before any list is cleared, so a catalogue that cannot be read leaves the lists as
    // they were.
    if (!cat) return done();
    const json& files = cat->contains("files") ? (*cat)["files"] : json();
    if (!files.is_array()) report.Skip("files", "not a list of file names");
    for (size_t i = 0; files.is_array() && i < files.size(); ++i) {
        const json& f = files[i];
        std::optional<std::filesystem::path> path =
            f.is_string() ? Files::SafeJoin(folder, f.get<std::string>()) : std::nullopt;
        if (!path) {
            report.Skip("files[" + std::to_string(i) + "]", "not a file name in the folder: " + f.dump());
            continue;
        }
        DataLoader::Report fileReport("obstacle sets " + path->filename().string());
        std::optional<json> file = DataLoader::ReadJson(*path, fileReport);
        // A file that could not be read gives a null value here, so its sets are passed over
        // without a second message about the list.
        const json& sets = file && file->contains("sets") ? (*file)["sets"] : json();
        if (file && !sets.is_array()) fileReport.Skip("sets", "not a list");
        for (size_t k = 0; sets.is_array() && k < sets.size(); ++k) {
            ObstacleSetRef set = ReadSet(sets[k], fileReport, "sets[" + std::to_string(k) + "]");
            if (!set) continue;
            // Names are unique across all files: emplace keeps the first set and a later one of
            // the same name is only reported.
            if (!r.sets.emplace(set->name, set).second) fileReport.Skip("set " + set->name, "defined twice");
        }
        for (const std::string& e : fileReport.skipped) report.skipped.push_back(fileReport.file + ": " + e);
    }
    auto fill = [&](const char* key, ObstacleSetsLists::List& list) {
        list.clear();
        const json& names = cat->contains(key) ? (*cat)[key] : json::array();
        if (!names.is_array()) report.Skip(key, "not a list of set names");
        for (size_t i = 0; names.is_array() && i < names.size(); ++i) {
            const json& n = names[i];
            // Runs after all files are loaded, so their order does not matter to the names. A name
            // may be repeated: as the generator picks evenly among entries, A, A, B in the
            // constellation list gives A two chances in three.
            auto it = n.is_string() ? r.sets.find(n.get<std::string>()) : r.sets.end();
            if (it == r.sets.end())
                report.Skip(std::string(key) + "[" + std::to_string(i) + "]", "names no loaded set: " + n.dump());
            else
                list.push_back(it->second);
        }
    };
    fill("allGoodThings", lists.allGoodThings);
    fill("allBadThings", lists.allBadThings);
    fill("constellation", lists.constellation);
    fill("collectStars", lists.collectStars);
    // The small lists are emptied before they are rebuilt, so that sets from an earlier load do
    // not linger in them.
    for (auto* small : {&lists.goodL1, &lists.goodL2, &lists.goodL3, &lists.goodL4, &lists.badL1, &lists.badL2,
                        &lists.badL3, &lists.badL4})
        small->clear();
    lists.UpdateSmallSetsBasedOnBig();
    return done();
}

ObstacleSetRef ObstacleCatalogue::ColorPickupSet() {
    // Made on the first call and shared from then on; the call goes to the overload below with the
    // default number style.
    static const ObstacleSetRef pickup = ColorPickupSet(ColorNumberStyle{});
    return pickup;
}

ObstacleSetRef ObstacleCatalogue::ColorPickupSet(const ColorNumberStyle& numbers) {
    auto t = std::make_shared<ObstacleSetTemplate>();
    t->name = "ColorPickupSet";
    t->obstacleType = EObstacleType::Nothing;
    t->useToPlayer = EObSetUseToPlayer::MoreGood;
    t->prefabDistToLeft = t->prefabDistToRight = 2.7f;
    // Each pickup set is 1.6 units tall and 5.4 wide.
    t->prefabDistToTop = t->prefabDistToBottom = 0.8f;
    ObstacleSetTemplate copy = *t;
    t->build = [copy, numbers](Scene& scene, Transform* parent) {
        GameObject* root = ObstacleCatalogue::MakeRoot(scene, parent, copy);
        // The pickup has to be the root's first child, because the generator looks for the
        // ColorCollectable on child 0 to set its colour and index.
        SetItemBuilder::MakeColorPickup(scene, root->transform(), {0, 0}, numbers);
        return root;
    };
    return t;
}

}  // namespace tv
