#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorizersProgression;
class GameObject;
class Text;
class WheelOfFortune;

/// The home menu: shows the best score, puts the power-up panel into its menu form,
/// shows the games-service button of the platform, switches the music on, and carries
/// out the menu's buttons.
class HomeSceneManager : public Behaviour {
public:
    static constexpr const char* kBestScoreKey = "BestScore";

    Ref<Text> bestScoreTxt;
    /// The power-up panel's place in the menu; the panel itself comes with the power-ups.
    Ref<GameObject> powerUpsManager;
    Ref<ColorizersProgression> colorizerProgression;
    Ref<GameObject> googlePlayButton, gameCenterButton;
    Ref<GameObject> aboutCanvas;
    /// The wheel of fortune as a panel of the menu.
    Ref<WheelOfFortune> wheelPanelScr;
    /// Called with the best score once it is read (a counter that counts up to it).
    std::function<void(int)> onBestScore;

    /// "0" for a best score of 0 or below, else the number in plain decimal.
    static std::string BestScoreText(int best);

    void LoadGameScene();
    void LoadGalleryScene();
    void LoadTutorialScene();
    void OpenWheelScene();
    void OpenWheelPanel();
    void LoadAboutScene();
    void OpenAboutScene();
    void CloseAboutScene();
    void ResetAchievements();
    void ShowLeaderboard();
    void OpenLeaderboard();
    void OpenFacebook();

protected:
    void Start() override;
};

}  // namespace tv
