#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "playfield/catalogue/Level.h"
#include "playfield/catalogue/ObstacleSetTemplate.h"

namespace tv {

class CameraMover;
class ColorInGameManager;
class Levels;
class ObstacleSet;
class ObstacleSetsLists;
class TimeCounter;

/// Fills the field above the view with obstacle sets while the camera climbs, each
/// stacked on the last and chosen at random by the current difficulty level, which
/// advances with height. Between sets it puts up groups of colour pickups when the
/// colour targets say one is due.
class ObstacleGenerator : public Behaviour {
public:
    using SetList = std::vector<ObstacleSetRef>;

    Ref<CameraMover> camMover;
    Ref<ColorInGameManager> colorManager;
    Ref<TimeCounter> timeCounter;
    Ref<ObstacleSetsLists> obSetLists;
    Ref<Levels> levelsLists;
    ObstacleSetRef colorCollectablePref;  // an ObstacleSet whose first child carries a ColorCollectable

    std::vector<SetList> goodList, badList;
    Level currentLevel;
    int currentGenLevelIndex = 0;
    float levelStartedPoint = 0;
    float yForCheck = 0;
    Ref<ObstacleSet> lastObstacleSet;
    bool generationRestricted = false;
    EObstacleType prevObstacleType = EObstacleType::Nothing;
    bool previouslyGeneratedWasCC = false;

    /// Uniform in [0, 1] and integers in [min, max); the engine's random unless a test sets them.
    std::function<float()> randomValue;
    std::function<int(int, int)> randomRange;

    int CurrentGenLevelIndex() const { return currentGenLevelIndex; }
    void RestrictGeneration() { generationRestricted = true; }
    void SetCurrentLevel(int currentLevelIndex);
    void SaveLevelToPlaySession();

    /// First-frame set-up: the small lists, the difficulty level to start in, the death hook.
    void InitGeneration();
    /// One pass of the per-frame work (also what Update runs).
    void GenerationStep();
    /// Pickups of one group for a picture: 3 for pictures 1 and 2, 2 for 3, else 1.
    static int PickupGroupSize(int pictureIndex);
    /// Makes a set stacked on the last one; returns it.
    ObstacleSet* CreateSet(const ObstacleSetRef& set);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RegularStep();
    void EasyBonusStep();
    /// Number of pickups made.
    int GeneratePickupGroup();
    void GenerateObstacleSet();
    void LevelCheck();
    bool CreatePickup();
    float Roll();
    int RangeInt(int min, int max);
    float ViewTop() const;
    int PictureIndex() const;
    Connection dotDiedConn_;
};

}  // namespace tv
