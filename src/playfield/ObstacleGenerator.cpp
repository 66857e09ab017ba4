/*
 * Keeps the field filled above the climbing view. Each frame GenerationStep picks a mode; the
 * regular one tries a pickup group when one is due and otherwise rolls for an obstacle set.
 * Whatever is built goes through CreateSet, which stacks it on lastObstacleSet and moves
 * yForCheck, the height the view top must pass before more is due by distance. LevelCheck then
 * moves on to the next difficulty level once yForCheck is high enough. InitGeneration has to run
 * before the first step, because it fills the lists and the level that the rolls draw from.
 */
#include "playfield/ObstacleGenerator.h"

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "playfield/CameraMover.h"
#include "playfield/catalogue/Levels.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "playfield/stars/ColorCollectable.h"
#include "session/Dot.h"
#include "session/PlaySession.h"
#include "session/TimeCounter.h"

namespace tv {

int ObstacleGenerator::PickupGroupSize(int pictureIndex) {
    static constexpr int kSizes[] = {3, 3, 2};
    return pictureIndex >= 1 && pictureIndex <= 3 ? kSizes[pictureIndex - 1] : 1;
}

float ObstacleGenerator::Roll() {
    return randomValue ? randomValue() : engine().random().Value();
}

int ObstacleGenerator::RangeInt(int min, int max) {
    return randomRange ? randomRange(min, max) : engine().random().Range(min, max);
}

// Without a camera this gives 0, which does not exceed the initial yForCheck of 0, so generation
// by distance stays still.
float ObstacleGenerator::ViewTop() const {
    CameraMover* c = camMover.get();
    return c ? c->MaxY() : 0;
}

int ObstacleGenerator::PictureIndex() const {
    PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->currentColorizer ? ps->currentColorizer->myIndex : -1;
}

void ObstacleGenerator::SetCurrentLevel(int currentLevelIndex) {
    Levels* l = levelsLists.get();
    if (!l || currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(l->difficultyLevels.size())) {
        Log::Error("no difficulty level " + std::to_string(currentLevelIndex));
        return;
    }
    currentGenLevelIndex = currentLevelIndex;
    // A copy, so the running sums built during play are cached in currentLevel and not in the
    // stored level. An index out of range returns earlier and keeps the level in use.
    currentLevel = l->difficultyLevels[static_cast<size_t>(currentLevelIndex)];
}

void ObstacleGenerator::SaveLevelToPlaySession() {
    if (PlaySession* ps = PlaySession::Instance.get()) ps->currentGenLevelIndex = currentGenLevelIndex;
}

void ObstacleGenerator::Start() {
    InitGeneration();
}

void ObstacleGenerator::InitGeneration() {
    if (ObstacleSetsLists* lists = obSetLists.get()) {
        goodList = lists->GetGoodLists();
        badList = lists->GetBadLists();
    }
    PlaySession* ps = PlaySession::Instance.get();
    // A run after a continue resumes at the level that SaveLevelToPlaySession stored when the ball
    // died; any other run starts at level 0.
    if (!ps || ps->usedContinues <= 0)
        SetCurrentLevel(0);
    else
        SetCurrentLevel(ps->currentGenLevelIndex);
    // The bonus level is never the gentlest.
    if (ps && ps->gameMode == ModeGame::bonusLevel) SetCurrentLevel(1);
    // Dropping the old hook first keeps a repeated InitGeneration from saving through two
    // subscriptions.
    dotDiedConn_.Disconnect();
    if (Dot* d = Dot::Instance.get())
        dotDiedConn_ = d->SubscribeToOnDotDied(this, [this] { SaveLevelToPlaySession(); });
}

void ObstacleGenerator::OnDisable() {
    dotDiedConn_.Disconnect();
}

void ObstacleGenerator::Update() {
    GenerationStep();
}

void ObstacleGenerator::GenerationStep() {
    PlaySession* ps = PlaySession::Instance.get();
    const int picture = PictureIndex();
    if (ps && ps->gameMode == ModeGame::bonusLevel && (picture == 1 || picture == 2))
        EasyBonusStep();
    else
        RegularStep();
}

void ObstacleGenerator::RegularStep() {
    if (generationRestricted) return;
    ColorInGameManager* cm = colorManager.get();
    TimeCounter* tc = timeCounter.get();
    // A time stage's pickups come when their time comes, wherever the view is. When every
    // colour due is still on the field the step goes on, so the climb is not left empty.
    if (cm && tc && cm->IsTimeToGenerateCC(tc->timePassed) && !previouslyGeneratedWasCC)
        if (GeneratePickupGroup() > 0) return;
    if (ViewTop() <= yForCheck) return;
    if (cm && cm->IsDistToGenerateCC(yForCheck) && !previouslyGeneratedWasCC) {
        if (GeneratePickupGroup() > 0) {
            LevelCheck();
            return;
        }
    }
    GenerateObstacleSet();
    // Cleared even if the roll built nothing; this flag is what keeps two pickup groups from
    // following each other directly.
    previouslyGeneratedWasCC = false;
    LevelCheck();
}

int ObstacleGenerator::GeneratePickupGroup() {
    ColorInGameManager* cm = colorManager.get();
    if (!cm) return 0;
    int made = 0;
    const int n = PickupGroupSize(PictureIndex());
    // A pickup that cannot be made does not end the loop, so a group may come out smaller than n.
    // The flag is set at the first success, and a count of 0 lets RegularStep go on to an obstacle
    // set.
    for (int i = 0; i < n; ++i)
        if (CreatePickup()) {
            ++made;
            previouslyGeneratedWasCC = true;
        }
    return made;
}

bool ObstacleGenerator::CreatePickup() {
    ColorInGameManager* cm = colorManager.get();
    if (!cm || !colorCollectablePref || cm->colorIndexesToGen.empty()) return false;
    const ColorIndex c = cm->GetCurrentCCParams();
    if (c.index == ColorIndex::InvalidIndex()) return false;  // that colour is still on the field
    ObstacleSet* set = CreateSet(colorCollectablePref);
    if (!set) return false;
    ColorCollectable* cc = nullptr;
    if (set->transform()->childCount() > 0)
        cc = set->transform()->GetChild(0)->gameObject()->GetComponent<ColorCollectable>();
    if (cc) {
        cc->SetColorManager(cm);
        cc->SetColor(c.color);
        cc->SetIndex(c.index);
    }
    TimeCounter* tc = timeCounter.get();
    // Has to follow CreateSet, which has already moved yForCheck up to the new pickup, so progress
    // is recorded from that height.
    cm->UpdateGenerationProgressIntervalDist(yForCheck, tc ? tc->timePassed : 0);
    return true;
}

void ObstacleGenerator::GenerateObstacleSet() {
    const std::vector<DifficultyPercentage>& ranges = currentLevel.GetObSetsPercentagesRanges();
    const float r = Roll() * 100;
    size_t i = ranges.size();
    // The first running sum not below r wins: with sums 20, 50 and 100, a roll of 35 gives i = 1.
    for (size_t k = 0; k < ranges.size(); ++k)
        if (r <= ranges[k].percentage) {
            i = k;
            break;
        }
    if (i == ranges.size()) {  // the percentages fall short of 100: as a Nothing roll
        yForCheck += 10;
        return;
    }
    EObstacleType type = ranges[i].ObstacleType;
    if (type == EObstacleType::Constellation && prevObstacleType == EObstacleType::Constellation) {
        // Never two constellations in a row: take another entry of the level.
        const int n = static_cast<int>(ranges.size());
        // The offset k runs from 1 to n - 1, so the wrapped index cannot land on i again: with n =
        // 3, i = 2 and k = 1 it gives entry 0. A level with a single entry keeps its
        // constellation.
        const int k = n > 1 ? RangeInt(1, n) : 0;
        type = ranges[static_cast<size_t>((static_cast<int>(i) + k) % n)].ObstacleType;
    }
    prevObstacleType = type;
    ObstacleSetsLists* lists = obSetLists.get();
    auto pick = [this](const SetList& l) -> ObstacleSetRef {
        if (l.empty()) return nullptr;
        return l[static_cast<size_t>(RangeInt(0, static_cast<int>(l.size())))];
    };
    switch (type) {
        case EObstacleType::Nothing:
            yForCheck += 10;
            return;
        case EObstacleType::CollectStars:
            if (lists) CreateSet(pick(lists->collectStars));
            return;
        case EObstacleType::Constellation:
            if (lists) CreateSet(pick(lists->constellation));
            return;
        default: {
            // A second, independent roll chooses between good and bad. The strict comparison means
            // a percentageOfGood of 0 never takes the good lists.
            const float r2 = Roll() * 100;
            const std::vector<SetList>& group = r2 < currentLevel.percentageOfGood ? goodList : badList;
            const int d = RegularDifficulty(type);
            const size_t small = d >= 2 ? static_cast<size_t>(d - 1) : 0;
            // An empty list makes nothing and leaves yForCheck: the next frame rolls again.
            if (small < group.size()) CreateSet(pick(group[small]));
            return;
        }
    }
}

ObstacleSet* ObstacleGenerator::CreateSet(const ObstacleSetRef& set) {
    if (!set || !set->build) return nullptr;
    ObstacleSet* last = lastObstacleSet.get();
    const float base = last ? last->MaxY() : ViewTop();
    GameObject* go = gameObject()->scene()->Instantiate(set->build);
    if (!go) return nullptr;
    // Raises the origin so that the set's bottom edge rests on base: with base 12 and
    // prefabDistToBottom 2.5 the origin goes to 14.5.
    go->transform()->SetPosition({0, base + set->prefabDistToBottom, 0});
    ObstacleSet* os = go->GetComponent<ObstacleSet>();
    if (!os) return nullptr;
    lastObstacleSet = os;
    // The threshold lies prefabDistToTop below the set's top, so the next set falls due before the
    // view top reaches that edge.
    yForCheck = os->MaxY() - os->prefabDistToTop;
    return os;
}

void ObstacleGenerator::LevelCheck() {
    Levels* l = levelsLists.get();
    if (!l) return;
    // The generated height is compared, but the new level counts from the view top. With
    // minDistance 100 and a start of 0, a yForCheck of 104 ends the level; if the view top is then
    // at 98, the next level lasts until yForCheck passes 98 plus its own minDistance.
    if (yForCheck > currentLevel.minDistance + levelStartedPoint &&
        l->IncrementAllowed(currentGenLevelIndex)) {
        levelStartedPoint = ViewTop();
        SetCurrentLevel(currentGenLevelIndex + 1);
    }
}

void ObstacleGenerator::EasyBonusStep() {
    if (generationRestricted) return;
    ColorInGameManager* cm = colorManager.get();
    const float top = ViewTop();
    // At most one pickup a frame and no obstacle sets. CreateSet raises yForCheck, so the view has
    // to climb past the new pickup's threshold before another can come.
    if (top > yForCheck && cm && cm->IsDistToGenerateCC(top)) CreatePickup();
}

}  // namespace tv
