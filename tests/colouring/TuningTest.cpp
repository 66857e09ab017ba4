// The colouring tuning: the values the game plays with, and the panel that changes them.
#include "ColouringFixture.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColoringTestManager.h"
#include "colouring/view/OverlapCast.h"
#include "engine/ui/Slider.h"

namespace tv::test {
namespace {

// Checks the times and the picking method that ColoringTestManager holds as statics, and their way
// through stored text, sliders and the colouring scene. The first test expects the initial values
// as soon as a host is built. Loading the ColoringTest scene then reads the stored texts and fills
// in missing ones, a moved slider changes the static, and leaving the scene stores it. The last
// test takes the text conversion alone.
TEST(TuningTest, UntunedTheColouringUsesItsInitialValuesAndBothPickingWays) {
    ColouringHost h;
    EXPECT_FLOAT_EQ(ColoringTestManager::totalSlowColorTime, 3.2f);
    EXPECT_FLOAT_EQ(ColoringTestManager::maxSlowColPause, 0.2f);
    EXPECT_FLOAT_EQ(ColoringTestManager::slowColOnePieceTime, 0.5f);
    EXPECT_FLOAT_EQ(ColoringTestManager::colorManualTime, 0.5f);
    EXPECT_EQ(ColoringTestManager::colorizingMethod, 3);
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    ASSERT_TRUE(h.Open(3));
    // Method 3 shows in the opened scene as both ways at once: the outside cast is switched on and
    // the view has its collider field.
    EXPECT_TRUE(h.manager()->overlapCast->enableOutsideCast);
    EXPECT_FALSE(h.manager()->overlapCast->enableAutoCast);
    EXPECT_TRUE(h.view()->myColliderField);
}

TEST(TuningTest, StoredTimesAreShownOnTheSlidersAndMissingOnesWritten) {
    ColouringHost h;
    // Two of the four times are stored before the load, so one load shows both cases: these are
    // read, the other two written.
    h.host->settings().SetString("SlowColT", "4.5");
    h.host->settings().SetString("ColorManualTime", "0.25");
    ASSERT_TRUE(h.host->Load("ColoringTest"));
    h.host->Step(2);
    ColoringTestManager* m = h.host->scene().FindObjectOfType<ColoringTestManager>();
    ASSERT_NE(m, nullptr);
    // One time is spread over two sliders: 4.5 is 4 on the whole one and 0.5 on the decimal one.
    EXPECT_FLOAT_EQ(m->slowTotalWholeSlider->value(), 4);
    EXPECT_NEAR(m->slowTotalDecSlider->value(), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(ColoringTestManager::totalSlowColorTime, 4.5f);
    EXPECT_FLOAT_EQ(ColoringTestManager::colorManualTime, 0.25f);
    EXPECT_EQ(h.host->settings().GetString("maxPSlowCol"), "0.2");
    EXPECT_EQ(h.host->settings().GetString("SlowCol1Piece"), "0.5");
    // The first launch of the panel keeps the store's method: the third.
    EXPECT_EQ(h.host->settings().GetInt("firstLaunchColTest"), 1);
    EXPECT_EQ(ColoringTestManager::colorizingMethod, 3);
    // Moved sliders change the value, and leaving keeps them.
    m->slowTotalWholeSlider->SetValue(2);
    // Only the whole part was moved; the decimal slider still adds its 0.5, which makes 2.5.
    EXPECT_FLOAT_EQ(ColoringTestManager::totalSlowColorTime, 2.5f);
    m->ToglleM1();
    // Loading another scene is what takes the panel away, and both values must be stored when Load
    // returns.
    h.host->Load("Empty");
    EXPECT_EQ(h.host->settings().GetString("SlowColT"), "2.5");
    EXPECT_EQ(h.host->settings().GetInt("lastTM"), 1);
}

TEST(TuningTest, ResetLeavesTheTestPicturesWithEveryColourAndNothingPainted) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 1, 2);
    // Areas 0, 3, 6 and so on are painted and only two colours collected, so the reset has
    // something to undo in both respects.
    WritePainted(h.host->dataDir(), 1, [](size_t k) { return k % 3 == 0; });
    ASSERT_TRUE(h.host->Load("ColoringTest"));
    h.host->Step(2);
    ColoringTestManager* m = h.host->scene().FindObjectOfType<ColoringTestManager>();
    ASSERT_NE(m, nullptr);
    m->ResetColoringProgress();
    EXPECT_FALSE(m->blockPanel->activeSelf());
    // Opened afterwards: all colours to choose from, no area painted.
    ASSERT_TRUE(h.Open(1));
    UIPictureColorizer* v = h.view();
    EXPECT_EQ(v->caManuallyColoredCount, 0);
    EXPECT_TRUE(v->colorizedIdsOrder.empty());
    for (const ColorIndex& c : v->myColorizer->colorInds) {
        // Two separate marks: done lets the colour be chosen, fullyUsed says that it has nothing
        // left to paint. A reset colour has the first without the second.
        EXPECT_TRUE(c.done) << c.index;
        EXPECT_FALSE(c.fullyUsed) << c.index;
    }
    for (const ColorizerStage& s : v->myColorizer->stages) EXPECT_FALSE(s.stagePassed);
}

TEST(TuningTest, TimesAreKeptAsTheShortestTextThatReadsBack) {
    for (float v : {3.2f, 0.2f, 0.5f, 4.5f, 0.05f, 10.0f}) {
        // No value in the list is -1, so a parse that reports success without writing its result
        // is caught.
        float back = -1;
        ASSERT_TRUE(ColoringTestManager::ParseFloat(ColoringTestManager::FloatText(v), back));
        // Exact equality on purpose: the text must give back the very same float, however short it
        // is.
        EXPECT_EQ(back, v);
    }
    // The float nearest to 3.2 is about 3.20000005 in nine digits; the shorter text already reads
    // back to it.
    EXPECT_EQ(ColoringTestManager::FloatText(3.2f), "3.2");
    float x = 7;
    // Trailing characters spoil the whole text, even after a good number, and a failed parse
    // leaves the output as it was: x is still 7 at the end.
    EXPECT_FALSE(ColoringTestManager::ParseFloat("3.2 s", x));
    EXPECT_FALSE(ColoringTestManager::ParseFloat("", x));
    EXPECT_EQ(x, 7);
}

}  // namespace
}  // namespace tv::test
