#pragma once

namespace tv {

class Scene;

/// Builds "Loading": a bouncing ball, a progress bar and its label, and the script that
/// loads the remembered target in the background (assets/ui/loading.json).
void BuildLoadingScene(Scene& scene);

}  // namespace tv
