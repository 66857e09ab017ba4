#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasGroup;
class Text;

/// One of the in-game tutorial's messages: a short text on a plate that pops in and out
/// on real time (the game behind is often frozen). Without an animation it simply
/// shows and hides. With `autoHideAfter` it goes by itself after that many seconds.
class TutorialMessage : public Behaviour {
public:
    Ref<CanvasGroup> group;
    Ref<Text> text;
    float popSeconds = 0.25f;
    float fromScale = 0.85f;
    float autoHideAfter = 0;

    void Open();
    void Close();
    /// Shown or on its way in.
    bool IsOpen() const { return open_; }
    bool CanAnimate() const;

protected:
    void Update() override;

private:
    bool open_ = false;
    float t_ = 0;  // 0 hidden .. 1 fully shown
    float shownFor_ = 0;
};

}  // namespace tv
