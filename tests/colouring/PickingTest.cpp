// Which area a tap on the picture means: the pixel test, the collider field, both.
#include <cmath>

#include "ColouringFixture.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColoringTestManager.h"
#include "colouring/HitTest.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "colouring/view/OverlapCast.h"

namespace tv::test {
namespace {

constexpr int kOwl = 3;

/// A point (view units) just beside area `k`'s shape: on no opaque pixel of an area of its
/// colour, but within the field's tap circle of that area alone among them.
std::optional<Vec2> BesideArea(const PictureViewTemplate& t, size_t k, float radius) {
    const auto& b = t.colorAreas[k];
    if (b.collider.empty()) return std::nullopt;
    Vec2 left = b.collider[0][0];
    for (const auto& piece : b.collider)
        for (Vec2 p : piece)
            if (p.x < left.x) left = p;
    const Vec2 at = left - Vec2(radius * 0.3f, 0);
    if (!Rect(-t.width / 2, -t.height / 2, t.width, t.height).Contains(at)) return std::nullopt;
    for (size_t j = 0; j < t.colorAreas.size(); ++j) {
        const auto& o = t.colorAreas[j];
        if (j == k || o.colorInd != b.colorInd) continue;
        // Another area of the colour too near: the field might pick it instead.
        const Rect grown(o.rect.x - 3 * radius, o.rect.y - 3 * radius, o.rect.width + 6 * radius,
                         o.rect.height + 6 * radius);
        if (grown.Contains(at)) return std::nullopt;
    }
    return at;
}

struct Beside {
    size_t area = 0;
    Vec2 at;
};

/// The smallest area of the picture with such a point.
std::optional<Beside> FindBeside(const PictureViewTemplate& t, float radius) {
    std::optional<Beside> best;
    auto size = [&](size_t k) { return t.colorAreas[k].rect.width * t.colorAreas[k].rect.height; };
    for (size_t k = 0; k < t.colorAreas.size(); ++k)
        if (std::optional<Vec2> p = BesideArea(t, k, radius); p && (!best || size(k) < size(best->area)))
            best = Beside{k, *p};
    return best;
}

TEST(PickingTest, BesideASmallAreaTheFieldFindsItWithBothMethodsButNotWithPixelsAlone) {
    for (int method : {3, 1}) {
        ColouringHost h;
        ColoringTestManager::colorizingMethod = method;
        PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
        ASSERT_TRUE(h.Open(kOwl));
        UIPictureColorizer* v = h.view();
        const PictureViewTemplate& t = *v->viewTemplate;
        // The tap circle's radius in view units (100 to a world unit).
        const float radius = std::sqrt(t.width * t.height * 0.001f / kPi);
        std::optional<Beside> b = FindBeside(t, radius);
        ASSERT_TRUE(b.has_value());
        ColorArea* area = h.area(b->area);
        h.TapSwatch(h.EntryOf(area->colorInd));
        // No area image of the colour is opaque there: a rectangle that holds the point holds
        // it in a see-through corner.
        const Vec2 down = h.OnScreen(v->transform(), b->at);
        const Vec2 up{down.x, 960 - down.y};
        for (auto& r : v->colorAreas) {
            RectTransform* rt = RectTransform::Get(r->gameObject());
            const Vec2 local = rt->transform()->InverseTransformPoint(up);
            if (r->colorInd != area->colorInd || !rt->rect().Contains(local)) continue;
            HitTest* hit = r->myHitTest.get();
            auto keep = hit->clickEvent;
            hit->clickEvent = [] {};
            EXPECT_FALSE(hit->ClickOnImage(up)) << r->mySpriteName;
            hit->clickEvent = keep;
        }
        h.Tap(h.OnScreen(v->transform(), b->at));
        EXPECT_EQ(area->manuallyColored, method == 3) << "method " << method;
        if (method == 1) EXPECT_FALSE(v->myColliderField) << "pixels alone need no field";
    }
}

TEST(PickingTest, OnTheFieldAloneATapPaintsThroughTheCircle) {
    ColouringHost h;
    ColoringTestManager::colorizingMethod = 2;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    ColorizerSceneManager* m = h.manager();
    EXPECT_FALSE(m->graphicRaycasterHelper->enabled());
    EXPECT_TRUE(m->overlapCast->enableAutoCast);
    UIPictureColorizer* v = h.view();
    // Nothing chosen: every proxy is off, so a tap finds nothing.
    h.Tap(h.NumberPoint(0));
    EXPECT_FALSE(h.area(0)->manuallyColored);
    h.TapSwatch(h.EntryOf(h.area(0)->colorInd));
    h.Tap(h.NumberPoint(0));
    EXPECT_TRUE(h.area(0)->manuallyColored);
    // With the default sensitivity the circle covers 0.1 % of the field.
    EXPECT_FLOAT_EQ(m->overlapCast->clickSizePerc, 0.1f);
    (void)v;
}

TEST(PickingTest, MethodTwosCircleOnATenByTenField) {
    test::TestHost host;
    ColliderFieldCol* f = host.scene().CreateGameObject("f")->AddComponent<ColliderFieldCol>();
    f->SetBounds({{0, 0}, {5, 5}});
    // 50 x 0.002 = 0.1 percent of 100 square units: a circle of about 0.18 units.
    EXPECT_NEAR(f->RadiusFor(ColoringTestManager::AutoCastClickSizePerc() * 0.01f), 0.1784f, 1e-3f);
}

TEST(PickingTest, WithNoColourChosenTapsAreNotExamined) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    EXPECT_FALSE(h.manager()->graphicRaycasterHelper->checkHitsAgainstColorPic);
    for (size_t k = 0; k < 5; ++k) h.Tap(h.NumberPoint(k));
    for (size_t k = 0; k < 5; ++k) EXPECT_FALSE(h.area(k)->manuallyColored);
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 0);
    h.TapSwatch(0);
    EXPECT_TRUE(h.manager()->graphicRaycasterHelper->checkHitsAgainstColorPic);
}

TEST(PickingTest, TheHitTestReadsThePixelUnderTheTap) {
    // Pixel = round(w / 2 + x * w / rect width), halves to even, clamped into the image.
    const struct {
        Vec2 local;
        int column, row;
    } cases[] = {{{0, 0}, 5, 5},      {{-50, -50}, 0, 0}, {{49, 49}, 9, 9},
                 {{500, -500}, 9, 0}, {{5, 15}, 6, 6},    {{-5, 25}, 4, 8}};
    for (const auto& c : cases) {
        int col = -1, row = -1;
        HitTest::PixelFor(c.local, {100, 100}, 10, 10, col, row);
        EXPECT_EQ(col, c.column) << c.local.x;
        EXPECT_EQ(row, c.row) << c.local.y;
    }
}

}  // namespace
}  // namespace tv::test
