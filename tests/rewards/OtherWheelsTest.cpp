// The coasting wheel, the keyboard test spinner and the sector geometry.
#include "engine/input/Input.h"
#include "rewards/RewardsFixture.h"
#include "rewards/SpinWheel.h"
#include "rewards/SpinerController.h"
#include "rewards/Wheel.h"

namespace tv::test {
namespace {

// Builds the wheel panel by hand: buttons, prize list, a factory for prize panels and the two
// video notices. Tests start a spin, let Coast() run it out, then compare the wheel's angle, the
// player's resources and the panels created.
class CoastingWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load("Empty");
        Scene& s = host.scene();
        // The references are wired between BeginBuild() and EndBuild(), and a Step() follows, so
        // tests only see the components after they have run with everything in place.
        s.BeginBuild();
        GameObject* panel = s.CreateGameObject("Spiner");
        spiner = panel->AddComponent<SpinerController>();
        spiner->baraban = s.CreateGameObject("Baraban", panel->transform());
        for (int i = 0; i < SpinerController::kSectors; ++i)
            spiner->powerResPrizes.push_back({ResourceType::ExtraLine, i + 1, "prize " + std::to_string(i)});
        spiner->vidSpinBtn = s.CreateGameObject("VideoSpin", panel->transform())->AddComponent<Button>();
        spiner->freeSpinBtn = s.CreateGameObject("FreeSpin", panel->transform())->AddComponent<Button>();
        spiner->freeSpinTxt = s.CreateGameObject("FreeCount", panel->transform())->AddComponent<Text>();
        spiner->prizePanelParent = panel;
        // Keeps a pointer to each panel it creates, which lets a test count the prizes handed out
        // and read their text.
        spiner->prizePanelPref = [this](Scene& scene, Transform* parent) {
            GameObject* go = scene.CreateGameObject("PrizePanel", parent);
            auto* p = go->AddComponent<SpinPrizePnl>();
            p->myText = scene.CreateGameObject("Text", go->transform())->AddComponent<Text>();
            panels.push_back(p);
            return go;
        };
        GameObject* notice = s.CreateGameObject("NoVideo");
        noVid = notice->AddComponent<NoVidPnl>();
        notice->SetActive(false);
        GameObject* skipped = s.CreateGameObject("Skipped");
        skippedPnl = skipped->AddComponent<NoVidPnl>();
        skipped->SetActive(false);
        Videos* videos = Videos::Instance.get();
        videos->noVideoPanel = noVid;
        videos->vidSkippedPnl = skippedPnl;
        spiner->videos = videos;
        s.EndBuild();
        host.Step();
    }

    PlayerPowerResources& resources() { return *PlayerPowerResources::Instance; }
    FakeRewardedVideo& video() { return *host.runtime().fakes()->rewardedVideo; }
    // A null reference counts as not shown. Only the button's own active flag is read, not its
    // parents'.
    bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
    // The limit of 3600 frames turns a wheel that never stops into a failure instead of a hang. A
    // failed ASSERT here leaves only Coast(); the calling test carries on.
    void Coast() {
        for (int i = 0; i < 60 * 60 && spiner->isrotation; ++i) host.Step();
        ASSERT_FALSE(spiner->isrotation) << "the wheel never stopped";
    }

    TestHost host;
    SpinerController* spiner = nullptr;
    NoVidPnl* noVid = nullptr;
    NoVidPnl* skippedPnl = nullptr;
    std::vector<SpinPrizePnl*> panels;
};

TEST_F(CoastingWheelTest, FreeSpinsCoastToTheDrawnSectorAndGiveItsPrize) {
    // Sectors are 36 degrees wide, so sector 3 runs from 3 × 36 = 108 to 4 × 36 = 144.
    EXPECT_EQ(spiner->rotationstart[3], 108);
    EXPECT_EQ(spiner->rotationfinish[3], 144);
    EXPECT_TRUE(Shown(spiner->vidSpinBtn));
    EXPECT_FALSE(Shown(spiner->freeSpinBtn));
    resources().AddFreeSpins(4);
    // The buttons are refreshed by this call after the spins are added.
    spiner->CheckButtons();
    EXPECT_TRUE(Shown(spiner->freeSpinBtn));
    EXPECT_FALSE(Shown(spiner->vidSpinBtn));

    // left is the number that should remain after the spin: 3, 2, 1, 0 for the four added. The
    // count drops and is saved when the spin starts, not when the wheel stops.
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        const int lines = resources().extraLines;
        spiner->FreeSpin();
        ASSERT_TRUE(spiner->isrotation);
        EXPECT_EQ(resources().freeSpins, left);
        EXPECT_EQ(host.settings().GetInt(PlayerPowerResources::freeSpinsPPS), left);
        EXPECT_EQ(spiner->freeSpinTxt->text(), "+" + std::to_string(left));
        // The sector is already drawn when the spin starts; it is kept here to compare with where
        // the wheel comes to rest.
        const int drawn = spiner->finishNumber;
        spiner->FreeSpin();  // ignored while it turns
        EXPECT_EQ(resources().freeSpins, left);
        Coast();
        // It stops over the drawn sector (the last few coasting degrees may reach past its
        // lower edge) and gives that sector's prize once.
        const float z = spiner->WheelAngle();
        // For sector 3 the angle must lie between 105 and 144.
        EXPECT_GT(z, 36.0f * drawn - 3) << "sector " << drawn;
        EXPECT_LT(z, 36.0f * drawn + 36) << "sector " << drawn;
        // Prize i is worth i + 1 extra lines, so the gain identifies the sector: sector 3 adds 4.
        // A prize given twice would add 8 and fail.
        EXPECT_EQ(resources().extraLines, lines + drawn + 1);
        ASSERT_FALSE(panels.empty());
        EXPECT_EQ(panels.back()->myText->text(), "You won prize " + std::to_string(drawn) + "!");
    }
    EXPECT_EQ(panels.size(), 4u);
    EXPECT_TRUE(Shown(spiner->vidSpinBtn)) << "the last free spin brings the video button back";
    // With no free spins left the call does nothing.
    spiner->FreeSpin();
    EXPECT_FALSE(spiner->isrotation);
}

TEST_F(CoastingWheelTest, TheWheelSlowsByAGrowingStepThenBrakesOnceItLooksForItsSector) {
    resources().AddFreeSpins(1);
    spiner->FreeSpin();
    // The loss per step grows by 0.5 from 0.51 until it reaches 2.01 and then stays there: 499.49,
    // 498.48, 496.97, 494.96, 492.95.
    const float expected[] = {500 - 0.51f, 500 - 0.51f - 1.01f, 500 - 0.51f - 1.01f - 1.51f,
                              500 - 0.51f - 1.01f - 1.51f - 2.01f, 500 - 0.51f - 1.01f - 1.51f - 2 * 2.01f};
    int steps = 0;
    float last = spiner->speed;
    for (int frame = 0; frame < 60 && steps < 5; ++frame) {
        host.Step();
        // Speed need not change in every frame, so only changes are counted. Two steps within one
        // frame would skip an expected value and fail.
        if (spiner->speed != last) {
            EXPECT_NEAR(spiner->speed, expected[steps], 1e-3f) << "step " << steps;
            last = spiner->speed;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 5);
    // Once stopping the brake adds 5 a step: at most a few steps from 30 to rest.
    while (!spiner->stoping && spiner->isrotation) host.Step();
    // The loop above also ends if the wheel halts without entering its stopping phase; this tells
    // the two endings apart.
    ASSERT_TRUE(spiner->stoping);
    EXPECT_LE(spiner->speed, 30.0f);
    Coast();
    EXPECT_EQ(spiner->speed, 0.0f);
}

TEST_F(CoastingWheelTest, AVideoSpinsOnlyWhenFinishedAndEachNoticeClearsTheRequest) {
    struct Case {
        RewardedVideoResult result;
        bool spins;
        bool skippedNotice;
    } cases[] = {
        {RewardedVideoResult::Finished, true, false},
        {RewardedVideoResult::Skipped, false, true},
        {RewardedVideoResult::Failed, false, false},
        {RewardedVideoResult::NotFound, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.result));
        // The result is chosen before the request, because the fake video answers within
        // VideoSpin() and the wheel's state is checked straight afterwards.
        video().nextResult = c.result;
        const int shows = video().showCount;
        spiner->VideoSpin();
        EXPECT_EQ(spiner->isrotation, c.spins);
        if (c.spins) {
            spiner->VideoSpin();  // ignored while it turns
            EXPECT_EQ(video().showCount, shows + 1);
            Coast();
            EXPECT_FALSE(spiner->spinPressed);
            continue;
        }
        // Only a skipped video has its own notice; Failed and NotFound share the other one.
        NoVidPnl* open = c.skippedNotice ? skippedPnl : noVid;
        NoVidPnl* other = c.skippedNotice ? noVid : skippedPnl;
        EXPECT_TRUE(open->isOpen());
        EXPECT_FALSE(other->isOpen());
        // The request stays open as long as the notice does, which blocks a second video. Closing
        // it and running a frame clears the flag, so the next case can start.
        EXPECT_TRUE(spiner->spinPressed);
        spiner->VideoSpin();  // the request is still open
        EXPECT_EQ(video().showCount, shows + 1);
        open->Close();
        host.Step();
        EXPECT_FALSE(spiner->spinPressed);
    }
}

TEST(WheelGeometryTest, DivisionsAndTurnsInWholeDegrees) {
    TestHost host;
    host.Load("Empty");
    const struct {
        int divisions, turns, angle;
        float rotateTo;
    } cases[] = {{10, 3, 36, 1080}, {7, 1, 51, 360}, {0, 2, 0, 720}};
    // The angle is 360 / divisions cut to whole degrees: 360 / 7 = 51.4 becomes 51. Zero divisions
    // give 0 rather than dividing. The target is turns × 360, so 3 turns make 1080.
    for (const auto& c : cases) {
        Scene& s = host.scene();
        s.BeginBuild();
        auto* w = s.CreateGameObject("Wheel")->AddComponent<Wheel>();
        w->divisionsCount = c.divisions;
        w->turns = c.turns;
        s.EndBuild();
        host.Step();
        EXPECT_EQ(w->oneDivisionAngle, c.angle) << c.divisions;
        EXPECT_EQ(w->rotateTo, c.rotateTo) << c.turns;
    }
}

class TestSpinnerTest : public ::testing::Test {
protected:
    // Fills the prize list before the first Step(), as anglePerItem depends on its length. Earlier
    // spinners stay in the scene, so use the returned one for checks.
    SpinWheel* Make(std::vector<int> prizes) {
        Scene& s = host.scene();
        s.BeginBuild();
        GameObject* go = s.CreateGameObject("Spinner");
        auto* sw = go->AddComponent<SpinWheel>();
        sw->prize = std::move(prizes);
        sw->animationCurves = {Ease::OutCubic, Ease::InOutSine};
        sw->transformToSpin = s.CreateGameObject("Disc", go->transform())->transform();
        s.EndBuild();
        host.Step();
        return sw;
    }
    // The release is injected after the step and takes effect in a later frame. Run at least one
    // frame between two calls, or the second press may not count as new.
    void Space() {
        Input* in = host.engine().Get<Input>();
        in->InjectKey(KeyCode::Space, true);
        host.Step();
        in->InjectKey(KeyCode::Space, false);
    }
    TestHost host;
};

TEST_F(TestSpinnerTest, SpaceTurnsWholeTurnsOnToADrawnItemAndLogsItsPrize) {
    host.Load("Empty");
    const struct {
        std::vector<int> prizes;
        int angle;
    } cases[] = {{{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 36}, {{5, 6, 7, 8, 9, 10, 11}, 51}, {{}, 0}};
    for (const auto& c : cases) {
        SpinWheel* sw = Make(c.prizes);
        EXPECT_EQ(sw->anglePerItem, c.angle);
        Space();
        if (c.prizes.empty()) {
            EXPECT_FALSE(sw->spinning) << "nothing to spin to";
            continue;
        }
        ASSERT_TRUE(sw->spinning);
        EXPECT_GE(sw->randomTime, 1);
        EXPECT_LE(sw->randomTime, 3);
        // Saved before the second key press, so a redraw during the spin would show up as a
        // changed item.
        const int item = sw->itemNumber, turns = sw->randomTime;
        host.Advance(0.3);
        Space();  // ignored while it spins
        EXPECT_EQ(sw->itemNumber, item);
        // Its timer runs at twice the frame time: half of randomTime × 5 seconds.
        host.Advance(turns * 2.5 - 0.5);
        EXPECT_TRUE(sw->spinning);
        // With randomTime 2 the spin lasts 2 × 2.5 = 5 s. About 4.8 s have passed at the check
        // above, and this takes it past the end.
        host.Advance(0.5);
        EXPECT_FALSE(sw->spinning);
        // The angle is not wrapped to one turn: item 4 of ten after 2 turns ends at 36 × 4 + 720 =
        // 864, and its prize is 50.
        EXPECT_FLOAT_EQ(sw->transformToSpin->localRotation(),
                        static_cast<float>(c.angle * item + turns * 360));
        EXPECT_EQ(sw->lastPrize, c.prizes[static_cast<size_t>(item)]);
    }
}

}  // namespace
}  // namespace tv::test
