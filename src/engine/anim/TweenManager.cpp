/*
 * Creates tweens and steps them once per frame. New nodes wait in pending_ until Advance moves
 * them to active_, adds the frame's time to each playing node's position and calls Goto, which
 * applies values and runs callbacks. Killing only marks a node; Advance removes and releases
 * finished ones after its walk, so the list keeps its shape while callbacks run. A node that has
 * joined a sequence counts as finished here, because the sequence drives it from then on.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/anim/SequenceNode.h"
#include "engine/anim/ShakeTweener.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace tv {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() {
    for (auto* list : {&active_, &pending_})
        for (auto& n : *list) {
            // Handles may outlive the manager, so nodes are marked dead as well as emptied;
            // IsActive then answers false.
            n->MarkKilled();
            n->Release();
        }
}

void TweenManager::Install() {
    engine_.AddSystem(this);
    engine_.Provide<TweenManager>(this);
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenNode> node, const Object* target, float duration) {
    node->duration = duration > 0 ? duration : 0;
    if (target) {
        node->target = target->id();
        node->hasTarget = true;
    }
    // The handle takes its share of the node before the move below empties the pointer.
    Tween handle{node};
    pending_.push_back(std::move(node));
    return handle;
}

Tween TweenManager::Move(Transform* t, Vec3 end, float duration) {
    // The lambdas hold a bare pointer. That works because t is also the target, and Goto checks
    // that it is alive before it reads or writes through them.
    return To<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}
Tween TweenManager::LocalMove(Transform* t, Vec3 end, float duration) {
    return To<Vec3>(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration);
}
Tween TweenManager::Scale(Transform* t, Vec3 end, float duration) {
    return To<Vec3>(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}
Tween TweenManager::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}
Tween TweenManager::Rotate(Transform* t, float degrees, float duration) {
    return To<float>(
        t, [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, degrees, duration);
}
Tween TweenManager::LocalRotate(Transform* t, float degrees, float duration) {
    return To<float>(
        t, [t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); }, degrees, duration);
}

Tween TweenManager::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}
Tween TweenManager::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    detail::ShakeTweener::Settings s{strength, vibrato, randomness, snapping, fadeOut};
    return Add(std::make_shared<detail::ShakeTweener>(t, engine_.random(), s), t, duration);
}

Tween TweenManager::Value(const Object* owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
    auto node = std::make_shared<detail::ValueTweener<float>>(nullptr, std::move(setter), to);
    // The fixed start makes Capture skip the getter, which is null here.
    node->SetStart(from);
    return Add(std::move(node), owner, duration);
}

Tween TweenManager::DelayedCall(const Object* owner, float seconds, std::function<void()> fn) {
    // With neither getter nor setter the node is only a clock, and fn runs as its completion. Zero
    // or negative seconds make it fire on the next pass, and Kill(true) runs it early.
    auto node = std::make_shared<detail::ValueTweener<float>>(nullptr, nullptr, 0.0f);
    node->ease = Ease::Linear;
    node->onComplete = std::move(fn);
    return Add(std::move(node), owner, seconds);
}

Sequence TweenManager::CreateSequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    Sequence s{std::shared_ptr<detail::TweenNode>(node)};
    // Queued directly, not through Add, because a sequence takes its duration from its items and
    // starts with no target.
    pending_.push_back(std::move(node));
    return s;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto killIn = [&](auto& list) {
        // A copy: completing may run callbacks that make new tweens.
        auto snapshot = list;
        for (auto& node : snapshot) {
            // Checked at each node's turn, since a callback run by an earlier kill may have ended
            // this one; it is then not counted.
            if (Finished(*node) || !node->hasTarget || node->target != target->id()) continue;
            Tween(node).Kill(complete);
            ++n;
        }
    };
    killIn(active_);
    // This copy is made after the active tweens are dealt with, so tweens for the same target made
    // by their completion callbacks are killed too.
    killIn(pending_);
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Both lists are copied up front, so tweens created by completion callbacks survive, unlike in
    // Kill.
    auto snapshot = active_;
    snapshot.insert(snapshot.end(), pending_.begin(), pending_.end());
    for (auto& node : snapshot) {
        if (Finished(*node)) continue;
        Tween(node).Kill(complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    auto match = [&](const std::shared_ptr<detail::TweenNode>& n) {
        // A tween whose target has died stays unmarked until its next Goto, so the target is
        // checked here as well. activeCount does not check it and still counts such a tween.
        return !Finished(*n) && n->hasTarget && n->target == target->id() && n->TargetAlive();
    };
    return std::any_of(active_.begin(), active_.end(), match) ||
           std::any_of(pending_.begin(), pending_.end(), match);
}

size_t TweenManager::activeCount() const {
    auto live = [](const std::shared_ptr<detail::TweenNode>& n) { return !Finished(*n); };
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), live) +
                               std::count_if(pending_.begin(), pending_.end(), live));
}

void TweenManager::Animate(Engine& engine) {
    const Time& time = engine.time();
    Advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenManager::Advance(float scaledDt, float unscaledDt) {
    for (auto& n : pending_) {
        if (!Finished(*n))
            active_.push_back(std::move(n));
        else if (!n->nested)
            n->Release();
    }
    pending_.clear();

    // Index walk over the pass's own list: new tweens go to pending_, kills only mark.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenNode& n = *active_[i];
        if (Finished(n) || n.paused) continue;
        const double dt = n.unscaled ? unscaledDt : scaledDt;
        // At time scale 0 a started tween is left alone, so OnUpdate stays silent, but one not yet
        // started still gets its Goto and can begin.
        if (dt <= 0 && n.started) continue;
        n.position += dt;
        n.Goto(n.position);
    }
    // Removal waits until the walk is over, as erasing earlier would shift the indices.
    std::erase_if(active_, [](const auto& n) {
        if (!Finished(*n)) return false;
        if (!n->nested) n->Release();  // a sequence releases its children when it finishes
        return true;
    });
}

}  // namespace tv
