/*
 * Runs the prize wheel from the button press to the payout. A video request or a free spin leads
 * to StartSpin, which draws the sector before anything moves; Update then plays the turn to that
 * sector's stop angle and calls GivePrize on arrival. Two flags share the work: spinPressed blocks
 * further requests from the press onwards, and isSpinning marks the turn itself, during which
 * closing and leaving are refused. LateUpdate keeps the buttons in step with the timer spin, which
 * another component raises.
 */
#include "rewards/WheelOfFortune.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelOdds.h"
#include "services/AnalyticsEvents.h"
#include "services/Videos.h"
#include "session/ISoundPlayer.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {
namespace {

// These two helpers accept null, so buttons and graphics that are not set in the scene are
// skipped.
void ShowObject(Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

void Tint(Graphic* g, Color c) {
    if (g) g->SetColor(c);
}

}  // namespace

// The stop angles are the middles of 36-degree sectors: 18 for sector 0, 90 for sector 2, 342 for
// sector 9.
void WheelOfFortune::Awake() {
    // Filled on waking rather than on the first frame: a press handled before the first
    // Start (input runs first in a frame) must already find the sector angles.
    for (int i = 0; i < kSectors; ++i)
        stopAngles[static_cast<size_t>(i)] = 18.0f + 36.0f * static_cast<float>(i);
}

void WheelOfFortune::Start() {
    UpdateFreeSpinsTxt();
    CheckButton();
    // LateUpdate compares against this value, so a spin already ready at start does not count as a
    // change.
    lastTimerSpinSeen_ = TimerSpinReady();
}

bool WheelOfFortune::TimerSpinReady() const {
    // The flag is static and can be up without a living clock. Testing both lets UseFreeSpin call
    // the instance without a check of its own.
    return FreeSpinTimeManager::hasFreeSpin && FreeSpinTimeManager::instance.Alive();
}

void WheelOfFortune::Open() {
    if (showPanel)
        showPanel();
    else if (GameObject* p = myPanel.get())
        p->SetActive(true);
    // A close button blocked for a video request the panel was closed on must not stay so.
    if (!isSpinning) ActivateCloseButton();
    // The timer or the stored spins may have changed while the panel was closed.
    CheckButton();
}

void WheelOfFortune::Close() {
    if (isSpinning) {
        Log::Debug("wheel: close refused while spinning");
        return;
    }
    // Releases a request that is still waiting for its video, so the spin buttons work when the
    // panel is opened again.
    spinPressed = false;
    SetButtonsInteractable(true);
    if (!playCloseAnimation || !playCloseAnimation())
        if (GameObject* p = myPanel.get()) p->SetActive(false);
    if (FreeSpinsTimeUI* ui = freeSpinTimeUI.get()) ui->CheckState();
}

void WheelOfFortune::Quit() {
    // Leaving mid-spin would lose the prize; the close button is blocked then, but a
    // key or a script may still ask.
    if (isSpinning) {
        Log::Debug("wheel: quit refused while spinning");
        return;
    }
    std::string target = SceneLoading::lastSceneName;
    SceneManager& scenes = engine().scenes();
    // Home replaces a last scene that is empty, unknown, or the wheel's own, which would only load
    // this screen again.
    if (target.empty() || target == SceneNames::FortuneWheel || !scenes.Has(target))
        target = SceneNames::Home;
    // Tested again because the fallback itself may be absent; the player then stays on the wheel.
    if (!scenes.Has(target)) {
        Log::Warning("wheel: no scene to go back to");
        return;
    }
    if (target == SceneNames::LevelSelection)
        SceneLoading::LoadDirect(engine(), target, std::string(SceneNames::FortuneWheel));
    else
        SceneLoading::LoadAsync(engine(), target, std::string(SceneNames::FortuneWheel));
}

void WheelOfFortune::PressStart() {
    // Done before the spinPressed test, so a refused press blocks the close button too; the
    // routine started next gives it back after closeBlockSeconds.
    DeactivateCloseButton();
    StartRoutine(UnblockCloseLater());
    if (spinPressed) {
        Log::Debug("spin is restricted");
        return;
    }
    spinPressed = true;
    SetButtonsInteractable(false);
    Videos* v = videos.get();
    // Taking the same path as a video that was not found gives the buttons back, which were
    // disabled just above.
    if (!v) {
        OnVideo(AdShowResult::NotFound);
        return;
    }
    // The video can outlast the wheel, so the callback goes through a checked Ref and does nothing
    // once the wheel is gone.
    Ref<WheelOfFortune> self(this);
    v->ShowAdvertisement([self](AdShowResult r) {
        if (WheelOfFortune* w = self.get()) w->OnVideo(r);
    });
}

Routine WheelOfFortune::UnblockCloseLater() {
    co_await WaitForSecondsRealtime(closeBlockSeconds);
    // A spin that started meanwhile keeps the close button blocked until it ends.
    if (!isSpinning) ActivateCloseButton();
}

void WheelOfFortune::OnVideo(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::SpinForVideo);
            StartSpin();
            break;
        case AdShowResult::Skipped:
            spinPressed = false;
            SetButtonsInteractable(true);
            StartSpin();
            break;
        case AdShowResult::Failed:
        case AdShowResult::NotFound: {
            // Released before the notice is shown, so the wheel stays usable even if the notice
            // never reports that it was closed.
            spinPressed = false;
            SetButtonsInteractable(true);
            Ref<WheelOfFortune> self(this);
            auto closed = [self] {
                if (WheelOfFortune* w = self.get()) {
                    w->spinPressed = false;
                    w->SetButtonsInteractable(true);
                }
            };
            if (Videos* v = videos.get())
                v->ShowGenericNoVideo(closed);
            else
                closed();
            break;
        }
    }
}

void WheelOfFortune::UseFreeSpin() {
    if (spinPressed) {
        Log::Debug("spin is restricted");
        return;
    }
    PlayerPowerResources* res = PlayerPowerResources::Instance.get();
    // The timer spin goes first and leaves the stored ones untouched. For a stored spin,
    // UseFreeSpin is the last test because it takes the spin; if it refuses, nothing has been
    // started or disabled.
    if (TimerSpinReady()) {
        FreeSpinTimeManager::instance->UsedFreeDailySpin();
    } else if (!res || !res->HasFreeSpins() || !res->UseFreeSpin()) {
        return;
    }
    spinPressed = true;
    SetButtonsInteractable(false);
    StartSpin();
    // A timer spin can get here without a resources object, hence the check.
    if (res) res->SaveResourses();
    // Only the number drops now; which button shows is decided again by CheckButton when the prize
    // is given.
    UpdateFreeSpinsTxt();
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::FreeSpin);
}

void WheelOfFortune::StartSpin() {
    DeactivateCloseButton();
    // A running spin refuses every request, whichever way it was paid for.
    spinPressed = true;
    SetButtonsInteractable(false);
    elementIndex = WheelOdds::Draw(engine().random(), sectorWeights, kSectors);
    float z = spinningThing ? spinningThing->transform()->localRotation() : 0.0f;
    // Brings the resting angle into 0 to 360, as fmod keeps a negative sign. Without this the
    // rounds of earlier spins would count towards the new one and shorten its turn.
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    startZ = z;
    // For sector 2 and 5 full rounds this is 90 + 1800 = 1890; a wheel resting at 54 then turns
    // 1836 degrees.
    targetZ = stopAngles[static_cast<size_t>(elementIndex)] + static_cast<float>(totalFullRounds) * 360.0f;
    distPassed = 0;
    perc = 0;
    isSpinning = true;
}

void WheelOfFortune::LateUpdate() {
    // A timer spin that becomes ready while the wheel is open (the display raises it in
    // its Update) shows its button at once.
    const bool ready = TimerSpinReady();
    // A change during a spin is deliberately not recorded: the values still differ when the spin
    // ends, so it is handled then.
    if (ready == lastTimerSpinSeen_ || isSpinning) return;
    lastTimerSpinSeen_ = ready;
    // While a request is pending the buttons are not swapped and only the number is updated.
    if (spinPressed)
        UpdateFreeSpinsTxt();
    else
        CheckButton();
}

void WheelOfFortune::Update() {
    if (!isSpinning) return;
    // distPassed is a progress counter that runs from 0 to targetZ, not the wheel's angle. A spin
    // lasts targetZ / speed seconds: 1890 at a speed of 630 takes 3.
    distPassed = std::min(distPassed + time().deltaTime * speed, targetZ);
    // A quarter sine wave starts fast and slows to a halt: at half the distance sin(45 degrees) =
    // 0.71, so 71% of the turn is done. A target of 0 or less counts as finished and avoids the
    // division.
    const float e = targetZ > 0 ? std::sin(distPassed / targetZ * kPi / 2) : 1.0f;
    perc = std::min(e, 1.0f);
    if (GameObject* w = spinningThing.get())
        w->transform()->SetLocalRotation(startZ + (targetZ - startZ) * perc);
    if (distPassed < targetZ) return;
    // The flags and buttons are released before the payout, so the early return in GivePrize for a
    // sector without a prize cannot leave the wheel locked.
    isSpinning = false;
    spinPressed = false;
    ActivateCloseButton();
    SetButtonsInteractable(true);
    GivePrize();
    distPassed = 0;
    perc = 0;
}

void WheelOfFortune::GivePrize() {
    // The prize list can be shorter than the number of sectors; the spin then ends with a warning
    // and no prize.
    if (static_cast<size_t>(elementIndex) >= powerResPrizes.size()) {
        Log::Warning("wheel: no prize for sector " + std::to_string(elementIndex));
        CheckButton();
        return;
    }
    const PowerResourcePrize& prize = powerResPrizes[static_cast<size_t>(elementIndex)];
    if (prizePanelPref) {
        Transform* parent = prizePanelParent ? prizePanelParent->transform() : nullptr;
        if (GameObject* go = gameObject()->scene()->Instantiate(prizePanelPref, parent)) {
            if (auto* panel = go->GetComponent<SpinPrizePnl>()) {
                panel->Activate(prize);
                lastPrizePanel = panel;
            }
        }
    }
    if (PlayerPowerResources* res = PlayerPowerResources::Instance.get())
        res->AddByType(prize.resourceType, prize.count);
    Log::Debug("wheel: sector " + std::to_string(elementIndex) + " gave " + prize.description);
    // Comes after AddByType so that a free spin just won already counts when the button is chosen.
    CheckButton();
    ISoundPlayer::Play(engine(), SoundName::TargetAchieved);
}

void WheelOfFortune::CheckButton() {
    UpdateFreeSpinsTxt();
    const PlayerPowerResources* res = PlayerPowerResources::Instance.get();
    // Exactly one kind of spin is offered: the video button shows only when neither a timer spin
    // nor a stored one is at hand.
    const bool free = TimerSpinReady() || (res && res->HasFreeSpins());
    ShowObject(freeSpinBtn.get(), free);
    ShowObject(vidSpinBtn.get(), !free);
}

void WheelOfFortune::UpdateFreeSpinsTxt() {
    const PlayerPowerResources* res = PlayerPowerResources::Instance.get();
    const int stored = res ? res->freeSpins : 0;
    // A ready timer spin counts as one more: 2 stored spins and the timer show "+3".
    if (Text* t = freeSpinTxt.get()) t->SetText("+" + std::to_string(stored + (TimerSpinReady() ? 1 : 0)));
}

void WheelOfFortune::SetButtonsInteractable(bool isTrue) {
    if (Button* b = vidSpinBtn.get()) b->SetInteractable(isTrue);
    if (Button* b = freeSpinBtn.get()) b->SetInteractable(isTrue);
    // The labels and the icon are separate graphics, so they are tinted here along with the
    // buttons' state.
    const Color c = isTrue ? vidBtnElemsNormal : vidBtnElemsDisabled;
    Tint(vidSpinText.get(), c);
    Tint(vidSpinIcon.get(), c);
    Tint(freeSpinTxt.get(), c);
    Tint(freeSpinLbl.get(), c);
}

void WheelOfFortune::DeactivateCloseButton() {
    if (Button* b = closeButton.get()) b->SetInteractable(false);
    Tint(closeCross.get(), vidBtnElemsDisabled);
}

void WheelOfFortune::ActivateCloseButton() {
    if (Button* b = closeButton.get()) b->SetInteractable(true);
    Tint(closeCross.get(), Color::White());
}

std::vector<double> WheelOfFortune::Odds() const {
    // Uses the same weights and sector count as the draw in StartSpin, so the odds reported are
    // those played.
    return WheelOdds::Chances(sectorWeights, kSectors);
}

}  // namespace tv
