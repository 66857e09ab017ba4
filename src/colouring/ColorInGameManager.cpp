#include "colouring/ColorInGameManager.h"

#include <algorithm>
#include <cmath>

#include "colouring/Colorizer.h"
#include "hud/ScoreManager.h"
#include "playfield/CameraMover.h"
#include "session/GameSceneManager.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/TimeCounter.h"

namespace tv {

std::string ColorInGameManager::GetLevelString(int pictureIndex, int stageIndex) {
    return std::to_string(pictureIndex) + "." + std::to_string(stageIndex + 1);
}

void ColorInGameManager::SetColorizer(std::shared_ptr<Colorizer> copy, int stageIndex) {
    colorizer = std::move(copy);
    stage = stageIndex;
    bonus = false;
}

void ColorInGameManager::SetIndics(const std::vector<ColorIndex>& list) {
    ciListForLevel = list;
    initialCIList = list;
}

void ColorInGameManager::SetColorizerBonus(std::shared_ptr<Colorizer> copy) {
    colorizer = std::move(copy);
    stage = 0;
    bonus = true;
}

void ColorInGameManager::SetIndicsBonus(const std::shared_ptr<Colorizer>& copy) {
    ciListForLevel.clear();
    if (copy)
        for (const ColorIndex& c : copy->colorIndexes)
            if (!c.fullyUsed) ciListForLevel.push_back(c);
    initialCIList = ciListForLevel;
}

void ColorInGameManager::SetObjectivesPanel() {
    if (PauseAndTimeManager* p = pauseTimeManager.get()) p->FreezeGame(false);
    objectivesPanelOpen = true;
    closeNextFrame_ = true;
}

void ColorInGameManager::Update() {
    // Runs at time scale 0 too: the frozen objectives panel closes itself.
    if (!closeNextFrame_) return;
    closeNextFrame_ = false;
    CloseObjectivesPanel();
}

void ColorInGameManager::CloseObjectivesPanel() {
    if (!objectivesPanelOpen) return;
    objectivesPanelOpen = false;
    if (PauseAndTimeManager* p = pauseTimeManager.get()) p->UnfreezeGame();
    GameSceneManager* m = gameSceneManager.get();
    if (!m) return;
    m->TimeToBeginTutorial();
    if (m->currentGameMode != ModeGame::tutorial) m->TurnOnLines();
}

void ColorInGameManager::SetPreGameFinishingPanel() {
    preGameFinishingPanelShown = true;
    if (GameObject* g = gameOverPanel.get()) g->SetActive(true);
}

void ColorInGameManager::SetRightFinishingPanel(bool) {
    finishingPanelShown = true;
    if (GameObject* g = gameOverPanel.get()) g->SetActive(true);
    if (GameSceneManager* m = gameSceneManager.get()) m->ObjectivePanelSetFinished();
}

float ColorInGameManager::GetProgression(bool& completed, bool) const {
    completed = false;
    const ColorizerStage* s = colorizer ? colorizer->Stage(stage) : nullptr;
    if (!s) return 0;
    float p = 0;
    switch (s->gameTargetType) {
        case GameTargetType::Distance:
            if (CameraMover* c = camMover.get()) p = std::floor(c->DistancePassed());
            break;
        case GameTargetType::Score:
            if (ScoreManager* sm = scoreManager.get()) p = static_cast<float>(sm->GetScore());
            break;
        case GameTargetType::Time:
            if (TimeCounter* t = timeCounter.get()) p = t->timePassed;
            break;
    }
    completed = p >= s->gameTarget;
    return std::min(p, s->gameTarget);
}

void ColorInGameManager::SynchWithColorizer(bool) {
    if (!colorizer) return;
    for (const ColorIndex& c : ciListForLevel)
        for (ColorIndex& own : colorizer->colorIndexes)
            if (own.index == c.index && c.done) own.done = true;
}

void ColorInGameManager::SynchWithColorizerInitialCIList() { ciListForLevel = initialCIList; }

}  // namespace tv
