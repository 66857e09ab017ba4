/*
 * Gives an element a fixed width about the middle of a screen wider than 9:16. A 1536 x 2048
 * screen qualifies; 1080 x 1920 is exactly 9:16, so Apply changes nothing and returns false.
 */
#include "shell/ChangeAnchor.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenFit.h"

namespace tv {

void ChangeAnchor::Start() {
    SetEnabled(false);  // one change; no frames after it
    if (const Screen* s = engine().Get<Screen>()) Apply(s->width(), s->height());
}

bool ChangeAnchor::Apply(int screenWidth, int screenHeight) {
    RectTransform* rt = myRT ? myRT.get() : RectTransform::Get(gameObject());
    if (!rt || !ScreenFit::IsWiderThan9x16(screenWidth, screenHeight)) return false;
    // Kept and written back last, so the element's anchored position survives the new anchors and
    // size.
    const Vec2 pos = rt->anchoredPosition();
    rt->SetAnchors({0.5f, rt->anchorMin().y}, {0.5f, rt->anchorMax().y});
    rt->SetSizeDelta({maxRectX, rt->sizeDelta().y});
    rt->SetAnchoredPosition(pos);
    return true;
}

}  // namespace tv
