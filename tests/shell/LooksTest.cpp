// The menus drawn in a (headless) window: pixels where a player looks, and, with
// TOVANEL_TEST_SHOTS set, the frames themselves for a person to judge.
#include <cstdlib>

#include "colouring/Colorizer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "hud/UIStageIndic.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionFlags.h"
#include "levels/LevelSelectionScene.h"
#include "levels/StageButton.h"
#include "scenes/ResultPanelTemplates.h"
#include "scenes/kit/UiKit.h"
#include "session/Dot.h"
#include "session/TutorialHintKeys.h"
#include "shell/DeveloperSettings.h"
#include "shell/SettingsUIManager.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

// Needs a host with a window, because the checks read captured pixels. Comparisons are loose on
// purpose: a colour has to be close to the theme's or the scene's, not equal to it.
class LooksTest : public ShellTest {
protected:
    // The options are static and have to be set before the fixture builds a host, hence at suite
    // level and not in a test.
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = true;
    }
    // Puts the defaults back, since the options are shared and later suites would otherwise be
    // given a window too.
    static void TearDownTestSuite() { hostOptions = {}; }

    /// The path's pictures decode off the main loop; they show a frame after they are ready.
    void WaitForPictures() {
        // Waiting finishes the decoding only; the frames after it let the displays take up the
        // images. A capture made earlier could show pictures still missing.
        host.engine().Get<AsyncTextureLoader>()->WaitAll();
        host.Step(2);
        for (GalleryPicLS* g : host.scene().FindObjectsOfType<GalleryPicLS>())
            EXPECT_FALSE(g->imagePending());
    }
    // Steps one frame before capturing, so that changes made just before the call are in the
    // image. The file is written only when the environment variable names a folder; the pixel
    // checks work without it.
    Image Shot(const char* name) {
        host.Step();
        Image img = host.Capture();
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS"))
            ImageCodec::Save(img, std::string(dir) + "/" + name + ".png");
        return img;
    }
    // Cuts the position down to whole pixels and ignores alpha. The point has to lie within the
    // image.
    static Color At(const Image& img, Vec2 p) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = img.At(x, y);
        return Color::FromBytes(px[0], px[1], px[2]);
    }
    // Sum of the differences in red, green and blue, so it runs from 0 for equal colours to 3 for
    // black against white. Three channels each off by 0.04 give 0.12.
    static float Distance(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(LooksTest, HomeMenuShowsItsButtonsInTheirColours) {
    ASSERT_TRUE(host.Load("Home"));
    host.AdvanceRealtime(1.0);  // the menu has come in
    const Image img = Shot("home");
    ASSERT_FALSE(img.empty());
    const UiTheme theme = UiTheme::Load(host.engine());
    // The play button's body, beside its label.
    GameObject* play = Find("PlayButton");
    ASSERT_NE(play, nullptr);
    const Vec2 c = ScreenCentre(play);
    // The sample is taken 120 pixels left of the centre, where the plain body shows and not the
    // text.
    EXPECT_LT(Distance(At(img, {c.x - 120, c.y}), theme.buttons.primary.body.fill), 0.12f);
    // The backdrop is dark all round.
    EXPECT_LT(At(img, {20, 480}).r + At(img, {20, 480}).g, 0.3f);
}

TEST_F(LooksTest, PathOnAFirstRunAndAfterTheFirstStage) {
    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step(2);
    WaitForPictures();
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    ASSERT_NE(path, nullptr);
    Image img = Shot("path_first_run");
    // "0.1" open in the unlocked colour, "0.2" dim.
    const Vec2 first = ScreenCentre(path->ButtonFor(0, 0)->myInnerImage->gameObject());
    // Both buttons are sampled at the same offset from their centres, so that only the lock state
    // can make the colours differ.
    const Vec2 second = ScreenCentre(path->ButtonFor(0, 1)->myInnerImage->gameObject());
    EXPECT_LT(Distance(At(img, {first.x, first.y - 24}), path->unlockedColor), 0.15f);
    EXPECT_LT(Distance(At(img, {second.x, second.y - 24}), path->lockedColor), 0.15f);

    // The level passed its first stage (leaving the path clears the path's news first).
    ASSERT_TRUE(host.Load("Empty"));
    // Progress and flag are both set while the empty scene is up, because the path reads them as
    // it loads.
    progression().SetHighestColorizerStageIndex(1);
    LevelSelectionFlags::wasStageIncrement = true;
    // The one-time hint after the first win would dim the path; it has its own test.
    host.settings().SetInt(TutorialHintKeys::win1LvlSel, 1);
    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step();
    // The earlier pointer belonged to the scene that was left, so the path has to be looked up
    // again.
    path = host.scene().FindObjectOfType<LevelSelectionScene>();
    // Half a second falls inside the unlocking, which the check confirms; one more second takes it
    // past the end, so the last picture shows the settled state.
    host.Advance(0.5);
    EXPECT_TRUE(path->unlocking());
    Shot("path_unlocking");
    host.Advance(1.0);
    img = Shot("path_after_first_stage");
    const Vec2 now = ScreenCentre(path->ButtonFor(0, 1)->myInnerImage->gameObject());
    EXPECT_LT(Distance(At(img, {now.x, now.y - 24}), path->unlockedColor), 0.15f);
}

TEST_F(LooksTest, PathFurtherOnWithFinishedPictures) {
    for (int i = 0; i < 3; ++i) {
        // Works on a copy, so the progression's own picture is not marked here; the finished state
        // is passed on through the saved file.
        Colorizer copy(*progression().colorizers[static_cast<size_t>(i)]);
        copy.MakeCIListDone();
        copy.SetTotallyPainted();
        copy.SaveStateToXml();
    }
    progression().SetHighestColorizerIndex(3);
    progression().SetHighestColorizerStageIndex(1);
    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step(2);
    // The finished pictures decode in the background, so without this the saved frame could show
    // empty displays.
    WaitForPictures();
    Shot("path_further_on");
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    ASSERT_NE(path, nullptr);
    EXPECT_LT(path->contentTargetPos, 0);  // scrolled up to picture 3
}

TEST_F(LooksTest, SettingsAndDeveloperPanels) {
    ASSERT_TRUE(host.Load("Home"));
    host.AdvanceRealtime(0.6);
    Tap(Find("SettingsButton"));
    host.AdvanceRealtime(0.5);
    Shot("settings_panel");
    auto* menu = host.scene().FindObjectOfType<SettingsUIManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->settingsPanelOpened);
    // Closes the settings first and gives them time to go, so that they do not cover the developer
    // panel in the next frame.
    menu->ToggleSettingsPanel();
    host.AdvanceRealtime(0.4);
    auto* dev = host.scene().FindObjectOfType<DeveloperSettings>(true);
    ASSERT_NE(dev, nullptr);
    dev->Open();
    Shot("developer_panel");
    // Switching the toggle on changes what the panel shows, so it is captured in both states.
    dev->settingsOnTgl->SetIsOn(true);
    Shot("developer_panel_on");
}

TEST_F(LooksTest, StageButtonsWithThreeSixAndNineMissingColours) {
    ASSERT_TRUE(host.Load("Home"));
    auto kit = std::make_shared<UiKit>(host.scene(), UiTheme::Load(host.engine()));
    Transform* root = kit->Canvas("Buttons", 10);
    // A cover in the background colour goes in before the buttons, so that they are drawn over it
    // and not over the home menu.
    kit->Fill(root, "Cover")
        ->gameObject()
        ->AddComponent<UIImage>()
        ->SetColor(kit->theme().palette.background);
    const Template button =
        MakeStageButtonTemplate(kit, ResultButtonsLayout::Load(host.engine()), ColorNumberStyle{});
    const Template bonus = MakeBonusLevelButtonTemplate(kit, ResultButtonsLayout::Load(host.engine()));
    const auto& colours = progression().colorizers[2]->colorInds;
    // The largest button takes the first nine colours of this list, so a shorter one would be read
    // past its end.
    ASSERT_GE(colours.size(), 9u);
    const int counts[] = {3, 6, 9};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = host.scene().Instantiate(button, root);
        // Places the three buttons side by side at x = -340, 0 and 340.
        RectTransform::Get(go)->SetAnchoredPosition({-340.0f + 340 * static_cast<float>(i), 200});
        std::vector<ColorIndex> list(colours.begin(), colours.begin() + counts[i]);
        go->GetComponent<StageButton>()->SetMyIndics(list, i, "2." + std::to_string(i + 1));
        // Each missing colour must get an indicator of its own, at all three sizes.
        EXPECT_EQ(static_cast<int>(go->GetComponent<StageButton>()->indicators().size()), counts[i]);
    }
    GameObject* b = host.scene().Instantiate(bonus, root);
    RectTransform::Get(b)->SetAnchoredPosition({0, -200});
    Shot("stage_buttons");
}

TEST_F(LooksTest, LevelPanelsOnTheKit) {
    // The level scene builds the picture and stage held by the session, so they are chosen before
    // the load.
    session().currentColorizer = progression().colorizers[1];
    session().currentColorizerStage = 0;
    ASSERT_TRUE(host.Load("DotGameScene"));
    host.Step(2);
    host.AdvanceRealtime(0.5);
    // Presses the component directly instead of tapping the screen, so the test does not depend on
    // where the buttons lie.
    Find("PlayButton")->GetComponent<Button>()->Press();
    host.Step(2);
    Find("PauseButton")->GetComponent<Button>()->Press();
    host.AdvanceRealtime(0.5);
    Shot("pause_panel");
    Find("ResumeButton")->GetComponent<Button>()->Press();
    host.AdvanceRealtime(0.4);
    ASSERT_TRUE(Dot::Instance);
    // Turned and given speed, the dot moves by itself until the level is lost, which brings up the
    // panel to be captured.
    Dot::Instance->RotateGloableAngle(-90);
    Dot::Instance->GiveVelocity(9);
    // Stops as soon as the panel shows and after 600 frames at the latest. If it never shows, the
    // final check fails.
    for (int i = 0; i < 600 && !Find("GameOverPanel")->activeInHierarchy(); ++i) host.Step();
    host.AdvanceRealtime(0.3);
    Shot("game_over_panel");
    EXPECT_TRUE(Find("GameOverLevelPathButton")->activeInHierarchy());
}

}  // namespace
}  // namespace tv::test
