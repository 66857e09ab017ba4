/*
 * Runs the home scene on a test host and checks what a player meets there: the best score, the
 * buttons and where they lead, the music, and the settings and developer panels. State the scene
 * reads as it starts, such as the stored score or the registered scenes, is set before OpenHome,
 * which loads the scene and steps one frame. The tests then act mostly through taps and injected
 * keys, and read the outcome from the components, from the record of loaded scenes and from static
 * fields such as SceneLoading::lastSceneName.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "scenes/kit/LongPress.h"
#include "scenes/kit/UiCounter.h"
#include "session/GlobalData.h"
#include "session/SceneLoading.h"
#include "shell/DeveloperSettings.h"
#include "shell/HomeSceneManager.h"
#include "shell/MusicCrossfader.h"
#include "shell/PlatformButtons.h"
#include "shell/SettingsUIManager.h"
#include "shell/ShellFixture.h"
#include "shell/SoundManager.h"

namespace tv::test {
namespace {

class HomeTest : public ShellTest {
protected:
    // A failed load is only recorded here and does not end the test, so callers assert the
    // returned pointer before using it. Calling it again loads the scene anew, which makes objects
    // found earlier stale.
    HomeSceneManager* OpenHome() {
        EXPECT_TRUE(host.Load("Home"));
        host.Step();
        return host.scene().FindObjectOfType<HomeSceneManager>();
    }
    // Press and release fall in separate frames. The key is left up, so a second call in the same
    // test starts from a released key and counts as a new press.
    void Escape() {
        Input* in = host.engine().Get<Input>();
        in->InjectKey(KeyCode::Escape, true);
        host.Step();
        in->InjectKey(KeyCode::Escape, false);
        host.Step();
    }
};

TEST_F(HomeTest, BestScoreShowsZeroUpToNothingAndCountsUpToTheNumber) {
    EXPECT_EQ(HomeSceneManager::BestScoreText(0), "0");
    EXPECT_EQ(HomeSceneManager::BestScoreText(-12), "0");
    EXPECT_EQ(HomeSceneManager::BestScoreText(1234), "1234");
    store().SetInt("BestScore", -5);
    ASSERT_NE(OpenHome(), nullptr);
    EXPECT_EQ(FindComponent<Text>("BestScore")->text(), "0");

    // The new score is stored before the scene is opened again, since the running count starts
    // from what the scene finds as it loads.
    store().SetInt("BestScore", 287);
    ASSERT_NE(OpenHome(), nullptr);
    auto* counter = FindComponent<UiCounter>("BestScore");
    ASSERT_NE(counter, nullptr);
    EXPECT_LT(counter->shown(), 287);  // counting
    host.AdvanceRealtime(1.5);
    EXPECT_EQ(FindComponent<Text>("BestScore")->text(), "287");
}

TEST_F(HomeTest, PlayGoesToThePathThroughLoadingNamingHome) {
    ASSERT_NE(OpenHome(), nullptr);
    Tap(Find("PlayButton"));
    EXPECT_EQ(active(), "Loading");
    EXPECT_EQ(SceneLoading::lastSceneName, "Home");
    EXPECT_TRUE(StepUntilScene("LevelSelection"));
}

TEST_F(HomeTest, ButtonsOfScenesThisBuildLacksAreLeftOutTheOthersLeadThere) {
    host.engine().scenes().Unregister("Gallery");
    ASSERT_NE(OpenHome(), nullptr);
    EXPECT_EQ(Find("GalleryButton"), nullptr);
    EXPECT_NE(Find("TutorialButton"), nullptr);  // the box control's show is in this build
    EXPECT_NE(Find("SettingsButton"), nullptr);
    // The wheel and the about page open directly, naming home as the scene left.
    for (const char* button : {"WheelButton", "AboutButton"}) {
        SCOPED_TRACE(button);
        // The tap of the previous round left home, so each round opens it afresh.
        ASSERT_NE(OpenHome(), nullptr);
        Tap(Find(button));
        EXPECT_EQ(active(), std::string(button) == "WheelButton" ? "FortuneWheel" : "About");
        EXPECT_EQ(SceneLoading::lastSceneName, "Home");
        // The last entry is the scene just reached; home directly before it proves that nothing
        // was loaded in between.
        EXPECT_EQ(scenes.end()[-2], "Home");  // not through "Loading"
    }
}

TEST_F(HomeTest, TheTutorialButtonRemembersHomeAsWhereToReturn) {
    host.engine().scenes().Register("Tutorial", [](Scene&) {});
    HomeSceneManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // A marker value: if the load went through the loading script, this would be overwritten with
    // the scene left.
    SceneLoading::lastSceneName = "unchanged";
    home->LoadTutorialScene();
    host.Step();
    EXPECT_EQ(active(), "Tutorial");
    EXPECT_EQ(GlobalData::prevSceneName, "Home");
    EXPECT_EQ(SceneLoading::lastSceneName, "unchanged");  // a direct load without the loading script
}

TEST_F(HomeTest, PlatformButtonsFollowTheOperatingSystem) {
    struct Case {
        DevicePlatform platform;
        bool googleBefore, centerBefore, googleAfter, centerAfter;
    };
    // Android and IPhone each force one button on and the other off, whatever was set before.
    // Other keeps both as they were; its two rows start from opposite values, so a function that
    // set fixed values would fail one of them.
    const Case cases[] = {
        {DevicePlatform::Android, true, true, true, false},
        {DevicePlatform::IPhone, true, false, false, true},
        {DevicePlatform::Other, true, false, true, false},
        {DevicePlatform::Other, false, true, false, true},
    };
    for (const Case& c : cases) {
        GameObject* google = host.scene().CreateGameObject("google");
        GameObject* center = host.scene().CreateGameObject("center");
        google->SetActive(c.googleBefore);
        center->SetActive(c.centerBefore);
        ApplyPlatformButtons(c.platform, google, center);
        EXPECT_EQ(google->activeSelf(), c.googleAfter);
        EXPECT_EQ(center->activeSelf(), c.centerAfter);
    }
    EXPECT_EQ(CurrentDevicePlatform(), DevicePlatform::Other);  // this desktop build
    ASSERT_NE(OpenHome(), nullptr);
    EXPECT_FALSE(Find("GooglePlayButton")->activeSelf());  // as the scene has them on a desktop
    EXPECT_FALSE(Find("GameCenterButton")->activeSelf());
}

TEST_F(HomeTest, HomeSwitchesTheMusicToTheGameplayTrackAndPlaysIt) {
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_NE(sound, nullptr);
    // Starts from another track, stopped, so that neither check below can pass on what an earlier
    // scene left playing.
    sound->ChangeMusic(MusicName::MenuMusic);
    sound->StopMusic();
    ASSERT_NE(OpenHome(), nullptr);
    ASSERT_NE(sound->musicSource(), nullptr);
    EXPECT_EQ(sound->musicSource()->Track(), sound->gamePlayMusic);
    EXPECT_TRUE(sound->musicSource()->IsPlaying());
}

TEST_F(HomeTest, HoldingTheTitleOpensTheDeveloperPanelATapDoesNot) {
    ASSERT_NE(OpenHome(), nullptr);
    // The panel starts inactive, so the search has to include inactive objects.
    auto* dev = host.scene().FindObjectOfType<DeveloperSettings>(true);
    ASSERT_NE(dev, nullptr);
    GameObject* title = Find("Title");
    Tap(title);
    // Ten frames leave time for a panel that opens late to show itself.
    host.Step(10);
    EXPECT_FALSE(dev->gameObject()->activeSelf());
    const Vec2 at = ScreenCentre(title);
    Input* in = host.engine().Get<Input>();
    in->InjectPointerDown(at);
    // The hold time is read from the component, so the test follows a change to it; the extra 0.1
    // s puts the release clearly past the limit.
    host.AdvanceRealtime(title->GetComponent<LongPress>()->seconds + 0.1);
    in->InjectPointerUp(at);
    host.Step();
    EXPECT_TRUE(dev->gameObject()->activeSelf());
    Escape();  // Esc closes what is open and stays home
    EXPECT_FALSE(dev->gameObject()->activeSelf());
    EXPECT_EQ(active(), "Home");
}

TEST_F(HomeTest, TheGearOpensTheSettingsPanelAndEscClosesIt) {
    ASSERT_NE(OpenHome(), nullptr);
    auto* menu = host.scene().FindObjectOfType<SettingsUIManager>();
    ASSERT_NE(menu, nullptr);
    Tap(Find("SettingsButton"));
    // The flag flips with the tap, while the animator needs time to reach the matching state,
    // hence the half second before each state check.
    EXPECT_TRUE(menu->settingsPanelOpened);
    host.AdvanceRealtime(0.5);
    EXPECT_TRUE(menu->settingsPanelAnim->IsInState("Open"));
    Escape();
    EXPECT_FALSE(menu->settingsPanelOpened);
    host.AdvanceRealtime(0.5);
    EXPECT_TRUE(menu->settingsPanelAnim->IsInState("Closed"));
    // With nothing left to close, a further Esc must still not leave the scene.
    Escape();
    EXPECT_EQ(active(), "Home");
}

}  // namespace
}  // namespace tv::test
