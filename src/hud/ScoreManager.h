#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CameraMover;
class GameSceneManager;
class HudText;
class PauseAndTimeManager;
class Transform;
class UIManager;

/// The numbers of one level: the score (stars and other score events), the stars
/// held, the whole units of height climbed, and a stage's score target. Keeps the
/// best score of all time under "BestScore".
class ScoreManager : public Behaviour {
public:
    static Ref<ScoreManager> Instance;
    static constexpr const char* PPBestScore = "BestScore";

    Ref<UIManager> uiManager;
    /// The game camera whose height is counted; without it, camMover's camera.
    Ref<Transform> mainCamera;
    Ref<CameraMover> camMover;
    Ref<PauseAndTimeManager> pauseAndTimeManager;
    Ref<GameSceneManager> gameSceneManager;
    Ref<HudText> scoreTargetTxt;
    /// Opens the best score panel with (new best, old best); unset when the scene has none.
    std::function<void(int newBest, int oldBest)> bestScorePanel;
    /// Told the best score after every check, when a leaderboard is there.
    std::function<void(int best)> sendScoreToLeaderboard;

    int scoreFromStars = 0;
    int scoreFromDistance = 0;
    int starCount = 0;
    int scoreTarget = 0;
    bool checkAimEnabled = false;
    bool targetTextIsConst = false;
    bool countCamScore = true;
    float camStartY = 0;
    float prevCamY = 0;
    int totalDistFloored = 0;
    int prevDistFloored = 0;
    int frameDistFloored = 0;
    int camMovedDistance = 0;
    /// Older name of countCamScore, kept for the game scene's callers.
    bool& countingDistance = countCamScore;

    ScoreManager() = default;
    ScoreManager(const ScoreManager&) = delete;
    ScoreManager& operator=(const ScoreManager&) = delete;

    int ScoreFromStars() const { return scoreFromStars; }
    int AllScores() const { return scoreFromStars; }
    int ScoreFromDistance() const { return scoreFromDistance; }
    int GetScore() const { return scoreFromStars; }
    int GetDistanceScore() const { return scoreFromDistance; }

    /// Score = both arguments together; distance = the second.
    void InitScores(int fromStars, int fromDistance);
    /// Counts height from where the camera is now.
    void StartCamSoreCount();
    /// One score point (a star reached the ball, a pixel square knocked hard).
    void AddStarScore();
    /// A star the ball collected: one more held star (its score point comes from
    /// AddStarScore, which the star calls first).
    void AddStar();
    void SetScoreTarget(int value);
    void SetCheckAimEnabled(bool isTrue) { checkAimEnabled = isTrue; }
    void DisableTargetText();
    void UpdateScoreTargetTxt();
    void CheckScoreAim();
    void CheckBestScore();
    /// The stored best score; any scene may ask, with or without a score manager.
    static int GetBestScore(const Engine& engine);
    int GetOldScore() const;
    /// True when `amount` stars are held; with spend they are taken.
    bool CheckStarEnough(int amount, bool spend);
    void ChangeStarForHealth(int amount);
    void ChangeStarForTime(int amount);
    void HideScoreText();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    bool CameraHeight(float& y) const;
    void ShowScore();
    void ShowStarCount();
    bool InBonusLevel() const;
};

}  // namespace tv
