/*
 * Puts tweens and callbacks on a sequence node's timeline through Place, which marks each tween as
 * nested so that it cannot be placed twice. `length` is where Append adds, and lastAt is where the
 * latest item starts, for Join. Calls on a handle without a sequence node change nothing.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/SequenceNode.h"
#include "engine/core/Log.h"

namespace tv {

namespace {
detail::SequenceNode* AsSequence(const std::shared_ptr<detail::TweenNode>& n) {
    return dynamic_cast<detail::SequenceNode*>(n.get());
}
}  // namespace

Sequence& Sequence::Place(double at, const Tween& t, std::function<void()> fn) {
    auto self = Node();
    auto* seq = AsSequence(self);
    if (!seq || seq->killed) return *this;
    std::shared_ptr<detail::TweenNode> child;
    // With a callback given, t is ignored, so the callback methods pass an empty Tween.
    if (!fn) {
        child = t.Node();
        if (!child || child->killed || child->nested || child == self) {
            Log::Warning(
                "Sequence: a tween that is gone, already placed, or the sequence itself was not added");
            return *this;
        }
        child->nested = true;
    }
    seq->Add(at, std::move(child), std::move(fn));
    // Join reads this: after an Insert at 1.5 the joined tween also starts at 1.5.
    seq->lastAt = at;
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    auto* seq = AsSequence(Node());
    return seq ? Place(seq->length, t, nullptr) : *this;
}
Sequence& Sequence::Join(const Tween& t) {
    auto* seq = AsSequence(Node());
    return seq ? Place(seq->lastAt, t, nullptr) : *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    return Place(atSeconds, t, nullptr);
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(Node())) {
        // The gap counts as the latest item: with length 2, after a 1 s interval Join starts at 2
        // and Append at 3.
        seq->lastAt = seq->length;
        seq->length += seconds > 0 ? seconds : 0;
        seq->duration = static_cast<float>(seq->length);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* seq = AsSequence(Node());
    return seq && fn ? Place(seq->length, Tween{}, std::move(fn)) : *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    return fn ? Place(atSeconds, Tween{}, std::move(fn)) : *this;
}

}  // namespace tv
