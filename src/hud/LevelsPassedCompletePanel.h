#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Animator;
class Button;
class ColorIndicsPanel;
class ColorInGameManager;
class ColorNumberIndic;
class Colorizer;
class GameSceneManager;
class LevelHighlight;
class PanelAnimation;
class ScoreManager;
class Text;
class UIStageIndic;

/// The result panel when every stage of the picture is passed and every colour is in:
/// the picture's colours in up to four rows of ten slots fly to the counter, and the
/// first time a hint points at the colour-it-now button.
class LevelsPassedCompletePanel : public Behaviour {
public:
    static constexpr int kRows = 4;
    static constexpr int kSlotsPerRow = 10;
    /// The next-level button's hint was pressed in this run of the game (the colour-it-now
    /// one's is ResultPanelHint's).
    static bool tutorialNextLevelPressed;

    std::vector<Ref<UIStageIndic>> colorIndsList1, colorIndsList2, colorIndsList3, colorIndsList4;
    std::vector<Ref<GameObject>> colorIndsPanelList;
    std::vector<Ref<ColorIndicsPanel>> colorIndicsPanels;
    Ref<ColorNumberIndic> colorNumberIndic;
    Ref<Animator> colorButtonAnimator, nextLevelButtonAnimator;
    /// The first-time hint: the tutorials' highlight (with its own hand), and the panel's
    /// pointing hand when it has one besides.
    Ref<LevelHighlight> uiHighlight;
    Ref<GameObject> hand, blockRaycasts;
    /// A panel that may come up over this one (the new best score); the hint waits until
    /// it has gone, so it never darkens that panel or lifts a button over it.
    Ref<GameObject> panelAbove;
    Ref<Button> colorItNowButton;
    Ref<Text> currentScoreTxt, bestScoreTxt;
    std::shared_ptr<Colorizer> myColorizer;
    Ref<GameSceneManager> gameSceneManager;
    Ref<ScoreManager> scoreManager;
    Ref<ColorInGameManager> colorInGameManager;
    Ref<PanelAnimation> panelAnims;
    /// Seconds between the panel's filling and the first flight.
    float flightDelay = 0.3f;

    void SetMe(std::shared_ptr<Colorizer> colorizer);
    std::vector<Ref<UIStageIndic>>* Row(int r);
    /// Slots filled by the last SetMe, in order.
    int shownSlots() const { return shown_; }
    bool hintShown() const;

private:
    void AfterOpen();
    Routine HintWhenUncovered();
    Routine FlyLater();
    int shown_ = 0;
};

}  // namespace tv
