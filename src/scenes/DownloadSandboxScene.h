#pragma once

namespace tv {

class Scene;

/// "DownloadSandbox": the picture download control on its own for the first picture that
/// is downloaded on demand, against the build settings' picture server (./run.sh starts a
/// local one). Shows the picture's name, the control, the notices it gives and what was
/// stored, so a download can be watched in a real window before the colouring scene has
/// its download panel.
void BuildDownloadSandboxScene(Scene& scene);

}  // namespace tv
