/*
 * Passes each handle call on to the shared node, and does nothing or returns a neutral value when
 * the handle is empty. The setters only write fields, which the node reads when it is next driven.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Object.h"

namespace tv {

Tween& Tween::SetEase(Ease ease) {
    if (auto n = Node()) n->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto n = Node()) n->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto n = Node()) {
        n->loops = loops == 0 ? 1 : loops;
        n->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto n = Node()) n->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLink(const Object* owner) {
    if (auto n = Node()) {
        // This replaces the target set at creation. A null owner clears it, and the tween then
        // runs without a life check.
        n->target = owner ? owner->id() : ObjectId{};
        n->hasTarget = owner != nullptr;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto n = Node()) n->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto n = Node()) n->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto n = Node()) n->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // The local copy keeps the node alive even if a callback drops the last other handle.
    auto n = Node();
    if (!n || n->killed || n->completed) return;
    // An endless tween has no end to jump to, so it is just killed where it stands.
    if (complete && n->loops >= 0) {
        // Span counts delay and loops: 0.5 s of delay and 3 loops of 1 s give 3.5.
        n->position = n->Span();
        n->Goto(n->position);  // end values and OnComplete (unless the target is gone)
    }
    n->MarkKilled();
}

void Tween::Pause() {
    if (auto n = Node()) n->paused = true;
}
void Tween::Play() {
    if (auto n = Node()) n->paused = false;
}

bool Tween::IsActive() const {
    auto n = Node();
    return n && !n->killed && !n->completed && n->TargetAlive();
}
bool Tween::IsPlaying() const {
    auto n = Node();
    return IsActive() && !n->paused;
}
bool Tween::IsComplete() const {
    auto n = Node();
    return n && n->completed;
}
float Tween::Duration() const {
    auto n = Node();
    return n ? n->duration : 0.0f;
}

}  // namespace tv
