/*
 * Checks that what a player changes in the shell reaches the running game and the settings store,
 * and that a level pauses when it should. The first group loads the Home scene, moves sliders and
 * toggles, then compares the GlobalData statics, the labels and the stored keys. The second group
 * starts a level and drives it with Escape presses, focus changes and a lost ball. Much of the
 * state is static (GlobalData, SoundManager::instance, PauseAndTimeManager::paused), so it
 * outlives a single scene. Frames are stepped by hand, because a loaded scene or an injected key
 * needs one to take effect.
 */
#include "colouring/ColorInGameManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "session/Dot.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"
#include "shell/DeveloperSettings.h"
#include "shell/MusicCrossfader.h"
#include "shell/SettingsUIManager.h"
#include "shell/ShellFixture.h"
#include "shell/SoundManager.h"

namespace tv::test {
namespace {

class SettingsTest : public ShellTest {
protected:
    // Uses EXPECT_TRUE for the load because gtest's ASSERT macros cannot be used in a function
    // that returns a value. The result may therefore be null, and each caller asserts on it before
    // use.
    DeveloperSettings* Developer() {
        EXPECT_TRUE(host.Load("Home"));
        host.Step();
        return host.scene().FindObjectOfType<DeveloperSettings>(true);
    }
};

TEST_F(SettingsTest, DeveloperSlidersSetTheTunablesAndTheirLabels) {
    DeveloperSettings* dev = Developer();
    ASSERT_NE(dev, nullptr);
    dev->Open();
    dev->ballSpeedSlider->SetValue(2.0f);
    dev->camSpeedSlider->SetValue(0.3f);
    dev->stepToColorSlider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(GlobalData::ballSpeed, 2.0f);
    // The slider position is not the speed itself: position 0.3 gives camSpeed 0.6, while the
    // label shows the position as a percentage, "30".
    EXPECT_NEAR(GlobalData::camSpeed, 0.6f, 1e-6);
    EXPECT_EQ(GlobalData::stepToColor, 7);
    EXPECT_EQ(dev->ballSpeedTxt->text(), "2.00");
    EXPECT_EQ(dev->camSpeedTxt->text(), "30");
    EXPECT_EQ(dev->stepToColorTxt->text(), "7");
    // Two digits is a minimum width, not a limit: 5 is padded to "05" and 120 keeps its three
    // digits.
    EXPECT_EQ(DeveloperSettings::TwoDigits(5), "05");
    EXPECT_EQ(DeveloperSettings::TwoDigits(120), "120");
    // The float nearest to 1.005 lies slightly below it (about 1.004999995), so rounding to two
    // decimals gives 1.00 and not 1.01.
    EXPECT_EQ(DeveloperSettings::TwoDecimals(1.005f), "1.00");
}

TEST_F(SettingsTest, ShowingThePanelReadsTheTunablesIntoItsControls) {
    // The tunables are set before Home loads and the panel opens, since opening must show the
    // values already in force.
    GlobalData::ballSpeed = 3;
    GlobalData::camSpeed = 1.5f;
    GlobalData::stepToColor = 9;
    GlobalData::controlType = ControlType::LineRest;
    GlobalData::camRestricted = true;
    GlobalData::developerSettingsOn = false;
    DeveloperSettings* dev = Developer();
    ASSERT_NE(dev, nullptr);
    dev->Open();
    EXPECT_FLOAT_EQ(dev->ballSpeedSlider->value(), 3);
    EXPECT_FLOAT_EQ(dev->camSpeedSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(dev->stepToColorSlider->value(), 9);
    EXPECT_FALSE(dev->rectTgl->isOn());
    EXPECT_TRUE(dev->lineRestrTgl->isOn());
    EXPECT_FALSE(dev->lineFreeTgl->isOn());
    EXPECT_TRUE(dev->restrictCamTgl->isOn());
    EXPECT_FALSE(dev->settingsOnTgl->isOn());
    // The blocker is the inverse of developerSettingsOn: active while the settings are off, and
    // gone as soon as the toggle below turns them on.
    EXPECT_TRUE(dev->settingsBlocker->activeSelf());
    dev->settingsOnTgl->SetIsOn(true);
    EXPECT_TRUE(GlobalData::developerSettingsOn);
    EXPECT_FALSE(dev->settingsBlocker->activeSelf());
    dev->lineFreeTgl->SetIsOn(true);
    EXPECT_EQ(GlobalData::controlType, ControlType::LineFree);
    EXPECT_FALSE(dev->lineRestrTgl->isOn());  // one control at a time
}

TEST_F(SettingsTest, HidingThePanelOrClosingTheWindowStoresTheTunables) {
    DeveloperSettings* dev = Developer();
    ASSERT_NE(dev, nullptr);
    dev->Open();
    dev->ballSpeedSlider->SetValue(3.5f);
    dev->camSpeedSlider->SetValue(0.5f);
    dev->rectTgl->SetIsOn(true);
    dev->restrictCamTgl->SetIsOn(true);
    dev->Close();
    // Moving a control changes GlobalData at once; the store is checked only after Close, which is
    // the step that writes these keys.
    EXPECT_FLOAT_EQ(store().GetFloat("ballSpeedInitial"), 3.5f);
    EXPECT_FLOAT_EQ(store().GetFloat("camSpeedInitial"), 1.75f);
    EXPECT_EQ(store().GetString("controlType"), "Rect");
    EXPECT_EQ(store().GetInt("restrictCam"), 1);

    // Open again and leave it open while the window closes: the shutdown takes the
    // scene down as a change of scene would, and the panel stores on its way out.
    dev->Open();
    dev->stepToColorSlider->SetValue(12);
    dev->lineFreeTgl->SetIsOn(true);
    host.engine().Quit();
    host.engine().scenes().UnloadAll();  // what the runtime does first when it goes
    EXPECT_EQ(store().GetInt("stepToColor"), 12);
    EXPECT_EQ(store().GetString("controlType"), "LineFree");
}

TEST_F(SettingsTest, TheSwitchesFlipTheSoundManagerStoreItAndShowTheirImages) {
    ASSERT_TRUE(host.Load("Home"));
    host.Step();
    auto* menu = host.scene().FindObjectOfType<SettingsUIManager>();
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(menu && sound);
    EXPECT_TRUE(menu->soundOnImg->activeSelf());
    EXPECT_FALSE(menu->soundOffImg->activeSelf());
    menu->soundToggle->SetIsOn(false);  // as a click on the switch does
    EXPECT_FALSE(sound->SoundEnabled());
    // The fallback of 1 makes the check strict: a key that was never written would read as 1 and
    // fail.
    EXPECT_EQ(store().GetInt("isSoundOn", 1), 0);
    EXPECT_FALSE(menu->soundOnImg->activeSelf());
    EXPECT_TRUE(menu->soundOffImg->activeSelf());
    menu->musicToggle->SetIsOn(false);
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_EQ(store().GetInt("isMusicOn", 1), 0);
    EXPECT_TRUE(menu->musicOffImg->activeSelf());
    ASSERT_NE(sound->musicSource(), nullptr);
    EXPECT_FALSE(sound->musicSource()->IsPlaying());

    // A later visit shows what is stored.
    ASSERT_TRUE(host.Load("Home"));
    host.Step();
    // Loading Home again replaces the scene's objects, so the old menu pointer must not be used
    // and the new one is looked up.
    menu = host.scene().FindObjectOfType<SettingsUIManager>();
    EXPECT_FALSE(menu->soundToggle->isOn());
    EXPECT_FALSE(menu->musicToggle->isOn());
    EXPECT_TRUE(menu->soundOffImg->activeSelf());
}

class LevelHabitsTest : public ShellTest {
protected:
    // Picks the second colorizer at stage 0 before loading, so the level starts with a selection
    // in place. Returns null if the scene has no PauseAndTimeManager.
    PauseAndTimeManager* PlayALevel() {
        session().currentColorizer = progression().colorizers[1];
        session().currentColorizerStage = 0;
        EXPECT_TRUE(host.Load("DotGameScene"));
        host.Step(3);
        // The level waits behind its objectives until the player lets it begin.
        if (auto* colours = host.scene().FindObjectOfType<ColorInGameManager>())
            colours->CloseObjectivesPanel();
        host.Step();
        return host.scene().FindObjectOfType<PauseAndTimeManager>();
    }
    // Press and release each get their own frame. Without the release, a second call would find
    // the key still held and there would be no new press.
    void Escape() {
        Input* in = host.engine().Get<Input>();
        in->InjectKey(KeyCode::Escape, true);
        host.Step();
        in->InjectKey(KeyCode::Escape, false);
        host.Step();
    }
};

TEST_F(LevelHabitsTest, EscPausesARunningLevelAndResumesAPausedOne) {
    PauseAndTimeManager* ptm = PlayALevel();
    ASSERT_NE(ptm, nullptr);
    ASSERT_TRUE(ptm->Running());
    Escape();
    EXPECT_TRUE(PauseAndTimeManager::paused);
    EXPECT_TRUE(ptm->pausePanel->activeSelf());
    EXPECT_EQ(host.engine().time().timeScale, 0);
    EXPECT_EQ(active(), "DotGameScene");
    Escape();
    // Time scale is 0 during the pause, so stepping game time would not carry the closing through;
    // real time has to advance.
    host.AdvanceRealtime(0.4);  // the pause panel's closing; the pause ends with it
    EXPECT_FALSE(PauseAndTimeManager::paused);
    EXPECT_FALSE(ptm->pausePanel->activeSelf());
    EXPECT_GT(host.engine().time().timeScale, 0);

    // Once the ball is gone the finishing panel is the way on: Esc pauses nothing.
    Dot::Instance->RotateGloableAngle(-90);
    Dot::Instance->GiveVelocity(9);
    // Waits for the ball to be lost, for at most 1800 frames so that a ball that survives fails
    // the assertion below instead of hanging the test. Instance is tested on each pass because it
    // may become null along the way.
    for (int i = 0; i < 1800 && Dot::Instance && !Dot::Instance->dead; ++i) host.Step();
    ASSERT_TRUE(!Dot::Instance || Dot::Instance->dead);
    Escape();
    EXPECT_FALSE(PauseAndTimeManager::paused);
}

TEST_F(LevelHabitsTest, LosingFocusPausesTheLevelAndMutesTheMusicUntilItComesBack) {
    PauseAndTimeManager* ptm = PlayALevel();
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(ptm && sound && sound->musicSource());
    host.engine().SetFocus(false);
    host.Step();
    EXPECT_TRUE(PauseAndTimeManager::paused);
    EXPECT_TRUE(ptm->pausePanel->activeSelf());
    EXPECT_TRUE(sound->musicSource()->Muted());
    host.engine().SetFocus(true);
    host.Step();
    // The mute follows the focus in both directions, but the pause does not: it is set when focus
    // goes and stays when focus returns.
    EXPECT_FALSE(sound->musicSource()->Muted());
    EXPECT_TRUE(PauseAndTimeManager::paused);  // the player resumes when ready

    // Frozen behind a panel the level is not running: focus changes leave it as it is.
    ptm->UnpauseGame();
    host.AdvanceRealtime(0.4);  // the pause panel's closing; the pause ends with it
    // Freezing is separate from pausing and leaves the paused flag false, so a flag that turned
    // true after the focus loss would show that the level was wrongly treated as running.
    ptm->FreezeGame(true);
    host.engine().SetFocus(false);
    EXPECT_FALSE(PauseAndTimeManager::paused);
}

}  // namespace
}  // namespace tv::test
