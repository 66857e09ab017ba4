#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasGroup;
class Transform;

/// How the colouring scene's pop-up panels open and close: the panel fades in while its
/// card grows from a little smaller, on real time, and tells who asked when it is open;
/// closing runs the other way and hides the panel. The calls mirror the shared panel
/// animation contract (true: the animation takes care of showing or hiding).
class ColorizerPanelAnim : public Behaviour {
public:
    Ref<CanvasGroup> group;  ///< fades; the panel's own when not set
    Ref<Transform> card;     ///< grows; none: only the fade
    float seconds = 0.32f;
    float startScale = 0.86f;
    bool instantAppear = false;
    bool animationDisabled = false;

    bool SetAnimAtionToOpen();
    bool SetAnimationToClose();
    void SetAnimationOpenEvent(std::function<void()> fn) { openEvent_.push_back(std::move(fn)); }
    void SetAnimationCloseEvent(std::function<void()> fn) { closeEvent_.push_back(std::move(fn)); }
    void DisableAnimation() { animationDisabled = true; }
    bool CheckIfAnimationEnabled() const { return !animationDisabled; }
    /// Fully open (the opening ended).
    bool isOpen() const { return open_; }

protected:
    void Awake() override;

private:
    void Run(bool opening);
    void Opened();
    void Closed();
    std::vector<std::function<void()>> openEvent_, closeEvent_;
    Tween tween_;
    bool open_ = false;
};

}  // namespace tv
