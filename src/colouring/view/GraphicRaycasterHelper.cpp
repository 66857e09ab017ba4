/*
 * Turns a finished tap into a painted area or a collider query. Update detects the tap, and
 * Examine walks the raycast hits in order, trying area images at once but only saving a collider
 * field hit. The saved position is cast after the walk, when no image has taken the tap.
 */
#include "colouring/view/GraphicRaycasterHelper.h"

#include "colouring/ColliderAreaMapper.h"
#include "colouring/ColorArea.h"
#include "colouring/HitTest.h"
#include "colouring/view/OverlapCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tv {

void GraphicRaycasterHelper::Awake() {
    if (!m_Raycaster) m_Raycaster = GetComponent<GraphicRaycaster>();
}

void GraphicRaycasterHelper::SetOverlapCast(OverlapCast* o) {
    overlapCast = o;
}

void GraphicRaycasterHelper::Update() {
    Input* input = engine().Get<Input>();
    if (!input) return;
    // Step comes first so the tracker sees every frame, even while picking is switched off.
    if (!taps_.Step(*input) || !checkHitsAgainstColorPic) return;
    Examine(TapTracker::PointerUp(engine()));
}

bool GraphicRaycasterHelper::Examine(Vec2 pointer) {
    GraphicRaycaster* raycaster = m_Raycaster.get();
    if (!raycaster) return false;
    hits_.clear();
    raycaster->Raycast(pointer, hits_);
    OverlapCast* oc = overlapCast.get();
    const bool outside = oc && oc->enableOutsideCast;
    bool remembered = false;
    for (const RaycastResult& hit : hits_) {
        GameObject* go = hit.gameObject.get();
        if (!go) continue;
        const bool mapper = go->CompareTag(ColliderAreaMapper::kTag);
        if (outside && mapper) {
            oc->SaveDataForOverlapCheck(hit, pointer);
            remembered = true;
        }
        if (HitTest* h = go->GetComponent<HitTest>()) {
            // A refused click lets the tap fall through to the next hit.
            if (h->ClickOnImage(pointer)) return true;
            continue;
        }
        if (mapper || go->GetComponent<ColorArea>()) continue;
        // What lies behind the picture does not matter; what lies over it keeps the tap.
        if (remembered) break;
        // Something else was hit before the field, so it keeps the tap and nothing is cast.
        return false;
    }
    if (outside && remembered) {
        oc->DoOverlapCheckWithSavedPos();
        return true;
    }
    return false;
}

}  // namespace tv
