#pragma once

namespace tv {

class RectTransform;
class Transform;
class UiKit;

/// Where a level's HUD goes on its canvas: the whole canvas on a 9:16 screen; below the top
/// strip and above the bottom one on a phone narrower than that (the canvas's vertical
/// shrink); a centred column as wide as the 9:16 playfield on a wider screen, so the HUD
/// stays over the field a tablet shows in the middle.
RectTransform* BuildHudArea(UiKit& kit, Transform* canvas);

}  // namespace tv
