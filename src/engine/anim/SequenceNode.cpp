/*
 * Plays a timeline of child tweens and callbacks from a single clock. Goto turns the time since
 * the sequence began into a loop number and a time within that loop, walks the loops passed since
 * the last step and hands each stretch to Render. Render bends both ends by the ease and cuts the
 * stretch at item boundaries, then RenderSpan drives the items over each piece. A false result on
 * the way back means a callback killed the sequence, and the step stops there.
 */
#include "engine/anim/SequenceNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::detail {

namespace {
constexpr double kArriveEps = 1e-5;
constexpr long long kMaxLoopsPerStep = 64;  // a huge frame replays at most this many loops
}  // namespace

void SequenceNode::Add(double at, std::shared_ptr<TweenNode> tween, std::function<void()> callback) {
    Item item;
    item.at = std::max(0.0, at);
    item.tween = std::move(tween);
    item.callback = std::move(callback);
    // Span is read at this moment, so the child's delay, duration and loops must be set before it
    // is added. A 2 s tween with a 0.5 s delay added at 1 ends at 3.5.
    double end = item.at + (item.tween ? item.tween->Span() : 0.0);
    length = std::max(length, end);
    duration = static_cast<float>(length);
    items_.push_back(std::move(item));
}

void SequenceNode::MarkKilled() {
    killed = true;
    for (Item& item : items_)
        if (item.tween) item.tween->MarkKilled();
}

double SequenceNode::Eased(double local) const {
    if (length <= 0) return 0;
    return static_cast<double>(EaseValue(ease, static_cast<float>(local / length))) * length;
}

void SequenceNode::Release() {
    TweenNode::Release();
    for (Item& item : items_) {
        item.callback = nullptr;
        if (item.tween) item.tween->Release();
    }
}

bool SequenceNode::Render(double from, double to, bool fresh) {
    const double pf = Eased(from), pt = Eased(to);
    const double lo = std::min(pf, pt), hi = std::max(pf, pt);
    std::vector<double> cuts;
    for (const Item& item : items_) {
        double ends[2] = {item.at, item.at + (item.tween ? item.tween->Span() : 0.0)};
        for (double e : ends)
            if (e > lo && e < hi) cuts.push_back(e);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // Cuts must follow the direction of travel, or a backward move would jump back and forth.
    if (pt < pf) std::reverse(cuts.begin(), cuts.end());
    double at = pf;
    for (double cut : cuts) {
        if (!RenderSpan(at, cut, fresh)) return false;
        at = cut;
        // The piece ending at a cut has already fired the callbacks there; a fresh next piece
        // would fire them again.
        fresh = false;
    }
    return RenderSpan(at, pt, fresh);
}

bool SequenceNode::RenderSpan(double pf, double pt, bool fresh) {
    const bool forward = pt >= pf;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
        Item& item = items_[i];
        if (item.callback) {
            // The starting point is excluded and the end included, so touching steps fire a
            // callback once: at 1, the move 0.5 to 1 fires it and 1 to 1.5 does not.
            bool crossed = forward ? (pf < item.at && item.at <= pt) || (fresh && item.at == pf)
                                   : (pt <= item.at && item.at < pf);
            if (crossed && !Fire(item.callback)) return false;
        }
        if (item.tween && !item.tween->killed) {
            double local = pt - item.at;
            // -1 stands for "before the item"; sent to a begun tween, it puts the start value
            // back.
            local = local < 0 ? -1.0 : std::min(local, item.tween->Span());
            if (local != item.lastLocal) {
                item.lastLocal = local;
                item.tween->Goto(local);
                if (killed) return false;
            }
        }
    }
    return true;
}

void SequenceNode::Goto(double t) {
    if (killed) return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    double u = t - delay;
    if (u < 0) return;
    if (!started) {
        started = true;
        if (!Fire(onStart)) return;
    }
    bool done = false;
    if (length <= 0) {
        if (!Render(0, 0, !begun_)) return;
        done = true;
    } else {
        const int n = std::max(1, loops);
        const double total = loops < 0 ? std::numeric_limits<double>::infinity() : length * n;
        if (u >= total - kArriveEps) {
            done = true;
            u = total;
        }
        auto split = [&](double x, long long& loop, double& local) {
            if (x >= total) {
                // The very end belongs to the last loop: with length 2 and 3 loops, 5 gives loop 2
                // at 1, and 6 gives loop 2 at 2, not loop 3 at 0.
                loop = n - 1;
                local = length;
                return;
            }
            loop = static_cast<long long>(std::floor(x / length));
            local = x - static_cast<double>(loop) * length;
        };
        long long pl = 0, cl = 0;
        double plocal = 0, clocal = 0;
        split(begun_ ? lastU_ : 0.0, pl, plocal);
        split(u, cl, clocal);
        bool fresh = !begun_;
        if (cl - pl > kMaxLoopsPerStep) {
            pl = cl - kMaxLoopsPerStep;
            plocal = 0;
            fresh = true;
        }
        for (long long loop = pl; loop <= cl; ++loop) {
            // With length 2, a step from 1.5 to 4.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5.
            double from = loop == pl ? plocal : 0.0;
            double to = loop == cl ? clocal : length;
            bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
            // A backward loop is never fresh, since the forward loop before it already fired the
            // items at the turning point.
            bool ok = backward ? Render(length - from, length - to, false)
                               : Render(from, to, loop == pl ? fresh : true);
            if (!ok) return;
        }
    }
    begun_ = true;
    lastU_ = u;
    if (!Fire(onUpdate)) return;
    if (done && !completed) {
        completed = true;
        Fire(onComplete);
    }
}

}  // namespace tv::detail
