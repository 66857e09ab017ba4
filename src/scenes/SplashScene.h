#pragma once

namespace tv {

class Scene;

/// Builds the splash scene the program opens with: the glowing ball and the game's
/// name come in, and 0.7 s later the home menu follows (assets/ui/splash.json).
void BuildSplashScene(Scene& scene);

}  // namespace tv
