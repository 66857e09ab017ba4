#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "session/PanelAnimation.h"

namespace tv {

class Animator;

/// Gives a pop-up panel its animated opening and closing, blocks input while it opens,
/// and runs callbacks at the end of the opening, in the middle of the animation and at
/// the end of the closing. The panel's animator has the states "ENTRY" (closed, the
/// default), "fade1" (opening, then open) and "fade1_backwards" (closing), the bool
/// "toClose" choosing between the last two, and the clip events OpenAnimationFinished,
/// MidEvent and CloseAnimationFinished (see the panel builders).
class BigPanelsAnims : public PanelAnimation {
public:
    static constexpr const char* toCloseTransit = "toClose";

    /// The panel's animator; the one on this object when not set.
    Ref<Animator> myAnimator;
    bool instantAppear = false;
    bool destroyAfterClose = false;
    bool animationDisabled = false;
    /// Puts what the animation moves at its open resting place (alpha 1, scale 1, home
    /// position); used when the animation is switched off, so the panel still shows.
    std::function<void()> restLook;

    bool SetAnimAtionToOpen() override;
    bool SetAnimationToClose() override;
    void SetAnimationOpenEvent(std::function<void()> callback) override;
    void SetAnimationMidEvent(std::function<void()> callback) override;
    void SetAnimationCloseEvent(std::function<void()> callback) override;
    void DisableAnimation() override;
    bool CheckIfAnimationEnabled() const override;

    // Animation events.
    void OpenAnimationFinished();
    void MidEvent();
    void CloseAnimationFinished();

    void DisableInteraction();
    void EnableInteraction();
    void SetInstantAppear();

    /// The input blocker, made on first use: a see-through image far larger than the
    /// screen, the panel's last child, so it catches every touch while the panel opens.
    GameObject* BlockPanel();
    bool interactionBlocked() const;
    /// The animator's state ("" before its first step).
    std::string CurrentState() const;

protected:
    void Awake() override;

private:
    Animator* Anim() const;
    void Bind();
    static void Run(std::vector<std::function<void()>> callbacks);
    Routine UnblockLater(float seconds);

    std::vector<std::function<void()>> openEvent_, midEvent_, closeEvent_;
    Ref<GameObject> blockPanel_;
    Ref<Animator> bound_;
};

}  // namespace tv
