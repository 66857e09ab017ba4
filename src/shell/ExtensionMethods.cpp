#include "shell/ExtensionMethods.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace tv {

void ExtensionMethods::SetPivot(RectTransform* rt, Vec2 pivot) {
    if (!rt) return;
    const Vec2 size = rt->size();
    const Vec2 old = rt->pivot();
    // The rectangle stays where it is: the pivot point moves inside it, the position follows.
    const Vec3 p = rt->transform()->localPosition();
    rt->SetPivot(pivot);
    rt->transform()->SetLocalPosition(
        {p.x - size.x * (old.x - pivot.x), p.y - size.y * (old.y - pivot.y), p.z});
}

Tween ExtensionMethods::DOColor(Text* text, Color end, float duration) {
    return tv::DOColor(text, end, duration);
}

}  // namespace tv
