#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace tv {

class Engine;

// Colours and points in data files are lists of numbers: [r, g, b] or [r, g, b, a], [x, y].
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);

/// Reads the scenes' data files (layouts, colours, font sizes, timings under
/// assets/ui) into plain structs whose fields are declared once with nlohmann's
/// NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT. The file's values are laid over the struct's
/// defaults; a missing or broken file, or a value of the wrong type, is logged and the
/// defaults stay, so a scene always builds.
class SceneData {
public:
    /// True when the file was read and every value taken.
    template <class T>
    static bool Load(const std::filesystem::path& file, T& out) {
        nlohmann::json merged;
        if (!Merge(file, nlohmann::json(out), merged)) return false;
        try {
            out = merged.get<T>();
            return true;
        } catch (const std::exception& e) {
            Warn(file, e.what());
            return false;
        }
    }

    /// <assets>/ui/<name>.json of this engine's build.
    static std::filesystem::path UiFile(const Engine& engine, const std::string& name);

private:
    static bool Merge(const std::filesystem::path& file, const nlohmann::json& defaults, nlohmann::json& merged);
    static void Warn(const std::filesystem::path& file, const std::string& why);
};

}  // namespace tv
