#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scenes/AboutScene.h"
#include "engine/io/SettingsStore.h"
#include "scenes/ColoringTestScene.h"
#include "scenes/ColorizerScene.h"
#include "scenes/DotGameScene.h"
#include "scenes/DownloadSandboxScene.h"
#include "scenes/FortuneWheelScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/HomeScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelSelectionBuilder.h"
#include "scenes/LoadingScene.h"
#include "scenes/OlderLevelsScenes.h"
#include "scenes/PictureSandboxScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TutorialScene.h"
#include "scenes/UiSandboxScene.h"
#include "tutorial/FullScreenScroll.h"

namespace tv {

void RegisterScenes(SceneManager& scenes, const SceneOptions& options) {
    // An empty scene: the program's idle state and the tests' blank slate.
    scenes.Register("Empty", [](Scene&) {});
    scenes.Register("Sandbox", BuildSandboxScene);
    scenes.Register("UiSandbox", BuildUiSandboxScene);
    scenes.Register("DownloadSandbox", BuildDownloadSandboxScene);
    scenes.Register("PictureSandbox", BuildPictureSandboxScene);
    // The older level pickers, for developers (the developer panel leads to them).
    scenes.Register("LevelGrid", BuildLevelGridScene);
    scenes.Register("LevelList", BuildLevelListScene);
    scenes.Register("FortuneWheel", BuildFortuneWheelScene);
    scenes.Register("About", BuildAboutScene);
    SetDotGameSceneAutoplay(options.autoplay, options.autoplayUntil);
    scenes.Register("DotGameScene", BuildDotGameScene);
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("LevelSelection", BuildLevelSelectionScene);
    scenes.Register("Home", BuildHomeScene);
    scenes.Register("Gallery", BuildGalleryScene);
    scenes.Register("Intro", BuildIntroScene);
    scenes.Register("Tutorial", BuildTutorialScene);
    scenes.Register("ColorizerScene", BuildColorizerScene);
    scenes.Register("ColoringTest", BuildColoringTestScene);
}

// A returning player's start: the splash, which leads to the home menu.
std::string FirstSceneName() {
    return "Splash";
}

// A first launch shows the intro pages instead (they too lead to the home menu); once the
// player has left them, every later launch opens with the splash.
std::string OpeningSceneName(Engine& engine) {
    const SettingsStore* s = engine.Get<SettingsStore>();
    if (s && s->GetInt(FullScreenScroll::introPassedPPS) == 1) return FirstSceneName();
    return engine.scenes().Has("Intro") ? "Intro" : FirstSceneName();
}

}  // namespace tv
