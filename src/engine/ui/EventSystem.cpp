/*
 * Turns each frame's touches and mouse state into handler calls on UI objects. Process keeps a
 * PointerEventData between frames for each finger and for the mouse, and passes positions, flipped
 * to y up, to ProcessPointer. That raycasts, then handles press, release or drag, while
 * HandleEnterExit keeps the hovered chain in step. The targets and start position stored by a
 * press are what later drag and release frames act on. One last raycast sets the flags that world
 * input reads.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace tv {

EventSystem::EventSystem(Engine& engine) : engine_(engine) { engine_.Provide<EventSystem>(this); }

EventSystem::~EventSystem() {
    if (engine_.Get<EventSystem>() == this) engine_.Provide<EventSystem>(nullptr);
}

// The selection is stored before either callback, so a handler reading currentSelectedGameObject
// already sees the new object. Selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Raycasts at the average of corners 0 and 2, then climbs from the front hit to the root. Meeting
// `go` on the way means the hit is `go` or a descendant, so a button's label counts.
bool EventSystem::TapWouldReach(const GameObject& go) const {
    RectTransform* rt = RectTransform::Get(const_cast<GameObject*>(&go));
    if (!rt || !go.activeInHierarchy()) return false;
    Vec2 c[4];
    rt->GetWorldCorners(c);
    std::vector<RaycastResult> hits;
    RaycastAll((c[0] + c[2]) * 0.5f, hits);
    if (hits.empty() || !hits.front().gameObject) return false;
    for (const Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t == go.transform()) return true;
    return false;
}

// Walks the canvases from last to first and lets each raycaster append its own hits, so
// out.front() is the topmost target. Without a UiSystem the list ends up empty.
void EventSystem::RaycastAll(Vec2 pos, std::vector<RaycastResult>& out) const {
    out.clear();
    auto* ui = engine_.Get<UiSystem>();
    if (!ui) return;
    auto canvases = ui->SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (auto* r = (*it)->gameObject()->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled()) r->Raycast(pos, out);
}

// On a screen 1920 pixels high, y 100 from the top becomes 1820 from the bottom.
Vec2 EventSystem::ToUi(Vec2 p) const {
    float h = 0;
    if (auto* s = engine_.Get<Screen>()) h = static_cast<float>(s->height());
    return {p.x, h - p.y};
}

bool EventSystem::Interactive(Vec2 pos) const {
    RaycastAll(pos, scratch_);
    return !scratch_.empty();
}

bool EventSystem::IsPointerOverInteractive(Vec2 screenPosYDown) const { return Interactive(ToUi(screenPosYDown)); }

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::BeginFrame(Engine&) { Process(); }

void EventSystem::Process() {
    Input* in = engine_.Get<Input>();
    overAny_ = overInteractive_ = false;
    if (!in) return;
    // Lifted fingers are left out, and the count is taken before any event goes out, so the
    // pointers handled this frame share one touchCount.
    int fingers = 0;
    for (const Touch& t : in->touches())
        if (t.phase != TouchPhase::Ended) ++fingers;
    std::set<int> seen;
    for (const Touch& t : in->touches()) {
        seen.insert(t.fingerId);
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerEventData& d = it->second;
        if (fresh) d.pointerId = t.fingerId;
        bool pressed = t.phase == TouchPhase::Began, released = t.phase == TouchPhase::Ended;
        ProcessPointer(d, ToUi(t.position), pressed, released, !released, true, fingers);
        if (released) pointers_.erase(it);
    }
    // Fingers that vanished without an Ended phase (focus loss) let go quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Ids below zero are skipped because the mouse pointer is not in `seen` and would
        // otherwise be released every frame.
        if (it->first >= 0 && !seen.count(it->first)) {
            ProcessPointer(it->second, it->second.position, false, true, false, true, fingers);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (!in->pointerIsTouch() || in->touchCount() == 0) {
        auto [it, fresh] = pointers_.try_emplace(-1);
        PointerEventData& d = it->second;
        if (fresh) d.pointerId = -1;
        // While Input reports touch, pointer -1 runs only with no touches present, and then with
        // its buttons forced off, so it can hover but not press.
        bool mouse = !in->pointerIsTouch();
        ProcessPointer(d, ToUi(in->mousePosition()), mouse && in->GetPointerDown(), mouse && in->GetPointerUp(),
                       mouse && in->GetPointer(), false, fingers);
    }
    Vec2 primary = ToUi(in->pointerPosition());
    // Asked again after the handlers, so a graphic that one of them has just disabled no longer
    // counts.
    RaycastAll(primary, scratch_);
    overAny_ = !scratch_.empty();
    overInteractive_ = overAny_;  // a blocker covers the world just as a control does
}

void EventSystem::ProcessPointer(PointerEventData& d, Vec2 pos, bool pressed, bool released, bool held, bool touch,
                                 int touches) {
    // A press starts with no delta; otherwise a new finger would report the jump from its default
    // position.
    d.delta = pressed ? Vec2{} : pos - d.position;
    d.position = pos;
    d.touchCount = touches;
    d.used = false;
    RaycastAll(pos, scratch_);
    // The front hit is copied into d before any handler runs, since a handler that calls
    // IsPointerOverInteractive with a point refills scratch_.
    d.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
    GameObject* current = d.pointerCurrentRaycast.gameObject.get();
    double now = engine_.time().unscaledTime;

    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = pos;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        HandleEnterExit(d, current);
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // An object that takes clicks but not presses still becomes the press target, or the
        // release could not match it.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        if (press && press == d.pointerPress.get() && now - d.clickTime < doubleClickTime) {
            ++d.clickCount;
        } else {
            d.clickCount = 1;
        }
        d.clickTime = now;
        d.pointerPress = press;
        d.rawPointerPress = current;
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        d.pointerDrag = drag;
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
        // Pressing where nothing takes selection gives null here and so clears the current
        // selection.
        GameObject* sel = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
        if (sel != selected_.get()) SetSelectedGameObject(sel);
    }

    if (released) {
        if (GameObject* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the click handler under the release to be the object that took the press.
        // Sliding from one button to another and letting go clicks neither.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        if (d.pointerPress.get() && d.pointerPress.get() == clickHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (GameObject* g = d.pointerDrag.get(); g && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
        // A lifted finger hovers over nothing, so what it entered is exited; the mouse stays where
        // it is.
        HandleEnterExit(d, touch ? nullptr : current);
        return;
    }

    if (!touch || held) HandleEnterExit(d, current);

    if (held && d.pointerDrag.get()) {
        GameObject* drag = d.pointerDrag.get();
        if (!d.dragging) {
            float t = pixelDragThreshold;
            // Both sides are squared: with a threshold of 10, a move of 6 by 8 pixels gives 100 >=
            // 100 and starts the drag.
            if (!d.useDragThreshold || (d.pressPosition - pos).SqrLength() >= t * t) {
                ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                d.dragging = true;
            }
        }
        if (d.dragging) {
            // Once dragging, the press no longer ends in a click.
            if (GameObject* p = d.pointerPress.get(); p && p != drag) {
                // A button pressed inside a draggable list is let go as the list takes over. If
                // press and drag target are the same object, it gets OnPointerUp at the release
                // instead.
                ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress.Reset();
                d.rawPointerPress.Reset();
            }
            d.eligibleForClick = false;
            if (d.pointerDrag.get())
                ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
        }
    }
}

// Sends exits from the old object up to the nearest common ancestor, then enters from the new one
// up to it. Moving from a button's icon to its label leaves the button itself entered, with no
// call. With no old or no new object, everything hovered is exited first.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* enter) {
    GameObject* old = d.pointerEnter.get();
    if (!enter || !old) {
        for (auto& h : d.hovered)
            if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        d.pointerEnter.Reset();
        if (!enter) return;
        old = nullptr;
    }
    if (old == enter) return;
    // Objects above both stay entered.
    auto parentOf = [](GameObject* g) -> GameObject* {
        Transform* p = g->transform()->parent();
        return p ? p->gameObject() : nullptr;
    };
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = parentOf(a))
        for (GameObject* b = enter; b; b = parentOf(b))
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* a = old; a && a != common; a = parentOf(a)) {
        ExecuteEvents::Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered, [a](const Ref<GameObject>& r) { return r.get() == a || !r; });
    }
    d.pointerEnter = enter;
    for (GameObject* b = enter; b && b != common; b = parentOf(b)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(b, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(b);
    }
}

}  // namespace tv
