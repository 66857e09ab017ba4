/*
 * Compares the row's preferred width with the area's width in each LateUpdate and scales the row
 * evenly.
 */
#include "scenes/kit/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void ShrinkToFit::LateUpdate() {
    RectTransform* self = RectTransform::Get(gameObject());
    RectTransform* a = area.get();
    if (!self || !a) return;
    const float want = LayoutUtility::GetPreferredSize(self, 0);
    const float room = a->rect().width;
    // A row that wants 500 in a room of 400 gets 0.8; once it fits again it returns to 1.
    const float k = want > room && want > 0 ? room / want : 1.0f;
    if (transform()->localScale().x != k) transform()->SetLocalScale({k, k, 1});
}

}  // namespace tv
