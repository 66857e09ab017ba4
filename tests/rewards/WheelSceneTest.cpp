/*
 * Runs the FortuneWheel scene as the app loads it and compares it with the authored data. SetUp
 * loads the scene, then reads the same tuning and layout separately, so expected texts, counts and
 * colours come from the files instead of being repeated here. The tests find objects by name,
 * press buttons and step frames, then look at the wheel, the player's resources, the captured
 * picture and the active scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/TestHost.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelOdds.h"
#include "rewards/WheelOfFortune.h"
#include "rewards/WheelOfFortuneTicker.h"
#include "rewards/WheelTuning.h"
#include "scenes/FortuneWheelLayout.h"
#include "session/SceneLoading.h"

namespace tv::test {
namespace {

class WheelSceneTest : public ::testing::Test {
protected:
    // Static because host is built from it while the fixture itself is still under construction.
    static TestHost::Options Options() {
        TestHost::Options o;
        o.window = true;
        return o;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use wheel
        // without checking it for null.
        ASSERT_TRUE(host.Load("FortuneWheel"));
        wheel = host.scene().FindObjectOfType<WheelOfFortune>();
        ASSERT_TRUE(wheel);
        tuning = WheelTuning::Load(WheelTuning::DefaultFile(host.paths().AssetDir()));
        layout = FortuneWheelLayout::Load(host.engine());
    }
    // Inactive objects too: the panels wait hidden.
    GameObject* Find(const std::string& name) {
        // With duplicate names the first object in scene order wins.
        for (const auto& go : host.scene().objects())
            if (go->name() == name) return go.get();
        return nullptr;
    }
    Button* ButtonNamed(const char* name) {
        GameObject* go = Find(name);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    void SpinToTheEnd() {
        // At most 1800 frames, so a wheel that never stops fails the assertion below instead of
        // hanging the suite.
        for (int i = 0; i < 60 * 30 && wheel->isSpinning; ++i) host.Step();
        ASSERT_FALSE(wheel->isSpinning);
    }

    TestHost host{Options()};
    // Points into the scene that SetUp loaded; a test that loads a scene again must look the wheel
    // up anew.
    WheelOfFortune* wheel = nullptr;
    WheelTuning tuning;
    FortuneWheelLayout layout;
};

TEST_F(WheelSceneTest, TheAuthoredPrizesAreOnTheWheelAndTheOddsListShowsTheirChances) {
    ASSERT_EQ(tuning.sectors.size(), 10u);
    ASSERT_EQ(wheel->powerResPrizes.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(wheel->powerResPrizes[i].description, tuning.sectors[i].description);
    EXPECT_EQ(wheel->totalFullRounds, tuning.totalFullRounds);
    GameObject* odds = Find("OddsPanel");
    ASSERT_TRUE(odds);
    EXPECT_FALSE(odds->activeSelf());
    ButtonNamed("OddsButton")->Press();
    EXPECT_TRUE(odds->activeSelf());
    // A chance is the weight's share of the sum: a 31 beside nine 1s gives 31/40, shown as 77.5%.
    const auto chances = WheelOdds::Chances(tuning.Weights(), 10);
    for (int i = 0; i < 10; ++i) {
        // Rows count from 1 and chances from 0, so Row1 shows chances[0].
        GameObject* row = Find("Row" + std::to_string(i + 1));
        ASSERT_TRUE(row) << i;
        Text* chance = row->transform()->Find("Chance")->gameObject()->GetComponentInChildren<Text>();
        EXPECT_EQ(chance->text(), WheelOdds::Percent(chances[static_cast<size_t>(i)]));
    }
    host.Step();
}

TEST_F(WheelSceneTest, AVideoSpinTurnsTheWheelTicksThePegsAndShowsThePrize) {
    // The first draw of this seed.
    Random probe(12345);
    // Same seed, weights and count as the wheel's own draw, so this predicts elementIndex. It
    // holds only while nothing else takes a number from the engine's random between the Seed call
    // and the button press.
    const int sector = WheelOdds::Draw(probe, wheel->sectorWeights, 10);
    host.engine().random().Seed(12345);
    auto* res = PlayerPowerResources::Instance.get();
    ASSERT_TRUE(res);
    const PowerResourcePrize prize = wheel->powerResPrizes[static_cast<size_t>(sector)];
    // Reads the one counter this prize raises, so the check works for whichever sector the seed
    // gives: 1 held and a prize of 3 must end at 4.
    const auto held = [&] {
        switch (prize.resourceType) {
            case ResourceType::ExtraLine:
                return res->extraLines;
            case ResourceType::Slowdown:
                return res->slowdowns;
            case ResourceType::Upgrade:
                return res->upgrades;
            case ResourceType::FreeContinue:
                return res->freeContinues;
            default:
                return res->freeSpins;
        }
    };
    const int before = held();
    ASSERT_TRUE(ButtonNamed("VideoSpinButton")->gameObject()->activeInHierarchy());
    ButtonNamed("VideoSpinButton")->Press();
    ASSERT_TRUE(wheel->isSpinning);
    EXPECT_EQ(wheel->elementIndex, sector);
    EXPECT_FALSE(ButtonNamed("CloseButton")->IsInteractable());
    SpinToTheEnd();
    EXPECT_EQ(held(), before + prize.count);
    ASSERT_TRUE(wheel->lastPrizePanel);
    EXPECT_TRUE(wheel->lastPrizePanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(wheel->lastPrizePanel->myText->text(), "You won " + prize.description + "!");
    auto* ticker = host.scene().FindObjectOfType<WheelOfFortuneTicker>();
    // Ten sectors pass in each turn, so 3 full rounds mean at least 30 ticks. The part turn to the
    // drawn sector can add more, hence a lower bound.
    EXPECT_GE(ticker->ticks, 10 * wheel->totalFullRounds);

    // The sector under the pointer wears the drawn sector's colour.
    const float scale = 540.0f / 1080.0f;
    const float faceRadius = layout.wheel.place.size.x * 0.5f - layout.wheel.rimWidth;
    const int x = 270;
    // Layout y grows upwards from the centre, image y downwards from the top. The inner 960 is
    // half the layout height, the outer one the picture height in pixels. With pos.y 0 and a face
    // radius of 400, the point lies 344 above the centre: 960 - (960 + 344) * 0.5 = 308.
    const int y = static_cast<int>(960 - (960 + layout.wheel.place.pos.y + faceRadius * 0.86f) * scale);
    // The colours repeat around the wheel: with 5 of them, sector 7 wears colour 2.
    const Color want =
        layout.wheel.sectorColors[static_cast<size_t>(sector) % layout.wheel.sectorColors.size()];
    // The prize panel dims the screen; close it first (it fades out, then goes).
    wheel->lastPrizePanel->Deactivate();
    host.AdvanceRealtime(0.5);
    EXPECT_FALSE(wheel->lastPrizePanel) << "the closed prize panel is gone";
    const Image clear = host.Capture();
    const uint8_t* px = clear.At(x, y);
    EXPECT_NEAR(px[0], Color::ToByte(want.r), 40) << "sector " << sector << " at " << x << "," << y << " got "
                                                  << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    EXPECT_NEAR(px[1], Color::ToByte(want.g), 40) << "sector " << sector;
    EXPECT_NEAR(px[2], Color::ToByte(want.b), 40) << "sector " << sector;
}

TEST_F(WheelSceneTest, WithAStoredSpinOnlyTheFreeButtonShowsAndTheCloseButtonGoesBack) {
    PlayerPowerResources::Instance->AddFreeSpins(2);
    // The resources outlive the scene, so the wheel loaded here starts with the two spins already
    // held.
    host.Load("FortuneWheel");
    host.Step();
    EXPECT_TRUE(ButtonNamed("FreeSpinButton")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ButtonNamed("VideoSpinButton")->gameObject()->activeInHierarchy());
    // The close button returns to the scene named here. The host loaded the wheel directly, so the
    // test names one itself.
    SceneLoading::lastSceneName = "UiSandbox";
    ButtonNamed("CloseButton")->Press();
    // Back through the loading scene, which stays up for its 0.3 s.
    for (int i = 0; i < 120 && host.engine().scenes().ActiveSceneName() != "UiSandbox"; ++i) host.Step();
    EXPECT_EQ(host.engine().scenes().ActiveSceneName(), "UiSandbox");
    // Leaving the wheel records it in turn as the scene to go back to.
    EXPECT_EQ(SceneLoading::lastSceneName, "FortuneWheel");
}

}  // namespace
}  // namespace tv::test
