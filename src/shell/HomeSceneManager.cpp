/*
 * Fills in the home menu when it starts and carries out its buttons. Start reads the best score,
 * hands it to the label and to onBestScore, applies the platform's buttons and starts the music.
 * The methods that change scene pass the home scene's name along as the place the player came
 * from, while the wheel and About can also open inside the menu itself.
 */
#include "shell/HomeSceneManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"
#include "rewards/WheelOfFortune.h"
#include "session/GlobalData.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "shell/PlatformButtons.h"
#include "shell/SoundManager.h"

namespace tv {

namespace {
const std::string kHome(SceneNames::Home);
}

std::string HomeSceneManager::BestScoreText(int best) {
    return best <= 0 ? "0" : std::to_string(best);
}

void HomeSceneManager::Start() {
    const SettingsStore* s = engine().Get<SettingsStore>();
    // Without a settings store the score counts as 0, so the menu still fills in.
    const int best = s ? s->GetInt(kBestScoreKey) : 0;
    if (Text* t = bestScoreTxt.get()) t->SetText(BestScoreText(best));
    // Floored at 0 like the label, so a saved -5 reaches the listener as 0 and both agree.
    if (onBestScore) onBestScore(best <= 0 ? 0 : best);
    ApplyPlatformButtons(CurrentDevicePlatform(), googlePlayButton.get(), gameCenterButton.get());
    if (SoundManager* sound = SoundManager::instance.get()) {
        // The track is chosen before playing starts, so PlayMusic is asked for the menu's track.
        sound->ChangeMusic(MusicName::GameplayMusic);
        sound->PlayMusic();
    }
}

void HomeSceneManager::LoadGameScene() {
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kHome);
}

void HomeSceneManager::LoadGalleryScene() {
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::Gallery), kHome);
}

void HomeSceneManager::LoadTutorialScene() {
    // Not through the loading script: the tutorial returns by the global previous-scene name.
    GlobalData::prevSceneName = kHome;
    // prevSceneName is already set at this point, so the tutorial can read it as soon as it
    // starts.
    engine().scenes().LoadScene(std::string(SceneNames::Tutorial));
}

void HomeSceneManager::OpenWheelScene() {
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::FortuneWheel), kHome);
}

void HomeSceneManager::OpenWheelPanel() {
    if (WheelOfFortune* w = wheelPanelScr.get()) w->Open();
}

void HomeSceneManager::LoadAboutScene() {
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::About), kHome);
}

void HomeSceneManager::OpenAboutScene() {
    if (GameObject* a = aboutCanvas.get()) a->SetActive(true);
}

void HomeSceneManager::CloseAboutScene() {
    if (GameObject* a = aboutCanvas.get()) a->SetActive(false);
}

// Achievements and leaderboards have no effect in this game; the buttons only click.
void HomeSceneManager::ResetAchievements() {}

void HomeSceneManager::ShowLeaderboard() {
    // Two clicks asked for; within one frame the sound manager plays them once.
    if (SoundManager* s = SoundManager::instance.get()) {
        s->PlaySingle();
        s->PlaySingle();
    }
}

void HomeSceneManager::OpenLeaderboard() {}
void HomeSceneManager::OpenFacebook() {}

}  // namespace tv
