#pragma once

namespace tv {
class Scene;

/// "PictureSandbox": every built picture as the colouring view will hold it, drawn from
/// its view template and atlas pages, with the game's own numbers. A tap goes through the
/// picture's collider field and paints the area it picks; "Next" shows the next picture,
/// "Fill" paints or clears them all. A scenario scene for judging the pictures in the game.
void BuildPictureSandboxScene(Scene& scene);
}  // namespace tv
