#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CameraMover;
class GameSceneManager;
class HudText;

/// The level's score: stars collected plus whole distance units climbed.
///
/// Still lacks: the best-score panel and its store key ("BestScore" is only
/// written, no panel shows it), the star-for-health and star-for-time
/// exchanges, the score target text's look and score animations.
class ScoreManager : public Behaviour {
public:
    static Ref<ScoreManager> Instance;

    Ref<CameraMover> camMover;
    Ref<GameSceneManager> gameSceneManager;
    Ref<HudText> scoreTxt;
    Ref<HudText> targetTxt;

    int scoreFromStars = 0;
    int scoreFromDistance = 0;
    int scoreTarget = 0;
    bool checkAimEnabled = false;
    bool countingDistance = false;

    void InitScores(int fromStars, int fromDistance);
    void StartCamSoreCount() { countingDistance = true; }
    void SetScoreTarget(int target);
    void DisableTargetText();
    void HideScoreText();
    void AddStar();
    void CheckBestScore();
    int GetScore() const { return scoreFromStars + scoreFromDistance; }
    int GetDistanceScore() const { return scoreFromDistance; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void WriteScore();
    void CheckAim();
    int distanceBase_ = 0;
};

}  // namespace tv
