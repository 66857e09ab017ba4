#pragma once

namespace tv {

class Scene;

/// "UiSandbox": every UI control on one dark-themed screen, for eyes and for
/// screenshot tests: a panel that opens and closes with its animation, a button,
/// a toggle, a slider, a scrolling list of 30 entries and texts at several sizes.
void BuildUiSandboxScene(Scene& scene);

}  // namespace tv
