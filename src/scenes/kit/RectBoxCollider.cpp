/*
 * Copies a UI rectangle's size and centre to a 2D box collider, writing only the values that
 * differ.
 */
#include "scenes/kit/RectBoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void RectBoxCollider::Sync() {
    BoxCollider2D* b = box ? box.get() : gameObject()->GetComponent<BoxCollider2D>();
    RectTransform* rt = RectTransform::Get(gameObject());
    if (!b || !rt) return;
    const Rect r = rt->rect();
    const Vec2 size{r.width + 2 * margin, r.height + 2 * margin};
    // The margin grows both sides alike, so it leaves the centre alone: width 100 from x = -50
    // gives 0.
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (b->size() != size) b->SetSize(size);
    if (b->offset() != centre) b->SetOffset(centre);
}

}  // namespace tv
