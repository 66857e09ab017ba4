#include "scenes/kit/SceneData.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace tv {

void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void from_json(const nlohmann::json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) throw nlohmann::json::type_error::create(302, "a colour is [r, g, b] or [r, g, b, a]", &j);
    for (const auto& v : j)
        if (!v.is_number()) throw nlohmann::json::type_error::create(302, "colour parts are numbers", &j);
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }

void from_json(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw nlohmann::json::type_error::create(302, "a point is [x, y]", &j);
    v = {j[0].get<float>(), j[1].get<float>()};
}

std::filesystem::path SceneData::UiFile(const Engine& engine, const std::string& name) {
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path("assets");
    return assets / "ui" / (name + ".json");
}

bool SceneData::Merge(const std::filesystem::path& file, const nlohmann::json& defaults, nlohmann::json& merged) {
    std::ifstream in(file);
    if (!in) {
        Warn(file, "not found; using the built-in values");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Warn(file, "not a JSON object; using the built-in values");
        return false;
    }
    merged = defaults;
    merged.merge_patch(j);
    return true;
}

void SceneData::Warn(const std::filesystem::path& file, const std::string& why) {
    Log::Warning("scene data " + file.string() + ": " + why);
}

}  // namespace tv
