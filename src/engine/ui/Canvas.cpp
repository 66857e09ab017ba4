/*
 * Ties a canvas to the UiSystem, which does the layout: enabling registers the canvas, disabling
 * drops its entries and unregisters it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace tv {

Canvas::Canvas() { SetWantsFrameCallbacks(false); }

void Canvas::OnAttach() { RectTransform::Of(gameObject()); }

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// Climbs through all ancestors, since plain elements may lie between two canvases.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    // An engine without a UiSystem is allowed; the canvas is then not registered.
    if (auto* ui = engine().Get<UiSystem>()) ui->Register(this);
}

void Canvas::OnDisable() {
    entries_.clear();
    if (auto* ui = engine().Get<UiSystem>()) ui->Unregister(this);
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
    if (auto* ui = engine.Get<UiSystem>()) ui->LayoutNow();
}

}  // namespace tv
