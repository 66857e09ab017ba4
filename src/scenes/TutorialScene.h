#pragma once

namespace tv {

class Scene;

/// Builds "Tutorial": the scripted show of the box control. The level's ball, the box
/// drawer driven by the script and the hand that draws with it on the field; the header
/// with the step counter, the messages on plates, the darkening, the next button and the
/// cancel button in the UI. Places, boxes, words and looks come from
/// assets/ui/tutorial_scene.json.
void BuildTutorialScene(Scene& scene);

}  // namespace tv
