#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/DataLoader.h"

namespace tv {

class Engine;

/// Reads the scenes' data files (layouts, colours, font sizes, timings under
/// assets/ui) into plain structs whose fields are declared once with nlohmann's
/// NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT, through the game's one data loader: the file's
/// values are laid over the struct's defaults key by key; a missing or broken file, a
/// key the struct does not have and a value of the wrong type are logged and the
/// defaults stay, so a scene always builds.
class SceneData {
public:
    /// True when the file was read and every value taken.
    template <class T>
    static bool Load(const std::filesystem::path& file, T& out) {
        DataLoader::Report report(file.string());
        return Apply(DataLoader::ReadJson(file, report), out, report);
    }
    /// The same from a file's text; `name` names it in the log.
    template <class T>
    static bool Parse(std::string_view text, T& out, const std::string& name = "scene data") {
        DataLoader::Report report(name);
        return Apply(DataLoader::ParseJson(text, report), out, report);
    }

    /// <assets>/ui/<name>.json of this engine's build.
    static std::filesystem::path UiFile(const Engine& engine, const std::string& name);

private:
    template <class T>
    static bool Apply(const std::optional<nlohmann::json>& j, T& out, DataLoader::Report& report) {
        if (!j) return false;
        DataLoader::Overlay(*j, out, report);
        return report.clean();
    }
};

}  // namespace tv
