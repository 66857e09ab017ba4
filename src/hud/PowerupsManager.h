#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class AudioClip;
class PauseAndTimeManager;
class Text;
class Videos;

/// The health and slowdown power-ups: their buttons with the counts held (in play, and
/// on the home menu), spending one when pressed during play, and the offers of three
/// more for a rewarded video. In the tutorial level the counts granted by the tutorial
/// are spent instead of the stored ones.
class PowerupsManager : public Behaviour {
public:
    static constexpr const char* healthBtnEverShownPPS = "hbes";
    static constexpr const char* timeBtnEverShownPPS = "tbes";
    static constexpr const char* lineBtnEverShownPPS = "lbes";
    static constexpr int kVideoReward = 3;

    Ref<GameObject> healthButtonsGP_GO, timeButtonsGP_GO;  // in play
    Ref<GameObject> healthButtonsGO, timeButtonsGO;        // outside play (home)
    Ref<GameObject> extraLinesCont;
    Ref<Text> extraLinesText;
    Ref<Text> healthHealersGPText, timeSloGPText, healthHealersText, timeSloText;
    Ref<GameObject> parentPanel;
    Ref<GameObject> vidForLifePnl, vidForTimeSlowPnl, givenLifePnl, givenTimeSlowPnl;
    Ref<PauseAndTimeManager> pauseManager;  // none outside the game scene
    Ref<Videos> videos;                     // the app's when not set
    std::shared_ptr<AudioClip> timeSlowdownSound;
    bool parentClosable = true;
    bool isInSpecialCase = false;
    int specialUpgrades = 0;
    int specialSlowdowns = 0;
    bool healthEverShown = false;
    bool slowdownEverShown = false;
    bool extraLinesEverShown = false;

    void ClickHealthPU();
    void ClikTimePU();
    void WatchForHealth();
    void WatchForTimeSlow();
    void ClickParentPanel();
    void CloseAll();
    void ShowPanel(GameObject* panel);
    void HidePanel(GameObject* panel);
    void NoVidPanelClosed();
    void UpdateCounterTexts();
    void UpdateExtraLinesText();
    void SetSpecialResourceVals(int upgrades, int slowdowns);
    void SetForGamePlay();
    void SetForOther();
    void DisabUsageleButtons();

    bool forGamePlay() const { return forGamePlay_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    enum class Offer { Health, Slowdown };
    void Watch(Offer offer);
    void HideSmallPanels();
    void ApplyGroup(bool gamePlayForm, GameObject* playGroup, GameObject* otherGroup, bool show);
    void WriteCounts(int upgrades, int slowdowns);
    void MarkShown(const char* key);
    int PictureIndex() const;
    bool InTutorialMode() const;
    Videos* TheVideos();

    bool forGamePlay_ = true;
    bool started_ = false;
    Connection pauseExit_;
};

}  // namespace tv
