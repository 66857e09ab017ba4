// The screen fitters on screens of the shapes the game meets: 9:16, a 1:2 phone, the
// 1125 x 2436 phone with its fixed strips, a 9:19.5 phone and a 3:4 tablet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/CanvasConvert.h"
#include "shell/ChangeAnchor.h"
#include "shell/ContentFitSafeArea.h"
#include "shell/ContentFitW.h"
#include "shell/ExtensionMethods.h"
#include "shell/PanelFixW.h"
#include "shell/ParentPlaceChanger.h"
#include "shell/ScreenFit.h"
#include "shell/ShowFPS_UI.h"

namespace tv::test {
namespace {

/// One engine with the UI's layout and a screen of a chosen size and safe area; `Build`
/// makes objects as a scene builder does (fields first, then they wake), on a 1080 x 1920
/// canvas that keeps the reference whole (width on tall screens, height on wide ones).
class ScreenFitTest : public ::testing::Test {
protected:
    // The UI system is added before the first scene loads, and a scene must be active before
    // scene() is used, since it dereferences the active one.
    void SetUp() override {
        ui = std::make_unique<UiSystem>(engine);
        engine.AddSystem(ui.get());
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        engine.Tick(1.0 / 60);
    }
    // Unloads the scenes while the UI system still exists. Members go in reverse order, so ui is
    // destroyed before engine, and the scenes' UI objects should not outlive it.
    void TearDown() override { engine.scenes().UnloadAll(); }

    Screen& screen() { return ui->screen(); }
    Scene& scene() { return *engine.scenes().activeScene(); }
    /// A screen of w x h pixels whose platform reports strips of top and bottom pixels.
    void Shape(int w, int h, float top = 0, float bottom = 0) {
        // To be called before Build, because the fitters measure the screen while Build runs. The
        // strips are in pixels; the left and right ones are zero.
        screen().SetSize(w, h);
        screen().SetSafeAreaInsets(top, bottom, 0, 0);
    }
    // Nothing wakes between BeginBuild and EndBuild, so a fitter finds its fields and panel lists
    // filled in. The tick at the end lets the layout run, and results can be read as soon as this
    // returns.
    void Build(const std::function<void(GameObject* canvas)>& fill) {
        scene().BeginBuild();
        GameObject* go = scene().CreateGameObject("Canvas");
        go->AddComponent<Canvas>();
        auto* s = go->AddComponent<CanvasScaler>();
        // Expand takes the smaller of w / 1080 and h / 1920 as pixels per unit. At 1125 x 2436 the
        // width decides, 1080 / 1125 = 0.96 units per pixel; at 1536 x 2048 the height does, and
        // the canvas becomes 1440 units wide.
        s->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        fill(go);
        scene().EndBuild();
        engine.Tick(1.0 / 60);
    }
    // Stretched over its parent with no offsets, so any inset a fitter adds can be read straight
    // from offsetMin and offsetMax.
    static RectTransform* Panel(GameObject* parent, const std::string& name) {
        RectTransform* rt = RectTransform::Of(parent->scene()->CreateGameObject(name, parent->transform()));
        rt->Stretch();
        return rt;
    }
    // Fixed in size and not stretched, so its size does not follow the screen and a change must
    // come from the fitter under test.
    static RectTransform* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        RectTransform* rt = RectTransform::Of(parent->scene()->CreateGameObject(name, parent->transform()));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    Engine engine;
    // Declared after engine, which it is built from.
    std::unique_ptr<UiSystem> ui;
};

TEST_F(ScreenFitTest, TallMeansAtMostHalfAsWideAsHighAndTheStripsOfOnePhoneAreFixed) {
    const struct {
        int w, h;
        bool tall, narrow, wide;
    } cases[] = {
        {1080, 1920, false, false, false},  // 9:16
        {1080, 2160, true, true, false},    // 1:2: an exact half rounds to 0
        {1081, 2160, false, true, false},   // a hair wider than half
        {1080, 2340, true, true, false},    // 9:19.5
        {1125, 2436, true, true, false},   {1080, 2000, false, true, false},  // between 1:2 and 9:16
        {1536, 2048, false, false, true},                                     // 3:4
        {1920, 1080, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Tall and narrow have different limits. 1080 / 2000 = 0.54 is below 9 / 16 = 0.5625, so
        // it is narrow, but it rounds to 1 and is not tall. 1080 / 2340 = 0.46 rounds to 0 and is
        // both.
        EXPECT_EQ(ScreenFit::IsTall(c.w, c.h), c.tall);
        EXPECT_EQ(ScreenFit::IsNarrowerThan9x16(c.w, c.h), c.narrow);
        EXPECT_EQ(ScreenFit::IsWiderThan9x16(c.w, c.h), c.wide);
    }
    float top = 0, bottom = 0;
    // The area starts 102 above the bottom and is 2202 high, which leaves 2436 - 102 - 2202 = 132
    // at the top. At exactly this screen size those numbers are ignored for the fixed 74 and 59.
    ScreenFit::Strips(1125, 2436, Rect(0, 102, 1125, 2436 - 132 - 102), top, bottom);
    EXPECT_EQ(top, 74);
    EXPECT_EQ(bottom, 59);
    // One pixel less in width is no longer that phone, so the strips are worked out from the area
    // given.
    ScreenFit::Strips(1124, 2436, Rect(0, 102, 1124, 2436 - 132 - 102), top, bottom);
    EXPECT_EQ(top, 132);
    EXPECT_EQ(bottom, 102);
}

TEST_F(ScreenFitTest, TheSafeAreaFitterInsetsItsPanelsOnTallScreensOnly) {
    // Every panel of the list gets the same insets, in canvas units (strip pixels times the
    // canvas's units per pixel), and the sides stay as they were.
    const struct {
        int w, h;
        // The reported strips are in pixels, the wanted insets in canvas units. At 1125 x 2436 the
        // fixed 74 pixels become 74 * 0.96 = 71.04 units.
        float reportedTop, reportedBottom, wantTop, wantBottom;
    } cases[] = {
        {1080, 1920, 80, 40, 0, 0},                      // 9:16 stays idle whatever it reports
        {1080, 2160, 80, 40, 80, 40},                    // 1:2
        {540, 1080, 40, 20, 80, 40},                     // 1:2 at half the pixels: the same units
        {1125, 2436, 132, 102, 74 * 0.96f, 59 * 0.96f},  // 74 and 59 whatever it reports
        {1080, 2340, 0, 0, 0, 0},                        // tall without strips
        {1536, 2048, 60, 40, 0, 0},                      // a tablet is not tall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Shape(c.w, c.h, c.reportedTop, c.reportedBottom);
        RectTransform *a = nullptr, *b = nullptr;
        ContentFitSafeArea* fit = nullptr;
        Build([&](GameObject* canvas) {
            a = Panel(canvas, "Content");
            b = Panel(canvas, "Header");
            // A left offset of its own shows that the fitter changes only the vertical offsets and
            // does not reset the sides.
            b->SetOffsetMin({12, 0});
            fit = canvas->AddComponent<ContentFitSafeArea>();
            fit->vertCutPanels = {a, b};
        });
        for (RectTransform* p : {a, b}) {
            // The upper offset is measured upwards from the parent's top edge, so an inset from
            // the top is negative.
            EXPECT_NEAR(p->offsetMax().y, -c.wantTop, 0.01f);
            EXPECT_NEAR(p->offsetMin().y, c.wantBottom, 0.01f);
        }
        EXPECT_EQ(a->offsetMin().x, 0);
        EXPECT_EQ(b->offsetMin().x, 12);
        // On the screen the content now starts exactly below the top strip.
        if (c.wantTop > 0) {
            // Corner 1 is the upper left one, with y counted upwards in pixels. The check is made
            // in pixels, so it also covers the conversion from canvas units.
            Vec2 corners[4];
            a->GetWorldCorners(corners);
            const float topStrip = ScreenFit::IsIphoneX(c.w, c.h) ? 74 : c.reportedTop;
            EXPECT_NEAR(corners[1].y, static_cast<float>(c.h) - topStrip, 0.5f);
        }
        // The panel's parent is the canvas, so the whole tree goes. The tick completes the queued
        // destroy, so that no fitter of this shape is left when the next is built.
        engine.Destroy(a->gameObject()->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheSafeAreaFitterLetsContentReachIntoTheStripsAsTold) {
    // 1080 x 2160 with 80 px at the top and 40 at the bottom: one canvas unit per pixel.
    Shape(1080, 2160, 80, 40);
    const struct {
        const char* name;
        std::function<void(ContentFitSafeArea&)> set;
        float top, bottom;
    } cases[] = {
        {"reach",
         [](ContentFitSafeArea& f) {
             // Content may reach back into a strip, but no further than the edge: at the top 80 -
             // 30 = 50 is left, at the bottom 40 - 70 would be below zero and becomes 0.
             f.stretchToMinMaxElements = true;
             f.maxToContentTop = 30;
             f.maxToContentBottom = 70;  // more than the strip: never past the screen's edge
         },
         50, 0},
        {"ad line",
         [](ContentFitSafeArea& f) {
             // The ad line is added below the top strip, 80 + 120 = 200; the bottom keeps its 40.
             f.hasAdLine = true;
             f.adLineHeight = 120;
         },
         200, 40},
        {"high and low lines",
         [](ContentFitSafeArea& f) {
             // In this mode only what the lines lack is added: 80 - 50 = 30 at the top, and
             // nothing at the bottom, where 60 already exceeds 40.
             f.fitMode = ContentFitSafeArea::Mode::HighLowLines;
             f.highLineToTop = 50;    // already 50 from the top: 30 more
             f.lowLineToBottom = 60;  // already clear of the 40 at the bottom
         },
         30, 0},
        {"high and low lines with the ad line",
         [](ContentFitSafeArea& f) {
             // No ad line height is set here, so the 130 rests on the fitter's default of 100: 80
             // + 100 - 50. The low line is not set either, so the full 40 applies at the bottom.
             f.fitMode = ContentFitSafeArea::Mode::HighLowLines;
             f.hasAdLine = true;
             f.highLineToTop = 50;
         },
         130, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* p = nullptr;
        Build([&](GameObject* canvas) {
            p = Panel(canvas, "Content");
            auto* fit = canvas->AddComponent<ContentFitSafeArea>();
            fit->vertCutPanels = {p};
            // Runs inside the build, so the options are in place before the fitter wakes.
            c.set(*fit);
        });
        EXPECT_NEAR(p->offsetMax().y, -c.top, 0.01f);
        EXPECT_NEAR(p->offsetMin().y, c.bottom, 0.01f);
        engine.Destroy(p->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheWidthFitterScalesByTheScreensShapeOnTallScreens) {
    const struct {
        int w, h;
        // The screen's width over the width a 9:16 screen of the same height would have. 1080 x
        // 2160 gives 1080 / 1215 = 0.889, and 1125 x 2436 gives 0.821.
        float k;
    } cases[] = {
        {1080, 1920, 1}, {1080, 2160, 1080.0f / (2160 * 0.5625f)}, {1125, 2436, 1125.0f / (2436 * 0.5625f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Shape(c.w, c.h);
        RectTransform *scaled = nullptr, *sized = nullptr;
        ContentFitW *byScale = nullptr, *bySize = nullptr, *quiet = nullptr;
        // Counted afresh for each shape. The events hold these by reference, so their fitters must
        // be gone before the pass ends, which the destroy and tick below see to.
        int finished = 0, quietFinished = 0;
        Build([&](GameObject* canvas) {
            scaled = Box(canvas, "Scaled", {0, 0}, {900, 300});
            byScale = scaled->gameObject()->AddComponent<ContentFitW>();
            // With this set the box is also widened to make up for the scale: at k = 0.889 from
            // 900 to 1012.5 units, which scaled come to 900 again.
            byScale->wStretched = true;
            byScale->fitFinishedEvent = [&] { ++finished; };
            sized = Box(canvas, "Sized", {0, 0}, {900, 300});
            bySize = sized->gameObject()->AddComponent<ContentFitW>();
            bySize->fitMode = ContentFitW::Mode::BySizeDelta;
            quiet = Box(canvas, "Quiet", {0, 0}, {10, 10})->gameObject()->AddComponent<ContentFitW>();
            quiet->dontInvokeIfMethodReturned = true;
            quiet->fitFinishedEvent = [&] { ++quietFinished; };
        });
        const bool tall = c.k != 1;
        EXPECT_NEAR(scaled->transform()->localScale().x, c.k, 1e-4f);
        EXPECT_NEAR(byScale->wMultScale, c.k, 1e-4f);
        // Widened by 1/k and scaled by k: it spans the same width as before.
        EXPECT_NEAR(scaled->rect().width * scaled->transform()->localScale().x, 900, 0.05f);
        // This mode changes the size and leaves the scale at 1: at k = 0.889 the box goes from 900
        // x 300 to 800 x 266.7.
        EXPECT_NEAR(sized->sizeDelta().x, 900 * c.k, 0.05f);
        EXPECT_NEAR(sized->sizeDelta().y, 300 * c.k, 0.05f);
        EXPECT_EQ(sized->transform()->localScale().x, 1);
        EXPECT_EQ(finished, 1);
        // On a 9:16 screen the fitter returns early. The event still fires by default, so
        // listeners are not left waiting; the flag keeps it quiet in that case only.
        EXPECT_EQ(quietFinished, tall ? 1 : 0);
        EXPECT_EQ(byScale->iphoneX, ScreenFit::IsIphoneX(c.w, c.h));
        if (byScale->iphoneX) {
            EXPECT_NEAR(byScale->difTopCanv, 74 * 0.96f, 1e-3f);
            EXPECT_NEAR(byScale->difBotCanv, 59 * 0.96f, 1e-3f);
        }
        engine.Destroy(scaled->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheAnchorChangerCentresOnATabletAndLeavesPhonesAlone) {
    const struct {
        int w, h;
        bool centred;
    } cases[] = {{1080, 1920, false}, {1125, 2436, false}, {1536, 2048, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Shape(c.w, c.h);
        RectTransform* bar = nullptr;
        Build([&](GameObject* canvas) {
            bar = RectTransform::Of(canvas->scene()->CreateGameObject("Bar", canvas->transform()));
            // Stretched across the top with no width of its own, the bar is as wide as the canvas:
            // 1080 units on the phones, but 1440 on the tablet unless it is held to maxRectX.
            bar->SetAnchors({0, 1}, {1, 1});
            bar->SetPivot({0.5f, 1});
            bar->SetSizeDelta({0, 250});
            bar->SetAnchoredPosition({0, -20});
            bar->gameObject()->AddComponent<ChangeAnchor>()->maxRectX = 1080;
        });
        Vec2 corners[4];
        bar->GetWorldCorners(corners);
        // On the tablet 1536 / 1440 = 1.067 pixels per unit, so the bar should be 1152 pixels wide
        // in the middle of 1536.
        const float px = static_cast<float>(c.w) / (c.centred ? 1440 : 1080);  // pixels per unit
        const float width = corners[2].x - corners[0].x;
        EXPECT_NEAR(width, 1080 * px, 0.5f);  // on 3:4 the canvas is 1440 wide; the bar stays 1080
        EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, c.w * 0.5f, 0.5f);
        EXPECT_NEAR(corners[1].y, c.h - 20 * px, 0.5f);  // the height and the place up the screen kept
        EXPECT_NEAR(corners[1].y - corners[0].y, 250 * px, 0.5f);
        // Centring brings the left anchor to the middle, so the width no longer follows the
        // canvas. On the phones the anchor stays at the left edge.
        EXPECT_EQ(bar->anchorMin().x, c.centred ? 0.5f : 0.0f);
        engine.Destroy(bar->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheVerticalShrinkHangsThePanelBelowTheTopStrip) {
    const struct {
        int w, h;
        float reportedTop, reportedBottom, top, bottom;  // the strips in canvas units
        bool applies;
    } cases[] = {
        {1080, 1920, 90, 60, 0, 0, false},  // exactly 9:16: nothing
        {1080, 2340, 90, 60, 90, 60, true},
        {1080, 2000, 90, 60, 90, 60, true},  // narrower than 9:16, though not tall
        {1125, 2436, 132, 102, 74 * 0.96f, 59 * 0.96f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Shape(c.w, c.h, c.reportedTop, c.reportedBottom);
        RectTransform *main = nullptr, *up = nullptr, *down = nullptr, *zero = nullptr;
        CanvasConvert* convert = nullptr;
        Build([&](GameObject* canvas) {
            main = Panel(canvas, "Main");
            up = Box(canvas, "Up", {0, -300}, {100, 100});
            // A vertical scale other than 1 shows that the upward shift is multiplied by the
            // object's own scale.
            up->transform()->SetLocalScale({1, 2, 1});
            down = Box(canvas, "Down", {0, 300}, {100, 100});
            zero = Box(canvas, "Zero", {0, 300}, {100, 100});
            convert = canvas->AddComponent<CanvasConvert>();
            convert->shrinkPanel = main;
            convert->myShrinkMehtod = CanvasConvert::ShrinkMethod::VerticalShrink;
            convert->moveUps = {up};
            convert->moveDowns = {down};
            convert->moveDowns0 = {zero};
        });
        const float canvasH = static_cast<float>(c.h) * 1080 / static_cast<float>(c.w);
        if (c.applies) {
            EXPECT_NEAR(main->size().x, 1080, 0.01f);
            // At 1080 x 2340 the panel is 2340 - 90 - 60 = 2190 high. With its pivot at the top
            // and hung 90 down, it ends 2280 below the top, just where the bottom strip begins.
            EXPECT_NEAR(main->size().y, canvasH - c.top - c.bottom, 0.05f);
            EXPECT_NEAR(main->anchoredPosition().y, -c.top, 0.01f);
            EXPECT_EQ(main->pivot().y, 1);
            // Traced at 1080 x 2340: twice the bottom strip less the top one is 120 - 90 = 30,
            // times the scale 2 is 60, so the object goes from -300 to -240.
            EXPECT_NEAR(up->anchoredPosition().y, -300 + (2 * c.bottom - c.top) * 2, 0.05f);
            EXPECT_NEAR(down->anchoredPosition().y, 300 - c.bottom, 0.05f);
            // Objects in this list are put at height 0 whatever the strips are; they are not
            // shifted from where they were.
            EXPECT_EQ(zero->anchoredPosition().y, 0);
            EXPECT_NEAR(convert->difTopCanv, c.top, 0.01f);
            EXPECT_NEAR(convert->difBotCanv, c.bottom, 0.01f);
        } else {
            // The strips are reported here too, yet nothing may move: the screen's shape decides,
            // not the strips.
            EXPECT_NEAR(main->size().y, canvasH, 0.05f);
            EXPECT_EQ(main->anchorMin().y, 0);
            EXPECT_EQ(up->anchoredPosition().y, -300);
            EXPECT_EQ(down->anchoredPosition().y, 300);
            EXPECT_EQ(zero->anchoredPosition().y, 300);
        }
        EXPECT_EQ(convert->iphoneX, ScreenFit::IsIphoneX(c.w, c.h));
        engine.Destroy(main->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheWholeScaleAndTheVerticalCutWaitForAScreenAtMostHalfAsWideAsHigh) {
    const struct {
        int w, h;
        // 2150 is the near miss: 1080 / 2150 = 0.502 rounds to 1, so nothing happens, although the
        // screen is narrower than 9:16 and the vertical shrink would act on it.
        bool applies;
    } cases[] = {{1080, 2150, false}, {1080, 2160, true}, {1080, 2400, true}, {1080, 1920, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Shape(c.w, c.h, 100, 60);
        RectTransform *main = nullptr, *cutA = nullptr, *cutB = nullptr;
        Build([&](GameObject* canvas) {
            main = Box(canvas, "Main", {0, 0}, {1080, 1920});
            cutA = Box(canvas, "CutA", {0, 0}, {800, 1000});
            cutB = Box(canvas, "CutB", {0, 0}, {600, 700});
            // Two converters share the canvas, each with its own method and panels, and neither
            // may touch the other's.
            auto* whole = canvas->AddComponent<CanvasConvert>();
            whole->shrinkPanel = main;
            whole->myShrinkMehtod = CanvasConvert::ShrinkMethod::WholeScale;
            auto* cut = canvas->AddComponent<CanvasConvert>();
            cut->myShrinkMehtod = CanvasConvert::ShrinkMethod::VertCutSize;
            cut->vertCutPanels = {cutA, cutB};
        });
        if (c.applies) {
            // A 9:16 panel as tall as the safe area, scaled to span the screen's width.
            const float safeUnits = static_cast<float>(c.h - 160);  // one unit per pixel here
            // At 1080 x 2160 the area between the strips is 2000 units high, so the panel becomes
            // 1125 x 2000 and is then scaled by 0.96 to span 1080.
            EXPECT_NEAR(main->size().y, safeUnits, 0.05f);
            EXPECT_NEAR(main->size().x, safeUnits * 9 / 16, 0.05f);
            EXPECT_NEAR(main->size().x * main->transform()->localScale().x, 1080, 0.05f);
            // Every panel of the list loses both strips, 100 + 60, from its height, whatever that
            // height was.
            EXPECT_NEAR(cutA->size().y, 1000 - 160, 0.01f);
            EXPECT_NEAR(cutB->size().y, 700 - 160, 0.01f);
        } else {
            EXPECT_EQ(main->size().y, 1920);
            EXPECT_EQ(main->transform()->localScale().x, 1);
            EXPECT_EQ(cutA->size().y, 1000);
            EXPECT_EQ(cutB->size().y, 700);
        }
        engine.Destroy(main->transform()->parent()->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(ScreenFitTest, TheOneByOneFitScalesWhatIsTooWideAndWhatIsMarked) {
    // 1080 x 2340 with 90 / 60 px strips: vertical shrink first, then the one-by-one fit.
    Shape(1080, 2340, 90, 60);
    RectTransform *wide = nullptr, *narrow = nullptr, *marked = nullptr, *main = nullptr;
    CanvasConvert* convert = nullptr;
    Build([&](GameObject* canvas) {
        main = Panel(canvas, "Main");
        wide = Box(canvas, "Wide", {0, 0}, {1200, 200});
        narrow = Box(canvas, "Narrow", {0, 0}, {800, 200});
        marked = Box(canvas, "Marked", {0, 0}, {800, 200});
        // Same size as Narrow, which fits into 1080 and is left alone, so the mark is the only
        // reason this one is scaled.
        marked->gameObject()->AddComponent<PanelFixW>()->fixWidthAnyway = true;
        convert = canvas->AddComponent<CanvasConvert>();
        convert->shrinkPanel = main;
        convert->myShrinkMehtod = CanvasConvert::ShrinkMethod::VertPlusOneOneHori;
        convert->panelsToFit = {wide, narrow, marked};
    });
    // The shrunk panel is (1080, 2340 - 150); with the strips back it is 2340 tall.
    const float factor = 1080.0f / (2340.0f * 9 / 16);
    // The factor is 1080 / 1316.25 = 0.8205. Using the shrunk height 2190 without adding the
    // strips back would give 0.8767, which the tolerance would catch.
    EXPECT_NEAR(wide->transform()->localScale().x, factor, 1e-4f);
    EXPECT_NEAR(wide->transform()->localScale().y, factor, 1e-4f);
    EXPECT_EQ(narrow->transform()->localScale().x, 1);
    EXPECT_NEAR(marked->transform()->localScale().x, factor, 1e-4f);
    // A landscape screen (whole-number W / H of 2 or more) is left alone.
    convert->myShrinkMehtod = CanvasConvert::ShrinkMethod::OneByOneHorizontal;
    Shape(2400, 1080);
    // The first fit left 0.82 here. With the scale back at 1, a different value could only come
    // from the call below, which is made directly because nothing is rebuilt. 2400 / 1080 is 2 in
    // whole numbers, so the method stops.
    wide->transform()->SetLocalScale({1, 1, 1});
    convert->UseShrinkMethod();
    EXPECT_EQ(wide->transform()->localScale().x, 1);
}

TEST_F(ScreenFitTest, SmallHelpersKeepThingsWhereTheyAre) {
    Shape(1080, 1920);
    RectTransform *parent = nullptr, *child = nullptr;
    ParentPlaceChanger* mover = nullptr;
    Build([&](GameObject* canvas) {
        parent = Box(canvas, "Parent", {100, 50}, {400, 300});
        // The scale makes world and local distances differ. To stay in place while the parent
        // moves by (30, -40), the child has to move by (-15, 20) in the parent's units.
        parent->transform()->SetLocalScale({2, 2, 1});
        child = Box(parent->gameObject(), "Child", {10, 20}, {50, 50});
        mover = parent->gameObject()->AddComponent<ParentPlaceChanger>();
    });
    const Vec3 before = child->transform()->position();
    const Vec3 parentBefore = parent->transform()->position();
    int done = 0;
    mover->ChangePlaceOfParent({30, -40, 0}, [&] { ++done; });
    // The completion runs before the call returns, and once.
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(parent->transform()->position().x, parentBefore.x + 30, 1e-3f);
    EXPECT_NEAR(parent->transform()->position().y, parentBefore.y - 40, 1e-3f);
    EXPECT_NEAR(child->transform()->position().x, before.x, 1e-3f);
    EXPECT_NEAR(child->transform()->position().y, before.y, 1e-3f);
    // Without a completion nothing moves.
    mover->ChangePlaceOfParent({500, 0, 0}, nullptr);
    // Still where the first move put it: a null completion stops the whole move, not just the
    // notice of its end.
    EXPECT_NEAR(parent->transform()->position().x, parentBefore.x + 30, 1e-3f);

    // A new pivot leaves the rectangle where it was.
    Vec2 a[4], b[4];
    child->GetWorldCorners(a);
    ExtensionMethods::SetPivot(child, {0, 1});
    child->GetWorldCorners(b);
    EXPECT_EQ(child->pivot().x, 0);
    // All four corners are compared, so a shift as well as a change of size would show.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3f);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3f);
    }
    // A null rectangle is accepted and ignored.
    ExtensionMethods::SetPivot(nullptr, {0, 0});
    const Rect box(1, 2, 3, 4);
    // The digits pick the corner: 10 is the right end of the bottom edge, x = 1 + 3 = 4, and 01
    // the upper end of the left edge, y = 2 + 4 = 6.
    EXPECT_EQ(ExtensionMethods::Get2D10(box).x, 4);
    EXPECT_EQ(ExtensionMethods::Get2D01(box).y, 6);
    EXPECT_EQ(ExtensionMethods::SetAlpha(Color::White(), 0.25f).a, 0.25f);
}

TEST_F(ScreenFitTest, TheFrameRateReadsMillisecondsAndFramesOverItsInterval) {
    // One frame at 60 per second takes 1000 / 60 = 16.67 ms, shown with one decimal.
    EXPECT_EQ(ShowFPS_UI::Format(60), "16.7ms\n60 FPS");
    Text* label = nullptr;
    Build([&](GameObject* canvas) {
        label = Box(canvas, "Fps", {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
        canvas->AddComponent<ShowFPS_UI>()->fpsText = label;
    });
    // Seventy ticks make about 1.17 seconds, long enough for the label to be written at least
    // once.
    for (int i = 0; i < 70; ++i) engine.Tick(1.0 / 60);
    EXPECT_NE(label->text().find("FPS"), std::string::npos);
    // The line break before the number matters: without it a reading such as 160 FPS would pass as
    // well.
    EXPECT_NE(label->text().find("\n60 FPS"), std::string::npos) << label->text();
}

}  // namespace
}  // namespace tv::test
