/*
 * Turns a drag into a bar along one axis. Update fixes the axis once the pointer has moved past
 * kDragStart, then recounts the box each frame while it is drawn; CountCorners replaces the extent
 * across the bar with barSpan.
 */
#include "drawing/BoxRestrictedDrawer.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

namespace {
constexpr float kDragStart = 0.1f;
}  // namespace

void BoxRestrictedDrawer::CountCorners(Vec2 start, Vec2 end) {
    SpriteLineDrawer::CountCorners(start, end);
    if (clampY) {
        // A horizontal bar: on the side of the press line the finger went.
        minY = end.y < start.y ? start.y - barSpan : start.y;
        // With the press at y 2, barSpan 1 and the finger at y 1.5, the bar covers 1 to 2; with
        // the finger at 2 or above, it covers 2 to 3.
        maxY = minY + barSpan;
    } else if (clampX) {
        minX = end.x < start.x ? start.x - barSpan : start.x;
        maxX = minX + barSpan;
    }
}

void BoxRestrictedDrawer::Update() {
    if (PauseAndTimeManager::paused || controlledFromOutside || !listenDrawInput) return;
    Input* in = engine().Get<Input>();
    if (!in) return;
    Vec2 p = PointerWorld();
    if (mouseDown && !deltaGot && Vec2::Distance(pointStarted, p) > kDragStart) {
        blockDirections = true;
        // The larger movement wins, and a tie such as (0.2, 0.2) gives the vertical bar.
        if (std::fabs(p.x - pointStarted.x) > std::fabs(p.y - pointStarted.y)) {
            clampY = true;
            yClamped = pointStarted.y;
        } else {
            clampX = true;
            xClamped = pointStarted.x;
        }
        BeginDrag(p);
    }
    // A press on the pause button draws nothing here either: it pauses the game.
    if (in->GetPointerDown() && !(pressOnPauseButton && pressOnPauseButton())) {
        mouseDown = true;
        pointStarted = p;
    }
    if (in->GetPointerUp() && mouseDown) {
        Release(p);
        // Cleared after Release, so the clamps still hold while it runs. A clampY left set would
        // win over clampX in CountCorners at the next vertical drag.
        clampX = clampY = blockDirections = false;
    }
    if (beingDrawn) {
        pointOfEnd = p;
        CountCorners(pointStarted, pointOfEnd);
        DrawDashedEdges(FullDistX(), FullDistY());
    }
}

}  // namespace tv
