#pragma once
#include "session/TimeValues.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorInGameManager;
class PanelAnimation;
class SlowdonwPowerUpIndic;

/// Owns the game scene's time scale: the pause menu, freezes asked for by panels
/// and the tutorial, and slow motion. Pause and freeze both return to
/// currentNormalTimeScale, so pausing during slow motion resumes slowed.
class PauseAndTimeManager : public Behaviour, public TimeValues {
public:
    static bool paused;
    static bool Paused() { return paused; }
    static Event<> OnPauseEnter;
    static Event<> OnPauseExit;
    static Ref<PauseAndTimeManager> currentInstance;

    Ref<GameObject> pausePanel;
    /// The pause panel's opening and closing; without it the panel appears and goes at once.
    Ref<PanelAnimation> pausePanelAnims;
    Ref<GameObject> pauseButton;
    float normalTimeScale = 1;
    float currentNormalTimeScale = 1;
    float slowdownPassed = 0;
    bool timeSlowed = false;
    bool freezedOverride = false;
    Ref<ColorInGameManager> colorInGameManager;
    Ref<SlowdonwPowerUpIndic> slowdownPowerUpIndic;

    void TogglePause();
    void PauseGame();
    void UnpauseGame();
    void UnpauseDelay();
    void FreezeGame(bool freezedOverride);
    void UnfreezeGame();
    void SimpleUnfreezeGame();
    void TurnSlowdownOn();
    void TurnSlowdownOff();
    float GetSlowdownRatio() const;
    static bool IsTimeSlowed();
    /// Whether the level is being played right now: not paused, not frozen behind a
    /// panel, its pause button up, the ball alive.
    bool Running() const;
    /// The desktop's Esc (a phone's back): pauses a running level, resumes a paused one.
    void BackPressed();
    void SlowTimeForDebug();
    void SetNormalTime();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    /// Losing focus (another window, a phone call) pauses a running level; coming back
    /// leaves it paused for the player to resume.
    void OnApplicationFocus(bool focused) override;

private:
    void SetTimeScale(float s);
    bool unpausing_ = false;  // the panel is closing; the pause ends with it
};

}  // namespace tv
