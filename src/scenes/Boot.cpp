#include "scenes/Boot.h"

#include <limits>

#include "colouring/ColoringTestManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/MemoryRelease.h"
#include "gallery/GalleryManager.h"
#include "gallery/PictureDownloader.h"
#include "gallery/PicturesGifts.h"
#include "hud/LevelsPassedCompletePanel.h"
#include "hud/PlayerPowerResources.h"
#include "hud/ResultPanelHint.h"
#include "hud/ScoreManager.h"
#include "hud/UIStageIndic.h"
#include "levels/LevelSelectionFlags.h"
#include "levels/UILevelButton.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/RewardsBoot.h"
#include "scenes/DotGameScene.h"
#include "scenes/Survivors.h"
#include "scenes/panels/AppPanels.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayMy.h"
#include "services/MyAnalytics.h"
#include "services/PlatformLeaderboardsHelper.h"
#include "services/ServicesBoot.h"
#include "services/Videos.h"
#include "services/forAbout.h"
#include "session/AutoplayBot.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "session/SettingsOptimizer.h"
#include "shell/GameLayers.h"
#include "shell/SettingsInitializer.h"
#include "shell/SoundBoot.h"
#include "shell/SoundManager.h"
#include "tutorial/GalleryHint.h"

namespace tv {

void ResetGameStatics() {
    GlobalData::ResetToInitialValues();
    SettingsOptimizer::Reset();

    PlaySession::Instance.Reset();
    ColorizersProgression::Instance.Reset();
    PlayerPowerResources::Instance.Reset();
    ScoreManager::Instance.Reset();
    SquareGhostManager::Instance.Reset();
    Dot::Instance.Reset();
    DotInfo::Instance.Reset();
    PauseAndTimeManager::currentInstance.Reset();
    SoundManager::instance.Reset();
    Videos::Instance.Reset();
    LevelsPassedCompletePanel::tutorialNextLevelPressed = false;

    PauseAndTimeManager::paused = false;
    PauseAndTimeManager::OnPauseEnter.RemoveAll();
    PauseAndTimeManager::OnPauseExit.RemoveAll();
    GameSceneManager::sceneLoaedTime = std::numeric_limits<float>::infinity();
    SceneLoading::lastSceneName.clear();
    SceneLoading::targetSceneName.clear();
    LevelSelectionFlags::wasColIncrement = false;
    LevelSelectionFlags::wasStageIncrement = false;
    LevelSelectionFlags::wasColoredPicsInds.clear();
    ColorizerSceneManager::shareLinkAndr.clear();
    GameSceneManager::OnColIncrement.RemoveAll();
    GameSceneManager::OnStageIncrement.RemoveAll();
    UIStageIndic::colorInactive = UIStageIndic::kDefaultColorInactive;
    ResultPanelHint::tutorialColorItNowPressed = false;
    UILevelButton::ResetColors();
    Colorizer::ClearSavedStates();
    PictureDownloader::token.clear();
    GalleryManager::lastStoppedIndex = 0;
    PicturesGifts::giftPicsIndexes.clear();
    GalleryHint::shownThisRun = false;
    ColoringTestManager::ResetTuning();
    SetDotGameSceneAutoplay(false);
    AutoplayBot::continueOffers = 0;
    AutoplayBot::backFromColouring = false;
    FreeSpinTimeManager::instance.Reset();
    FreeSpinTimeManager::hasFreeSpin = false;
    MyAnalytics::_disableGameAnalyticsStatic = false;
    AchievementManager::Instance.Reset();
    PlatformLeaderboardsHelper::Instance.Reset();
    GooglePlayMy::showLeaderboard = false;
    forAbout::ResetData();
}

void BootGame(Engine& engine, const SceneOptions& options) {
    ResetGameStatics();
    if (PhysicsWorld* world = engine.Get<PhysicsWorld>()) {
        GameLayers::Register(*world);
        SettingsOptimizer::LookUpLayers(*world);
    }
    if (SettingsStore* store = engine.Get<SettingsStore>()) SettingsInitializer::Initialize(*store);
    // The level tells of unlocked pictures and stages; the level path shows them next visit.
    // Only the latest rise is news: a picture finished and then the next one's first stage
    // passed (the tutorial picture's end leads straight on to a level) unlocks from that
    // stage, not from the finished picture's last one.
    GameSceneManager::OnColIncrement
        .Subscribe([](bool v) {
            LevelSelectionFlags::wasColIncrement = v;
            if (v) LevelSelectionFlags::wasStageIncrement = false;
        })
        .Release();
    GameSceneManager::OnStageIncrement
        .Subscribe([](bool v) {
            LevelSelectionFlags::wasStageIncrement = v;
            if (v) LevelSelectionFlags::wasColIncrement = false;
        })
        .Release();
    RegisterScenes(engine.scenes(), options);
    // The loading screen stands in front of the next scene's build: memory goes back after that.
    if (MemoryRelease* memory = engine.Get<MemoryRelease>())
        memory->PassThrough(std::string(SceneNames::Loading));
    // Survivors made once, here, not by whichever scene opens first: the play session,
    // the picture progression, the power resources and the sound manager (it starts the
    // music when music is on).
    MakeSurvivors(engine);
    CreateSoundManager(engine);
    // The wheel's timer clock: on a first start it starts counting now.
    CreateFreeSpinTimeManager(engine);
    // Analytics, achievements, leaderboards and the about page's promotion data.
    CreateServiceObjects(engine);
    // ... and the rewarded-video host with its two notices.
    CreateVideos(engine);
}

}  // namespace tv
