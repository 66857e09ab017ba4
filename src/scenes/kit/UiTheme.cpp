#include "scenes/kit/UiTheme.h"

namespace tv {

const UiButtonStyle& UiTheme::Button(const std::string& name) const {
    static const UiButtonStyle kBuiltIn;
    if (auto it = buttons.find(name); it != buttons.end()) return it->second;
    if (auto it = buttons.find("primary"); it != buttons.end()) return it->second;
    return kBuiltIn;
}

UiTheme UiTheme::Load(const Engine& engine) {
    UiTheme t;
    SceneData::Load(SceneData::UiFile(engine, "theme"), t);
    return t;
}

}  // namespace tv
