#pragma once

namespace tv {
class Scene;

/// "ColoringTest": the colouring tuning panel. Sliders for the replay and paint times and
/// the tap circle, the picking method, saving, collecting every colour and resetting the
/// test pictures, buttons that open them in the colouring scene, and a swatch that shows
/// the palette's number colour for any colour.
void BuildColoringTestScene(Scene& scene);
}  // namespace tv
