/*
 * Looks up the shared button styles by name, falling back to the primary one, and loads the theme
 * over its defaults.
 */
#include "scenes/kit/UiTheme.h"

namespace tv {

const UiButtonStyle& UiTheme::Button(const std::string& name) const {
    if (name == "warm") return buttons.warm;
    if (name == "secondary") return buttons.secondary;
    if (name == "round") return buttons.round;
    return buttons.primary;
}

UiTheme UiTheme::Load(const Engine& engine) {
    UiTheme t;
    SceneData::Load(SceneData::UiFile(engine, "theme"), t);
    return t;
}

}  // namespace tv
