/*
 * Runs one play of the game scene, from choosing how the level starts to storing its outcome at
 * the ball's death. StartUp reads the mode from the PlaySession and hands over to a path that
 * prepares ball, camera, lines, colours and targets. Reaching a target during play only sets a
 * flag; DotDied turns the flags into saved progress, analytics and a result panel. The buttons
 * that start another run write its settings into the session before the scene loads, because the
 * session is what the next StartUp reads.
 */
#include "session/GameSceneManager.h"

#include <cmath>
#include <limits>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "drawing/LineSpriteDrawer.h"
#include "drawing/ProtectionManager.h"
#include "drawing/SpriteDrawersManager.h"
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "hud/ObjectivesPanel.h"
#include "hud/PlayerPowerResources.h"
#include "hud/ScoreManager.h"
#include "playfield/CameraMover.h"
#include "playfield/ObstacleGenerator.h"
#include "services/GameAnalytics.h"
#include "session/LevelNotices.h"
#include "session/NoVideoPanel.h"
#include "session/LevelTutorial.h"
#include "services/Videos.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "session/SpeedAmplifier.h"
#include "session/TimeCounter.h"

namespace tv {

// Infinity stands for a scene that is not running: SceneLoadedAgo then gives minus infinity, so a
// test for at least some seconds since loading fails.
float GameSceneManager::sceneLoaedTime = std::numeric_limits<float>::infinity();
Event<bool> GameSceneManager::OnColIncrement;
Event<bool> GameSceneManager::OnStageIncrement;

namespace {
const std::string kGameScene(SceneNames::DotGameScene);
}  // namespace

void GameSceneManager::OnEnable() { sceneLoaedTime = static_cast<float>(time().time); }
void GameSceneManager::OnDisable() { sceneLoaedTime = std::numeric_limits<float>::infinity(); }

float GameSceneManager::SceneLoadedAgo(double now) { return static_cast<float>(now) - sceneLoaedTime; }

void GameSceneManager::Start() { StartUp(); }

int GameSceneManager::Stage() const {
    PlaySession* ps = PlaySession::Instance.get();
    return ps ? ps->currentColorizerStage : 0;
}

int GameSceneManager::PictureIndex() const {
    PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->currentColorizer ? ps->currentColorizer->myIndex : 0;
}

std::string GameSceneManager::LevelString() const { return ColorInGameManager::GetLevelString(PictureIndex(), Stage()); }

// Paths below use the session without testing it, so they rely on the check here. A mode that
// stays undefined, as happens without a picture, matches no path and nothing is started.
void GameSceneManager::StartUp() {
    startupDone = true;
    checkHighScore = false;
    PlaySession* ps = PlaySession::Instance.get();
    if (!ps) {
        Log::Error("game scene started without a play session");
        return;
    }
    ps->SetGameSceneManager(this);
    currentGameMode = ps->gameMode;

    if (currentGameMode == ModeGame::bonusLevel) {
        if (ScoreManager* s = scoreManager.get()) s->HideScoreText();
        if (ps->wentAwayFromBonusLvl)
            PathBackFromAnotherScene();
        else
            PathBonusLevel();
        return;
    }
    // An undefined mode is settled by the picture: 0 gives the tutorial and 3, say, an ordinary
    // game. The result goes back to the session because DotDied tests the session's mode as well
    // as this object's.
    if (ps->currentColorizer && currentGameMode == ModeGame::undefined) {
        currentGameMode = ps->currentColorizer->myIndex != 0 ? ModeGame::game : ModeGame::tutorial;
        Log::Info("CGM after check: " + std::string(ToString(currentGameMode)));
        ps->gameMode = currentGameMode;
    }
    if (currentGameMode == ModeGame::tutorial) {
        if (ps->wentAwayFromSimpleLvl)
            PathBackFromAnotherScene();
        else
            PathTutorialLevel();
        return;
    }
    if (currentGameMode == ModeGame::noTargets) PathNoTargets();
    if (currentGameMode == ModeGame::game) {
        // Coming back from another scene belongs to the same play, so it must not send a second
        // start event.
        if (!ps->wentAwayFromSimpleLvl) {
            GameAnalytics::Attribution(engine(), "Level " + LevelString() + " started", "GameSc");
            GameAnalytics::Progression(engine(), ProgressionStatus::Start, "Level " + LevelString());
        }
        if (ps->wentAwayFromSimpleLvl) {
            PathBackFromAnotherScene();
            return;
        }
        DestroyTutorialField();
        PathOrdinaryLevel();
    }
}

void GameSceneManager::DestroyTutorialField() {
    if (GameObject* g = tutorialGameField.get()) {
        g->SetActive(false);
        Destroy(g);
    }
}

// Gives the level its own copy of the session's picture, filled with the saved progress. DotDied
// marks passes on this copy and writes it back. Without a picture both pointers are null.
void GameSceneManager::InitColorizer() {
    PlaySession* ps = PlaySession::Instance.get();
    currentColorizer = ps ? ps->currentColorizer : nullptr;
    currentColorizerInst = currentColorizer ? std::make_shared<Colorizer>(*currentColorizer) : nullptr;
    if (!currentColorizerInst) return;
    currentColorizerInst->LoadStateFromXml();
    if (ps->nullifyTargetForSession)
        if (ColorizerStage* s = currentColorizerInst->Stage(Stage())) {
            // For a replay a passed stage counts as open again, while the earlier pass is
            // remembered beside it: stagePassed true becomes passKeptForSession true and
            // stagePassed false.
            s->passKeptForSession = s->stagePassed;
            s->stagePassed = false;
        }
}

std::vector<ColorIndex> GameSceneManager::StageColorsWithoutFullyUsed() const {
    std::vector<ColorIndex> out;
    if (!currentColorizerInst) return out;
    for (const ColorIndex& c : currentColorizerInst->GetStageColorIndexes(Stage()))
        if (!c.fullyUsed) out.push_back(c);
    return out;
}

// In a bonus level the stage and the list are ignored and only the picture is handed over.
// Otherwise a null list counts as an empty one.
void GameSceneManager::SetColorInGameManagerRelated(const std::shared_ptr<Colorizer>& copy, int stage,
                                                     const std::vector<ColorIndex>* list) {
    ColorInGameManager* c = colorInGameManager.get();
    if (!c) return;
    if (currentGameMode == ModeGame::bonusLevel) {
        c->SetColorizerBonus(copy);
        c->SetIndicsBonus(copy);
    } else {
        c->SetColorizer(copy, stage);
        c->SetIndics(list ? *list : std::vector<ColorIndex>{});
    }
    PlaySession* ps = PlaySession::Instance.get();
    if (ps && !ps->wentAwayFromBonusLvl && !ps->wentAwayFromSimpleLvl) c->SetObjectivesPanel();
}

// Sets up the one target the stage has and switches on its check. gameTargetReached must be
// settled before the call: when it is true the check is not switched on, so a target already met
// is not announced again.
void GameSceneManager::SetObjectivesRelated(int stage) {
    const ColorizerStage* s = currentColorizerInst ? currentColorizerInst->Stage(stage) : nullptr;
    if (!s) return;
    TimeCounter* tc = timeCounter.get();
    CameraMover* cam = camerMover.get();
    ScoreManager* sm = scoreManager.get();
    switch (s->gameTargetType) {
        case GameTargetType::Time:
            if (tc) {
                tc->SetTime(s->gameTarget, false);
                if (gameTargetReached)
                    tc->DisbleTimeCountTarget();
                else
                    tc->SetCheckForAim();
            }
            if (cam) cam->DisableDistanceText();
            break;
        case GameTargetType::Score:
            if (sm) {
                sm->SetScoreTarget(static_cast<int>(s->gameTarget));
                if (gameTargetReached)
                    sm->DisableTargetText();
                else
                    sm->checkAimEnabled = true;
            }
            if (tc) tc->DisbleTimeCountTarget();
            if (cam) cam->DisableDistanceText();
            break;
        case GameTargetType::Distance:
            if (cam) {
                cam->SetDistanceAim(s->gameTarget);
                if (gameTargetReached) {
                    cam->DisableDistanceText();
                } else {
                    cam->checkForAimEnabled = true;
                    cam->SetDistanceTargetText();
                }
            }
            if (tc) tc->DisbleTimeCountTarget();
            break;
    }
}

// Puts ball, camera, clock and target flag back from the values the session kept. It overwrites
// gameTargetReached, so it belongs before SetObjectivesRelated, and through SetOnPosition it gives
// the ball its velocity again.
void GameSceneManager::SetValsFromPrevSession() {
    PlaySession* ps = PlaySession::Instance.get();
    if (!ps) return;
    if (Dot* d = Dot::Instance.get()) d->SetOnPosition(ps->dotYOnDeath);
    if (CameraMover* c = camerMover.get()) c->PutCamOnPositionY(ps->dotYOnDeath, ps->camStoppedAt);
    if (TimeCounter* t = timeCounter.get()) t->timePassed = ps->progression;
    gameTargetReached = ps->targetReached;
}

// Shows the panel of a completed picture in place of a level, if the session asks for that check.
// True tells the caller to stop, as the ball is hidden by then. The request is cleared only when
// the panel is shown.
bool GameSceneManager::ShowFinishedIfComplete() {
    PlaySession* ps = PlaySession::Instance.get();
    if (!ps || !ps->CheckCompletionOnStart() || !currentColorizerInst || !currentColorizerInst->allTargetsCompleted)
        return false;
    if (ColorInGameManager* c = colorInGameManager.get()) c->SetColorizer(currentColorizerInst, Stage());
    if (Dot* d = Dot::Instance.get()) d->Hide();
    if (ColorInGameManager* c = colorInGameManager.get()) c->SetPreGameFinishingPanel();
    ps->SetCheckCompletionOnStart(false);
    return true;
}

// Starts a fresh ordinary level or a continued one. Both begin with Init and a newly loaded
// picture; a continue then lays the values of the ended play over them, which is why the colour
// manager and the targets are set up afterwards.
void GameSceneManager::PathOrdinaryLevel() {
    PlaySession* ps = PlaySession::Instance.get();
    if (Dot* d = Dot::Instance.get()) d->Init();
    if (CameraMover* c = camerMover.get()) c->SetSpeedInPerc100(40);
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->TurnOffTheLines(false);
    InitColorizer();
    if (ShowFinishedIfComplete()) return;
    levelColorList = StageColorsWithoutFullyUsed();
    const ColorizerStage* st = currentColorizerInst ? currentColorizerInst->Stage(Stage()) : nullptr;
    // A stage passed earlier starts with its target already reached, so no check is run for it; in
    // a replay it starts open.
    gameTargetReached = st && st->stagePassed && !ps->nullifyTargetForSession;
    if (ps->usedContinues > 0) {
        if (ps->usedContinues == 1) {
            const std::string name = "Level " + LevelString() + " continue";
            GameAnalytics::Attribution(engine(), name, "GameSc");
            GameAnalytics::Design(engine(), name);
        }
        SetValsFromPrevSession();
        levelColorList = ps->ciContinueList;
        if (SpeedAmplifier* a = speedAmplifier.get()) a->AmplifySpeed();
        // Only the first continue adds health: Init left it at 1, so this gives 4, and with a
        // stepToColor of 5 the star count becomes 30. Later continues keep the 1.
        if (ps->usedContinues == 1)
            if (Dot* d = Dot::Instance.get()) d->AddHealth(3, false);
    }
    SetColorInGameManagerRelated(currentColorizerInst, Stage(), &levelColorList);
    SetObjectivesRelated(Stage());
    if (ScoreManager* s = scoreManager.get()) {
        s->InitScores(ps->scoreFromStarsOnDeath, 0);
        s->StartCamSoreCount();
    }
    if (ProtectionManager* p = protectionManager.get()) p->CheckPorotection(PictureIndex(), Stage());
}

// The obstacle generator, the speed amplifier and line drawing stay off until FinishedTheTutorial
// turns them on; the tutorial field is switched on in the meantime.
void GameSceneManager::PathTutorialLevel() {
    if (PauseAndTimeManager* p = pauseTimeManager.get()) p->FreezeGame(false);
    if (ColorInGameManager* c = colorInGameManager.get()) c->ShowExplanationPanel();
    if (Dot* d = Dot::Instance.get()) d->Init();
    if (GameObject* g = tutorialGameField.get()) g->SetActive(true);
    if (ObstacleGenerator* o = obstacleGenerator.get()) o->gameObject()->SetActive(false);
    if (SpeedAmplifier* a = speedAmplifier.get()) a->gameObject()->SetActive(false);
    if (CameraMover* c = camerMover.get()) c->SetSpeedInPerc100(40);
    InitColorizer();
    levelColorList = currentColorizerInst ? currentColorizerInst->GetStageColorIndexes(Stage()) : std::vector<ColorIndex>{};
    // Clears the marks on this list's copies only, so each tutorial play asks for every colour
    // again without changing the picture itself.
    for (ColorIndex& c : levelColorList) c.done = false;
    SetColorInGameManagerRelated(currentColorizerInst, Stage(), &levelColorList);
    SetObjectivesRelated(Stage());
    if (ColorInGameManager* c = colorInGameManager.get()) c->GenerateCCsForTutorial();
    if (LineSpriteDrawer* l = lineSpriteDrawer.get()) l->SetListenDrawInput(false, false);
    Log::Info("TUTORIAL IS ON");
}

// The goal here is the picture's colours, so the displays of distance, score and time targets are
// all switched off. The stage 0 and null list passed on are not read in this mode.
void GameSceneManager::PathBonusLevel() {
    if (Dot* d = Dot::Instance.get()) d->Init();
    InitColorizer();
    DestroyTutorialField();
    if (SpeedAmplifier* a = speedAmplifier.get()) a->gameObject()->SetActive(false);
    SetColorInGameManagerRelated(currentColorizerInst, 0, nullptr);
    if (CameraMover* c = camerMover.get()) {
        c->SetSpeedInPerc100(40);
    }
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->TurnOffTheLines(false);
    if (CameraMover* c = camerMover.get()) c->DisableDistanceText();
    if (ScoreManager* s = scoreManager.get()) s->DisableTargetText();
    if (TimeCounter* t = timeCounter.get()) t->DisbleTimeCountTarget();
}

void GameSceneManager::PathNoTargets() {
    if (Dot* d = Dot::Instance.get()) d->Init();
    if (CameraMover* c = camerMover.get()) c->SetSpeedInPerc100(40);
    DestroyTutorialField();
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->InitializeMultiLines();
}

// Puts an ended level back after a visit to another scene. The ball is hidden instead of
// initialised, and a panel appears only if the session asks for the completion check.
void GameSceneManager::PathBackFromAnotherScene() {
    PlaySession* ps = PlaySession::Instance.get();
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->TurnOffTheLines(false);
    InitColorizer();
    levelColorList = StageColorsWithoutFullyUsed();
    DestroyTutorialField();
    SetValsFromPrevSession();
    // After a miss the colours are taken as they stood at the death; after a pass they come from
    // the saved picture, where DotDied has stored them.
    if (!ps->targetReached) levelColorList = ps->ciContinueList;
    if (ScoreManager* s = scoreManager.get()) s->InitScores(ps->scoreFromStarsOnDeath, 0);
    // Hide has to follow SetValsFromPrevSession: SetOnPosition enables the renderers and clears
    // the flag that stops an unseen ball from causing a game over.
    if (Dot* d = Dot::Instance.get()) d->Hide();
    if (ObstacleGenerator* o = obstacleGenerator.get()) o->RestrictGeneration();
    if (TimeCounter* t = timeCounter.get()) t->DisbleTimeCountTarget();
    if (CameraMover* c = camerMover.get()) c->StopCameraMovement();
    if (ps->CheckCompletionOnStart()) {
        if (ShowFinishedIfComplete()) return;
        SetColorInGameManagerRelated(currentColorizerInst, Stage(), &levelColorList);
        if (ColorInGameManager* c = colorInGameManager.get()) {
            c->SetRightFinishingPanel(gameTargetReached);
            c->DisablePanel();
        }
    }
}

// Only notes the success; the level goes on until the ball dies, and DotDied then stores the pass.
// Without a stage the notice text is empty.
void GameSceneManager::SetGameTargetReached() {
    ISoundPlayer::Play(engine(), SoundName::TargetAchieved);
    const ColorizerStage* s = currentColorizerInst ? currentColorizerInst->Stage(Stage()) : nullptr;
    const std::string text = s ? ObjectivesPanel::GetTargetString(*s) : std::string();
    Log::Info("Objective completed: " + text);
    if (LevelNotices* n = notificationPanel.get()) n->CreateNotif(text);
    gameTargetReached = true;
    if (ProtectionManager* p = protectionManager.get()) p->TurnOffLines(true, true);
}

void GameSceneManager::SetColorTargetReached() {
    ISoundPlayer::Play(engine(), SoundName::TargetAchieved);
    if (LevelNotices* n = notificationPanel.get()) n->CreateNotif("All colors collected");
    colorTargetReached = true;
}

void GameSceneManager::TurnOnLines() {
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->InitializeMultiLines();
}

void GameSceneManager::TimeToBeginTutorial() {
    if (currentGameMode != ModeGame::tutorial) return;
    if (LevelTutorial* t = nTutorial.get()) t->Begin();
}

// Turns on what PathTutorialLevel kept off. The mode stays tutorial, so a later death is still
// handled as one in the tutorial.
void GameSceneManager::FinishedTheTutorial() {
    if (ObstacleGenerator* o = obstacleGenerator.get()) o->gameObject()->SetActive(true);
    if (SpeedAmplifier* a = speedAmplifier.get()) a->gameObject()->SetActive(true);
    if (LineSpriteDrawer* l = lineSpriteDrawer.get()) l->SetListenDrawInput(true, false);
    // With the box or bar control those take over from the free line.
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->ListenShapeDrawers(true);
}

void GameSceneManager::ObjectivePanelSetFinished() {
    if (checkHighScore)
        if (ScoreManager* s = scoreManager.get()) s->CheckBestScore();
}

// Hands the session what a continue or a return will need. It reads the ball through
// Dot::Instance, so it has to run before CauseGameOver clears that. An absent part leaves the
// session's old value.
void GameSceneManager::SaveSessionValues() {
    PlaySession* ps = PlaySession::Instance.get();
    ps->targetReached = gameTargetReached;
    if (ScoreManager* s = scoreManager.get()) {
        ps->scoreFromStarsOnDeath = s->scoreFromStars;
        ps->scoreFromDistOnDeath = s->scoreFromDistance;
    }
    if (Dot* d = Dot::Instance.get()) ps->dotYOnDeath = d->transform()->position().y;
    if (CameraMover* c = camerMover.get()) ps->camStoppedAt = c->DistancePassed();
    if (ColorInGameManager* c = colorInGameManager.get()) ps->SetContinueColorIndexes(c->ciListForLevel);
}

// Ends the level: keeps the session values, stores a pass, sends analytics and sets up the result
// panel, in that order. It returns at once when Dot::Instance is empty, so the ball must still be
// registered.
void GameSceneManager::DotDied() {
    if (!Dot::Instance) return;
    PlaySession* ps = PlaySession::Instance.get();
    if (!ps) return;
    dotDied = true;
    const std::string level = LevelString();
    if (currentGameMode != ModeGame::bonusLevel) checkHighScore = true;
    if (SpriteDrawersManager* m = lineSpriteDrawersManager.get()) m->TurnOffTheLines(true);
    SaveSessionValues();
    ColorInGameManager* cim = colorInGameManager.get();
    const ColorizerStage* st = currentColorizerInst ? currentColorizerInst->Stage(Stage()) : nullptr;
    // Must run before the pass is marked further down, because a stage already passed is skipped
    // and leaves the session's progression as it was.
    if (st && !st->stagePassed && cim) {
        bool completed = false;
        ps->progression = cim->GetProgression(completed, false);
    }
    ps->targetJustReached = true;
    if (!gameTargetReached && ps->nullifyTargetForSession && cim) cim->SynchWithColorizerInitialCIList();
    if (ObstacleGenerator* o = obstacleGenerator.get()) o->RestrictGeneration();
    if (TimeCounter* t = timeCounter.get()) {
        t->DisbleTimeCountTarget();
        t->SetCheckForAimFalse();
    }
    if (CameraMover* c = camerMover.get()) c->checkForAimEnabled = false;

    bool reachedNow = false;
    // The order matters. The stage is marked first so that TrySetAllTargetsCompleted sees it, then
    // the collected colours are brought in, then the picture is saved. Only after that can the
    // completed picture open the next one, or else the next stage.
    if (gameTargetReached && ps->gameMode != ModeGame::bonusLevel && currentColorizerInst) {
        if (ColorizerStage* s = currentColorizerInst->Stage(Stage())) s->stagePassed = true;
        currentColorizerInst->TrySetAllTargetsCompleted(Stage());
        if (cim) cim->SynchWithColorizer(true);
        currentColorizerInst->SaveStateToXml();
        if (currentColorizerInst->allTargetsCompleted && currentColorizerInst->AreAllColorsPassed())
            TryColIncrentBasic();
        else
            TryStageIncrementBasic();
        reachedNow = true;
    }
    if (ps->gameMode == ModeGame::bonusLevel && currentColorizerInst) {
        // A bonus level keeps the colours collected; it passes a stage only with all of them.
        if (cim) cim->SynchWithColorizer(colorTargetReached);
        currentColorizerInst->SaveStateToXml();
        // With all colours collected the bonus counts as a reached target, so the result panel
        // further down gets true.
        if (colorTargetReached) {
            gameTargetReached = true;
            if (ColorizerStage* s = currentColorizerInst->Stage(Stage())) s->stagePassed = true;
            currentColorizerInst->TrySetAllTargetsCompleted(Stage());
            if (ColorizersProgression* p = ColorizersProgression::Instance.get()) {
                OnColIncrement.Emit(p->IncrementHighestReachedColIndex());
                p->SetHighestColorizerStageIndex(0);
            }
        }
    }
    // Target and colours are reported apart, so one play can send passed for the level and failed
    // for its colours.
    if (currentGameMode == ModeGame::game) {
        const int stars = ScoreManager::Instance ? ScoreManager::Instance->scoreFromStars : 0;
        const std::string l = "Level " + level;
        if (gameTargetReached) {
            GameAnalytics::Attribution(engine(), l + " passed", "Game Sc");
            GameAnalytics::Progression(engine(), ProgressionStatus::Complete, l, {}, stars);
        } else {
            GameAnalytics::Attribution(engine(), l + " failed", "Game Scene");
            GameAnalytics::Progression(engine(), ProgressionStatus::Fail, l, {}, stars);
        }
        if (colorTargetReached) {
            GameAnalytics::Attribution(engine(), l + " colors success", "Game Sc");
            GameAnalytics::Progression(engine(), ProgressionStatus::Complete, l, "colors");
        } else {
            GameAnalytics::Attribution(engine(), l + " colors failed", "Game Sc");
            GameAnalytics::Progression(engine(), ProgressionStatus::Fail, l, "colors");
        }
    }
    if (cim) {
        cim->SetRightFinishingPanel(gameTargetReached);
        cim->DisablePanel();
    }
    if (PlayerPowerResources* r = PlayerPowerResources::Instance.get()) r->SaveResourses();
    // Logged only now, with the progress saved: writing a log line can fail, and nothing
    // may come between a death and its save.
    if (reachedNow) Log::Info("game target reached");
    Log::Info("Dot died");
}

// Opens the next picture only when the one played is the highest reached: with 5 as the highest,
// completing picture 2 again changes nothing. The stage index returns to 0 for the new picture.
void GameSceneManager::TryColIncrentBasic() {
    ColorizersProgression* p = ColorizersProgression::Instance.get();
    if (!p || !currentColorizerInst) return;
    if (currentColorizerInst->myIndex == p->GetHighestColorizerIndex()) {
        OnColIncrement.Emit(p->IncrementHighestReachedColIndex());
        p->SetHighestColorizerStageIndex(0);
    }
}

// Advances only from the furthest point. With picture 3 and stage 1 as the highest, passing stage
// 1 of picture 3 moves on, while its stage 0 or any stage of picture 2 does not.
void GameSceneManager::TryStageIncrementBasic() {
    ColorizersProgression* p = ColorizersProgression::Instance.get();
    if (!p) return;
    if (PictureIndex() < p->GetHighestColorizerIndex()) return;
    if (Stage() >= p->GetHighestStageIndex()) OnStageIncrement.Emit(p->IncrementHighestReachedColStage());
}

// Runs the action after a video that finished or failed, but not after one that was skipped or not
// found. videoCalled blocks further requests meanwhile, so each way out must clear it, or the
// video buttons would stay dead.
void GameSceneManager::TryVideo(std::function<void()> action) {
    if (videoCalled) return;
    videoCalled = true;
    Videos* v = videos.get();
    if (!v) {
        videoCalled = false;
        return;
    }
    Ref<GameSceneManager> self(this);
    v->ShowAdvertisement([self, action = std::move(action)](AdShowResult r) {
        GameSceneManager* m = self.get();
        if (!m) return;
        auto release = [self] {
            if (GameSceneManager* g = self.get()) g->videoCalled = false;
        };
        switch (r) {
            case AdShowResult::Finished:
            case AdShowResult::Failed:
                m->videoCalled = false;
                if (action) action();
                break;
            case AdShowResult::Skipped:
                // The lock passes to the panel together with the release; without a panel it is
                // released here.
                if (Videos* vv = m->videos.get(); vv && vv->vidSkippedPnl)
                    vv->vidSkippedPnl->Activate(release);
                else
                    release();
                break;
            case AdShowResult::NotFound:
                if (Videos* vv = m->videos.get(); vv && vv->noVideoPanel)
                    vv->noVideoPanel->Activate(release);
                else
                    release();
                break;
        }
    });
}

// The handlers' click is their button's own: every button plays the default click.

void GameSceneManager::ContinueButton() {
    // The captured pointer is used only while the manager exists, because TryVideo checks its own
    // handle before running the action.
    TryVideo([this] { ActualContinue(); });
}

// Spends a stored continue instead of showing a video, and saves that before the scene loads. With
// none left the call does nothing.
void GameSceneManager::FreeContinueButton() {
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    if (!r || !r->HasContinues()) return;
    r->UseFreeContinue();
    r->SaveResourses();
    ActualContinue();
}

// The session is prepared before the scene starts, because PathOrdinaryLevel reads the continue
// count and the kept values from it. With the mode set to game, a continued tutorial goes on as an
// ordinary level.
void GameSceneManager::ActualContinue() {
    PlaySession* ps = PlaySession::Instance.get();
    ps->gameMode = ModeGame::game;
    ps->Continue();
    ps->StartGameScene(true, kGameScene);
}

// DotDied may have counted this pass already; TryStageIncrementBasic then does nothing, as long as
// the highest stage lies beyond the one played.
void GameSceneManager::NextLevelButton() {
    TryStageIncrementBasic();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kGameScene);
}

void GameSceneManager::NextLevelAllColors() {
    TryColIncrentBasic();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kGameScene);
}

// Plays again in the mode this scene ran in. The nullify flag makes InitColorizer reopen a passed
// stage, and it is set after StartNewSession so that nothing done there can undo it.
void GameSceneManager::ReplayButton() {
    Log::Info("current game mode (REPLAY: ) " + std::string(ToString(currentGameMode)));
    PlaySession* ps = PlaySession::Instance.get();
    if (currentGameMode != ModeGame::finishedBonusLevel) ps->StartNewSession();
    ps->nullifyTargetForSession = true;
    ps->gameMode = currentGameMode;
    ps->StartGameScene(true, kGameScene);
}

void GameSceneManager::GoBonusLevel() {
    TryVideo([this] { ActualGoBonusLevel(); });
}

void GameSceneManager::ActualGoBonusLevel() {
    PlaySession* ps = PlaySession::Instance.get();
    ps->gameMode = ModeGame::bonusLevel;
    ps->StartNewSession();
    ps->StartGameScene(true, kGameScene);
}

// The completion request makes the next start show the finished picture through
// ShowFinishedIfComplete if its targets are all done; otherwise an ordinary level begins.
void GameSceneManager::ReturnFromBonus() {
    PlaySession* ps = PlaySession::Instance.get();
    ps->SetCheckCompletionOnStart(true);
    ps->gameMode = ModeGame::game;
    ps->StartNewSession();
    ps->StartGameScene(true, kGameScene);
}

// Unlike GoHome and GoToLevelSelection this keeps the session, so that PathBackFromAnotherScene
// can restore the result afterwards.
void GameSceneManager::GoToGallerPicture() {
    if (ColorizersProgression* p = ColorizersProgression::Instance.get()) p->colorizerToShowIndex = PictureIndex();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::ColorizerScene), kGameScene);
}

// Called on leaving for home or the level path and not at the death, so a death followed by a
// replay sends nothing.
void GameSceneManager::SendTutorialFailedEvents() {
    if (!dotDied || currentGameMode != ModeGame::tutorial) return;
    GameAnalytics::Attribution(engine(), "Tutorial failed", "GameSc");
    GameAnalytics::Design(engine(), "Tutorial failed");
}

void GameSceneManager::GoHome() {
    if (PlaySession* ps = PlaySession::Instance.get()) ps->ClearSession();
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::Home), kGameScene);
    SendTutorialFailedEvents();
}

void GameSceneManager::GoToLevelSelection() {
    if (PlaySession* ps = PlaySession::Instance.get()) ps->ClearSession();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kGameScene);
    SendTutorialFailedEvents();
}

}  // namespace tv
