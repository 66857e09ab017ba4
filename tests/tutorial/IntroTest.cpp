#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "session/SceneLoading.h"
#include "tutorial/FullScreenScroll.h"
#include "tutorial/TutorialFixture.h"

namespace tv::test {

namespace {

class IntroTest : public TutorialTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Load("Intro"));
        host.Step(2);
        pages = host.scene().FindObjectOfType<FullScreenScroll>();
        ASSERT_NE(pages, nullptr);
        ASSERT_GE(pages->elements.size(), 3u);
        width = pages->distBetween;
        ASSERT_GT(width, 0);
    }
    /// A horizontal drag across the middle of the screen: `fraction` of the screen's width
    /// (negative to the left) in `frames` frames of 1/60 s.
    void Swipe(float fraction, int frames) {
        const float w = 540, y = 480;
        const float from = fraction < 0 ? w * 0.8f : w * 0.2f;
        host.DragScreen({from, y}, {from + fraction * w, y}, frames);
        host.FinishGestures();
    }
    /// Waits for the snap to end.
    void Settle() {
        for (int i = 0; i < 120 && pages->snap; ++i) host.Step();
    }
    int Page() const { return pages->currentIndex; }
    float PageOffset() const { return pages->ContentX() + width * static_cast<float>(Page()); }

    FullScreenScroll* pages = nullptr;
    float width = 0;
};

}  // namespace

// Slow drags (well under a flick's speed) snap by how far into the next page they end.
struct SlowCase {
    int startPage;
    float fraction;  // of the screen, negative to the left (towards the next page)
    int page;
};
class IntroSlowDrag : public IntroTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(IntroSlowDrag, ThirtyPercentIntoAPageIsEnoughToMoveOn) {
    const SlowCase c = GetParam();
    for (int i = 0; i < c.startPage; ++i) pages->PushLeft();
    Settle();
    ASSERT_EQ(Page(), c.startPage);
    Swipe(c.fraction, 50);  // 50 frames: about 0.8 s, half a screen a second at most
    Settle();
    EXPECT_EQ(Page(), c.page);
    EXPECT_NEAR(PageOffset(), 0, 0.5f);   // right on the page
    EXPECT_EQ(pages->prevIndex, c.page);  // its dot lit
}

INSTANTIATE_TEST_SUITE_P(Drags, IntroSlowDrag,
                         ::testing::Values(SlowCase{0, -0.35f, 1}, SlowCase{0, -0.25f, 0},
                                           SlowCase{1, 0.35f, 0}, SlowCase{1, 0.25f, 1},
                                           SlowCase{0, 0.3f, 0}));

TEST_F(IntroTest, AFlickMovesOnePageAndAVeryFastOneSnapsInHalfTheTime) {
    // A flick of 0.3 screens in 4 frames: over three screens a second.
    Swipe(-0.3f, 4);
    EXPECT_EQ(Page(), 1);
    EXPECT_FLOAT_EQ(pages->timeToScroll, pages->normalTimeToScroll * 0.5f);
    host.AdvanceRealtime(0.26);
    EXPECT_FALSE(pages->snap);
    EXPECT_NEAR(PageOffset(), 0, 0.5f);
    EXPECT_FLOAT_EQ(pages->timeToScroll, pages->normalTimeToScroll);
    // A flick of one screen a second moves one page at the normal speed: not there at 0.26 s.
    Swipe(-0.2f, 12);
    EXPECT_EQ(Page(), 2);
    EXPECT_FLOAT_EQ(pages->timeToScroll, pages->normalTimeToScroll);
    host.AdvanceRealtime(0.26);
    EXPECT_TRUE(pages->snap);
    Settle();
    EXPECT_NEAR(PageOffset(), 0, 0.5f);
    // A flick whose whole way is one move between press and release still counts.
    Settle();
    pages->PushRight();
    Settle();
    Swipe(-0.6f, 1);
    EXPECT_EQ(Page(), 2);
    Settle();
    // Back to the first page and a flick the other way stays there.
    pages->PushRight();
    pages->PushRight();
    Swipe(0.3f, 4);
    EXPECT_EQ(Page(), 0);
}

TEST_F(IntroTest, NextMovesOnePageAndOnTheLastPageLeavesForHome) {
    Button* next = Find("NextButton")->GetComponent<Button>();
    ASSERT_NE(next, nullptr);
    const int last = pages->LastPage();
    for (int i = 0; i < last; ++i) {
        EXPECT_EQ(pages->nextLabel->text(), pages->nextText);
        Tap(next->gameObject());
        Settle();
        EXPECT_EQ(Page(), i + 1);
    }
    EXPECT_EQ(pages->nextLabel->text(), pages->lastText);
    EXPECT_EQ(store().GetInt(FullScreenScroll::introPassedPPS), 0);
    Tap(next->gameObject());
    ASSERT_TRUE(StepUntilScene("Home"));
    EXPECT_EQ(store().GetInt(FullScreenScroll::introPassedPPS), 1);
    EXPECT_EQ(SceneLoading::lastSceneName, "Intro");
}

TEST(OpeningSceneTest, AFirstLaunchOpensWithTheIntroAndLaterOnesWithTheSplash) {
    TestHost host;
    EXPECT_EQ(OpeningSceneName(host.engine()), "Intro");
    host.settings().SetInt(FullScreenScroll::introPassedPPS, 1);
    EXPECT_EQ(OpeningSceneName(host.engine()), FirstSceneName());
    EXPECT_EQ(FirstSceneName(), "Splash");
}

}  // namespace tv::test
