/*
 * Turns taps into calls on a collider field, at a point in the mapper's local space. One path
 * takes two steps: a hit is saved first and the field is asked later. The other runs in Update and
 * raycasts by itself. Both pass the click size as a fraction of 1.
 */
#include "colouring/view/OverlapCast.h"

#include <vector>

#include "colouring/ColliderAreaMapper.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColoringTestManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tv {

void OverlapCast::Awake() {
    if (!m_Raycaster) m_Raycaster = GetComponent<GraphicRaycaster>();
}

void OverlapCast::SaveDataForOverlapCheck(const RaycastResult& hit, Vec2 pointer) {
    if (!enableOutsideCast) return;
    GameObject* go = hit.gameObject.get();
    ColliderAreaMapper* mapper = go ? go->GetComponent<ColliderAreaMapper>() : nullptr;
    if (!mapper) return;
    savedLocalPos = mapper->CursorLocalPosition(pointer);
    hasSavedPos = true;
}

void OverlapCast::DoOverlapCheckWithSavedPos() {
    if (!enableOutsideCast || !hasSavedPos) return;
    // Cleared before the call, so one saved point serves one check.
    hasSavedPos = false;
    if (ColliderFieldCol* f = colliderField.get()) f->ClickOnField(savedLocalPos, clickSizePerc * 0.01f);
}

void OverlapCast::Update() {
    Input* input = engine().Get<Input>();
    if (!input) return;
    // Stepped before the switch is tested, so the tracker also sees frames with auto cast off.
    const bool tap = taps_.Step(*input);
    if (!enableAutoCast || !tap) return;
    GraphicRaycaster* raycaster = m_Raycaster.get();
    ColliderFieldCol* field = colliderField.get();
    if (!raycaster || !field) return;
    const Vec2 up = TapTracker::PointerUp(engine());
    std::vector<RaycastResult> hits;
    raycaster->Raycast(up, hits);
    for (const RaycastResult& hit : hits) {
        GameObject* go = hit.gameObject.get();
        // Only the first tagged hit counts; the loop ends there even without a mapper.
        if (!go || !go->CompareTag(ColliderAreaMapper::kTag)) continue;
        ColliderAreaMapper* mapper = go->GetComponent<ColliderAreaMapper>();
        if (!mapper) break;
        clickSizePerc = ColoringTestManager::AutoCastClickSizePerc();
        field->ClickOnField(mapper->CursorLocalPosition(up), clickSizePerc * 0.01f);
        break;
    }
}

}  // namespace tv
