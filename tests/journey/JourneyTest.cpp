// A new player's whole first session, pressed through as a finger would: the intro, the
// home menu, the level path, the guided first level and its result panel, the colouring
// scene, the tutorial picture played and painted to its end, picture 1's first stage
// continued by a video after a death and passed, the rest of picture 1 and picture 2's first
// stage (the gallery keeps a picture locked until the one before it is done), the gallery,
// picture 2 downloaded from the picture server tool and painted, then the wheel, the about
// page and home again. After each
// step the saved files are read back from the data folder; the scenes loaded and the
// analytics events are compared with what that walk must give.
#include <chrono>
#include <cstdio>
#include <thread>

#include "PictureServer.h"
#include "colouring/ColorArea.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/UIPictureColorizer.h"
#include "drawing/LineSpriteDrawer.h"
#include "drawing/SpriteDrawersManager.h"
#include "engine/input/Input.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/AnalyticsEvent.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/EventSystem.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryPicture.h"
#include "game/GameTestUtil.h"
#include "hud/ScoreManager.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionScene.h"
#include "scenes/Scenes.h"
#include "session/AutoplayBot.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/GameSceneTuning.h"
#include "support/SavedState.h"
#include "tutorial/PlayerSteps.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

class JourneyTest : public PlayerStepsTest {
protected:
    void SetUp() override {
        loaded_ = host.engine().scenes().sceneLoaded.Subscribe([this](const std::string& n) {
            scenes.push_back(n);
            if (trace_) std::printf("  scene %s\n", n.c_str());
        });
        trace_ = std::getenv("TOVANEL_JOURNEY_TRACE") != nullptr;
        // The pictures past the tutorial come from the picture server tool on the loopback.
        ASSERT_GT(port_, 0);
        const int port = port_;
        const fs::path conf = host.dataDir() / "tovanel.conf";
        ASSERT_TRUE(Files::Write(conf, "picture_server = http://127.0.0.1:" + std::to_string(port) +
                                           "\npicture_server_username = journey\n"
                                           "picture_server_email = journey@tovanel.games\n"
                                           "picture_server_password = Journey-pass-1\n"));
        ASSERT_TRUE(host.engine().Get<BuildConfig>()->LoadFile(conf));
    }
    // The server outlives the test's host, so the game's idle connections close before it stops.
    static void SetUpTestSuite() {
        tvpics::PictureServerOptions options;
        options.root = fs::path(TOVANEL_GENERATED_DIR) / "picture_server";
        options.accounts = {{"journey", "journey@tovanel.games", "Journey-pass-1"}};
        server_ = std::make_unique<tvpics::PictureServer>(options);
        port_ = server_->Start();
    }
    static void TearDownTestSuite() { server_.reset(); }

    /// The button of that name on screen and answering (several may share a name).
    Button* ShownButton(const std::string& name) {
        for (const auto& go : host.scene().objects()) {
            if (!go || go->name() != name || go->IsDestroyRequested() || !go->activeInHierarchy()) continue;
            if (Button* b = go->GetComponent<Button>(); b && b->interactable()) return b;
        }
        return nullptr;
    }
    /// Waits (real time) for one of the named buttons to show and come to rest (a panel
    /// sliding in takes its buttons along), then taps it.
    bool TapWhenShown(std::initializer_list<std::string> names, double seconds = 10) {
        const double end = host.engine().time().unscaledTime + seconds;
        Vec2 was{-1, -1};
        int still = 0;
        for (;;) {
            for (const std::string& name : names)
                if (Button* b = ShownButton(name)) {
                    const Vec2 at = ScreenCentre(b->gameObject());
                    still = (at - was).Length() < 0.5f ? still + 1 : 0;
                    was = at;
                    // At rest, and nothing over it (a panel still coming in blocks taps).
                    if (still < 3 || !host.engine().Get<EventSystem>()->TapWouldReach(*b->gameObject()))
                        break;
                    if (trace_) std::printf("  tap %s\n", name.c_str());
                    Tap(b->gameObject());
                    return true;
                }
            if (host.engine().time().unscaledTime >= end) {
                std::printf("in %s, waited for %s; buttons on screen:%s\n", active().c_str(),
                            names.begin()->c_str(), ShownButtons().c_str());
                return false;
            }
            host.Step();
        }
    }
    /// The buttons on screen, for a failure's message.
    std::string ShownButtons() {
        std::string shown;
        for (const auto& go : host.scene().objects())
            if (go && go->activeInHierarchy() && go->GetComponent<Button>()) shown += " " + go->name();
        return shown;
    }
    bool TapWhenShown(const std::string& name, double seconds = 10) { return TapWhenShown({name}, seconds); }
    /// A panel that may or may not come: tapped when it does.
    void TapIfShown(const std::string& name, double seconds) {
        const double end = host.engine().time().unscaledTime + seconds;
        while (!ShownButton(name) && host.engine().time().unscaledTime < end) host.Step();
        if (ShownButton(name)) TapWhenShown(name, 1);
    }

    /// The saved files, read back: all sound, nothing that was reached lost.
    /// `painted`: the areas the player has painted by now, once the background writer has
    /// put them on disk (it is given a few seconds).
    saved::Progress CheckFiles(const std::string& step, int painted = -1) {
        SCOPED_TRACE("files after " + step);
        saved::Progress now = saved::ReadProgress(host.dataDir(), true);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (painted >= 0 && now.paintedAreas != painted && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            now = saved::ReadProgress(host.dataDir(), true);
        }
        if (painted >= 0) EXPECT_EQ(now.paintedAreas, painted) << "painted areas on disk";
        saved::ExpectNoStepBack(last_, now, {"BestScore", "coloredPicsNum", "IntroPassed"});
        last_ = now;
        if (trace_) {
            std::printf("  files after %s:", step.c_str());
            for (const auto& f : now.flags) std::printf(" [%s]", f.c_str());
            std::printf("\n");
        }
        return now;
    }

    GameSceneManager* Driver() { return host.scene().FindObjectOfType<GameSceneManager>(); }

    /// Plays the level with a bot's lines until its target is reached; a death before it
    /// is replayed from the game-over panel.
    /// `replay`: the button that plays again after a death (a bonus level's death leaves
    /// the picture's panel, whose bonus button plays it again).
    void PlayToTheTarget(int lives = 60, const std::string& replay = "GameOverReplayButton") {
        for (int life = 0; life < lives; ++life) {
            PressThroughTheStartPanels();
            GameSceneManager* driver = Driver();
            ASSERT_NE(driver, nullptr);
            auto* bot = MakeBehaviour<AutoplayBot>(host.scene(), "bot", [&](AutoplayBot& b) {
                static_cast<AutoplayValues&>(b) = tuning_.autoplay;
                // A replay is the same level again: a player draws a little otherwise each time.
                b.lineBelow *= 1.0f + 0.15f * static_cast<float>(life % 4);
                b.dropFraction *= 1.0f + 0.1f * static_cast<float>(life % 3);
                // Both drawers, as the level may hand the lines to either.
                if (SpriteDrawersManager* drawers = driver->lineSpriteDrawersManager.get()) {
                    b.drawer1 = drawers->drawer1;
                    b.drawer2 = drawers->drawer2;
                }
                b.driver = driver;
            });
            for (int i = 0; i < 60 * 180 && !driver->GameTargetReached() && !driver->dotDied; ++i)
                host.Step();
            bot->SetEnabled(false);
            // The bot may have been halfway through a line: its finger comes up.
            if (Input* in = host.engine().Get<Input>()) in->InjectPointerUp({0, 0});
            host.Step();
            if (trace_)
                std::printf("  life %d: %s at %.1f s\n", life + 1,
                            driver->GameTargetReached() ? "target" : "death", host.engine().time().time);
            if (driver->GameTargetReached()) return;
            ExpectLevelEnd();
            host.AdvanceRealtime(1.0);  // the game-over panel comes in
            CloseTheBestScore();
            ASSERT_TRUE(TapWhenShown(replay)) << "no replay after a death";
            ASSERT_TRUE(StepUntilScene("Loading")) << "buttons on screen:" << ShownButtons();
            ASSERT_TRUE(StepUntilScene("DotGameScene"));
            ExpectScenes({"Loading", "DotGameScene"});
            ExpectLevelStart();
            host.Step();
        }
        FAIL() << "the target was not reached in " << lives << " lives";
    }
    /// After the target the ball goes on until it falls; the level ends on its panel.
    void PlayOnToThePanel() {
        GameSceneManager* driver = Driver();
        ASSERT_NE(driver, nullptr);
        for (int i = 0; i < 60 * 120 && !driver->dotDied; ++i) host.Step();
        ASSERT_TRUE(driver->dotDied);
        ExpectLevelEnd();
        host.AdvanceRealtime(1.0);
        CloseTheBestScore();
    }
    /// A new best score has its own panel over the result: closed, as a player does.
    void CloseTheBestScore() {
        if (!ShownButton("BestScoreOkButton")) return;
        ASSERT_TRUE(TapWhenShown("BestScoreOkButton", 2));
        host.AdvanceRealtime(0.6);
    }

    /// Paints every area of the collected colours: each swatch, then each area's number.
    int PaintWhatIsCollected() {
        auto* m = host.scene().FindObjectOfType<ColorizerSceneManager>();
        UIPictureColorizer* view = m ? m->currentUIPicColorizer.get() : nullptr;
        EXPECT_NE(view, nullptr);
        if (!view) return 0;
        const double end = host.engine().time().unscaledTime + 10;
        // The picture shows once its images are in (decoded on worker threads: real time).
        auto loading = [m] { return m->loadImgLocalPnl && m->loadImgLocalPnl->activeInHierarchy(); };
        while ((loading() || !view->slowColoringAllowed || !view->viewTemplate) &&
               host.engine().time().unscaledTime < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(loading()) << "the picture's images did not load";
        // The first real picture opened tells of zooming once its palette answers.
        TapIfShown("GotIt", 3.0);
        const int before = view->caManuallyColoredCount;
        ColorPalette* palette = view->colorPalette.get();
        const float h = static_cast<float>(host.engine().Get<Screen>()->height());
        auto onScreen = [h](Transform* t, Vec2 local) {
            const Vec2 up = t->localToWorld().Apply(local);
            return Vec2{up.x, h - up.y};
        };
        for (size_t i = 0; i < view->forPaletteColors.size(); ++i) {
            PaletteColor* pc = palette->GetPaletteColor(static_cast<int>(i));
            if (!pc || pc->hidden() || !pc->IsInteractable()) continue;
            palette->ScrollTo(static_cast<int>(i));
            host.Step(2);
            host.pointer().Tap(onScreen(pc->transform(), {}));
            host.FinishGestures();
            host.Step();
            const int ci = view->forPaletteColors[i].myCI.index;
            for (size_t k = 0; k < view->colorAreas.size(); ++k) {
                const ColorArea* a = view->colorAreas[k].get();
                if (!a || a->colorInd != ci || a->manuallyColored) continue;
                host.pointer().Tap(
                    onScreen(view->transform(), view->viewTemplate->colorAreas[k].numberPosition));
                host.FinishGestures();
                host.Step();
                for (int w = 0; w < 300 && view->slowColoringRunning; ++w) host.Step();
            }
        }
        host.AdvanceRealtime(1.0);
        return view->caManuallyColoredCount - before;
    }

    /// One analytics event as text: "attribution Level 1.1 started", "progression fail Level 1.1 score 8".
    static std::string Describe(const AnalyticsEvent& e) {
        return std::visit(
            [](const auto& x) -> std::string {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, AttributionEvent>) return "attribution " + x.name;
                if constexpr (std::is_same_v<T, DesignEvent>) return "design " + x.eventId;
                if constexpr (std::is_same_v<T, ResourceEvent>)
                    return "resource " + x.currency + " " + x.itemId;
                if constexpr (std::is_same_v<T, ProgressionEvent>) {
                    static const char* kStatus[] = {"start", "complete", "fail", "undefined"};
                    std::string out = std::string("progression ") + kStatus[static_cast<int>(x.status)] +
                                      " " + x.progression01;
                    if (!x.progression02.empty()) out += " " + x.progression02;
                    if (x.score) out += " score " + std::to_string(*x.score);
                    return out;
                }
            },
            e);
    }
    /// What the record must hold for a life of a real level (not the guided ones): its
    /// start, and its end as the player saw it on the HUD.
    void ExpectLevelStart() {
        if (level_.empty()) return;
        const std::string& level = level_;
        expected_.push_back("attribution " + level + " started");
        expected_.push_back("progression start " + level);
    }
    void ExpectLevelEnd() {
        if (level_.empty()) return;
        const std::string& level = level_;
        GameSceneManager* d = Driver();
        ASSERT_NE(d, nullptr);
        const std::string stars =
            std::to_string(ScoreManager::Instance ? ScoreManager::Instance->scoreFromStars : -1);
        if (d->GameTargetReached()) {
            expected_.push_back("attribution " + level + " passed");
            expected_.push_back("progression complete " + level + " score " + stars);
        } else {
            expected_.push_back("attribution " + level + " failed");
            expected_.push_back("progression fail " + level + " score " + stars);
        }
        const bool colours = d->colorTargetReached;
        expected_.push_back("attribution " + level + (colours ? " colors success" : " colors failed"));
        expected_.push_back(std::string("progression ") + (colours ? "complete " : "fail ") + level +
                            " colors");
    }

    std::vector<std::string> scenes;
    bool trace_ = false;
    // The bot's lines as the game's own unattended player draws them.
    const GameSceneTuning tuning_ =
        GameSceneTuning::Load(GameSceneTuning::DefaultFile(host.paths().AssetDir()));
    std::string level_;  ///< the real level being played ("Level 1.1"); empty in the guided ones
    std::vector<std::string> expected_;
    /// An event the game records both ways: for attribution and as a design event.
    void ExpectBoth(const std::string& name) {
        expected_.push_back("attribution " + name);
        expected_.push_back("design " + name);
    }
    std::vector<std::string> expectedScenes_;
    void ExpectScenes(std::initializer_list<const char*> names) {
        expectedScenes_.insert(expectedScenes_.end(), names.begin(), names.end());
    }

private:
    static inline std::unique_ptr<tvpics::PictureServer> server_;
    static inline int port_ = 0;
    Connection loaded_;
    saved::Progress last_;
};

TEST_F(JourneyTest, AFreshInstallToTheEndOfTheFirstSession) {
    FakePlatformServices* fakes = host.runtime().fakes();
    ASSERT_NE(fakes, nullptr);
    fakes->rewardedVideo->nextResult = RewardedVideoResult::Finished;

    // Intro, home, the level path.
    ASSERT_TRUE(host.Load(OpeningSceneName(host.engine())));
    ASSERT_EQ(active(), "Intro");
    PageThroughTheIntro();
    ASSERT_TRUE(StepUntilScene("Home", 2));
    EXPECT_EQ(CheckFiles("the intro").values["IntroPassed"], 1);
    host.Step(30);
    ASSERT_TRUE(TapWhenShown("PlayButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    ASSERT_TRUE(TapStageOnThePath(0, 0));
    ExpectScenes({"Intro", "Home", "Loading", "LevelSelection", "Loading", "DotGameScene"});
    host.Step();

    // The guided level: the hand followed, then the climb to the target.
    PressThroughTheStartPanels();
    auto* tutorial = host.scene().FindObjectOfType<NTutorial>();
    ASSERT_NE(tutorial, nullptr);
    int traced = 0;
    ASSERT_TRUE(FollowTheHand(*tutorial, traced));
    PlayToTheTarget(1);
    PlayOnToThePanel();
    ASSERT_NE(ShownButton("ColourItButton"), nullptr);
    saved::Progress p = CheckFiles("the guided level");
    EXPECT_GT(p.values["BestScore"], 0);
    EXPECT_TRUE(p.flags.count("Colorizer_Tutorial.xml stage 0"));

    // The tutorial picture: each stage passed, its colours painted, on to the next. Its
    // levels are guided ones: the record has only the picture's openings and its end.
    int painted = 0;
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE("tutorial stage " + std::to_string(stage + 1));
        if (stage > 0) {
            PlayToTheTarget();
            PlayOnToThePanel();
        }
        // Every stage passed with colours still missing: the bonus level collects them.
        for (int bonus = 0; stage == 2 && bonus < 5 && ShownButton("BonusLevelButton"); ++bonus) {
            ASSERT_TRUE(TapWhenShown("BonusLevelButton"));
            ASSERT_TRUE(StepUntilScene("Loading"));
            ASSERT_TRUE(StepUntilScene("DotGameScene"));
            ExpectScenes({"Loading", "DotGameScene"});
            host.Step();
            PlayToTheTarget(60, "BonusLevelButton");
            PlayOnToThePanel();
        }
        ASSERT_TRUE(TapWhenShown({"ColourItButton", "ColourItNowButton"}));
        ASSERT_TRUE(StepUntilScene("ColorizerScene"));
        ExpectScenes({"Loading", "ColorizerScene"});
        for (const char* e : {"colorizer opened", "Picture 0 opened"}) ExpectBoth(e);
        for (int i = 0; i < 2; ++i) TapIfShown("GotIt", 1.5);  // the painting's own tutorial messages
        const int now = PaintWhatIsCollected();
        EXPECT_GT(now, 0);
        painted += now;
        p = CheckFiles("painting tutorial stage " + std::to_string(stage + 1), painted);
        EXPECT_TRUE(p.flags.count("Colorizer_Tutorial.xml stage " + std::to_string(stage)));
        if (stage == 2) break;
        ASSERT_TRUE(TapWhenShown("BackButton"));
        ASSERT_TRUE(StepUntilScene("DotGameScene"));
        ASSERT_TRUE(TapWhenShown("NextLevelButton"));
        ASSERT_TRUE(StepUntilScene("LevelSelection"));
        ASSERT_TRUE(TapStageOnThePath(0, stage + 1));
        ExpectScenes({"DotGameScene", "Loading", "LevelSelection", "Loading", "DotGameScene"});
        host.Step();
    }
    EXPECT_TRUE(p.flags.count("Colorizer_Tutorial.xml painted"));
    EXPECT_EQ(p.paintedAreas, 8);
    for (const char* e : {"attribution Picture 0 colored", "design Picture 0 finished"})
        expected_.push_back(e);

    // Its end leads on to picture 1's first stage. The ball is left to fall, the game over
    // offers a continue for a video, and the level goes on from where it was.
    ASSERT_TRUE(TapWhenShown("PlayOn", 5)) << "the tutorial picture's end has no way on";
    ASSERT_TRUE(StepUntilScene("DotGameScene"));
    ExpectScenes({"Loading", "DotGameScene"});
    level_ = "Level 1.1";
    ExpectLevelStart();
    host.Step();
    PressThroughTheStartPanels();
    GameSceneManager* driver = Driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(ColorizersProgression::Instance->lastActiveColIndex, 1);
    EXPECT_EQ(ColorizersProgression::Instance->lastActiveCStage, 0);
    for (int i = 0; i < 60 * 60 && !driver->dotDied; ++i) host.Step();
    ASSERT_TRUE(driver->dotDied);
    ExpectLevelEnd();
    const int shows = fakes->rewardedVideo->showCount;
    host.AdvanceRealtime(1.0);  // the game-over panel comes in
    ASSERT_TRUE(TapWhenShown("VideoContinueButton"));
    EXPECT_EQ(fakes->rewardedVideo->showCount, shows + 1);
    ASSERT_TRUE(StepUntilScene("Loading"));
    ASSERT_TRUE(StepUntilScene("DotGameScene"));
    ExpectScenes({"Loading", "DotGameScene"});
    ExpectLevelStart();
    ExpectBoth("Level 1.1 continue");
    host.Step();
    ASSERT_TRUE(Dot::Instance && !Dot::Instance->dead) << "the video did not continue the level";
    EXPECT_EQ(ShownButton("VideoContinueButton"), nullptr) << "a second continue offered";
    PlayToTheTarget();
    PlayOnToThePanel();
    p = CheckFiles("picture 1's first stage");
    EXPECT_TRUE(p.flags.count("Colorizer_Sunrise.xml stage 0"));
    EXPECT_GE(p.highest, std::make_pair(1, 1));
    EXPECT_GE(p.values["BestScore"], ScoreManager::Instance->GetScore());

    // The rest of picture 1 from the level path, a stage at a time. Colours still missing
    // after its last stage are collected in its bonus level; then the path opens picture 2,
    // whose first stage collects the colours painted below.
    for (int stage = 1; stage < 4; ++stage) {
        SCOPED_TRACE("picture 1 stage " + std::to_string(stage + 1));
        ASSERT_TRUE(TapWhenShown("NextLevelButton"));
        ASSERT_TRUE(StepUntilScene("LevelSelection"));
        ASSERT_TRUE(TapStageOnThePath(1, stage));
        ExpectScenes({"Loading", "LevelSelection", "Loading", "DotGameScene"});
        level_ = "Level 1." + std::to_string(stage + 1);
        ExpectLevelStart();
        host.Step();
        PlayToTheTarget();
        PlayOnToThePanel();
    }
    p = CheckFiles("picture 1's last stage");
    EXPECT_TRUE(p.flags.count("Colorizer_Sunrise.xml stage 3"));
    for (int bonus = 0; bonus < 5 && ShownButton("BonusLevelButton"); ++bonus) {
        ASSERT_TRUE(TapWhenShown("BonusLevelButton"));
        ASSERT_TRUE(StepUntilScene("Loading"));
        ASSERT_TRUE(StepUntilScene("DotGameScene"));
        ExpectScenes({"Loading", "DotGameScene"});
        ExpectLevelStart();
        host.Step();
        PlayToTheTarget(60, "BonusLevelButton");
        PlayOnToThePanel();
    }
    p = CheckFiles("picture 1's colours");
    EXPECT_GE(p.highest, std::make_pair(2, 0)) << "picture 2 is not open";
    ASSERT_TRUE(TapWhenShown("NextPictureButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    ASSERT_TRUE(TapStageOnThePath(2, 0));
    ExpectScenes({"Loading", "LevelSelection", "Loading", "DotGameScene"});
    level_ = "Level 2.1";
    ExpectLevelStart();
    host.Step();
    EXPECT_EQ(ColorizersProgression::Instance->lastActiveColIndex, 2);
    PlayToTheTarget();
    PlayOnToThePanel();
    p = CheckFiles("picture 2's first stage");
    EXPECT_TRUE(p.flags.count("Colorizer_Harbour.xml stage 0"));

    // The level path, the gallery, and picture 2 downloaded from the picture server tool and
    // painted (its colours are the ones just collected); the gallery's way home.
    ASSERT_TRUE(TapWhenShown("LevelPathButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    ASSERT_TRUE(TapWhenShown("GalleryButton"));
    ASSERT_TRUE(StepUntilScene("Gallery"));
    ExpectScenes({"Loading", "LevelSelection", "Loading", "Gallery"});
    ExpectBoth("gallery opened");
    auto* gallery = host.scene().FindObjectOfType<GalleryManager>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_GT(gallery->galleryPictures.size(), 2u);
    GalleryPicture* card = gallery->galleryPictures[2].get();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->locked) << "picture 2 is locked in the gallery";
    EXPECT_TRUE(card->downloadBadge->activeSelf()) << "picture 2 is not stored yet";
    EXPECT_NE(host.settings().GetInt("Harbour_pic"), 1) << "picture 2 is stored already";
    host.Step(20);
    Tap(card->gameObject());
    ASSERT_TRUE(StepUntilScene("ColorizerScene"));
    ExpectScenes({"Loading", "ColorizerScene"});
    ExpectBoth("colorizer opened");
    auto* colouring = host.scene().FindObjectOfType<ColorizerSceneManager>();
    ASSERT_NE(colouring, nullptr);
    EXPECT_EQ(colouring->myColorizer->myIndex, 2);
    Ref<DownloadPictButton> control = colouring->downloadPictButton;
    ASSERT_TRUE(control);
    host.AdvanceRealtime(0.5);  // the download panel settles
    Tap(control->meAsButton->gameObject());
    const double giveUp = host.engine().time().unscaledTime + 20;
    while (control && host.engine().time().unscaledTime < giveUp) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the server's own thread
    }
    EXPECT_EQ(host.settings().GetInt("Harbour_pic"), 1) << "the download did not finish";
    for (const char* e : {"pic download started #2", "pic downloaded #2", "Picture 2 opened"}) ExpectBoth(e);
    for (int i = 0; i < 2; ++i) TapIfShown("GotIt", 1.5);
    const int before2 = painted;
    painted += PaintWhatIsCollected();
    EXPECT_GT(painted, before2) << "no area of picture 2 painted";
    p = CheckFiles("painting picture 2", painted);
    bool anyArea = false;
    for (const std::string& f : p.flags) anyArea = anyArea || f.rfind("Pic2Harbour area ", 0) == 0;
    EXPECT_TRUE(anyArea) << "no area of picture 2 on disk";
    ASSERT_TRUE(TapWhenShown("BackButton"));
    ASSERT_TRUE(StepUntilScene("Gallery"));
    ExpectScenes({"Loading", "Gallery"});
    ExpectBoth("gallery opened");
    ASSERT_TRUE(TapWhenShown("BackButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
    ExpectScenes({"Loading", "Home"});

    // The wheel, the about page, and home again.
    ASSERT_TRUE(TapWhenShown("WheelButton"));
    ASSERT_TRUE(StepUntilScene("FortuneWheel"));
    ExpectScenes({"FortuneWheel"});
    CheckFiles("the way to the wheel");
    ASSERT_TRUE(TapWhenShown({"FreeSpinButton", "VideoSpinButton"}));
    ExpectBoth("Spin for video");
    ASSERT_TRUE(TapWhenShown("OkButton", 30)) << "the wheel gave no prize";
    p = CheckFiles("the wheel");
    host.AdvanceRealtime(1.0);  // the prize panel closes (its own button shares the name)
    ASSERT_TRUE(TapWhenShown("CloseButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
    ASSERT_TRUE(TapWhenShown("AboutButton"));
    ASSERT_TRUE(StepUntilScene("About"));
    ASSERT_TRUE(TapWhenShown("BackButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
    ExpectScenes({"Loading", "Home", "About", "Loading", "Home"});
    CheckFiles("back home");

    // Every scene the walk went through, in order: through "Loading" where the game loads
    // in the background, straight where it loads at once (back to a level from its
    // picture, the path's way home, the wheel and the about page).
    EXPECT_EQ(scenes, expectedScenes_);
    std::vector<std::string> record;
    for (const AnalyticsEvent& e : fakes->analytics->events) record.push_back(Describe(e));
    EXPECT_EQ(record, expected_);
    if (trace_)
        for (const std::string& e : record) std::printf("  record: %s\n", e.c_str());
}

}  // namespace
}  // namespace tv::test
