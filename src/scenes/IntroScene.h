#pragma once

namespace tv {

class Scene;

/// Builds "Intro": full-screen pages the player swipes through (or moves on with the
/// next button), each a picture made of the game's own sprites and a short text on a
/// plate, with the page dots under them; the last page's button leads to the home menu.
/// Pages and layout come from assets/ui/intro.json.
void BuildIntroScene(Scene& scene);

}  // namespace tv
