/*
 * Checks where layout puts rectangles and how large the canvas becomes, against numbers worked out
 * by hand. Each test builds a small tree under the root, steps once so that the layout runs, and
 * compares edges in canvas units with the origin in the centre. Changes are followed by another
 * step before the next comparison, since layout is not read back before it has run. The scaler
 * tests mostly ask for the factor directly and need no window of that size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tv::test {

using LayoutTest = UiFixture;

// Taking the corners back through the root's transform removes the canvas scale, so the expected
// numbers hold for any window size.
static void ExpectRect(RectTransform* rt, float x0, float y0, float x1, float y1) {
    // Bottom-left and top-right corners in the canvas root's space (canvas units, centre origin).
    Vec2 c[4];
    rt->GetWorldCorners(c);
    Transform* rootT = rt->transform()->root();
    Vec2 bl = rootT->InverseTransformPoint(c[0]), tr = rootT->InverseTransformPoint(c[2]);
    EXPECT_NEAR(bl.x, x0, 0.01f) << rt->gameObject()->name();
    EXPECT_NEAR(bl.y, y0, 0.01f) << rt->gameObject()->name();
    EXPECT_NEAR(tr.x, x1, 0.01f) << rt->gameObject()->name();
    EXPECT_NEAR(tr.y, y1, 0.01f) << rt->gameObject()->name();
}

// An anchored child keeps its distance from a corner, while a stretched child keeps its margins to
// the edges.
TEST_F(LayoutTest, AnchorsPivotAndStretchFollowTheParent) {
    Step();
    RectTransform* panel = Rect(root(), "panel", {100, 50}, {400, 300});  // x -100..300, y -100..200
    RectTransform* corner = Rect(panel->gameObject(), "corner", {10, -20}, {50, 40});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    RectTransform* fill = Rect(panel->gameObject(), "fill", {0, 0}, {0, 0});
    fill->Stretch();
    fill->SetOffsetMin({5, 6});
    fill->SetOffsetMax({-7, -8});
    Step();
    ExpectRect(panel, -100, -100, 300, 200);
    // Anchor and pivot are both top right, so that corner lies at (300 + 10, 200 - 20) = (310,
    // 180), and the size of 50 by 40 extends left and down from it.
    ExpectRect(corner, 260, 140, 310, 180);
    // The offsets are added to the panel's own edges: -100 + 5, -100 + 6, 300 - 7 and 200 - 8.
    ExpectRect(fill, -95, -94, 293, 192);

    // The parent grows: anchored offsets are kept, stretched children follow.
    panel->SetSizeDelta({600, 300});
    Step();
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{10, -20}));
    // The panel grows about its centre at x 100 and now reaches from -200 to 400, so the corner
    // moves by 100.
    ExpectRect(corner, 360, 140, 410, 180);
    ExpectRect(fill, -195, -94, 393, 192);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* a = Rect(root(), "a", {0, 0}, {100, 100});
    RectTransform* b = Rect(root(), "b", {300, 300}, {100, 100});
    RectTransform* child = Rect(a->gameObject(), "child", {20, 30}, {10, 10});
    Step();
    Vec3 world = child->transform()->position();
    // Keeping the world place means the offset has to change: 20 - 300 = -280 and 30 - 300 = -270
    // from the centre of b.
    child->transform()->SetParent(b->transform(), true);
    Step();
    EXPECT_NEAR(child->transform()->position().x, world.x, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().x, -280, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, -270, 1e-3f);
    // Keeping local placement keeps the anchored position under the new parent.
    child->transform()->SetParent(a->transform(), false);
    Step();
    EXPECT_NEAR(child->anchoredPosition().x, -280, 1e-3f);
    // The offset of (-280, -270) now counts from a at the origin, so the 10 unit square moves on
    // screen.
    ExpectRect(child, -285, -275, -275, -265);
}

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndControl) {
    RectTransform* g = Rect(root(), "group", {0, 0}, {400, 600});  // x -200..200, y -300..300
    auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the edges below show: x from -200 + 10 to 200 -
    // 20, and the top at 300 - 30.
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    // Without forced height the children keep their preferred heights and the rest of the 600
    // units stays empty.
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = true;
    RectTransform* kids[3];
    float heights[3] = {100, 50, 70};
    for (int i = 0; i < 3; ++i) {
        kids[i] = Rect(g->gameObject(), "k" + std::to_string(i), {0, 0}, {10, 10});
        kids[i]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = heights[i];
    }
    kids[2]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    Step();
    ExpectRect(kids[0], -190, 170, 180, 270);
    // Starts 5 below the first child: 170 - 5 = 165, and 165 - 50 = 115.
    ExpectRect(kids[1], -190, 115, 180, 165);
    ExpectRect(kids[2], -5, -5, 5, 5);  // ignored: untouched
    // Axis 1 is the vertical one. The ignored child adds neither its 70 nor a second spacing.
    EXPECT_FLOAT_EQ(v->CalcPreferred(1), 30 + 100 + 5 + 50 + 40);

    // A size fitter makes the group exactly as tall as its content.
    auto* fit = g->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    EXPECT_FLOAT_EQ(g->rect().height, 225);
}

TEST_F(LayoutTest, HorizontalGroupAlignsFixedChildrenAndGridFillsRows) {
    RectTransform* g = Rect(root(), "row", {0, 0}, {500, 200});  // x -250..250, y -100..100
    auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Control and expansion are both off, so the children keep their own sizes and only their
    // places are set.
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->spacing = 10;
    RectTransform* a = Rect(g->gameObject(), "a", {0, 0}, {100, 40});
    RectTransform* b = Rect(g->gameObject(), "b", {0, 0}, {60, 80});
    Step();
    // 170 wide in total, centred: starts at -85.
    ExpectRect(a, -85, -20, 15, 20);
    // Follows the first child's right edge at 15 after a gap of 10, and is centred in height on
    // its own.
    ExpectRect(b, 25, -40, 85, 40);

    RectTransform* grid = Rect(root(), "grid", {0, 500}, {330, 400});  // x -165..165, top 700
    auto* gl = grid->gameObject()->AddComponent<GridLayoutGroup>();
    gl->cellSize = {100, 50};
    gl->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    // The cells start 1 by 1, so the sizes checked below can only come from the grid.
    for (int i = 0; i < 4; ++i) cells.push_back(Rect(grid->gameObject(), "c" + std::to_string(i), {0, 0}, {1, 1}));
    Step();
    ExpectRect(cells[0], -165, 650, -65, 700);
    ExpectRect(cells[2], 55, 650, 155, 700);
    // Three cells and two gaps take 320 of the 330 units and a fourth would need 430, so it starts
    // a new row at 700 - 50 - 10 = 640.
    ExpectRect(cells[3], -165, 590, -65, 640);
}

TEST_F(LayoutTest, CanvasScalerMatchesWidthOrHeight) {
    struct Case {
        // The screen in pixels, the weight between width (0) and height (1), and the expected
        // pixels per canvas unit.
        float w, h, match, factor;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f},      {540, 960, 1, 0.5f},  {1080, 1920, 0.5f, 1},
        {540, 1200, 0, 0.5f},     {540, 1200, 1, 0.625f},
        {540, 1200, 0.5f, std::sqrt(0.5f * 0.625f)},
    };
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    // The reference is 1080 by 1920, so 540 by 1200 gives 0.5 by width and 0.625 by height.
    // Halfway is their geometric mean, 0.559; the plain average of 0.5625 would fail the
    // tolerance.
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.w, c.h), c.factor, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    scaler->matchWidthOrHeight = 0;
    Step();
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1080);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 1920);
    // A 9:20 screen: the width stays 1080 units, the height grows.
    window->SetSize(540, 1200);
    Step();
    // The sums below rest on this size, so the test stops if the window did not take it.
    ASSERT_EQ(window->drawableHeight(), 1200);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 2400);
    scaler->matchWidthOrHeight = 1;
    Step();
    // Matching the height gives 1200 / 1920 = 0.625, and 540 / 0.625 = 864.
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 864);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 1920);
}

// Expanding takes the smaller of the two ratios. For 1125 by 2436 these are 1.042 and 1.269; the
// first keeps the width at 1080 and gives a height of 2436 / 1.0417 = 2338.56.
TEST_F(LayoutTest, AnExpandingCanvasIsNeverSmallerThanItsReference) {
    // 9:16, a tall phone, a 3:4 tablet and a landscape screen: the reference fits every time.
    const struct {
        float w, h, units_w, units_h;
    } cases[] = {{1080, 1920, 1080, 1920},
                 {1125, 2436, 1080, 2338.56f},
                 {1536, 2048, 1440, 1920},
                 {1920, 1080, 3413.33f, 1920}};
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    for (const auto& c : cases) {
        const float f = scaler->ComputeScaleFactor(c.w, c.h);
        EXPECT_NEAR(c.w / f, c.units_w, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(c.h / f, c.units_h, 0.01f) << c.w << "x" << c.h;
    }
    // Shrink is the other way round: the reference covers the screen.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    // Here the larger ratio counts, 1536 / 1080 = 1.422 against 1.067, so the width fits exactly
    // and only 1440 of the 1920 units of height are on screen.
    EXPECT_NEAR(1536 / scaler->ComputeScaleFactor(1536, 2048), 1080, 0.01f);
}

}  // namespace tv::test
