#include <gtest/gtest.h>

#include <cmath>

#include "colouring/ColliderAreaMapper.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColorArea.h"
#include "colouring/ColoringTestManager.h"
#include "colouring/Colorizer.h"
#include "colouring/DummyCACollider.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "host/TestHost.h"

namespace tv {
namespace {

// Two 100 x 100 squares side by side in a 400 x 200 view, 10 units apart.
PictureViewTemplate TwoSquares() {
    PictureViewTemplate t;
    t.name = "Pair";
    t.width = 400;
    t.height = 200;
    t.colors = {Color(1, 0, 0), Color(0, 0, 1)};
    for (int k = 0; k < 2; ++k) {
        PictureViewTemplate::Area a;
        a.mySpriteName = k ? "right" : "left";
        a.colorInd = k;
        const float x0 = k ? 5 : -105;
        a.rect = Rect(x0, -50, 100, 100);
        a.collider = {{{x0, -50}, {x0 + 100, -50}, {x0 + 100, 50}, {x0, 50}}};
        t.colorAreas.push_back(a);
    }
    return t;
}

class ColliderFieldTest : public ::testing::Test {
protected:
    void SetUp() override { ColoringTestManager::ResetTuning(); }
    void TearDown() override { ColoringTestManager::ResetTuning(); }
    test::TestHost host;
};

TEST_F(ColliderFieldTest, TheCircleCoversItsShareOfTheField) {
    ColliderFieldCol* field = ColliderFieldCol::Create(host.scene(), TwoSquares());
    EXPECT_EQ(field->gameObject()->name(), "collidersField");
    EXPECT_EQ(field->dummies.size(), 2u);
    EXPECT_EQ(field->dummies[1]->gameObject()->name(), "right_ColDummy");
    EXPECT_NEAR(field->RadiusFor(0.001f), std::sqrt(4.0f * 2.0f * 0.001f / 3.14159265f), 1e-6);
    // The tuning panel's default: 0.1 % of a 10 x 10 field is a radius of about 0.18.
    field->SetBounds({{0, 0}, {5, 5}});
    EXPECT_NEAR(field->RadiusFor(ColoringTestManager::AutoCastClickSizePerc() * 0.01f), 0.178f, 0.001f);
}

TEST_F(ColliderFieldTest, ATapPicksTheNearestEnabledArea) {
    ColliderFieldCol* field = ColliderFieldCol::Create(host.scene(), TwoSquares());
    host.Step();
    // Areas raise their tap when a proxy hands it on.
    std::vector<int> tapped;
    std::vector<ColorArea*> areas;
    std::vector<Connection> subs;
    for (int k = 0; k < 2; ++k) {
        auto* a = host.scene().CreateGameObject("area")->AddComponent<ColorArea>();
        a->myId = k;
        field->dummies[static_cast<size_t>(k)]->colorArea = a;
        subs.push_back(a->OnTapped.Subscribe([&tapped](ColorArea& c) { tapped.push_back(c.myId); }));
        areas.push_back(a);
    }
    const float wide = 0.05f;  // a circle of about 25 units: it reaches both squares from the gap
    auto pick = [&](Vec2 at, float share) {
        DummyCACollider* d = field->ClickOnField(at, share);
        return d ? d->areaIndex : -1;
    };
    EXPECT_EQ(pick({-60, 0}, 0.0001f), 0);
    EXPECT_EQ(pick({60, 0}, 0.0001f), 1);
    EXPECT_EQ(pick({-2, 0}, wide), 0) << "nearest first: the left square is 3 units away, the right 7";
    EXPECT_EQ(pick({4, 0}, wide), 1);
    EXPECT_EQ(pick({0, 90}, 0.0001f), -1) << "nothing near";
    EXPECT_EQ(tapped, (std::vector<int>{0, 1, 0, 1}));
    // A disabled proxy is passed over for the next one the circle touches.
    field->dummies[0]->interactionEnabled = false;
    EXPECT_EQ(pick({-2, 0}, wide), 1);
    EXPECT_EQ(pick({-60, 0}, 0.0001f), -1);
    // The proxy presses its area; an area that takes no taps stays quiet.
    field->dummies[0]->interactionEnabled = true;
    areas[0]->interactionEnabled = false;
    tapped.clear();
    EXPECT_EQ(pick({-60, 0}, 0.0001f), 0);
    EXPECT_TRUE(tapped.empty());
    // The field can be scaled and moved: positions scale with it.
    field->transform()->SetLocalScale({2, 2, 1});
    field->transform()->SetPosition({1, 1, 0});
    EXPECT_EQ(pick({-60 + 50, -50}, 0.0001f), 1) << "(-10, -50) x 2 / 100 + (1, 1) lands in the right square";
}

// What a finger does: the colouring scene fits the view into its picture box (1040 x 1300
// canvas units on a 1080-wide canvas) and the player may zoom up to the view's maxScale,
// scrolling the area under the finger. The tap lands on a whole pixel of the screen, goes
// through the mapper behind the picture into the view's local space, and from there into
// the collider field.
struct Screen {
    int w, h;
};

class EveryAreaTest : public ::testing::TestWithParam<Screen> {};

TEST_P(EveryAreaTest, ATapOnEachNumberPicksItsArea) {
    const Screen screen = GetParam();
    test::TestHost::Options o;
    o.width = screen.w;
    o.height = screen.h;
    test::TestHost host(o);
    const auto pictures = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
    ASSERT_GE(pictures.size(), 8u);

    GameObject* canvasGo = host.scene().CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    const Vec2 box{1040, 1300};
    int taps = 0;
    for (const auto& pic : pictures) {
        SCOPED_TRACE(pic->name);
        std::string err;
        const std::optional<PictureViewTemplate> view =
            PictureViewTemplate::Load(host.paths(), pic->uiMyPicPrefName, &err);
        ASSERT_TRUE(view) << err;
        ColliderFieldCol* field = ColliderFieldCol::Create(host.scene(), *view);
        GameObject* mapperGo = host.scene().CreateGameObject("mapper", canvasGo->transform());
        RectTransform* rt = RectTransform::Of(mapperGo);
        rt->SetSizeDelta({view->width, view->height});
        auto* mapper = mapperGo->AddComponent<ColliderAreaMapper>();
        const float fit = view->height > view->width ? box.y / view->height : box.x / view->width;
        const float share = ColoringTestManager::AutoCastClickSizePerc() * 0.01f;
        for (float zoom : {1.0f, view->maxScale.x}) {
            for (size_t k = 0; k < view->colorAreas.size(); ++k) {
                const auto& area = view->colorAreas[k];
                SCOPED_TRACE(area.name + " at zoom " + std::to_string(zoom));
                // Zoomed in, the view is scrolled so the number sits mid-screen.
                const float s = fit * zoom;
                const Vec2 offset = zoom > 1 ? area.numberPosition * -s : Vec2{};
                rt->SetAnchoredPosition(offset);
                mapperGo->transform()->SetLocalScale({s, s, 1});
                Canvas::ForceUpdateCanvases(host.engine());
                const Vec2 onScreen = mapperGo->transform()->localToWorld().Apply(area.numberPosition);
                const Vec2 pixel{std::floor(onScreen.x) + 0.5f, std::floor(onScreen.y) + 0.5f};
                ASSERT_GE(pixel.x, 0);
                ASSERT_LT(pixel.x, screen.w);
                ASSERT_GE(pixel.y, 0);
                ASSERT_LT(pixel.y, screen.h);
                DummyCACollider* hit = field->ClickOnField(mapper->CursorLocalPosition(pixel), share);
                ASSERT_NE(hit, nullptr);
                EXPECT_EQ(hit->areaIndex, static_cast<int>(k))
                    << "got " << view->colorAreas[static_cast<size_t>(hit->areaIndex)].name;
                ++taps;
            }
        }
        Destroy(field->gameObject());
        Destroy(mapperGo);
        host.Step();
    }
    EXPECT_GT(taps, 600);
}

INSTANTIATE_TEST_SUITE_P(Phones, EveryAreaTest, ::testing::Values(Screen{720, 1280}, Screen{1080, 2400}),
                         [](const auto& info) {
                             return info.param.h * 9 / info.param.w == 16 ? "NineBySixteen" : "NineByTwenty";
                         });

}  // namespace
}  // namespace tv
