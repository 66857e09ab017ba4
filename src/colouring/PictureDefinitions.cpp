/*
 * Builds the ordered list of pictures from JSON files. LoadAll reads the index and gives each
 * usable entry to LoadOne, which, like ParseOne, leaves the checking to FromJson. When no picture
 * comes back, LoadAll puts a StandIn in the same place, so later pictures keep their positions.
 * One report goes along with each definition, and FromJson also looks at it to learn whether
 * reading the stages left a note.
 */
#include "colouring/PictureDefinitions.h"

#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"
#include "colouring/PictureResources.h"
#include "engine/io/DataLoader.h"
#include "engine/io/Files.h"

namespace tv {

namespace {

using json = nlohmann::json;

constexpr size_t kMaxColors = 64;
constexpr size_t kMaxStages = 20;

// One stage as the file writes it; checked after reading.
struct StageDef {
    std::string target;
    float value = 0;
    int colors = 0;
    // A member missing from the file keeps its default, and FromJson refuses each of these
    // defaults: an empty target, a value of 0 and a count of 0.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(StageDef, target, value, colors)
};

// The match is exact, letter case included: "score" gives nothing, and the whole picture is then
// refused.
std::optional<GameTargetType> TargetType(const std::string& s) {
    if (s == "Distance") return GameTargetType::Distance;
    if (s == "Score") return GameTargetType::Score;
    if (s == "Time") return GameTargetType::Time;
    return std::nullopt;
}

// Seconds for a time target, units of height or stars for the others.
float MaxTarget(GameTargetType t) {
    return t == GameTargetType::Time ? 3600.0f : 100000.0f;
}

// One definition, checked; r names the file.
std::shared_ptr<Colorizer> FromJson(const std::optional<json>& j, int myIndex, DataLoader::Report& r) {
    if (!j) return nullptr;
    auto fail = [&](const std::string& why) {
        r.Fail(why + "; the picture is left out");
        return std::shared_ptr<Colorizer>();
    };
    // An unknown key is only noted; the picture still loads without it.
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.key() != "name" && it.key() != "uiMyPicPrefName" && it.key() != "myOutlinePicName" &&
            it.key() != "myColoredPicName" && it.key() != "colors" && it.key() != "stages")
            r.Skip(it.key(), "unknown key");

    auto c = std::make_shared<Colorizer>();
    c->myIndex = myIndex;
    c->name = DataLoader::String(*j, "name", r, "").value_or("");
    if (c->name.empty()) return fail("no name");
    c->uiMyPicPrefName = DataLoader::String(*j, "uiMyPicPrefName", r, "").value_or("");
    c->myOutlinePicName = DataLoader::String(*j, "myOutlinePicName", r, "").value_or("");
    c->myColoredPicName = DataLoader::String(*j, "myColoredPicName", r, "").value_or("");

    // Colours and stages are all or nothing: saved state refers to both by position.
    const json& colors = j->contains("colors") ? (*j)["colors"] : json();
    // A missing key was replaced by a null value above, which is not an array, so an absent list
    // and one of the wrong type fail alike.
    if (!colors.is_array() || colors.empty() || colors.size() > kMaxColors)
        return fail("colors is a list of 1 to " + std::to_string(kMaxColors) + " colours");
    for (const json& col : colors) {
        std::optional<Color> parsed =
            col.is_string() ? HtmlColor::Parse(col.get<std::string>()) : std::nullopt;
        if (!parsed)
            return fail("colour " + std::to_string(c->colorInds.size()) + " is not a colour: " + col.dump());
        // The size is read before the colour is added, so the first colour gets 0, the second 1,
        // and the number equals the position.
        c->colorInds.emplace_back(static_cast<int>(c->colorInds.size()), *parsed, false, false);
    }

    const json& stages = j->contains("stages") ? (*j)["stages"] : json();
    if (!stages.is_array() || stages.empty() || stages.size() > kMaxStages)
        return fail("stages is a list of 1 to " + std::to_string(kMaxStages) + " stages");
    // Unknown keys may already have left notes, so only those added while the stages are read
    // count below.
    const size_t before = r.skipped.size();
    const std::vector<StageDef> defs = DataLoader::List<StageDef>(stages, r, "stages");
    // Dropping a single stage would shift the colours of those after it, so a shorter list or a
    // new note refuses the picture.
    if (defs.size() != stages.size() || r.skipped.size() != before) return fail("a stage is malformed");
    // The first colour not yet taken. Stages asking for 3 and 2 colours get 0, 1, 2 and 3, 4,
    // which leaves this at 5; colours that remain after the last stage are accepted.
    int next = 0;
    for (size_t i = 0; i < defs.size(); ++i) {
        const StageDef& d = defs[i];
        const std::string at = "stage " + std::to_string(i);
        std::optional<GameTargetType> type = TargetType(d.target);
        if (!type) return fail(at + ": target is Distance, Score or Time, found \"" + d.target + "\"");
        // Put as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(d.value > 0 && d.value <= MaxTarget(*type)))
            return fail(at + ": value must lie in (0, " + std::to_string(static_cast<int>(MaxTarget(*type))) +
                        "]");
        if (d.colors <= 0) return fail(at + ": asks for no colours");
        // Checked before the stage takes them: a count from the file must not size anything.
        if (d.colors > static_cast<int>(c->colorInds.size()) - next)
            return fail("stages ask for more colours than there are");
        ColorizerStage s;
        s.gameTargetType = *type;
        s.gameTarget = d.value;
        for (int k = 0; k < d.colors; ++k) s.indexes.push_back(next++);
        c->stages.push_back(s);
    }
    return c;
}

}  // namespace

std::shared_ptr<Colorizer> PictureDefinitions::LoadOne(const std::filesystem::path& file, int myIndex) {
    DataLoader::Report r("picture definition " + file.filename().string());
    return FromJson(DataLoader::ReadJson(file, r), myIndex, r);
}

std::shared_ptr<Colorizer> PictureDefinitions::ParseOne(std::string_view text, int myIndex,
                                                        const std::string& fileName) {
    DataLoader::Report r("picture definition " + fileName);
    return FromJson(DataLoader::ParseJson(text, r), myIndex, r);
}

// Made without FromJson but within its rules: one stage that takes colour 0, the only one, and a
// target of 50. The index is part of the name, so place 3 is called "Unavailable3".
std::shared_ptr<Colorizer> PictureDefinitions::StandIn(int myIndex) {
    auto c = std::make_shared<Colorizer>();
    c->myIndex = myIndex;
    c->name = "Unavailable" + std::to_string(myIndex);
    c->colorInds.emplace_back(0, Color{0.62f, 0.64f, 0.68f, 1}, false, false);
    ColorizerStage s;
    s.gameTargetType = GameTargetType::Distance;
    s.gameTarget = 50;
    s.indexes = {0};
    c->stages.push_back(s);
    return c;
}

std::filesystem::path PictureDefinitions::DefaultFolder(const Paths& paths) {
    return PictureResources::DefinitionsFolder(paths);
}

std::vector<std::shared_ptr<Colorizer>> PictureDefinitions::LoadAll(
    const std::filesystem::path& picturesFolder) {
    std::vector<std::shared_ptr<Colorizer>> out;
    DataLoader::Report r("picture list pictures.json");
    std::optional<json> index = DataLoader::ReadJson(picturesFolder / "pictures.json", r);
    if (!index) return out;
    const json& list = index->contains("pictures") ? (*index)["pictures"] : json();
    if (!list.is_array()) {
        r.Fail("pictures is not a list of file names");
        return out;
    }
    for (const json& f : list) {
        // Each pass adds exactly one picture, so the size so far is this entry's position.
        const int at = static_cast<int>(out.size());
        std::optional<std::filesystem::path> path =
            f.is_string() ? Files::SafeJoin(picturesFolder, f.get<std::string>()) : std::nullopt;
        std::shared_ptr<Colorizer> c = path ? LoadOne(*path, at) : nullptr;
        if (!path)
            r.Skip("pictures[" + std::to_string(at) + "]", "not a file name in the folder: " + f.dump());
        if (!c) {
            r.Skip("pictures[" + std::to_string(at) + "]",
                   "picture " + std::to_string(at) + " plays as a stand-in");
            c = StandIn(at);
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace tv
