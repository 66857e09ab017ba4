/*
 * Opens the level path at a chosen progress and checks which stages are open, how the tube and the
 * scroll position follow from that, how the unlock animation runs and where taps lead. The path
 * reads the progression and LevelSelectionFlags while it starts, so both have to be set before
 * Open. Expected heights are worked out from the scene's own padding and spacing and from the
 * stage counts, so the tests hold for other layouts and picture sets. Taps on level buttons are
 * checked through the session and the progression, which carry the choice into the level.
 */
#include "colouring/Colorizer.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionFlags.h"
#include "levels/LevelSelectionScene.h"
#include "session/GameSceneManager.h"
#include "session/SceneLoading.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

class LevelPathTest : public ShellTest {
protected:
    /// Opens the path with the highest picture and stage reached, as a later visit would.
    LevelSelectionScene* Open(int highestPicture, int highestStage) {
        // Progress has to be in place before the load, because the first frame already settles the
        // button states and the scroll target.
        progression().SetHighestColorizerIndex(highestPicture);
        progression().SetHighestColorizerStageIndex(highestStage);
        EXPECT_TRUE(host.Load("LevelSelection"));
        host.Step();  // Start: statuses, focus, the animation's first frame
        path = host.scene().FindObjectOfType<LevelSelectionScene>();
        return path;
    }
    LevelButtonLS* Button(int picture, int stage) { return path->ButtonFor(picture, stage); }
    // Searches by the picture's own index and not by position in the list. Gives null when no
    // display carries that index, so callers must pass a picture that exists.
    GalleryPicLS* Display(int picture) {
        for (const auto& g : path->galleryPicLSList)
            if (g && g->myColorizer && g->myColorizer->myIndex == picture) return g.get();
        return nullptr;
    }
    static bool Unlocked(LevelButtonLS* b) { return b->meAsButton->interactable(); }
    // False also when the button has no indicator or the indicator has no animator, so a false
    // result does not say which of these is the case.
    static bool Animating(LevelButtonLS* b, const char* state) {
        Animator* a = b->currentIndic ? b->currentIndic->GetComponent<Animator>() : nullptr;
        return a && a->IsInState(state);
    }
    // Height of a button above the bottom of the content. The index runs through the stages of all
    // pictures in a row: index 0 lies at the padding, and each further stage adds one spacing.
    float Y(int pathIndex) {
        return path->paddingBottom + path->vertDistBetweenLevels * static_cast<float>(pathIndex);
    }
    // Total number of stages, which is also the number of level buttons, as the path has one for
    // each stage.
    int Stages() {
        int n = 0;
        for (int i = 0; i < progression().ColorizerCount(); ++i) n += progression().StageCount(i);
        return n;
    }
    /// Path index of a picture's first stage.
    int FirstOf(int picture) {
        // Sums the stages of the pictures before it: if pictures 0 and 1 had 4 and 5 stages,
        // picture 2 would start at index 9.
        int n = 0;
        for (int i = 0; i < picture; ++i) n += progression().StageCount(i);
        return n;
    }
    float ContentY() { return path->contentRT->anchoredPosition().y; }

    // Set by Open and used by most helpers above, so they may only be called after it. The scene
    // owns the object; another Open replaces it.
    LevelSelectionScene* path = nullptr;
};

TEST_F(LevelPathTest, FirstRunOnlyTheFirstLevelIsOpenAndCarriesTheIndicator) {
    ASSERT_NE(Open(0, 0), nullptr);
    ASSERT_EQ(static_cast<int>(path->levelButtonsLSList.size()), Stages());
    // Exactly one button may be open, current and marked, and it is the only one without a visible
    // lock.
    for (const auto& b : path->levelButtonsLSList) {
        const bool first = b->myLevelIndex == 0 && b->myStageIndex == 0;
        EXPECT_EQ(Unlocked(b.get()), first) << b->gameObject()->name();
        EXPECT_EQ(b->IsCurrentLevel(), first);
        EXPECT_EQ(static_cast<bool>(b->currentIndic), first);
        EXPECT_EQ(b->lockIcon->activeSelf(), !first);
    }
    // The label shows the picture's index as it is but counts stages from one, so picture 2, stage
    // index 2 reads "2.3".
    EXPECT_EQ(Button(0, 0)->myLvlText->text(), "0.1");
    EXPECT_EQ(Button(2, 2)->myLvlText->text(), "2.3");
    EXPECT_EQ(Button(2, 2)->gameObject()->name(), "level 2.3_btn");
    ASSERT_EQ(static_cast<int>(path->galleryPicLSList.size()), progression().ColorizerCount());
    for (const auto& g : path->galleryPicLSList) EXPECT_TRUE(g->locked()) << g->gameObject()->name();
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), path->paddingBottom);
    // The padding cancels out: the locked part is one spacing for each stage, measured from the
    // first button up.
    EXPECT_FLOAT_EQ(path->LockedHeight(), Y(Stages()) - path->paddingBottom);
    EXPECT_EQ(path->topFakeTubeContinuation->color(), path->lockedColor);
    EXPECT_TRUE(path->tutorialLbl->gameObject()->activeInHierarchy());
    // Low enough that nothing needs scrolling: the content stays where the scene put it.
    EXPECT_GE(path->contentTargetPos, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FALSE(path->unlocking());
}

TEST_F(LevelPathTest, APassedStageHandsTheIndicatorOnAndGrowsThePathOverTheUnlockTime) {
    // Tells the path that a stage was passed since the last visit. Without it the path would open
    // in its final state, with no unlocking to watch.
    LevelSelectionFlags::wasStageIncrement = true;
    ASSERT_NE(Open(0, 1), nullptr);
    LevelButtonLS* before = Button(0, 0);
    LevelButtonLS* now = Button(0, 1);
    EXPECT_TRUE(Unlocked(now));
    ASSERT_TRUE(before->currentIndic);  // marked first, then let go at once
    EXPECT_FALSE(before->IsCurrentLevel());
    host.Step();
    EXPECT_TRUE(Animating(before, "Deact"));
    EXPECT_FALSE(now->currentIndic);
    const float start = Y(0), target = Y(1);
    double t = 1.0 / 60;  // the animation's first frame ran within the scene's start
    double actAt = -1;
    bool halfwayChecked = false;
    // The limit of 3 s ends the loop should the unlocking never finish; the time check below then
    // fails instead of the test hanging.
    while (path->unlocking() && t < 3) {
        host.Step();
        t += 1.0 / 60;
        // Notes only the first frame in which the new button has its indicator. If that never
        // happens, actAt stays at -1 and the check after the loop fails.
        if (now->currentIndic && actAt < 0) {
            actAt = t;
            EXPECT_TRUE(now->IsCurrentLevel());
        }
        // Runs once, on the first frame at or past 0.6 s, when half the way must be covered. The 3
        // percent of tolerance allows for that frame not landing exactly on the mark.
        if (!halfwayChecked && t >= 0.6) {
            halfwayChecked = true;
            EXPECT_NEAR(path->UnlockedHeight(), start + (target - start) * 0.5f, (target - start) * 0.03f);
        }
    }
    // The indicator arrives at 70 percent of the unlock time, before the tube is fully grown. The
    // tolerances are frames: one and a half here, two and a half for the end.
    EXPECT_NEAR(actAt, 0.7 * LevelSelectionScene::kUnlockSeconds, 1.5 / 60);
    EXPECT_NEAR(t, LevelSelectionScene::kUnlockSeconds, 2.5 / 60);
    host.Step();
    // Either state will do, since the entry animation may already have passed into the idle one.
    EXPECT_TRUE(Animating(now, "Act") || Animating(now, "Idle"));
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), target);
    EXPECT_TRUE(now->IsCurrentLevel());
}

TEST_F(LevelPathTest, AFinishedPictureFillsTheNextOnesStickAndUnlocksFromItsLastStage) {
    LevelSelectionFlags::wasColIncrement = true;
    ASSERT_NE(Open(1, 0), nullptr);
    // With picture 1, stage 0 as the highest reached, the stage just passed is the last one of
    // picture 0, and that is where the unlocking has to begin.
    const int lastOfFirst = progression().StageCount(0) - 1;
    ASSERT_TRUE(path->inspectedButton);
    EXPECT_EQ(path->inspectedButton->myLevelIndex, 0);
    EXPECT_EQ(path->inspectedButton->myStageIndex, lastOfFirst);
    // Only the stick of the picture just reached gets a fill; the next one, still locked, must
    // have none.
    EXPECT_NE(Display(1)->myStick->transform()->Find("Fill"), nullptr);
    EXPECT_EQ(Display(2)->myStick->transform()->Find("Fill"), nullptr);
    EXPECT_FALSE(Display(1)->locked());
    EXPECT_TRUE(Display(2)->locked());
    host.Advance(LevelSelectionScene::kUnlockSeconds + 0.1);
    EXPECT_TRUE(Button(1, 0)->IsCurrentLevel());
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), Y(FirstOf(1)));
}

// The tutorial picture's end leads straight on to picture 1's first stage: when that is
// passed too before the path is seen, the path unlocks from that stage alone.
TEST_F(LevelPathTest, OnlyTheLatestRiseIsShownWhenTheNextPicturesFirstStageWasPassedBeforeTheVisit) {
    // Uses the game's own events instead of setting the flags, since the order of the two is what
    // matters: the later one must win.
    GameSceneManager::OnColIncrement.Emit(true);
    GameSceneManager::OnStageIncrement.Emit(true);
    ASSERT_NE(Open(1, 1), nullptr);
    ASSERT_TRUE(path->inspectedButton);
    EXPECT_EQ(path->inspectedButton->myLevelIndex, 1);
    EXPECT_EQ(path->inspectedButton->myStageIndex, 0);
    host.Advance(LevelSelectionScene::kUnlockSeconds + 0.1);
    // Collects every button that claims to be current, so that a second one left marked would show
    // up as an extra label.
    std::vector<std::string> current;
    for (const auto& b : path->levelButtonsLSList)
        if (b->IsCurrentLevel()) current.push_back(b->myLvlText->text());
    EXPECT_EQ(current, std::vector<std::string>{"1.2"});
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), Y(FirstOf(1) + 1));
    // The other way round: a stage passed, then the picture finished.
    GameSceneManager::OnStageIncrement.Emit(true);
    GameSceneManager::OnColIncrement.Emit(true);
    EXPECT_TRUE(LevelSelectionFlags::wasColIncrement);
    EXPECT_FALSE(LevelSelectionFlags::wasStageIncrement);
}

TEST_F(LevelPathTest, OnTheLastPictureNothingLockedIsLeftAbove) {
    const int last = progression().ColorizerCount() - 1;
    ASSERT_NE(Open(last, 1), nullptr);
    EXPECT_FLOAT_EQ(path->LockedHeight(), 0);
    // On the last picture the open tube runs one spacing beyond the current stage: with the stage
    // at path index n it ends at the height of n + 1.
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), Y(FirstOf(last) + 1) + path->vertDistBetweenLevels);
    EXPECT_NE(path->topFakeTubeContinuation->color(), path->lockedColor);  // keeps its scene colour
    EXPECT_TRUE(Button(last, 1)->IsCurrentLevel());
    EXPECT_FALSE(Display(last)->myBendedStick);  // the last picture has no stick onwards
    EXPECT_FALSE(Display(last)->locked());
}

TEST_F(LevelPathTest, AHighLevelIsScrolledToItsPlaceInTheView) {
    ASSERT_NE(Open(4, 1), nullptr);
    ASSERT_LT(path->contentTargetPos, 0);
    EXPECT_FLOAT_EQ(ContentY(), path->contentTargetPos);
    const float viewH = path->scrollViewRT->rect().height;
    // The content is shifted down until the current button sits at a set share of the view. With a
    // view 1000 high, a share of 0.4 and a button at 1500, the content would stand at 400 - 1500 =
    // -1100.
    EXPECT_FLOAT_EQ(ContentY() + Y(FirstOf(4) + 1), viewH * path->percForCurButtonHeight);
    for (int p = 0; p < progression().ColorizerCount(); ++p) EXPECT_EQ(Display(p)->locked(), p > 4) << p;
}

TEST_F(LevelPathTest, AJustPaintedPictureIsScrolledToAndItsStickFills) {
    LevelSelectionFlags::wasColoredPicsInds = {1, 3};
    ASSERT_NE(Open(5, 0), nullptr);
    const float viewH = path->scrollViewRT->rect().height;
    // The target is the first stage of picture 3, not the current level in picture 5. Both painted
    // pictures get their fill, but only one can decide the scroll position.
    EXPECT_FLOAT_EQ(path->contentTargetPos, viewH * path->percForCurButtonHeight - Y(FirstOf(3)));
    EXPECT_NE(Display(3)->myBendedStick->transform()->Find("Fill"), nullptr);
    EXPECT_NE(Display(1)->myBendedStick->transform()->Find("Fill"), nullptr);
    EXPECT_EQ(Display(2)->myBendedStick->transform()->Find("Fill"), nullptr);
    // Neither increment flag was set, so painting a picture does not start the unlock animation.
    EXPECT_FALSE(path->unlocking());
}

TEST_F(LevelPathTest, ALevelButtonStartsItsStageThroughTheLoadingScene) {
    ASSERT_NE(Open(1, 2), nullptr);
    LevelSelectionFlags::wasStageIncrement = true;  // stale news is dropped on the way out
    session().enableTestGameMode = false;
    // Set to something other than undefined, so that the reset made by the button can be seen.
    session().gameMode = ModeGame::game;
    Tap(Button(1, 1)->gameObject());
    EXPECT_EQ(progression().GetCurrentColorizerIndex(), 1);
    EXPECT_EQ(progression().GetCurrentColorizerStageIndex(), 1);
    EXPECT_EQ(session().gameMode, ModeGame::undefined);
    EXPECT_FALSE(session().CheckCompletionOnStart());  // not the current level
    EXPECT_TRUE(session().stageChosenFromCompletionList);
    EXPECT_TRUE(session().nullifyTargetForSession);
    EXPECT_EQ(session().currentColorizer, progression().colorizers[1]);
    EXPECT_EQ(session().currentColorizerStage, 1);
    EXPECT_FALSE(LevelSelectionFlags::wasStageIncrement);
    EXPECT_EQ(active(), "Loading");
    EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
    ASSERT_TRUE(StepUntilScene("DotGameScene"));
}

TEST_F(LevelPathTest, TheCurrentLevelChecksCompletionAndLockedOnesDoNothing) {
    ASSERT_NE(Open(1, 2), nullptr);
    // The tap on the locked button comes first: it must leave the path standing, or there would be
    // no button for the second tap.
    Tap(Button(1, 3)->gameObject());  // locked
    EXPECT_EQ(active(), "LevelSelection");
    Tap(Button(1, 2)->gameObject());
    EXPECT_TRUE(session().CheckCompletionOnStart());
}

TEST_F(LevelPathTest, HomeButtonAndEscGoStraightHome) {
    ASSERT_NE(Open(0, 0), nullptr);
    Tap(Find("HomeButton"));
    EXPECT_EQ(active(), "Home");
    EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
    // The tap has left the path, so it is opened again to try the key by itself.
    ASSERT_NE(Open(0, 0), nullptr);
    host.engine().Get<Input>()->InjectKey(KeyCode::Escape, true);
    host.Step(2);
    host.engine().Get<Input>()->InjectKey(KeyCode::Escape, false);
    EXPECT_EQ(active(), "Home");
}

TEST_F(LevelPathTest, PictureImagesAreLookedUpUnderTheirIndexAndName) {
    Colorizer c;
    c.myIndex = 3;
    c.name = "Owl";
    c.myOutlinePicName = "owl_outline";
    c.myColoredPicName = "owl_colored";
    // The folder is the index and the name joined without a separator, 3 and "Owl" giving "3Owl".
    // The totallyPainted flag alone then picks the coloured file over the outline.
    EXPECT_EQ(LevelSelectionScene::PictureImagePath(c), "images_colorizer/3Owl/owl_outline.png");
    c.totallyPainted = true;
    EXPECT_EQ(LevelSelectionScene::PictureImagePath(c), "images_colorizer/3Owl/owl_colored.png");
}

}  // namespace
}  // namespace tv::test
