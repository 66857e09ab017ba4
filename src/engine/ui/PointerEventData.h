#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Graphic;

/// One hit of a UI raycast. Results are ordered front to back.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  ///< of the canvas
    int depth = 0;         ///< draw order within the canvas (higher is in front)
    Vec2 worldPosition;    ///< the point, in screen pixels y up
    bool isValid() const { return gameObject.Alive(); }
};

/// What a handler learns about the pointer. Positions are screen pixels with the
/// origin at the bottom-left and y up (the canvases' world space).
struct PointerEventData {
    int pointerId = 0;  ///< -1 for the mouse, the touch id otherwise
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    double clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    /// Fingers down when the event was made (ScrollRectNoMultiTouch reads it).
    int touchCount = 0;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     ///< the object that takes the click
    Ref<GameObject> rawPointerPress;  ///< what was hit on press, handler or not
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool used = false;
    void Use() { used = true; }
};

}  // namespace tv
