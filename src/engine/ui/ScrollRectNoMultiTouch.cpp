/*
 * Puts a touch count check before the base drag handlers: extra touches end the drag and set
 * suspended_, and the next single-touch move starts it afresh.
 */
#include "engine/ui/ScrollRectNoMultiTouch.h"

#include "engine/ui/PointerEventData.h"

namespace tv {

void ScrollRectNoMultiTouch::OnBeginDrag(PointerEventData& e) {
    if (e.touchCount > 1) {
        suspended_ = true;
        dragging_ = false;
        velocity_ = {};
        return;
    }
    suspended_ = false;
    ScrollRect::OnBeginDrag(e);
}

void ScrollRectNoMultiTouch::OnDrag(PointerEventData& e) {
    if (e.touchCount > 1) {
        suspended_ = true;
        dragging_ = false;
        // Cleared as well, because LateUpdate would glide on it once dragging_ is false.
        velocity_ = {};
        return;
    }
    if (suspended_) {
        suspended_ = false;
        RestartDrag(e);
        return;
    }
    ScrollRect::OnDrag(e);
}

void ScrollRectNoMultiTouch::OnEndDrag(PointerEventData& e) {
    suspended_ = false;
    ScrollRect::OnEndDrag(e);
    if (e.touchCount > 1) velocity_ = {};
}

}  // namespace tv
