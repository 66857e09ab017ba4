#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Animator;
class PauseAndTimeManager;
class Text;

/// Announces a new best score on top of the result panel. Its animator plays the
/// opening when the panel is shown (event OpenAnimFinished at its end) and the
/// closing once its bool "close" is set (event ClosePanel at its end). The game stays
/// frozen while it is open. Its share button sends a picture of the screen.
class BestScorePanel : public Behaviour {
public:
    Ref<Text> bestScoreTxt;
    Ref<Animator> myAnimator;
    Ref<GameObject> gameCenterButton, googlePlayButton;
    Ref<PauseAndTimeManager> pauseAndTimeManager;
    /// Shows the platform's leaderboard button (Android hides Game Center's, iPhone Google Play's).
    std::function<void(GameObject* googlePlay, GameObject* gameCenter)> platformButtons;
    /// Lets the number count from the old best up to the new one.
    std::function<void(int best, int oldBest)> countUp;
    /// Captures the whole screen at the end of the frame and hands it to the share sheet
    /// (the share manager's screen share).
    std::function<void()> shareScreen;

    void Activate(int best, int oldBest);
    void OpenAnimFinished();
    void ClosePanelButton();
    void ClosePanel();
    void Share();

protected:
    void Awake() override;

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace tv
