// "UiSandbox" built from the UI kit and assets/ui/ui_sandbox.json, drawn in a headless
// window: its texts read, its controls sit where the data puts them, in the data's
// colours, the list fills what the screen leaves, and the panel opens and closes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "host/TestHost.h"
#include "scenes/kit/UiTheme.h"

namespace tv::test {
namespace {

struct Box {
    int x0, y0, x1, y1;  // pixels, y down, inclusive-exclusive
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};

class UiSandboxTest : public ::testing::Test {
protected:
    void Open(int w, int h) {
        TestHost::Options o;
        o.window = true;
        o.width = w;
        o.height = h;
        host = std::make_unique<TestHost>(o);
        ASSERT_TRUE(host->Load("UiSandbox"));
        host->Step(3);
        theme = UiTheme::Load(host->engine());
        canvas = host->scene().Find("Canvas")->GetComponent<Canvas>();
        shot = host->Capture();
        ASSERT_EQ(shot.width, w);
        ASSERT_EQ(shot.height, h);
    }
    RectTransform* Find(const std::string& path) {
        Transform* t = host->scene().Find("Canvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    Box PixelBox(const std::string& path) {
        Vec2 c[4];
        Find(path)->GetWorldCorners(c);
        const float h = static_cast<float>(shot.height);
        return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(h - c[1].y)),
                static_cast<int>(std::lround(c[2].x)), static_cast<int>(std::lround(h - c[0].y))};
    }
    void Save(const std::string& name) {
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS"))
            ImageCodec::Save(shot, std::string(dir) + "/" + name);
    }
    ::testing::AssertionResult ColorAt(int x, int y, Color want, int tol = 8) const {
        const uint8_t* p = shot.At(x, y);
        const int w[3] = {Color::ToByte(want.r), Color::ToByte(want.g), Color::ToByte(want.b)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - w[i]) > tol)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") = " << int(p[0]) << "," << int(p[1]) << ","
                       << int(p[2]) << " want " << w[0] << "," << w[1] << "," << w[2];
        return ::testing::AssertionSuccess();
    }
    /// Pixels far brighter than the dark theme's surfaces (text) in a box, and how wide they spread.
    void Ink(const Box& b, int& count, int& spread) const {
        count = 0;
        int lo = 1 << 30, hi = -1;
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, shot.height); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, shot.width); ++x) {
                const uint8_t* p = shot.At(x, y);
                if (p[0] > 130 && p[1] > 130 && p[2] > 130) {
                    ++count;
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        spread = hi >= lo ? hi - lo : 0;
    }
    void ExpectReadable(const std::string& path, int minSpread) {
        int count = 0, spread = 0;
        Ink(PixelBox(path), count, spread);
        EXPECT_GT(count, minSpread / 2) << path;
        EXPECT_GE(spread, minSpread) << path;
    }
    void Tap(const Box& b) {
        host->pointer().Tap({static_cast<float>(b.cx()), static_cast<float>(b.cy())});
        host->FinishGestures();
    }

    /// Checks shared by every screen shape; returns how many list entries show whole.
    int CheckScreen() {
        const float s = canvas->scaleFactor();
        const Color background{0.086f, 0.094f, 0.122f, 1}, entry{0.196f, 0.216f, 0.275f, 1},
            card{0.141f, 0.153f, 0.196f, 1};
        EXPECT_TRUE(ColorAt(3, 3, background));
        ExpectReadable("Title", 150);
        ExpectReadable("Subtitle", 150);
        ExpectReadable("Controls/OpenButton/Visual/Content/Label", 80);
        ExpectReadable("ListCard/Viewport/Content/Entry1/TextArea/Name", 40);
        for (const char* size : {"Size24", "Size36", "Size48", "Size64"})
            ExpectReadable(std::string("Controls/TextSizes/") + size, 15);

        // Controls sit where the data put them: the button 40 units below the card's top,
        // in the primary style's colour; the switch on; the slider half full.
        Box controls = PixelBox("Controls"), button = PixelBox("Controls/OpenButton");
        EXPECT_NEAR(button.y0 - controls.y0, 40 * s, 1);
        EXPECT_TRUE(ColorAt(button.x0 + 30, button.cy(), theme.buttons.primary.body.fill));
        Box track = PixelBox("Controls/Toggle/Track");
        EXPECT_TRUE(ColorAt(track.x0 + 8, track.cy(), theme.palette.accent));
        Box slider = PixelBox("Controls/Slider/Track");
        const int quarter = slider.x0 + (slider.x1 - slider.x0) / 4,
                  threeQ = slider.x0 + 3 * (slider.x1 - slider.x0) / 4;
        EXPECT_TRUE(ColorAt(quarter, slider.cy(), theme.palette.accent));  // filled to 50
        EXPECT_TRUE(ColorAt(threeQ, slider.cy(), theme.palette.locked));
        Box handle = PixelBox("Controls/Slider/Track/HandleArea/Handle");
        EXPECT_NEAR(handle.cx(), (slider.x0 + slider.x1) / 2, 1);

        // The list reaches 80 units above the bottom edge.
        Box list = PixelBox("ListCard"), view = PixelBox("ListCard/Viewport");
        EXPECT_NEAR(list.y1, shot.height - 80 * s, 1);
        int whole = 0;
        for (int i = 1; i <= 30; ++i) {
            Box e = PixelBox("ListCard/Viewport/Content/Entry" + std::to_string(i));
            if (e.y1 <= view.y1) {
                ++whole;
                EXPECT_TRUE(ColorAt(e.x0 + 12, e.cy(), entry)) << "entry " << i;
            } else if (e.y0 < view.y1 - 2) {
                // Cut by the viewport: nothing of it shows below.
                EXPECT_TRUE(ColorAt(e.x0 + 12, view.y1 + 2, card)) << "entry " << i;
            }
        }
        return whole;
    }

    std::unique_ptr<TestHost> host;
    UiTheme theme;
    Canvas* canvas = nullptr;
    Image shot;
};

TEST_F(UiSandboxTest, PortraitNineBySixteen) {
    Open(540, 960);
    Save("ui_sandbox_9x16.png");
    // 940 units of viewport, entries 96 high with 12 between them.
    EXPECT_EQ(CheckScreen(), 8);
}

TEST_F(UiSandboxTest, TallNineByTwentyShowsMoreOfTheList) {
    Open(540, 1200);
    Save("ui_sandbox_9x20.png");
    EXPECT_EQ(CheckScreen(), 13);
}

TEST_F(UiSandboxTest, PanelOpensAndClosesWithItsAnimation) {
    Open(540, 960);
    Box openBtn = PixelBox("Controls/OpenButton");
    auto* animator = Find("Panel")->gameObject()->GetComponent<Animator>();
    Tap(openBtn);
    host->Step();
    EXPECT_EQ(animator->currentStateName(), "fade1");
    host->Step(30);
    shot = host->Capture();
    Save("ui_sandbox_panel.png");
    // The dimmer darkens what is below; the card is opaque.
    EXPECT_LT(shot.At(3, 3)[0], 14);
    Box card = PixelBox("Panel/Card");
    EXPECT_TRUE(ColorAt(card.x0 + 40, card.cy(), {0.141f, 0.153f, 0.196f, 1}));
    ExpectReadable("Panel/Card/Title", 100);
    // The open button under the dimmer no longer takes clicks.
    auto* events = host->engine().Get<EventSystem>();
    EXPECT_TRUE(events->IsPointerOverInteractive(
        {static_cast<float>(openBtn.cx()), static_cast<float>(openBtn.cy())}));

    Tap(PixelBox("Panel/Card/CloseButton"));
    host->Step();
    EXPECT_EQ(animator->currentStateName(), "fade1_backwards");
    host->Step(30);
    EXPECT_FALSE(Find("Panel")->gameObject()->activeSelf());
    shot = host->Capture();
    EXPECT_TRUE(ColorAt(3, 3, {0.086f, 0.094f, 0.122f, 1}));
}

}  // namespace
}  // namespace tv::test
