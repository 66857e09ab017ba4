/*
 * Stretches a two-point line from the press point to the pointer while a drag lasts, and hides it
 * on release. Presses are handled before the positions are written, so a new drag starts at zero
 * length and does not show the previous line.
 */
#include "drawing/LineDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace tv {

void LineDrawer::Update() {
    Input* in = engine().Get<Input>();
    Camera* cam = Camera::main(engine());
    if (!in || !cam) return;
    const Vec2 w = cam->ScreenToWorldPoint(in->mousePosition());
    LineRenderer* r = lr.get();
    if (in->GetPointerDown()) {
        beingDrawn = true;
        pointStarted = {w.x, w.y, 0};
        if (r) r->SetEnabled(true);
    }
    if (in->GetPointerUp()) {
        beingDrawn = false;
        if (r) r->SetEnabled(false);
    }
    if (beingDrawn) {
        pointOfEnd = {w.x, w.y, 0};
        positions = {pointStarted, pointOfEnd};
        if (r) r->SetPositions({pointStarted.xy(), pointOfEnd.xy()});
    }
}

}  // namespace tv
