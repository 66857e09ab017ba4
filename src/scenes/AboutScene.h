#pragma once

namespace tv {

class Scene;

/// The "About" scene: the publisher's other applications as a carousel of banners with a
/// strip of icons, a download button for the one in front, and the way back.
void BuildAboutScene(Scene& scene);

}  // namespace tv
