#include "colouring/PictureDefinitions.h"

#include <nlohmann/json.hpp>

#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace tv {

namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("picture definition is not a JSON object: " + file.string());
        return std::nullopt;
    }
    return j;
}

std::optional<GameTargetType> TargetType(const std::string& s) {
    if (s == "Distance") return GameTargetType::Distance;
    if (s == "Score") return GameTargetType::Score;
    if (s == "Time") return GameTargetType::Time;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Colorizer> PictureDefinitions::LoadOne(const std::filesystem::path& file, int myIndex) {
    std::optional<nlohmann::json> j = ReadJson(file);
    if (!j) return nullptr;
    auto fail = [&](const std::string& why) {
        Log::Error("picture definition " + file.filename().string() + ": " + why);
        return std::shared_ptr<Colorizer>();
    };
    auto c = std::make_shared<Colorizer>();
    c->myIndex = myIndex;
    c->name = j->value("name", "");
    if (c->name.empty()) return fail("no name");
    c->uiMyPicPrefName = j->value("uiMyPicPrefName", "");
    c->myOutlinePicName = j->value("myOutlinePicName", "");
    c->myColoredPicName = j->value("myColoredPicName", "");
    const nlohmann::json& colors = (*j)["colors"];
    if (!colors.is_array() || colors.empty()) return fail("no colours");
    for (const nlohmann::json& col : colors) {
        std::optional<Color> parsed =
            col.is_string() ? HtmlColor::Parse(col.get<std::string>()) : std::nullopt;
        if (!parsed) return fail("bad colour " + col.dump());
        c->colorInds.emplace_back(static_cast<int>(c->colorInds.size()), *parsed, false, false);
    }
    const nlohmann::json& stages = (*j)["stages"];
    if (!stages.is_array() || stages.empty()) return fail("no stages");
    int next = 0;
    for (const nlohmann::json& st : stages) {
        if (!st.is_object()) return fail("a stage is not an object");
        std::optional<GameTargetType> type = TargetType(st.value("target", ""));
        const int count = st.value("colors", 0);
        if (!type || count <= 0 || !st.contains("value") || !st["value"].is_number())
            return fail("bad stage " + st.dump());
        ColorizerStage s;
        s.gameTargetType = *type;
        s.gameTarget = st["value"].get<float>();
        for (int k = 0; k < count; ++k) s.indexes.push_back(next++);
        c->stages.push_back(s);
    }
    if (next > static_cast<int>(c->colorInds.size()))
        return fail("stages ask for more colours than there are");
    return c;
}

std::vector<std::shared_ptr<Colorizer>> PictureDefinitions::LoadAll(
    const std::filesystem::path& picturesFolder) {
    std::vector<std::shared_ptr<Colorizer>> out;
    std::optional<nlohmann::json> index = ReadJson(picturesFolder / "pictures.json");
    if (!index || !(*index)["pictures"].is_array()) {
        Log::Error("no picture list in " + picturesFolder.string());
        return out;
    }
    for (const nlohmann::json& f : (*index)["pictures"]) {
        if (!f.is_string()) continue;
        std::optional<std::filesystem::path> path = Files::SafeJoin(picturesFolder, f.get<std::string>());
        if (!path) continue;
        if (auto c = LoadOne(*path, static_cast<int>(out.size()))) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace tv
