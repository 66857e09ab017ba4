#include "scenes/HudArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scenes/kit/UiKit.h"
#include "shell/CanvasConvert.h"
#include "shell/ChangeAnchor.h"

namespace tv {

RectTransform* BuildHudArea(UiKit& kit, Transform* canvas) {
    RectTransform* area = kit.Fill(canvas, "HudArea");
    auto* convert = canvas->gameObject()->AddComponent<CanvasConvert>();
    convert->shrinkPanel = area;
    convert->myShrinkMehtod = CanvasConvert::ShrinkMethod::VerticalShrink;
    // The playfield is 9:16 at any height: 1080 units across on the 1920-unit-high canvas.
    area->gameObject()->AddComponent<ChangeAnchor>()->maxRectX = 1080;
    return area;
}

}  // namespace tv
