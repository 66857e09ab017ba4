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
    static constexpr const char* kShareTitle = "Tovanel game";
    static constexpr const char* kShareText = "My best score from \"Tovanel game\"!";
    static constexpr const char* kShareFile = "score_img.png";
    /// The build setting holding the app's share link.
    static constexpr const char* kShareLinkSetting = "share_link";

    Ref<Text> bestScoreTxt;
    Ref<Animator> myAnimator;
    Ref<GameObject> gameCenterButton, googlePlayButton;
    Ref<PauseAndTimeManager> pauseAndTimeManager;
    /// Shows the platform's leaderboard button (Android hides Game Center's, iPhone Google Play's).
    std::function<void(GameObject* googlePlay, GameObject* gameCenter)> platformButtons;
    /// Lets the number count from the old best up to the new one.
    std::function<void(int best, int oldBest)> countUp;

    void Activate(int best, int oldBest);
    void OpenAnimFinished();
    void ClosePanelButton();
    void ClosePanel();
    void Share();
    /// The text the share sheet gets (the link is added when the build has one).
    std::string ShareText() const;
    bool shareDone() const { return shareDone_; }

protected:
    void Awake() override;

private:
    void Bind();
    Routine ShareAtEndOfFrame();
    bool bound_ = false;
    bool shareDone_ = false;
};

}  // namespace tv
