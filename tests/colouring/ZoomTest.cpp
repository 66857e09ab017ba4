// Zooming and moving the picture: two fingers, the mouse wheel, one finger when zoomed in,
// the hint that flies to an area, the long press that shows where a colour goes.
#include "ColouringFixture.h"
#include "colouring/view/PictureZoom.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"

namespace tv::test {
namespace {

constexpr int kOwl = 3;

float Scale(ColouringHost& h) {
    return h.view()->transform()->localScale().x;
}

// The frame's middle on screen (y down).
Vec2 FrameCentre(ColouringHost& h) {
    RectTransform* f = h.manager()->picScrollParent.get();
    return h.OnScreen(f->transform(), f->rect().center());
}

// The point of the picture (its units) under a screen point (y down).
Vec2 PictureAt(ColouringHost& h, Vec2 screen) {
    return h.view()->transform()->InverseTransformPoint({screen.x, 960 - screen.y});
}

TEST(ZoomTest, TwoFingersZoomAboutTheirMiddleWithinTheLimitsAndPaintNothing) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    UIPictureColorizer* v = h.view();
    const float fit = Scale(h);
    EXPECT_FLOAT_EQ(v->minScale.x, fit);
    h.TapSwatch(0);
    // Level with the frame's middle: while the picture is still shorter than its frame, the
    // frame keeps it centred up and down.
    const Vec2 centre = FrameCentre(h) + Vec2(-120, 0);
    const Vec2 under = PictureAt(h, centre);
    h.host->Pinch(centre, 100, 160, 6);
    h.host->FinishGestures();
    EXPECT_NEAR(Scale(h), fit * 1.6f, fit * 0.05f);
    EXPECT_NEAR(Vec2::Distance(PictureAt(h, centre), under), 0, 6)
        << "the spot between the fingers stays put";
    for (size_t k = 0; k < v->colorAreas.size(); ++k)
        EXPECT_FALSE(h.area(k)->manuallyColored) << "a pinch is no tap";
    // Far past the limits, both ways.
    h.host->Pinch(FrameCentre(h), 40, 400, 10);
    h.host->Pinch(FrameCentre(h), 40, 400, 10);
    h.host->FinishGestures();
    EXPECT_FLOAT_EQ(Scale(h), v->maxScale.x);
    h.host->Pinch(FrameCentre(h), 400, 20, 10);
    h.host->Pinch(FrameCentre(h), 400, 20, 10);
    h.host->FinishGestures();
    EXPECT_FLOAT_EQ(Scale(h), fit);
}

TEST(ZoomTest, TheWheelZoomsAboutThePointerOverThePictureOnly) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    Input* in = h.host->engine().Get<Input>();
    const float fit = Scale(h);
    const Vec2 at = h.NumberPoint(3);
    const Vec2 under = PictureAt(h, at);
    in->InjectPointerMove(at);
    in->InjectScroll({0, 2});
    h.host->Step(2);
    EXPECT_NEAR(Scale(h), fit * 1.18f * 1.18f, 1e-3f);
    EXPECT_NEAR(Vec2::Distance(PictureAt(h, at), under), 0, 2);
    in->InjectScroll({0, -1});
    h.host->Step(2);
    EXPECT_NEAR(Scale(h), fit * 1.18f, 1e-3f);
    // Over the palette the wheel is the palette's.
    in->InjectPointerMove({270, 900});
    in->InjectScroll({0, 3});
    h.host->Step(2);
    EXPECT_NEAR(Scale(h), fit * 1.18f, 1e-3f);
}

TEST(ZoomTest, OneFingerMovesAZoomedPictureAndADragPaintsNothing) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    h.TapSwatch(0);
    const Vec2 c = FrameCentre(h);
    // At the fitted size a drag leaves the picture where it was.
    const Vec3 before = h.view()->transform()->localPosition();
    h.host->DragScreen(c, c + Vec2(-150, 0), 8);
    h.host->FinishGestures();
    h.host->AdvanceRealtime(1);
    EXPECT_NEAR(h.view()->transform()->localPosition().x, before.x, 1);
    // Zoomed in, the picture follows the finger.
    h.manager()->pictureZoom->ZoomAbout({c.x, 960 - c.y}, 2.5f);
    h.host->Step(2);
    const Vec2 under = PictureAt(h, c);
    h.host->DragScreen(c, c + Vec2(-120, 60), 8);
    h.host->FinishGestures();
    h.host->Step();
    const Vec2 now = PictureAt(h, c + Vec2(-120, 60));
    EXPECT_NEAR(Vec2::Distance(now, under), 0, 25) << "the point under the finger moved with it";
    for (size_t k = 0; k < h.view()->colorAreas.size(); ++k) EXPECT_FALSE(h.area(k)->manuallyColored) << k;
}

TEST(ZoomTest, TheHintFliesToTheNearestAreaOfTheChosenColourAndFlashesIt) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    ColorizerSceneManager* m = h.manager();
    UIPictureColorizer* v = h.view();
    // Nothing chosen: nothing to show.
    const float fit = Scale(h);
    m->ShowHint();
    h.host->AdvanceRealtime(0.7);
    EXPECT_FLOAT_EQ(Scale(h), fit);
    // A small area's colour: the hint brings it up close.
    size_t small = 0;
    for (size_t k = 0; k < v->colorAreas.size(); ++k)
        if (v->viewTemplate->colorAreas[k].rect.width < v->viewTemplate->colorAreas[small].rect.width)
            small = k;
    ColorArea* target = h.area(small);
    h.TapSwatch(h.EntryOf(target->colorInd));
    ColorArea* nearest = v->NearestUnpaintedOfSelected(m->pictureZoom->ViewportCentreLocal());
    ASSERT_NE(nearest, nullptr);
    m->ShowHint();
    bool flashed = false;
    for (int i = 0; i < 90; ++i) {
        h.host->Step();
        flashed = flashed || nearest->myRawImage->color() == m->flashColor;
    }
    EXPECT_GT(Scale(h), fit * 1.2f);
    const Vec2 at = h.OnScreen(nearest->transform());
    RectTransform* frame = m->picScrollParent.get();
    const Vec2 local = frame->transform()->InverseTransformPoint({at.x, 960 - at.y});
    EXPECT_TRUE(frame->rect().Contains(local)) << "the area is in view";
    EXPECT_TRUE(flashed);
    h.host->AdvanceRealtime(2);
    EXPECT_EQ(nearest->myRawImage->color(), v->taggedColor) << "back to the highlight once the flash is over";
}

TEST(ZoomTest, ALongPressOnASwatchFlashesEveryAreaOfItsColour) {
    for (bool collected : {true, false}) {
        ColouringHost h;
        PreparePicture(h.host->dataDir(), h.host->settings(), kOwl, collected ? -1 : 1);
        ASSERT_TRUE(h.Open(kOwl));
        UIPictureColorizer* v = h.view();
        const int colour = 2;
        const int entry = h.EntryOf(colour);
        h.palette()->ScrollTo(entry);
        h.host->Step(2);
        const Vec2 at = h.OnScreen(h.palette()->GetPaletteColor(entry)->transform());
        h.host->DragScreen(at, at, 45);
        std::vector<bool> flashed(v->colorAreas.size(), false);
        while (!h.host->pointer().done()) {
            h.host->Step();
            for (size_t k = 0; k < v->colorAreas.size(); ++k)
                flashed[k] = flashed[k] || h.area(k)->myRawImage->color() == h.manager()->flashColor;
        }
        h.host->AdvanceRealtime(1.5);
        for (size_t k = 0; k < v->colorAreas.size(); ++k)
            EXPECT_EQ(flashed[k], h.area(k)->colorInd == colour)
                << k << (collected ? "" : " (not collected)");
        EXPECT_EQ(v->currentCIIndex, collected ? colour : -1);
    }
}

}  // namespace
}  // namespace tv::test
