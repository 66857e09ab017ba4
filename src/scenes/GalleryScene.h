#pragma once

namespace tv {

class Scene;

/// Builds "Gallery" (assets/ui/gallery.json): a header with the way back to the home menu,
/// the title and the way to the level path, and below it every picture as a card in a
/// scrolling grid, with the scene's visibility zone, its gifts and its one-time hint.
void BuildGalleryScene(Scene& scene);

}  // namespace tv
