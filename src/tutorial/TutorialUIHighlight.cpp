#include "tutorial/TutorialUIHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "session/ISoundPlayer.h"
#include "tutorial/TutorialHighlightBAnim.h"

namespace tv {

namespace {

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

/// A UI element's rectangle in world space (screen pixels, y up).
bool WorldRect(GameObject* g, Vec2& min, Vec2& max) {
    RectTransform* rt = g ? RectTransform::Get(g) : nullptr;
    if (!rt) return false;
    Vec2 c[4];
    rt->GetWorldCorners(c);
    min = max = c[0];
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

TutorialHighlightBAnim* PulseOf(Button* b) {
    return b ? b->GetComponent<TutorialHighlightBAnim>() : nullptr;
}

}  // namespace

void TutorialUIHighlight::SetHighButton(Button* button) {
    buttonHigh = button;
    if (button) Log::Info("Tutorial ui highlight button: " + button->gameObject()->name());
}

void TutorialUIHighlight::SetOtherButtons(const std::vector<Button*>& buttons) {
    otherButtons.clear();
    for (Button* b : buttons) otherButtons.emplace_back(b);
    if (shown_) ListenForPresses();
}

void TutorialUIHighlight::SetHighObject(GameObject* object) {
    highObject = object;
}

void TutorialUIHighlight::SetText(const std::string& text) {
    if (Text* t = defaultLbl.get()) t->SetText(text);
}

void TutorialUIHighlight::SetCorrectLabel(HighlightMessageType messageType) {
    type_ = messageType;
    Show(upgradePlate.get(), messageType == HighlightMessageType::UpgradeHealth && upgradeLbl);
    if (Text* t = upgradeLbl.get()) Show(t->gameObject(), messageType == HighlightMessageType::UpgradeHealth);
    Show(defaultPlate.get(), static_cast<bool>(defaultLbl));
    if (Text* t = defaultLbl.get()) Show(t->gameObject(), true);
}

void TutorialUIHighlight::HideParts() {
    for (GameObject* g : {backgroundPnl.get(), upgradePlate.get(), defaultPlate.get()}) Show(g, false);
    if (RectTransform* s = spot.get()) Show(s->gameObject(), false);
    if (RectTransform* h = hand.get()) Show(h->gameObject(), false);
    shown_ = false;
}

void TutorialUIHighlight::Activate(HighlightMessageType messageType, float delayBakcground,
                                   bool noButtonAnim) {
    dontAnimateButton = noButtonAnim;
    type_ = messageType;
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();  // over everything else of its canvas
    if (showRoutine_) StopRoutine(showRoutine_);
    if (!shown_) HideParts();
    showRoutine_ = StartRoutine(ShowAfter(delayBakcground));
}

Routine TutorialUIHighlight::ShowAfter(float delay) {
    // Nothing of the overlay shows before the delay is over, then all of it together.
    if (delay != 0) co_await WaitForSecondsRealtime(delay);
    Show(backgroundPnl.get(), true);
    SetCorrectLabel(type_);
    if (!shown_)
        for (const Ref<CanvasGroup>& g : fadeGroups)
            if (CanvasGroup* c = g.get()) c->alpha = 0;
    clock_ = 0;
    shown_ = true;
    if (soundOnActivation) ISoundPlayer::Play(engine(), SoundName::TargetAchieved);
    if (!highObject)
        if (Button* b = buttonHigh.get()) highObject = b->gameObject();
    if (GameObject* h = highObject.get()) Lift(h);
    for (const Ref<GameObject>& o : otherHighObjects)
        if (GameObject* g = o.get()) {
            Log::Info("hgo");
            Lift(g);
        }
    Place();
    ListenForPresses();
    Button* b = buttonHigh.get();
    TutorialHighlightBAnim* pulse = PulseOf(b);
    if (b && pulse && !dontAnimateButton) {
        // A beat before it may be pressed: the player sees what is asked first.
        b->SetInteractable(false);
        locked_ = true;
        co_await WaitForSecondsRealtime(delayForHighButtonAnim);
        Unlock();
        if (TutorialHighlightBAnim* p = PulseOf(buttonHigh.get())) p->SetTutorialAnim();
    }
}

void TutorialUIHighlight::Unlock() {
    if (!locked_) return;
    locked_ = false;
    if (Button* b = buttonHigh.get()) b->SetInteractable(true);
}

void TutorialUIHighlight::ListenForPresses() {
    presses_.clear();
    auto close = [this] { Deactivate(); };
    if (Button* b = buttonHigh.get()) presses_.push_back(b->onClick.Subscribe(close));
    for (const Ref<Button>& o : otherButtons)
        if (Button* b = o.get()) presses_.push_back(b->onClick.Subscribe(close));
}

bool TutorialUIHighlight::WhollyOnScreen(const Engine& engine, GameObject* go) {
    RectTransform* rt = RectTransform::Get(go);
    const Screen* screen = engine.Get<Screen>();
    if (!rt || !screen) return false;
    Vec2 c[4];
    rt->GetWorldCorners(c);
    return c[0].x >= 0 && c[0].y >= 0 && c[2].x <= static_cast<float>(screen->width()) &&
           c[2].y <= static_cast<float>(screen->height());
}

void TutorialUIHighlight::Lift(GameObject* object) {
    for (const Lifted& l : lifted_)
        if (l.object.get() == object) return;  // already up
    Transform* layer = liftLayer ? liftLayer->transform() : transform();
    Transform* t = object->transform();
    Lifted l;
    l.object = object;
    l.parent = t->parent() ? t->parent()->gameObject() : nullptr;
    l.sibling = t->GetSiblingIndex();
    l.localScale = t->localScale();
    l.localRotation = t->localRotation();
    RectTransform* rt = RectTransform::Get(object);
    Vec2 min, max;
    if (rt) {
        l.rect = true;
        l.anchorMin = rt->anchorMin();
        l.anchorMax = rt->anchorMax();
        l.pivot = rt->pivot();
        l.sizeDelta = rt->sizeDelta();
        l.anchoredPosition = rt->anchoredPosition();
        WorldRect(object, min, max);
    }
    const Vec3 world = t->position();
    const Vec2 size = rt ? rt->size() : Vec2{};
    // A control in a laid-out list (a gallery card in its grid) leaves a stand-in of its own
    // size behind, so its neighbours do not close up the gap while it is lifted.
    if (rt && l.parent && l.parent->GetComponent<LayoutGroup>()) {
        GameObject* place = object->scene()->CreateGameObject(object->name() + " place", t->parent());
        if (RectTransform* prt = RectTransform::Of(place)) {
            prt->SetAnchors(l.anchorMin, l.anchorMax);
            prt->SetPivot(l.pivot);
            prt->SetSizeDelta(l.sizeDelta);
            prt->SetAnchoredPosition(l.anchoredPosition);
        }
        place->transform()->SetSiblingIndex(l.sibling);
        l.placeholder = place;
    }
    t->SetParent(layer, true);
    if (rt) {
        // Pinned to a point of the new parent at its own size: a stretched control keeps
        // its rectangle instead of taking the overlay's.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        t->SetPosition(world);
    }
    lifted_.push_back(l);
}

void TutorialUIHighlight::PutBack() {
    // Last lifted goes back first, so siblings regain their order.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        if (GameObject* place = it->placeholder.get()) {
            place->SetActive(false);  // out of the layout at once; gone at the frame's end
            Destroy(place);
        }
        GameObject* g = it->object.get();
        if (!g) continue;
        GameObject* parent = it->parent.get();
        Transform* t = g->transform();
        t->SetParent(parent ? parent->transform() : nullptr, false);
        t->SetLocalScale(it->localScale);
        t->SetLocalRotation(it->localRotation);
        if (it->rect)
            if (RectTransform* rt = RectTransform::Get(g)) {
                rt->SetAnchors(it->anchorMin, it->anchorMax);
                rt->SetPivot(it->pivot);
                rt->SetSizeDelta(it->sizeDelta);
                rt->SetAnchoredPosition(it->anchoredPosition);
            }
        t->SetSiblingIndex(it->sibling);
    }
    lifted_.clear();
}

void TutorialUIHighlight::Deactivate() {
    if (dontDeactivate) return;
    presses_.clear();
    Unlock();
    PutBack();
    HideParts();
    gameObject()->SetActive(false);
    if (specialAction) specialAction(0);
    if (TutorialHighlightBAnim* p = PulseOf(buttonHigh.get())) p->DisableAnim();
}

void TutorialUIHighlight::OnDisable() {
    // Switched off by its scene rather than closed: the lifted controls still go home.
    presses_.clear();
    Unlock();
    PutBack();
}

void TutorialUIHighlight::Place() {
    // The light, the hand and the words go to what is to be pressed, even when a larger
    // object around it is lifted with it.
    Button* pressed = buttonHigh.get();
    GameObject* target =
        pressed && pressed->gameObject()->activeInHierarchy() ? pressed->gameObject() : highObject.get();
    Vec2 min, max, smin, smax;
    if (!WorldRect(target, min, max) || !WorldRect(gameObject(), smin, smax)) {
        if (RectTransform* s = spot.get()) Show(s->gameObject(), false);
        if (RectTransform* h = hand.get()) Show(h->gameObject(), false);
        return;
    }
    const float scale = std::max(transform()->lossyScale().x, 1e-4f);
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 size = max - min;
    if (RectTransform* s = spot.get()) {
        const float d = std::max(size.x, size.y) * spotScale / scale;
        s->SetSizeDelta({d, d});
        s->transform()->SetPosition({centre.x, centre.y, 0});
        Show(s->gameObject(), true);
    }
    if (!placeAroundControl) return;
    // The message goes above a control in the lower part of the screen and below one in
    // the upper part. The hand points up at the control from below when there is room
    // there, else down from above, and then the message stands clear of it.
    const bool low = centre.y < (smin.y + smax.y) * 0.55f;
    RectTransform* h = hand.get();
    const float handH = h ? h->size().y * scale : 0;
    const float reach = handH * 0.5f + handGap * scale;
    const bool handBelow = !h || min.y - reach - handH * 0.5f - handBob * scale > smin.y;
    // The hand on the message's side of the control: the message steps past it.
    const bool handOnMessageSide = low != handBelow;
    const float handRoom = handOnMessageSide ? handH + (handGap + handBob) * scale : 0;
    for (GameObject* plate : {defaultPlate.get(), upgradePlate.get()}) {
        RectTransform* rt = plate ? RectTransform::Get(plate) : nullptr;
        if (!rt || !plate->activeSelf()) continue;
        const float ph = rt->size().y * scale;
        const float y =
            low ? max.y + handRoom + labelGap * scale + ph * 0.5f : min.y - handRoom - labelGap * scale - ph * 0.5f;
        // Kept on screen with a margin, over the control where it can be.
        const float halfW = rt->size().x * scale * 0.5f + screenMargin * scale;
        const float x = halfW * 2 < smax.x - smin.x ? std::clamp(centre.x, smin.x + halfW, smax.x - halfW)
                                                    : (smin.x + smax.x) * 0.5f;
        plate->transform()->SetPosition({x, y, 0});
    }
    if (h) {
        handDir_ = handBelow ? Vec2{0, 1} : Vec2{0, -1};
        const float edge = handBelow ? min.y : max.y;
        handRest_ = {centre.x + size.x * 0.18f, edge - handDir_.y * reach};
        h->transform()->SetRotation(handBelow ? 0 : 180);
        h->transform()->SetPosition({handRest_.x, handRest_.y, 0});
        Show(h->gameObject(), true);
    }
}

void TutorialUIHighlight::LateUpdate() {
    if (!shown_) return;
    const float dt = time().unscaledDeltaTime;
    clock_ += dt;
    const float a = fadeSeconds > 0 ? std::min(1.0f, clock_ / fadeSeconds) : 1;
    for (const Ref<CanvasGroup>& g : fadeGroups)
        if (CanvasGroup* c = g.get()) c->alpha = a;
    if (RectTransform* h = hand.get(); h && h->gameObject()->activeSelf() && handBobSeconds > 0) {
        const float scale = transform()->lossyScale().x;
        const float beat = 0.5f - 0.5f * std::cos(2 * kPi * clock_ / handBobSeconds);
        const Vec2 p = handRest_ - handDir_ * (handBob * scale * (1 - beat));
        h->transform()->SetPosition({p.x, p.y, 0});
    }
}

}  // namespace tv
