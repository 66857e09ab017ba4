#pragma once

namespace tv {

class Scene;

/// Builds "Home", the menu (assets/ui/home.json): the logo, the best score, the play
/// button, the settings panel behind the gear and the developer panel behind a long
/// press on the title. Buttons of scenes this build does not have are left out.
void BuildHomeScene(Scene& scene);

}  // namespace tv
