// Power resources, the power-up buttons and their video offers, the continue buttons,
// and the rewarded-video host, in the game scene with the scriptable video service.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "game/GameSceneFixture.h"
#include "hud/CheckFreeContinue.h"
#include "hud/PlayerPowerResources.h"
#include "hud/PowerupsManager.h"
#include "hud/SlowdonwPowerUpIndic.h"
#include "hud/UIManager.h"
#include "services/Videos.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"
#include "shell/NoVidPnl.h"

namespace tv::test {
namespace {

// Hands out the fake inside the running host by reference, so a test can script readiness, timing
// and result before asking for a video and read the show count afterwards.
FakeRewardedVideo& Video(TestHost& host) {
    return *host.runtime().fakes()->rewardedVideo;
}

// --- the store --------------------------------------------------------------

TEST(PlayerPowerResourcesTest, AFirstStartReadsZeroAndEveryChangeIsStoredUnderItsKey) {
    TestHost host;
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();  // the start's
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->extraLines + r->slowdowns + r->upgrades + r->freeContinues + r->freeSpins +
                  r->fullProtection + r->sideProtection,
              0);
    EXPECT_FALSE(r->UseUpgrade());  // none to spend: false, and it stays 0
    EXPECT_EQ(r->upgrades, 0);
    r->AddByType(ResourceType::Slowdown, 3);
    r->AddByType(ResourceType::FortuneWheelSpin, 2);
    r->AddByType(ResourceType::FullProtection, 5);  // protections come only as gifts
    // The key's spelling belongs to the stored data. Correcting it on one side only would make
    // saved counts read as missing.
    EXPECT_EQ(host.settings().GetInt("slowndowns"), 3);
    EXPECT_EQ(host.settings().GetInt("freeSpins"), 2);
    EXPECT_EQ(r->fullProtection, 0);
    EXPECT_TRUE(r->UseSlowDown());
    EXPECT_EQ(host.settings().GetInt("slowndowns"), 2);
    // A free spin is counted down without a floor or a save; its callers check first.
    EXPECT_TRUE(r->UseFreeSpin());
    // From 2, the three calls leave 1, 0 and -1. The answer is true while there was a spin to
    // take, so the call that finds 0 is the first to return false.
    EXPECT_TRUE(r->UseFreeSpin());
    EXPECT_FALSE(r->UseFreeSpin());
    EXPECT_EQ(r->freeSpins, -1);
    EXPECT_EQ(host.settings().GetInt("freeSpins"), 2);
    r->AddSideProtection(1);
    r->Init();  // read back from the store
    EXPECT_EQ(r->sideProtection, 1);
    EXPECT_EQ(r->freeSpins, -1);  // the last save was made before the spins ran out
}

// --- the power-up buttons in play ------------------------------------------

class PowerupsTest : public GameSceneTest {
protected:
    // Looked up on each call instead of being kept, so no pointer is carried over a scene load.
    PowerupsManager* powerups() { return host.scene().FindObjectOfType<PowerupsManager>(); }
    PauseAndTimeManager* pause() { return host.scene().FindObjectOfType<PauseAndTimeManager>(); }
    // A null reference counts as hidden. Only the object's own flag is read, so a group under an
    // inactive parent would still count as shown.
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
};

// Health goes 1, 2, 3 against a maximum of 3. The first click turns one of two upgrades into a
// point of health, and the click at 3 must leave both numbers alone.
TEST_F(PowerupsTest, HealthIsSpentOnlyWhenTheBallCanTakeIt) {
    resources->upgrades = 2;
    Play(1);
    dot()->maxHealth = 3;
    ASSERT_EQ(dot()->health, 1);
    powerups()->ClickHealthPU();
    EXPECT_EQ(dot()->health, 2);
    EXPECT_EQ(resources->upgrades, 1);
    EXPECT_EQ(powerups()->healthHealersGPText->text(), "1");
    dot()->AddHealth(1, false);  // full now
    powerups()->ClickHealthPU();
    EXPECT_EQ(resources->upgrades, 1);  // full health spends nothing
    EXPECT_EQ(dot()->health, 3);
}

// Three clicks on one power-up: the first starts the slowdown (3 to 2), the second falls at 50%
// and is ignored, the third at 95% spends another (2 to 1) and restarts the clock. The exact
// threshold between those two points is not pinned here.
TEST_F(PowerupsTest, ASlowdownRestartsOnlyWhenTheRunningOneIsNearlyOver) {
    resources->slowdowns = 3;
    Play(1);
    PauseAndTimeManager* p = pause();
    powerups()->ClikTimePU();
    ASSERT_TRUE(p->timeSlowed);
    EXPECT_EQ(resources->slowdowns, 2);
    // The elapsed time is set directly, which puts the click at an exact fraction of the slowdown
    // without stepping frames up to it.
    p->slowdownPassed = p->slowdownTimeAmount * 0.5f;
    powerups()->ClikTimePU();
    EXPECT_EQ(resources->slowdowns, 2);  // half way: nothing spent
    // An ignored click must not touch the running clock either, or the player would get extra time
    // for nothing.
    EXPECT_FLOAT_EQ(p->slowdownPassed, p->slowdownTimeAmount * 0.5f);
    p->slowdownPassed = p->slowdownTimeAmount * 0.95f;
    powerups()->ClikTimePU();
    EXPECT_EQ(resources->slowdowns, 1);  // nearly over: one more, from the start
    EXPECT_FLOAT_EQ(p->slowdownPassed, 0);
    // The button's ring shows what is left of it.
    host.Advance(p->slowdownTimeAmount * 0.25);
    // The ring shows the remainder: a quarter of the time gone leaves 1 - 0.25 = 0.75. The
    // tolerance absorbs the length of single frames.
    EXPECT_NEAR(p->slowdownPowerUpIndic->fill, 0.75f, 0.05f);
}

// With 1 upgrade held, a finished video makes 1 + 3 = 4, and the store holds 4 at once. A skipped
// video leaves the slowdowns at 0 and opens the notice in place of the gift panel.
TEST_F(PowerupsTest, AWatchedVideoGivesExactlyThreeAndASkippedOneNothing) {
    resources->upgrades = 1;
    Play(1);
    PowerupsManager* m = powerups();
    // Has to be set before the request, because the fake answers inside the call unless its
    // immediate flag is turned off.
    Video(host).nextResult = RewardedVideoResult::Finished;
    m->WatchForHealth();
    EXPECT_EQ(resources->upgrades, 4);
    EXPECT_EQ(host.settings().GetInt("upgrades"), 4);
    EXPECT_TRUE(Shown(m->givenLifePnl));
    EXPECT_TRUE(Shown(m->parentPanel));
    m->ClickParentPanel();
    EXPECT_FALSE(Shown(m->parentPanel));
    Video(host).nextResult = RewardedVideoResult::Skipped;
    m->WatchForTimeSlow();
    EXPECT_EQ(resources->slowdowns, 0);
    auto* skipped = static_cast<NoVidPnl*>(Videos::Instance->vidSkippedPnl.get());
    EXPECT_TRUE(skipped->isOpen());
    EXPECT_FALSE(Shown(m->givenTimeSlowPnl));
    // Closing the notice lets the game go on again.
    EXPECT_EQ(host.engine().time().timeScale, 0);
    skipped->Close();
    // Game time stands still while the scale is 0, so the wait for the notice to close has to run
    // on real time.
    host.AdvanceRealtime(0.5);
    EXPECT_GT(host.engine().time().timeScale, 0);
}

TEST_F(PowerupsTest, TheFirstPictureShowsNoPowerUpWhateverTheCounts) {
    // All three counts are well above zero, so the picture alone can be the reason the groups stay
    // hidden.
    resources->upgrades = resources->slowdowns = resources->extraLines = 5;
    Play(0);
    PowerupsManager* m = powerups();
    EXPECT_FALSE(Shown(m->healthButtonsGP_GO));
    EXPECT_FALSE(Shown(m->timeButtonsGP_GO));
    EXPECT_FALSE(Shown(m->extraLinesCont));
    // The key is checked for absence: a group that did not appear must not leave a mark, or it
    // would count as already shown later.
    EXPECT_FALSE(host.settings().HasKey("hbes"));
}

// On picture 1 the count decides: 0 upgrades keep the health group hidden and its key unwritten,
// while 2 slowdowns show the time group, label it "2" and write 1 under its key.
TEST_F(PowerupsTest, AGroupShowsWithACountAndIsMarkedShown) {
    resources->slowdowns = 2;
    Play(1);
    PowerupsManager* m = powerups();
    EXPECT_FALSE(Shown(m->healthButtonsGP_GO));  // no upgrades held
    EXPECT_TRUE(Shown(m->timeButtonsGP_GO));
    EXPECT_EQ(m->timeSloGPText->text(), "2");
    EXPECT_EQ(host.settings().GetInt("tbes"), 1);
    EXPECT_FALSE(host.settings().HasKey("hbes"));
}

TEST_F(PowerupsTest, TheTutorialsGrantIsSpentBeforeTheStore) {
    resources->upgrades = 2;
    Play(1);
    PowerupsManager* m = powerups();
    // Raised well above what the clicks can add, so that running out of power-ups, and not full
    // health, is what stops the fourth click.
    dot()->maxHealth = 10;
    m->SetSpecialResourceVals(1, 0);
    // The label adds the grant to the held count: 1 + 2 = 3. Three clicks bring it to 0 while the
    // stored 2 stays as it was.
    EXPECT_EQ(m->healthHealersGPText->text(), "3");
    const int before = dot()->health;
    for (int i = 0; i < 4; ++i) m->ClickHealthPU();  // the fourth finds none left
    EXPECT_EQ(dot()->health, before + 3);
    EXPECT_EQ(resources->upgrades, 2);  // the store is untouched
    EXPECT_EQ(m->healthHealersGPText->text(), "0");
}

// --- continues ---------------------------------------------------------------

struct ContinueCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    int freeContinues;
    int usedContinues;
    ModeGame mode;
    // The last two fields are the expected visibility of the two buttons. No case shows both, and
    // a used continue or a bonus level shows neither.
    bool free;
    bool video;
};

class ContinueButtonsTest : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueButtonsTest, TheGameOverPanelOffersOneContinuePerLevel) {
    const ContinueCase& k = GetParam();
    TestHost host;
    PlaySession* session = PlaySession::Instance.get();  // the start's
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    ASSERT_TRUE(session && r);
    // Session and resource values go in before the panel is activated, because the check reads
    // them at that moment and is not asked again.
    session->usedContinues = k.usedContinues;
    session->gameMode = k.mode;
    r->freeContinues = k.freeContinues;
    Scene& s = host.scene();
    s.BeginBuild();
    GameObject* panel = s.CreateGameObject("panel");
    GameObject* free = s.CreateGameObject("free", panel->transform());
    GameObject* video = s.CreateGameObject("video", panel->transform());
    auto* text = s.CreateGameObject("count", free->transform())->AddComponent<Text>();
    auto* check = panel->AddComponent<CheckFreeContinue>();
    check->freeContinueButton = free;
    check->vidContinueButton = video;
    check->freeContText = text;
    // The component is added before its button fields are filled. Keeping the panel inactive until
    // the build ends lets the check first run with everything connected.
    panel->SetActive(false);
    s.EndBuild();
    panel->SetActive(true);  // the check runs as the panel comes up
    EXPECT_EQ(free->activeSelf(), k.free);
    EXPECT_EQ(video->activeSelf(), k.video);
    // The label is filled whether or not its button shows: the bonus level hides the free button
    // and still reads "+2".
    EXPECT_EQ(text->text(), "+" + std::to_string(k.freeContinues));
}

INSTANTIATE_TEST_SUITE_P(
    Continues, ContinueButtonsTest,
    ::testing::Values(ContinueCase{"FirstDeathWithTwoFree", 2, 0, ModeGame::game, true, false},
                      ContinueCase{"FirstDeathWithNoneFree", 0, 0, ModeGame::game, false, true},
                      ContinueCase{"SecondDeath", 2, 1, ModeGame::game, false, false},
                      ContinueCase{"BonusLevel", 2, 0, ModeGame::bonusLevel, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the rewarded-video host ----------------------------------------------------

TEST(VideosTest, WithNoVideoReadyTheAnswerIsNotFoundBeforeTheCallReturns) {
    TestHost host;
    ASSERT_TRUE(Videos::Instance);
    Video(host).ready = false;
    // Stays empty unless the callback runs, which tells "no answer" from every possible answer.
    // Capturing it by reference works because the answer comes before the call returns.
    std::optional<AdShowResult> got;
    Videos::Instance->ShowAdvertisement([&](AdShowResult r) { got = r; });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, AdShowResult::NotFound);
    EXPECT_EQ(Video(host).showCount, 0);
}

TEST(VideosTest, ASkippedVideoIsSkippedNeverFinished) {
    TestHost host;
    // Holds the first video open until CompleteNow, so the second request really arrives while one
    // is showing.
    Video(host).immediate = false;
    std::vector<AdShowResult> got;
    Videos::Instance->ShowAdvertisement([&](AdShowResult r) { got.push_back(r); });
    Videos::Instance->ShowAdvertisement(
        [&](AdShowResult r) { got.push_back(r); });  // dropped: one is showing
    EXPECT_EQ(Video(host).showCount, 1);
    EXPECT_TRUE(got.empty());
    Video(host).CompleteNow(RewardedVideoResult::Skipped);
    // A list is compared, not a last value, so a second answer would fail too: the dropped request
    // gets none, even after the first video ends.
    EXPECT_EQ(got, (std::vector<AdShowResult>{AdShowResult::Skipped}));
}

TEST(VideosTest, AnErrorInTheCallerIsCaughtAndTheNextVideoPlays) {
    TestHost host;
    // The exception must stop inside ShowAdvertisement, or it would fail the test here. The host
    // must also stop counting this video as showing, since a request made during a video is
    // dropped.
    Videos::Instance->ShowAdvertisement([](AdShowResult) { throw std::runtime_error("caller broke"); });
    int answers = 0;
    Videos::Instance->ShowAdvertisement([&](AdShowResult r) {
        EXPECT_EQ(r, AdShowResult::Finished);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Video(host).showCount, 2);
}

TEST(VideosTest, TheHostOutlivesSceneLoads) {
    TestHost host;
    // This reference turns false once its object is destroyed, so checking it after the loads
    // proves survival. Comparing it with Instance then rules out a second host having taken its
    // place.
    Ref<Videos> v = Videos::Instance;
    ASSERT_TRUE(v);
    ASSERT_TRUE(host.Load("Empty"));
    ASSERT_TRUE(host.Load("Empty"));
    EXPECT_TRUE(v);
    EXPECT_EQ(Videos::Instance.get(), v.get());
    ASSERT_TRUE(v->noVideoPanel);
    ASSERT_TRUE(v->vidSkippedPnl);
}

// --- developer settings switched off during a pause ----------------------------

TEST_F(PowerupsTest, DeveloperSettingsSwitchedOffDuringAPauseReloadTheLevelASecondLater) {
    // The flag is static and would leak into later tests in the same process; the guard puts the
    // old value back however this test ends.
    RestoreOnExit<bool> keep(GlobalData::developerSettingsOn);
    GlobalData::developerSettingsOn = true;
    Play(1);
    // Serves as the reload detector: it turns false when the level's driver is destroyed with its
    // scene.
    Ref<GameSceneManager> first(driver());
    pause()->TogglePause();
    host.AdvanceRealtime(0.5);
    GlobalData::developerSettingsOn = false;
    pause()->TogglePause();
    host.AdvanceRealtime(0.4);  // the pause panel's closing, then the pause ends
    auto* ui = host.scene().FindObjectOfType<UIManager>();
    ASSERT_TRUE(ui->reloadPending());
    EXPECT_EQ(host.engine().time().timeScale, 0);
    EXPECT_TRUE(ui->devSettingsOffedAlert->activeSelf());
    host.AdvanceRealtime(0.5);
    EXPECT_TRUE(first);  // not yet
    // Together with the 0.5 s before, 1.2 s have passed since the reload was seen pending, enough
    // for a delay of one second.
    host.AdvanceRealtime(0.7);
    EXPECT_FALSE(first);  // the level was loaded again
}

}  // namespace
}  // namespace tv::test
