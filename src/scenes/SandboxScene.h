#pragma once

namespace tv {
class Scene;

/// "Sandbox": a ball at constant speed bouncing inside four walls, with a few
/// stars to catch. A scenario scene for judging the runtime by eye.
void BuildSandboxScene(Scene& scene);
}  // namespace tv
