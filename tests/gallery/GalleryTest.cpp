#include <chrono>
#include <thread>

#include "GalleryFixture.h"
#include "colouring/ColorizersProgression.h"
#include "engine/ui/Text.h"
#include "session/SceneLoading.h"
#include "tutorial/GalleryHint.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {
namespace {

// --- The rules, as tables ----------------------------------------------------------

TEST(GalleryRules, WhichPicturesAreClosed) {
    struct Case {
        int highest, sentFromFirstLevel;
        std::vector<bool> closed;  // pictures 0..3
    };
    const Case cases[] = {
        {0, 0, {true, true, true, true}},     // a first run: everything, picture 0 included
        {0, 1, {false, true, true, true}},    // sent from the first level's panel: picture 0 opens
        {2, 1, {false, false, false, true}},  // reached picture 2
        {2, 0, {true, false, false, true}},   // picture 0 waits for that hint even later on
        {3, 1, {false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(GalleryManager::IsLocked(i, c.highest, c.sentFromFirstLevel),
                      c.closed[static_cast<size_t>(i)])
                << "picture " << i << ", highest " << c.highest << ", sent " << c.sentFromFirstLevel;
}

TEST(GalleryRules, TheLongerSideTakesTheStandardSize) {
    struct Case {
        Vec2 size, fitted;
    };
    const Vec2 standard{400, 500};
    const Case cases[] = {
        {{1350, 1080}, {400, 320}},  // wider than high: by width
        {{1080, 1080}, {400, 400}},  // square: the width rule
        {{1080, 1350}, {400, 500}},  // higher than wide: by height
        {{200, 100}, {400, 200}},    // smaller pictures grow
    };
    for (const Case& c : cases) {
        const Vec2 f = GalleryManager::FittedSize(c.size, standard);
        EXPECT_FLOAT_EQ(f.x, c.fitted.x) << c.size.x << "x" << c.size.y;
        EXPECT_FLOAT_EQ(f.y, c.fitted.y) << c.size.x << "x" << c.size.y;
    }
}

TEST(GalleryRules, TheScrollCentresTheEntryAndStopsAtTheEnd) {
    // One column: E 600, S 40, T 50, B 100, V 1000, ten entries; the content is
    // 10 * 600 + 9 * 40 + 150 = 6510 high, so it moves at most 5510.
    GalleryManager::ScrollLayout one{1, 1000, 50, 100, 40, 600, 10, 1};
    struct Case {
        GalleryManager::ScrollLayout layout;
        int k;
        float move;
    };
    GalleryManager::ScrollLayout twoColumns = one;
    twoColumns.columns = 2;  // five rows: 3000 + 160 + 150 - 1000 = 2310 at most
    GalleryManager::ScrollLayout shortList = one;
    shortList.entries = 1;  // shorter than the view
    GalleryManager::ScrollLayout scaled = one;
    scaled.scale = 0.5f;
    GalleryManager::ScrollLayout tallView = one;
    tallView.viewport = 2000;  // entry 1's centre is above the middle already
    const Case cases[] = {
        {one, 0, 0},  // the first picture: no move
        {one, 1, 300 - 500 + 640 + 50.0f},
        {tallView, 1, 0},                              // no move up to centre it
        {one, 4, 300 - 500 + 640 * 4 + 50.0f},         // the entry's centre in the middle of the view
        {one, 9, 5510},                                // the last: clamped to the end of the content
        {twoColumns, 5, 300 - 500 + 640 * 2 + 50.0f},  // entry 5 sits in row 2
        {twoColumns, 9, 2310},
        {shortList, 0, 0},                               // a short list never moves up
        {scaled, 6, 0.5f * (300 - 500 + 640 * 6 + 50)},  // the content's scale counts
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GalleryManager::ScrollMove(c.layout, c.k), c.move)
            << "k " << c.k << ", columns " << c.layout.columns << ", entries " << c.layout.entries;
}

// --- The scene ----------------------------------------------------------------------

class GalleryTest : public GalleryFixture {};

TEST_F(GalleryTest, AFirstRunShowsEveryPictureClosedAndOutlined) {
    Reach(0, false);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(static_cast<int>(gallery->galleryPictures.size()), progression().ColorizerCount());
    for (int i = 0; i < progression().ColorizerCount(); ++i) {
        GalleryPicture* e = Entry(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->myIndex, i);
        EXPECT_TRUE(e->locked) << i;
        EXPECT_FALSE(e->meAsButton->interactable()) << i;
        EXPECT_TRUE(e->lockBadge->activeSelf()) << i;
        EXPECT_EQ(e->myRawImage->color(), e->lockedColor) << i;
        EXPECT_EQ(e->gameObject()->name(), progression().colorizers[static_cast<size_t>(i)]->name + "GalPic");
        // Only the first picture ships with the game: the others show they must come down first.
        EXPECT_EQ(e->downloadBadge->activeSelf(), i > 0) << i;
    }
    EXPECT_EQ(Entry(0)->statusText->text(), "Win the first level");
    EXPECT_EQ(Entry(3)->statusText->text(), "Reach level 3.1");
    EXPECT_EQ(gallery->progressText->text(), "0 of 8 finished");
}

TEST_F(GalleryTest, SentFromTheFirstLevelThePictureOpensWhileTheOthersWait) {
    Reach(0, true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Entry(0)->locked);
    EXPECT_TRUE(Entry(0)->meAsButton->interactable());
    EXPECT_FALSE(Entry(0)->lockBadge->activeSelf());
    EXPECT_EQ(Entry(0)->myRawImage->color(), Entry(0)->unlockedColor);
    EXPECT_EQ(Entry(0)->statusText->text(), "Tap to colour");
    for (int i = 1; i < progression().ColorizerCount(); ++i) EXPECT_TRUE(Entry(i)->locked) << i;
}

TEST_F(GalleryTest, PicturesKeepTheirShapeAtTheStandardSize) {
    Reach(2);
    Finish(1);
    ASSERT_NE(Open(), nullptr);
    WaitForImages();
    // The tutorial's picture is square (the width rule); the others are higher than wide.
    auto size = [&](int i) { return Entry(i)->GetImageRectTransform()->sizeDelta(); };
    EXPECT_NEAR(size(0).x, 400, 0.01);
    EXPECT_NEAR(size(0).y, 400, 0.01);
    EXPECT_NEAR(size(2).x, 400, 0.01);
    EXPECT_NEAR(size(2).y, 500, 0.01);
    // A finished picture shows its coloured image untinted, the others the numbered outline.
    EXPECT_EQ(Entry(1)->myRawImage->color(), Color::White());
    EXPECT_EQ(Entry(1)->statusText->text(), "Finished");
    EXPECT_NE(Entry(2)->myRawImage->color(), Color::White());
    EXPECT_EQ(GalleryManager::PictureImagePath(*progression().colorizers[2]),
              "images_colorizer/2Harbour/harbour_outline_numbered.png");
    EXPECT_EQ(gallery->progressText->text(), "1 of 8 finished");
}

TEST_F(GalleryTest, OnlyPicturesInTheVisibilityZoneDrawTheirImage) {
    Reach(7);
    ASSERT_NE(Open(), nullptr);
    WaitForImages();
    host.Step(3);
    const int last = progression().ColorizerCount() - 1;
    EXPECT_TRUE(Entry(0)->imageShown());
    EXPECT_TRUE(Entry(1)->imageShown());
    EXPECT_FALSE(Entry(last)->inVisibilityZone());
    EXPECT_FALSE(Entry(last)->imageShown());
    // Scrolled to the end, the first row leaves the zone and the last one enters it.
    Scroll()->SetVerticalNormalizedPosition(0);
    host.Step(6);
    EXPECT_TRUE(Entry(last)->imageShown());
    EXPECT_FALSE(Entry(0)->imageShown());
    EXPECT_FALSE(Entry(0)->inVisibilityZone());
}

TEST_F(GalleryTest, OpeningAPictureRemembersItAndTheNextVisitScrollsItIntoView) {
    Reach(7);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FLOAT_EQ(ContentY(), 0);  // nothing opened yet
    const int last = progression().ColorizerCount() - 1;
    Scroll()->SetVerticalNormalizedPosition(0);
    host.Step(2);
    Tap(Entry(last)->gameObject());
    EXPECT_EQ(GalleryManager::lastStoppedIndex, last);
    EXPECT_EQ(progression().colorizerToShowIndex, last);
    EXPECT_EQ(SceneLoading::lastSceneName, "Gallery");
    ASSERT_TRUE(StepUntilScene("ColorizerScene"));
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Loading"), scenes.end());

    ASSERT_NE(Open(), nullptr);
    const GalleryManager::ScrollLayout l = gallery->CurrentScrollLayout();
    EXPECT_FLOAT_EQ(ContentY(), GalleryManager::ScrollMove(l, last));
    // The last card is as far up as the content goes: its end at the view's end.
    EXPECT_NEAR(ContentY(), gallery->picturesScrollView->rect().height - gallery->scrollParent->rect().height,
                0.5);
    Vec2 c[4];
    RectTransform::Get(Entry(last)->gameObject())->GetWorldCorners(c);
    Vec2 v[4];
    gallery->scrollParent->GetWorldCorners(v);
    EXPECT_GE(c[0].y, v[0].y - 1);
    EXPECT_LE(c[2].y, v[2].y + 1);
}

TEST_F(GalleryTest, HomeGoesToTheLevelPathAndKeepsThePlaceBackGoesHomeAndForgetsIt) {
    Reach(3);
    GalleryManager::lastStoppedIndex = 3;
    ASSERT_NE(Open(), nullptr);
    Tap(Find("HomeButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    EXPECT_EQ(scenes.end()[-2], "Loading");
    EXPECT_EQ(SceneLoading::lastSceneName, "Gallery");
    EXPECT_EQ(GalleryManager::lastStoppedIndex, 3);

    ASSERT_NE(Open(), nullptr);
    Tap(Find("BackButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
    EXPECT_EQ(scenes.end()[-2], "Loading");
    EXPECT_EQ(SceneLoading::lastSceneName, "Gallery");
    EXPECT_EQ(GalleryManager::lastStoppedIndex, 0);
}

TEST_F(GalleryTest, TheMenuAndThePathLeadHere) {
    ASSERT_TRUE(host.Load("Home"));
    host.Step(30);
    Tap(Find("GalleryButton"));
    ASSERT_TRUE(StepUntilScene("Gallery"));
    EXPECT_EQ(SceneLoading::lastSceneName, "Home");
    EXPECT_EQ(scenes.end()[-2], "Loading");

    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step(3);
    Tap(Find("GalleryButton"));
    ASSERT_TRUE(StepUntilScene("Gallery"));
    EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
}

TEST_F(GalleryTest, APictureDownloadedNeedsNoBadge) {
    Reach(2);
    store().SetInt("Harbour_pic", 1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Entry(2)->downloadBadge->activeSelf());
    EXPECT_TRUE(Entry(3)->downloadBadge->activeSelf());
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

class GalleryHintTest : public GalleryFixture {
protected:
    TutorialUIHighlight* Highlight() {
        GalleryHint* h = host.scene().FindObjectOfType<GalleryHint>();
        return h ? h->highlight.get() : nullptr;
    }
    bool HintShown(double seconds = 3) {
        WaitForImages();
        host.Advance(seconds);
        GalleryHint* h = host.scene().FindObjectOfType<GalleryHint>();
        return h && h->shown();
    }
};

TEST_F(GalleryHintTest, TheFirstPictureIsPointedAtOncePerRunUntilItIsColoured) {
    Reach(0, true, false);
    ASSERT_NE(Open(), nullptr);
    host.Step(2);
    const Vec3 second = Entry(1)->transform()->position();
    ASSERT_TRUE(HintShown());
    TutorialUIHighlight* h = Highlight();
    EXPECT_TRUE(h->shown());
    EXPECT_EQ(h->buttonHigh.get(), Entry(0)->meAsButton.get());
    // The words stand clear of the pointing hand.
    auto corners = [](GameObject* go, Vec2& lo, Vec2& hi) {
        Vec2 c[4];
        RectTransform::Get(go)->GetWorldCorners(c);
        lo = c[0];
        hi = c[2];
    };
    ASSERT_TRUE(h->hand && h->defaultPlate);
    Vec2 handLo, handHi, textLo, textHi;
    corners(h->hand->gameObject(), handLo, handHi);
    corners(h->defaultPlate.get(), textLo, textHi);
    const bool apart = handHi.y <= textLo.y || textHi.y <= handLo.y || handHi.x <= textLo.x || textHi.x <= handLo.x;
    EXPECT_TRUE(apart) << "hand " << handLo.y << ".." << handHi.y << ", words " << textLo.y << ".." << textHi.y;
    // The lifted card keeps its place in the grid: its neighbour does not slide into it.
    host.Step(2);
    EXPECT_NEAR(Entry(1)->transform()->position().x, second.x, 0.5f);
    EXPECT_NEAR(Entry(1)->transform()->position().y, second.y, 0.5f);
    // It asks, it does not insist: the way out closes it too.
    EXPECT_EQ(h->otherButtons.size(), 2u);
    // The colouring scene keeps its own first-colour hint.
    EXPECT_EQ(store().GetInt(TutorialHintKeys::tutColor1Gallery), 0);

    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(HintShown()) << "once per run";
}

TEST_F(GalleryHintTest, NoHintWhenThereIsNothingToPointAt) {
    struct Case {
        const char* what;
        bool sentFromFirstLevel, hintOver, painted;
    };
    const Case cases[] = {
        {"the first picture is closed", false, false, false},
        {"the colouring scene's hint is done", true, true, false},
        {"the first picture is coloured", true, false, true},
    };
    for (const Case& c : cases) {
        GalleryHint::shownThisRun = false;
        Reach(0, c.sentFromFirstLevel, c.hintOver);
        if (c.painted) Finish(0);
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(HintShown()) << c.what;
    }
}

}  // namespace
}  // namespace tv::test
