#pragma once

namespace tv {
class Scene;

/// "ColorizerScene": the picture the progression names (`colorizerToShowIndex`) to paint
/// with the colours collected for it, under a bar with the way back and the hint, above
/// the palette; with its finished display, download and notices.
void BuildColorizerScene(Scene& scene);
}  // namespace tv
