#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "colouring/ColorInGameManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageDifference.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/GameSceneFixture.h"
#include "session/AutoplayBot.h"
#include "session/TutorialHintKeys.h"

namespace tv::test {

namespace {
struct RunStats {
    std::vector<double> frameMs;
    int lines = 0;
    int replays = 0;
    int deaths = 0;
};

// Steps until `seconds` of game time have passed, following the bot across replays
// (each replay builds a new scene, and with it a new bot).
RunStats RunBot(TestHost& host, double seconds, const std::function<void(double)>& everyFrame = nullptr) {
    RunStats st;
    Ref<AutoplayBot> bot = host.scene().FindObjectOfType<AutoplayBot>();
    int botLines = 0;
    Connection died;
    Ref<Dot> watched;
    const double end = host.engine().time().time + seconds;
    for (long i = 0; i < static_cast<long>(seconds * 60 * 50) && host.engine().time().time < end; ++i) {
        if (Dot* d = Dot::Instance.get(); d && watched.get() != d) {
            watched = d;
            died = d->OnDotDied.Subscribe([&st] { ++st.deaths; });
        }
        const auto t0 = std::chrono::steady_clock::now();
        host.Step();
        st.frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (bot) botLines = bot->linesDrawn;
        if (AutoplayBot* b = host.scene().FindObjectOfType<AutoplayBot>(); b && b != bot.get()) {
            st.lines += botLines;
            botLines = 0;
            ++st.replays;
            bot = b;
        }
        if (everyFrame) everyFrame(host.engine().time().time);
    }
    st.lines += botLines;
    return st;
}
}  // namespace

TEST_F(GameSceneTest, AutoplayKeepsPlayingForTwoMinutes) {
    SetDotGameSceneAutoplay(true);
    Play(1);
    ASSERT_NE(host.scene().FindObjectOfType<AutoplayBot>(), nullptr);
    const double start = host.engine().time().time;
    RunStats st = RunBot(host, 120);
    SetDotGameSceneAutoplay(false);
    EXPECT_GE(host.engine().time().time - start, 119.9);
    EXPECT_GT(st.lines, 20);
    // Every death was followed by a replay (the last one may still be pending).
    EXPECT_GE(st.replays, st.deaths - 1);
    std::sort(st.frameMs.begin(), st.frameMs.end());
    const double median = st.frameMs[st.frameMs.size() / 2];
    const double p99 = st.frameMs[st.frameMs.size() * 99 / 100];
    std::printf("autoplay 120 s: %zu frames, frame cost median %.3f ms, p99 %.3f ms; lines %d, deaths %d, replays %d\n",
                st.frameMs.size(), median, p99, st.lines, st.deaths, st.replays);
}

// A finished picture's level opens on its finishing panel over a live ball with the lines
// off (as when it is reloaded for a continue): the bot goes on from the panel, as a player
// would, instead of waiting for a ball that never moves.
TEST_F(GameSceneTest, AutoplayGoesOnFromTheFinishingPanelShownInsteadOfALevel) {
    auto pic = progression->colorizers[1];
    for (auto& s : pic->stages) s.stagePassed = true;
    for (auto& c : pic->colorInds) c.done = true;
    pic->allTargetsCompleted = true;
    pic->SaveStateToXml();
    session->SetCheckCompletionOnStart(true);
    host.settings().SetInt(TutorialHintKeys::goGalFromGamOv, 1);  // the hint over "Colour it now" was seen
    SetDotGameSceneAutoplay(true);
    Play(1);
    ASSERT_TRUE(host.scene().FindObjectOfType<ColorInGameManager>()->preGameFinishingPanelShown);
    Ref<GameSceneManager> finished(driver());
    host.AdvanceRealtime(5);
    SetDotGameSceneAutoplay(false);
    EXPECT_FALSE(finished) << "still on the finishing panel";
}

// A game over that offers a continue: the bot presses it once the panel takes taps, and
// while its video plays nothing else is pressed (a replay as the video ends would throw
// the continue away); the level comes back with the continue used.
TEST_F(GameSceneTest, AutoplayContinuesByVideoAndWaitsForTheVideoToBringTheLevelBack) {
    SetDotGameSceneAutoplay(true);
    Play(1);
    auto* bot = host.scene().FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    bot->SetEnabled(false);
    bot->continueEvery = 1;
    bot->replayDelay = 0.05f;  // it acts while the game-over panel is still coming in
    AutoplayBot::continueOffers = 0;
    auto* video = host.runtime().fakes()->rewardedVideo;
    video->immediate = false;  // it plays until told to end
    Ref<GameSceneManager> first(driver());
    Aim(-90, 6);
    for (int i = 0; i < 60 * 4 && !first->dotDied; ++i) host.Step();
    ASSERT_TRUE(first->dotDied);
    bot->SetEnabled(true);  // from the death on, as the game-over panel comes in
    for (int i = 0; i < 60 * 10 && video->showCount == 0; ++i) host.Step();
    ASSERT_EQ(video->showCount, 1) << "the continue was not pressed through to its video";
    EXPECT_EQ(bot->continues, 1);
    host.AdvanceRealtime(8);  // the video plays on
    EXPECT_TRUE(first) << "the level was left while its continue's video played";
    EXPECT_EQ(bot->replays, 0);
    ASSERT_TRUE(video->CompleteNow(RewardedVideoResult::Finished));
    for (int i = 0; i < 60 * 5 && (first || !driver()); ++i) host.Step();
    SetDotGameSceneAutoplay(false);
    EXPECT_FALSE(first);
    ASSERT_NE(driver(), nullptr);
    EXPECT_EQ(session->usedContinues, 1);
    ASSERT_NE(dot(), nullptr);
    EXPECT_FALSE(dot()->dead);
}

// A continue that never takes a tap is passed over after a while: the game over is
// replayed instead of waiting on it for ever.
TEST_F(GameSceneTest, AutoplayPassesOverAContinueThatNeverTakesATap) {
    SetDotGameSceneAutoplay(true);
    Play(1);
    auto* bot = host.scene().FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    bot->SetEnabled(false);
    bot->continueEvery = 1;
    AutoplayBot::continueOffers = 0;
    Ref<GameSceneManager> first(driver());
    Aim(-90, 6);
    for (int i = 0; i < 60 * 4 && !first->dotDied; ++i) host.Step();
    ASSERT_TRUE(first->dotDied);
    host.AdvanceRealtime(2);  // the game over is up
    for (const Ref<Button>& b : bot->continueButtons)
        if (Button* c = b.get()) c->SetInteractable(false);
    bot->SetEnabled(true);
    host.AdvanceRealtime(bot->replayDelay + bot->coveredWait - 2 - 0.5);
    EXPECT_TRUE(first) << "given up on the continue too soon";
    host.AdvanceRealtime(3);
    SetDotGameSceneAutoplay(false);
    EXPECT_EQ(host.runtime().fakes()->rewardedVideo->showCount, 0);
    EXPECT_FALSE(first) << "still waiting on a continue that takes no tap";
}

// Told to stop after a stage, the bot leaves the game on that stage's passed result panel;
// any other stage it passes it moves on from.
TEST_F(GameSceneTest, AutoplayStopsOnTheResultPanelOfTheStageItWasToldToStopAfter) {
    for (const char* until : {"1.1", "1.2"}) {
        SCOPED_TRACE(std::string("until ") + until);
        SetDotGameSceneAutoplay(true, until);
        Play(1);
        auto* bot = host.scene().FindObjectOfType<AutoplayBot>();
        ASSERT_NE(bot, nullptr);
        bot->SetEnabled(false);
        Ref<GameSceneManager> level(driver());
        level->SetGameTargetReached();
        Aim(-90, 6);
        host.Advance(4);
        ASSERT_TRUE(level->dotDied);
        bot->SetEnabled(true);
        host.AdvanceRealtime(10);
        const bool stops = std::string(until) == "1.1";
        EXPECT_EQ(static_cast<bool>(level), stops)
            << "scene now " << host.engine().scenes().ActiveSceneName();
        if (stops) {
            EXPECT_TRUE(bot->stopped());
            EXPECT_EQ(bot->replays + bot->colourVisits, 0);
        }
        SetDotGameSceneAutoplay(false);
    }
}

class GameSceneWindowTest : public GameSceneTest {
protected:
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = true;
    }
    static void TearDownTestSuite() { hostOptions = {}; }
};

// Renders the level under the bot and keeps two frames when TOVANEL_SHOT_DIR is set.
TEST_F(GameSceneWindowTest, AutoplayRendersFrames) {
    ASSERT_NE(host.runtime().window(), nullptr);
    SetDotGameSceneAutoplay(true);
    Play(1);
    const char* dir = std::getenv("TOVANEL_SHOT_DIR");
    int shots = 0;
    RunBot(host, 40, [&](double t) {
        if (!dir || shots >= 2 || t < 15.0 * (shots + 1)) return;
        const std::string path = (std::filesystem::path(dir) / ("autoplay_" + std::to_string(shots) + ".png")).string();
        std::string err;
        EXPECT_TRUE(host.runtime().Screenshot(path, &err)) << err;
        ++shots;
    });
    SetDotGameSceneAutoplay(false);
    std::string err;
    const std::string own = (host.dataDir() / "frame.png").string();
    EXPECT_TRUE(host.runtime().Screenshot(own, &err)) << err;
    EXPECT_GT(std::filesystem::file_size(own), 1000u);
}

}  // namespace tv::test

namespace tv::test {

// `--scene DotGameScene --autoplay` on a fresh data folder: the scene makes its own
// play session and progression, plays the first ordinary level, and replays it.
TEST(GameSceneDirectStartTest, AutoplayFromAFreshStartReplaysTheSameLevel) {
    Colorizer::ClearSavedStates();
    TestHost host;
    host.engine().scenes().Register("DotGameScene", BuildDotGameScene);
    SetDotGameSceneAutoplay(true);
    ASSERT_TRUE(host.Load("DotGameScene"));
    host.Step();
    ASSERT_TRUE(PlaySession::Instance);
    EXPECT_EQ(PlaySession::Instance->gameMode, ModeGame::game);
    auto* driver = host.scene().FindObjectOfType<GameSceneManager>();
    ASSERT_NE(driver, nullptr);
    Ref<GameSceneManager> first(driver);
    // The bot rests while the ball goes straight down and dies; then it replays.
    auto* bot = host.scene().FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    bot->SetEnabled(false);
    host.scene().FindObjectOfType<ColorInGameManager>()->CloseObjectivesPanel();  // as the bot would
    host.Step();
    Dot::Instance->RotateGloableAngle(-90);
    Dot::Instance->GiveVelocity(8);
    for (int i = 0; i < 600 && !driver->dotDied; ++i) host.Step();
    ASSERT_TRUE(driver->dotDied);
    bot->SetEnabled(true);
    host.AdvanceRealtime(3);
    SetDotGameSceneAutoplay(false);
    EXPECT_FALSE(first);  // the old scene is gone
    GameSceneManager* again = host.scene().FindObjectOfType<GameSceneManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentGameMode, ModeGame::game);
    EXPECT_EQ(PlaySession::Instance->currentColorizer->myIndex, 1);
}


// The level under the bot, drawn with the software renderer's shortcuts (kept scaled
// copies, the background cover, cut copies), against the same frame drawn copy by copy
// the plain way, at both phone sizes.
TEST(LevelLookTest, ShortcutsDrawTheLevelAsPlainCopiesWould) {
    struct AutoplayOff {
        ~AutoplayOff() { SetDotGameSceneAutoplay(false); }
    } restore;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Colorizer::ClearSavedStates();
        TestHost::Options o;
        o.window = true;
        o.width = w;
        o.height = h;
        TestHost host(o);
        host.engine().scenes().Register("DotGameScene", BuildDotGameScene);
        SetDotGameSceneAutoplay(true);
        ASSERT_TRUE(host.Load("DotGameScene"));
        host.Step(150);  // lines drawn, stars and pickups in view
        RenderDevice& device = host.runtime().window()->device();
        const int kept = device.cachedCopies();
        const Image shortcuts = host.Capture();
        device.SetScalingCaches(false);
        host.engine().Get<RenderSystem>()->DrawFrame();
        const Image plain = host.Capture();
        device.SetScalingCaches(true);
        EXPECT_GE(kept, 3) << "the background and the steady sprites are kept";
        EXPECT_GE(Psnr(shortcuts, plain), 40.0);
    }
}

}  // namespace tv::test
