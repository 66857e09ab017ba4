/*
 * Sets the engine's time scale for pausing, freezing and slow motion. Slow motion changes
 * currentNormalTimeScale, while pause and freeze put the scale at 0 and leave that field alone,
 * which is how they know what speed to return to. Resuming from the pause menu runs through
 * UnpauseGame and ends in UnpauseDelay, at once or when the panel's closing animation is over.
 */
#include "session/PauseAndTimeManager.h"

#include "colouring/ColorInGameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hud/SlowdonwPowerUpIndic.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"
#include "session/PanelAnimation.h"

namespace tv {

bool PauseAndTimeManager::paused = false;
Event<> PauseAndTimeManager::OnPauseEnter;
Event<> PauseAndTimeManager::OnPauseExit;
Ref<PauseAndTimeManager> PauseAndTimeManager::currentInstance;

void PauseAndTimeManager::SetTimeScale(float s) { engine().time().timeScale = s; }

void PauseAndTimeManager::Start() {
    currentNormalTimeScale = normalTimeScale;
    SetTimeScale(currentNormalTimeScale);
}

void PauseAndTimeManager::Update() {
    // Claimed on every update rather than in Start, so IsTimeSlowed does not see this manager
    // before its first Update.
    currentInstance = this;
    if (!timeSlowed) return;
    slowdownPassed += time().deltaTime;
    // With a slowdown of 4 and 1 passed the fill is 0.25. A length of 0 shows as full, avoiding a
    // division by zero, and ends in this same update.
    if (SlowdonwPowerUpIndic* indic = slowdownPowerUpIndic.get())
        indic->SetFill(slowdownTimeAmount > 0 ? slowdownPassed / slowdownTimeAmount : 1);
    if (slowdownPassed >= slowdownTimeAmount) TurnSlowdownOff();
}

// The pause flag is static and would outlive this object, so it is cleared here along with the
// freeze. The instance is dropped just when it is still this one, which keeps another manager's
// claim.
void PauseAndTimeManager::OnDisable() {
    if (currentInstance.get() == this) currentInstance.Reset();
    SimpleUnfreezeGame();
}

bool PauseAndTimeManager::Running() const {
    const GameObject* button = pauseButton.get();
    const Dot* dot = Dot::Instance.get();
    // The time scale test also catches FreezeGame(false), which stops time without setting a flag.
    return !paused && !freezedOverride && engine().time().timeScale > 0 && button &&
           button->activeInHierarchy() && dot && !dot->dead;
}

void PauseAndTimeManager::BackPressed() {
    if (paused)
        UnpauseGame();
    else if (Running())
        PauseGame();
}

void PauseAndTimeManager::OnApplicationFocus(bool focused) {
    if (!focused && Running()) PauseGame();
}

void PauseAndTimeManager::TogglePause() {
    // The pause flag stays true while the panel closes, so a second press would otherwise start
    // the closing again.
    if (unpausing_) return;  // already on its way back to the game
    ISoundPlayer::Click(engine());
    if (!paused)
        PauseGame();
    else
        UnpauseGame();
}

void PauseAndTimeManager::PauseGame() {
    paused = true;
    SetTimeScale(0);
    PanelAnimation* anim = pausePanelAnims.get();
    if (GameObject* p = pausePanel.get())
        if (!anim || !anim->SetAnimAtionToOpen()) p->SetActive(true);
    if (ColorInGameManager* c = colorInGameManager.get()) c->SetPauseObjectivesPanel();
    if (GameObject* b = pauseButton.get()) b->SetActive(false);
    OnPauseEnter.Emit();
}

void PauseAndTimeManager::UnpauseGame() {
    if (GameObject* b = pauseButton.get()) b->SetActive(true);
    PanelAnimation* anim = pausePanelAnims.get();
    if (anim && anim->SetAnimationToClose()) {
        unpausing_ = true;
        Ref<PauseAndTimeManager> self(this);
        // The callback may run after this manager is gone, hence the Ref checked before use. Until
        // it runs, the game stays paused at scale 0.
        anim->SetAnimationCloseEvent([self] {
            if (self) self->UnpauseDelay();
        });
        return;
    }
    if (GameObject* p = pausePanel.get()) p->SetActive(false);
    UnpauseDelay();
}

void PauseAndTimeManager::UnpauseDelay() {
    unpausing_ = false;
    paused = false;
    // A freeze with override outlasts the pause: the scale stays 0 until an unfreeze call clears
    // the flag.
    if (!freezedOverride) SetTimeScale(currentNormalTimeScale);
    OnPauseExit.Emit();
}

void PauseAndTimeManager::FreezeGame(bool override) {
    SetTimeScale(0);
    if (override) freezedOverride = true;
}

void PauseAndTimeManager::UnfreezeGame() {
    if (GameObject* p = pausePanel.get(); p && p->activeSelf()) return;
    SetTimeScale(currentNormalTimeScale);
    paused = false;
    freezedOverride = false;
}

// Unlike UnfreezeGame, this ignores an open pause panel and goes to the normal scale even during
// slow motion.
void PauseAndTimeManager::SimpleUnfreezeGame() {
    SetTimeScale(normalTimeScale);
    paused = false;
    freezedOverride = false;
}

// A second call during slow motion restarts the count instead of adding to it: at 3 of 5, the full
// 5 begins again.
void PauseAndTimeManager::TurnSlowdownOn() {
    slowdownPassed = 0;
    timeSlowed = true;
    currentNormalTimeScale = slowedTimeScale;
    if (SlowdonwPowerUpIndic* indic = slowdownPowerUpIndic.get()) indic->Activate(this);
    SetTimeScale(slowedTimeScale);
}

void PauseAndTimeManager::TurnSlowdownOff() {
    timeSlowed = false;
    currentNormalTimeScale = normalTimeScale;
    SetTimeScale(normalTimeScale);
    if (SlowdonwPowerUpIndic* indic = slowdownPowerUpIndic.get()) indic->Finish();
}

// The share of the slowdown already used, from 0 upwards; with no slowdown running it is 1, the
// same as a finished one.
float PauseAndTimeManager::GetSlowdownRatio() const {
    return timeSlowed && slowdownTimeAmount > 0 ? slowdownPassed / slowdownTimeAmount : 1;
}

bool PauseAndTimeManager::IsTimeSlowed() {
    PauseAndTimeManager* m = currentInstance.get();
    return m && m->timeSlowed;
}

void PauseAndTimeManager::SlowTimeForDebug() { SetTimeScale(debugSlowTimeScale); }
void PauseAndTimeManager::SetNormalTime() { SetTimeScale(currentNormalTimeScale); }

}  // namespace tv
