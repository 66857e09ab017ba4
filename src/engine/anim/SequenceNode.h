#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/TweenNode.h"

namespace tv::detail {

/// Tweens and callbacks placed on one timeline. The sequence's own ease bends its
/// playhead (Linear unless set); loops and yoyo replay the whole timeline.
/// Callbacks fire each time the playhead passes their time.
class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    void Add(double at, std::shared_ptr<TweenNode> tween, std::function<void()> callback);
    void Goto(double t) override;
    void MarkKilled() override;
    void Release() override;

    double length = 0;  // end of the timeline (the sequence's duration)
    double lastAt = 0;  // where Join puts the next item

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenNode> tween;
        std::function<void()> callback;
        double lastLocal = -1;  // the child's last time, clamped to its span
    };
    /// Moves the playhead from `from` to `to` within one loop; `fresh` lets an item at `from` fire.
    /// A long move is cut at every item's start and end, so items begin and end in timeline order.
    bool Render(double from, double to, bool fresh);
    bool RenderSpan(double pf, double pt, bool fresh);
    double Eased(double local) const;

    std::vector<Item> items_;
    double lastU_ = 0;
    bool begun_ = false;
};

}  // namespace tv::detail
