#pragma once
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEventData.h"

namespace tv {

class Engine;
class GameObject;
class Input;

/// Turns the Input service's pointer and touches into UI events: enter / exit,
/// down / up / click, and begin drag / drag / end drag once a press has moved
/// `pixelDragThreshold` pixels. Every finger is a pointer of its own; the mouse
/// is pointer -1. Hits come from the GraphicRaycasters of the enabled canvases,
/// the highest sorting order first.
///
/// Runs in BeginFrame, so add it after the Input system: controls react before
/// any Update, and IsPointerOverInteractive is ready for world input.
class EventSystem : public System {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float pixelDragThreshold = 10;
    /// Seconds within which a second click on the same object counts as a double.
    float doubleClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    /// Every raycast target under `position` (screen pixels, y up), front to back.
    void RaycastAll(Vec2 position, std::vector<RaycastResult>& out) const;
    /// Whether a tap on the middle of `go` would reach it: the front-most raycast target
    /// there is `go` or a part of it (its icon, its label), not a panel or blocker over it.
    bool TapWouldReach(const GameObject& go) const;
    /// Whether a UI raycast target is under the primary pointer (this frame).
    bool IsPointerOverGameObject() const { return overAny_; }
    /// Whether the primary pointer is over UI that takes it: a control, a panel or
    /// an input blocker (any raycast target; they cover whatever lies below).
    /// World input (line drawing) leaves the pointer alone then.
    bool IsPointerOverInteractive() const { return overInteractive_; }
    /// The same question for any point (screen pixels, y down, as Input reports).
    bool IsPointerOverInteractive(Vec2 screenPosYDown) const;

    void BeginFrame(Engine& engine) override;
    /// The pointer data of a pointer id, if it is being tracked.
    const PointerEventData* pointer(int id) const;

private:
    void Process();
    void ProcessPointer(PointerEventData& d, Vec2 pos, bool pressed, bool released, bool held, bool touch, int touches);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    bool Interactive(Vec2 posYUp) const;
    Vec2 ToUi(Vec2 screenYDown) const;

    Engine& engine_;
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool overAny_ = false;
    bool overInteractive_ = false;
    mutable std::vector<RaycastResult> scratch_;
};

}  // namespace tv
