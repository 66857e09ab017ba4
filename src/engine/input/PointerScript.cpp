/*
 * Builds pointer gestures as a queue of frames and plays them back into Input. The gesture methods
 * append to frames_, where an entry holds all actions of one frame, and return the script so calls
 * can be chained; Step() removes one entry and injects its actions in order. Nothing reaches Input
 * until Step() runs.
 */
#include "engine/input/PointerScript.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/input/Input.h"

namespace tv {

// The finger id matters for touches only; mouse actions drop it.
PointerScript::Action PointerScript::Press(Source s, int finger, Vec2 p) {
    return s == Source::Mouse ? Action{Kind::Down, p} : Action{Kind::Finger, p, finger, TouchPhase::Began};
}
PointerScript::Action PointerScript::MoveTo(Source s, int finger, Vec2 p) {
    return s == Source::Mouse ? Action{Kind::Move, p} : Action{Kind::Finger, p, finger, TouchPhase::Moved};
}
PointerScript::Action PointerScript::Release(Source s, int finger, Vec2 p) {
    return s == Source::Mouse ? Action{Kind::Up, p} : Action{Kind::Finger, p, finger, TouchPhase::Ended};
}

PointerScript& PointerScript::Drag(Vec2 from, Vec2 to, int moveFrames, Source source, int fingerId) {
    moveFrames = std::max(0, moveFrames);
    frames_.push_back({Press(source, fingerId, from)});
    for (int i = 1; i <= moveFrames; ++i) {
        // The last move uses the target itself, free of rounding. From x = 0 to 100 in 4 moves:
        // 25, 50, 75, 100.
        Vec2 p = i == moveFrames ? to : Vec2::Lerp(from, to, static_cast<float>(i) / moveFrames);
        frames_.push_back({MoveTo(source, fingerId, p)});
    }
    frames_.push_back({Release(source, fingerId, to)});
    return *this;
}

PointerScript& PointerScript::Tap(Vec2 at, Source source, int fingerId) {
    // With no moves, Drag() leaves just the press and release frames.
    return Drag(at, at, 0, source, fingerId);
}

PointerScript& PointerScript::Pinch(Vec2 centre, float startSpread, float endSpread, int moveFrames,
                                    int fingerA, int fingerB) {
    moveFrames = std::max(0, moveFrames);
    auto ends = [&](float spread) {
        // A spread of 200 about x = 500 puts the fingers at 400 and 600.
        Vec2 half{spread * 0.5f, 0};
        return std::pair{centre - half, centre + half};
    };
    auto [a0, b0] = ends(startSpread);
    frames_.push_back({Press(Source::Touch, fingerA, a0), Press(Source::Touch, fingerB, b0)});
    Vec2 a = a0, b = b0;
    for (int i = 1; i <= moveFrames; ++i) {
        float spread = i == moveFrames
                           ? endSpread
                           : startSpread + (endSpread - startSpread) * static_cast<float>(i) / moveFrames;
        std::tie(a, b) = ends(spread);
        frames_.push_back({MoveTo(Source::Touch, fingerA, a), MoveTo(Source::Touch, fingerB, b)});
    }
    // Lifts where the fingers last were; with no move frames that is startSpread, and endSpread
    // goes unused.
    frames_.push_back({Release(Source::Touch, fingerA, a), Release(Source::Touch, fingerB, b)});
    return *this;
}

PointerScript& PointerScript::Wait(int frames) {
    // An empty entry still uses up one Step(). Zero or negative counts add nothing.
    for (int i = 0; i < frames; ++i) frames_.push_back({});
    return *this;
}

void PointerScript::Step() {
    if (frames_.empty()) return;
    // Taken out before pop_front() destroys the entry.
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    for (const Action& a : frame) {
        switch (a.kind) {
            case Kind::Down:
                input_.InjectPointerDown(a.pos);
                break;
            case Kind::Move:
                input_.InjectPointerMove(a.pos);
                break;
            case Kind::Up:
                input_.InjectPointerUp(a.pos);
                break;
            case Kind::Finger:
                input_.InjectTouch(a.finger, a.phase, a.pos);
                break;
        }
    }
}

}  // namespace tv
