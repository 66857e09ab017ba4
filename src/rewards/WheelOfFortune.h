#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "hud/PowerResourcePrize.h"
#include "services/AdShowResult.h"

namespace tv {

class Button;
class FreeSpinsTimeUI;
class GameObject;
class Graphic;
class SpinPrizePnl;
class Text;
class Videos;

/// The wheel of fortune: ten sectors with a prize each. A spin costs a timer spin, a
/// stored free spin or a rewarded video; the sector is drawn by the odds, the wheel turns
/// `totalFullRounds` full turns plus the way to the drawn sector's centre, easing out,
/// and the prize panel says what was won before the prize is added to the player's power
/// resources. While a spin is asked for or running, further requests are refused.
///
/// Sector i's centre sits at 18 + 36 × i degrees of the wheel's z angle: the wheel at that
/// angle has sector i under the pointer.
class WheelOfFortune : public Behaviour {
public:
    static constexpr int kSectors = 10;

    // Scene values.
    Ref<GameObject> myPanel;
    Ref<GameObject> spinningThing;
    std::vector<PowerResourcePrize> powerResPrizes;
    /// Whole-number weight of each sector (missing ones count 1): the odds the draw follows
    /// and the odds list shows. Equal weights are the plain uniform draw.
    std::vector<int> sectorWeights;
    std::array<float, kSectors> stopAngles{};
    int totalFullRounds = 5;
    float speed = 720;
    Ref<Videos> videos;
    Ref<Button> vidSpinBtn;
    Ref<Text> vidSpinText;
    Ref<Graphic> vidSpinIcon;
    Ref<Button> freeSpinBtn;
    Ref<Text> freeSpinTxt;
    Ref<Text> freeSpinLbl;
    Ref<Button> closeButton;
    Ref<Graphic> closeCross;
    Color vidBtnElemsNormal = Color::White();
    Color vidBtnElemsDisabled{1, 1, 1, 0.45f};
    Template prizePanelPref;
    Ref<GameObject> prizePanelParent;
    Ref<FreeSpinsTimeUI> freeSpinTimeUI;
    /// Seconds the close button stays blocked after a video is asked for.
    float closeBlockSeconds = 1;
    /// The panel's opening and closing animations, where it has them: `showPanel` shows it
    /// (also when it is still closing), `playCloseAnimation` is false when nothing plays, and
    /// the panel is then hidden at once.
    std::function<void()> showPanel;
    std::function<bool()> playCloseAnimation;

    // State.
    bool isSpinning = false;
    bool spinPressed = false;
    int elementIndex = 0;
    float startZ = 0, targetZ = 0;
    float distPassed = 0, perc = 0;

    void Open();
    /// Refused while the wheel turns: the prize would wait hidden with it.
    void Close();
    /// Back to the scene the wheel scene was opened from.
    void Quit();
    /// The spin-for-a-video button.
    void PressStart();
    /// The free spin button: a ready timer spin first, then a stored free spin.
    void UseFreeSpin();
    void CheckButton();
    void UpdateFreeSpinsTxt();
    void SetButtonsInteractable(bool isTrue);
    void DeactivateCloseButton();
    void ActivateCloseButton();

    /// The chance of each sector, as the draw uses them.
    std::vector<double> Odds() const;
    /// The prize panel made for the last prize (empty before the first, or once closed).
    Ref<SpinPrizePnl> lastPrizePanel;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void StartSpin();
    void OnVideo(AdShowResult result);
    void GivePrize();
    bool TimerSpinReady() const;
    Routine UnblockCloseLater();
    bool lastTimerSpinSeen_ = false;
};

}  // namespace tv
