#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Touch.h"

namespace tv {

class Input;

/// Scripted pointer gestures for tests and bots, fed into Input one frame at a time.
///
/// Gestures queue one after another. Each call to Step (or BeginFrame, when this
/// is added as a system *before* the Input system) injects the events of one frame,
/// which Input latches in that same frame. Positions are screen pixels.
///
/// Drag(a, b, n): frame 1 presses at a; frames 2..n+1 move in n equal steps to b;
/// frame n+2 releases at b. Pinch does the same with two fingers spread
/// horizontally about a centre.
class PointerScript : public System {
public:
    enum class Source { Mouse, Touch };

    explicit PointerScript(Input& input) : input_(input) {}

    PointerScript& Drag(Vec2 from, Vec2 to, int moveFrames, Source source = Source::Mouse, int fingerId = 0);
    /// Press on one frame, release on the next.
    PointerScript& Tap(Vec2 at, Source source = Source::Mouse, int fingerId = 0);
    /// Two fingers (ids fingerA, fingerB) at centre -/+ spread/2 along x, from startSpread to endSpread.
    PointerScript& Pinch(Vec2 centre, float startSpread, float endSpread, int moveFrames, int fingerA = 0,
                         int fingerB = 1);
    /// Frames with nothing injected.
    PointerScript& Wait(int frames);

    bool done() const { return frames_.empty(); }
    size_t framesLeft() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    /// Injects the next frame's events (nothing when done).
    void Step();
    void BeginFrame(Engine&) override { Step(); }

private:
    enum class Kind { Down, Move, Up, Finger };
    struct Action {
        Kind kind;
        Vec2 pos;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    using Frame = std::vector<Action>;
    static Action Press(Source s, int finger, Vec2 p);
    static Action MoveTo(Source s, int finger, Vec2 p);
    static Action Release(Source s, int finger, Vec2 p);

    Input& input_;
    std::deque<Frame> frames_;
};

}  // namespace tv
