// How the colouring view draws: from the pictures it keeps ready, only what changed, only
// what is on screen, numbers at the size they are seen, and the right colours on screen.
#include "ColouringFixture.h"
#include "colouring/HitTest.h"
#include "colouring/view/PictureZoom.h"
#include "engine/render/Window.h"
#include "engine/ui/RawImage.h"

namespace tv::test {
namespace {

// A place in the built pictures' list. As it is not 0, PreparePicture also copies the picture's
// downloaded files and sets its flag.
constexpr int kOwl = 3;

// The component whose counters these tests read. It needs an opened scene, since view() is null
// before that.
PictureComposite* Backing(ColouringHost& h) {
    return h.view()->GetComponent<PictureComposite>();
}

// Until the replay and every fade have ended.
void Settle(ColouringHost& h) {
    // The limit of 600 steps keeps an animation that never ends from hanging the test. The two
    // steps after it make the last counters those of a frame after the fades.
    for (int i = 0; i < 600 && h.view()->Animating(); ++i) h.host->Step();
    h.host->Step(2);
}

// A point of area k (view units) away from its number, on its own opaque pixels.
std::optional<Vec2> InsideAwayFromNumber(const PictureViewTemplate& t, const HitTest& hit, size_t k) {
    const auto& a = t.colorAreas[k];
    // Twelve offsets are tried, the nearer sideways distances first. Each lies at least 60 units
    // to the side, to stay clear of the digits.
    for (float dx : {60.0f, -60.0f, 90.0f, -90.0f})
        for (float dy : {0.0f, 40.0f, -40.0f}) {
            const Vec2 p = a.numberPosition + Vec2(dx, dy);
            if (!a.rect.Contains(p)) continue;
            int col = 0, row = 0;
            const Vec2 local = p - a.rect.center();
            // PixelFor expects a point measured from the rectangle's centre and counts rows from
            // the bottom.
            HitTest::PixelFor(local, {a.rect.width, a.rect.height}, static_cast<int>(a.atlasRect.width),
                              static_cast<int>(a.atlasRect.height), col, row);
            const int x = static_cast<int>(a.atlasRect.x) + col;
            // Turns the row over, as the mask's rows run from the top. With an atlas rectangle at
            // y 100 and 50 high, row 0 becomes 149 and row 49 becomes 100.
            const int y = static_cast<int>(a.atlasRect.y + a.atlasRect.height) - 1 - row;
            // Only full opacity counts, so a soft edge pixel, whose colour would be a blend, is
            // passed over. Without a mask no point is found.
            if (hit.mask && hit.mask->At(x, y) == 255) return p;
        }
    return std::nullopt;
}

TEST(DrawingTest, AFrameWithNothingChangedRedrawsNothing) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    // Written before Open, which reads it. Every fourth area is painted, so the resting picture
    // holds both kinds.
    WritePainted(h.host->dataDir(), kOwl, [](size_t k) { return k % 4 == 0; });
    ASSERT_TRUE(h.Open(kOwl));
    Settle(h);
    const PictureComposite::Stats s = Backing(h)->lastStats();
    EXPECT_TRUE(Backing(h)->ready());
    // Checked together with ready(), because a composite that has not drawn yet would count
    // nothing as well.
    EXPECT_EQ(s.fullPictures + s.areaRedraws + s.screenRefreshes + s.screenPatches + s.numbersDrawn, 0);
}

TEST(DrawingTest, APaintRedrawsItsOwnAreaOnly) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    // Area 0 has to be of this swatch's colour, or the tap below paints nothing and the frame
    // count at the end fails.
    h.TapSwatch(0);
    Settle(h);  // the highlight of the chosen colour has faded in
    h.Tap(h.NumberPoint(0));
    int frames = 0;
    while (h.area(0)->ColorAnimRunning() && frames < 120) {
        h.host->Step();
        const PictureComposite::Stats s = Backing(h)->lastStats();
        EXPECT_EQ(s.fullPictures, 0) << frames;
        EXPECT_EQ(s.screenRefreshes, 0) << frames;
        // At most one and not exactly one, as a frame of the fade may need no redraw.
        EXPECT_LE(s.areaRedraws, 1) << frames;
        ++frames;
    }
    // Also guards the loop itself: with no fade running, none of the checks inside it would have
    // been made.
    EXPECT_GT(frames, 10) << "the paint fades in over frames";
}

TEST(DrawingTest, ZoomedInWhatIsOffScreenIsLeftOut) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    Settle(h);
    RectTransform* frame = h.manager()->picScrollParent.get();
    // A point up and to the left of the frame's centre, taken to world units because ZoomAbout
    // works in those, with y up.
    const Vec2 corner = frame->transform()->localToWorld().Apply(frame->rect().center() + Vec2(-400, 500));
    h.manager()->pictureZoom->ZoomAbout(corner, 10);
    h.host->Step();
    PictureComposite::Stats s = Backing(h)->lastStats();
    EXPECT_EQ(s.screenRefreshes, 1);
    EXPECT_GT(s.numbersSkipped, 20) << "most numbers lie off screen";
    EXPECT_GT(s.numbersDrawn, 0);
    EXPECT_LT(s.numbersDrawn, 12);
    // A colour chosen lights its areas up; those off screen wait until they are seen.
    Settle(h);
    // Selected directly and not by a tap, which would take steps of its own; the counters then
    // belong to the first frame after the choice.
    h.palette()->GetPaletteColor(h.palette()->paletteColorButtons.size() - 1)->Select();
    h.host->Step();
    s = Backing(h)->lastStats();
    EXPECT_GT(s.areasOffScreen, 0);
}

TEST(DrawingTest, NumbersAreRasterisedAtTheSizeTheyAreSeen) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    Settle(h);
    UIPictureColorizer* v = h.view();
    const size_t k = 0;
    // View units to screen pixels: the fit, the canvas (540 of 1080) and the zoom.
    const float numberSize = v->viewTemplate->colorAreas[k].numberSize;
    // The horizontal scale from view units to pixels. A number of size 40 at scale 0.5 is 20
    // pixels high, and 50 after a zoom of 2.5.
    const float before = v->transform()->localToWorld().a;
    EXPECT_EQ(Backing(h)->numberPx(k), static_cast<int>(std::lround(numberSize * before)));
    const int renders = Backing(h)->glyphs().renders();
    // NumberPoint has y down and ZoomAbout y up, hence 960 less y. Zooming about the number itself
    // keeps it on screen, so it is drawn at the new size.
    h.manager()->pictureZoom->ZoomAbout({h.NumberPoint(k).x, 960 - h.NumberPoint(k).y}, 2.5f);
    h.host->Step();
    const float after = v->transform()->localToWorld().a;
    EXPECT_NEAR(after / before, 2.5f, 1e-3f);
    EXPECT_EQ(Backing(h)->numberPx(k), static_cast<int>(std::lround(numberSize * after)));
    EXPECT_GT(Backing(h)->glyphs().renders(), renders) << "the new sizes were rendered, not stretched";
    // Back to where it was: the sizes are in the cache already.
    h.manager()->pictureZoom->ZoomAbout({270, 480}, 0.4f);
    h.host->Step();
    const int again = Backing(h)->glyphs().renders();
    // In by 2.5 and out by 0.4 multiply to 1. This zoom is about the screen's centre, not about
    // number 0, so other numbers may come into view; the limit of 40 leaves room for them.
    h.manager()->pictureZoom->ZoomAbout({270, 480}, 2.5f);
    h.host->Step();
    h.manager()->pictureZoom->ZoomAbout({270, 480}, 0.4f);
    h.host->Step();
    EXPECT_LE(Backing(h)->glyphs().renders() - again, 40);
}

TEST(DrawingTest, TheScreenShowsWhiteAreasTheHighlightAndThePaint) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    Settle(h);
    UIPictureColorizer* v = h.view();
    const PictureViewTemplate& t = *v->viewTemplate;
    // The largest area: room beside its number.
    size_t big = 0;
    for (size_t k = 0; k < t.colorAreas.size(); ++k)
        if (t.colorAreas[k].rect.width * t.colorAreas[k].rect.height >
            t.colorAreas[big].rect.width * t.colorAreas[big].rect.height)
            big = k;
    std::optional<Vec2> p = InsideAwayFromNumber(t, *h.area(big)->myHitTest, big);
    ASSERT_TRUE(p.has_value());
    // Worked out once, which holds as long as nothing below zooms or moves the picture.
    const Vec2 at = h.OnScreen(v->transform(), *p);
    // Takes a new capture at each call and allows each channel to be off by 3 of 255.
    auto pixel = [&](Color expect, const char* what) {
        const Image shot = h.host->Capture();
        const uint8_t* px = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(px[0], Color::ToByte(expect.r), 3) << what;
        EXPECT_NEAR(px[1], Color::ToByte(expect.g), 3) << what;
        EXPECT_NEAR(px[2], Color::ToByte(expect.b), 3) << what;
    };
    pixel(Color::White(), "unpainted");
    h.TapSwatch(h.EntryOf(h.area(big)->colorInd));
    // Without the wait the pixel would be somewhere between white and the highlight.
    Settle(h);
    pixel(v->taggedColor, "highlighted");
    // The tap lands on the number while the pixel is read beside it, so the paint must have spread
    // over the area.
    h.Tap(h.NumberPoint(big));
    Settle(h);
    pixel(h.area(big)->colorMain, "painted");
}

}  // namespace
}  // namespace tv::test
