/*
 * Builds the path of a scene's JSON file under the engine's asset directory, or under a relative
 * "assets" without a Paths service.
 */
#include "scenes/kit/SceneData.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"

namespace tv {

std::filesystem::path SceneData::UiFile(const Engine& engine, const std::string& name) {
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path("assets");
    return assets / "ui" / (name + ".json");
}

}  // namespace tv
