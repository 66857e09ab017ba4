/*
 * Loads the whole UI sandbox scene in a headless window and judges it by the pixels it draws. Open
 * boots the fixture at a given size, loads the scene, runs a few frames and keeps a screenshot in
 * `shot`. The helpers find elements by path, turn their corners into pixel boxes and look for
 * colours or bright text there. Positions are read live but colours come from `shot`, so a test
 * that steps the engine must take a new shot before checking colours again. CheckScreen serves two
 * screen shapes, and a third case clicks a panel open and shut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/ImageCodec.h"
#include "scenes/UiSandboxScene.h"

namespace tv::test {

namespace {

struct Box {
    int x0, y0, x1, y1;  // pixels, y down, inclusive-exclusive
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};

class SandboxTest : public UiFixture {
protected:
    // Left empty because each case picks its own size through Open; the inherited SetUp would
    // already boot a 540 x 960 window.
    void SetUp() override {}

    void Open(int w, int h) {
        Boot(w, h);
        engine.scenes().Register("UiSandbox", BuildUiSandboxScene);
        engine.scenes().LoadScene("UiSandbox");
        Step(3);
        canvas = scene().Find("Canvas")->GetComponent<Canvas>();  // the fixture's own went with its scene
        shot = window->ReadPixels();
        ASSERT_EQ(shot.width, w);
        ASSERT_EQ(shot.height, h);
    }
    RectTransform* Find(const std::string& path) {
        Transform* t = scene().Find("Canvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    // The corners have y up, so the top edge is the height minus c[1].y and the bottom edge the
    // height minus c[0].y. In a 960 px shot, an element from y 700 to 800 gets y0 = 160 and y1 =
    // 260. The height is taken from `shot`, so a shot must exist first.
    Box PixelBox(const std::string& path) {
        Vec2 c[4];
        Find(path)->GetWorldCorners(c);
        float h = static_cast<float>(shot.height);
        return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(h - c[1].y)),
                static_cast<int>(std::lround(c[2].x)), static_cast<int>(std::lround(h - c[0].y))};
    }
    void Save(const std::string& name) {
        auto path = std::filesystem::current_path() / name;
        EXPECT_TRUE(ImageCodec::Save(shot, path.string()));
    }
    ::testing::AssertionResult ColorAt(int x, int y, Color want, int tol = 6) const {
        const uint8_t* p = shot.At(x, y);
        // Only red, green and blue are compared, each within `tol` of its byte value; alpha is
        // ignored.
        int w[3] = {Color::ToByte(want.r), Color::ToByte(want.g), Color::ToByte(want.b)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - w[i]) > tol)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") = " << int(p[0]) << "," << int(p[1])
                                                     << "," << int(p[2]) << " want " << w[0] << "," << w[1] << "," << w[2];
        return ::testing::AssertionSuccess();
    }
    /// Pixels far brighter than the dark theme's surfaces (text) in a box, and how wide they spread.
    void Ink(const Box& b, int& count, int& spread) const {
        count = 0;
        // With these start values hi stays below lo when no pixel qualifies, and the spread comes
        // out as 0.
        int lo = 1 << 30, hi = -1;
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, shot.height); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, shot.width); ++x) {
                const uint8_t* p = shot.At(x, y);
                // All three channels must pass, so the button's blue (64, 140, 255) fails on red
                // and is not taken for text.
                if (p[0] > 130 && p[1] > 130 && p[2] > 130) {
                    ++count;
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        spread = hi >= lo ? hi - lo : 0;
    }
    // Asks for enough bright pixels and enough distance between the outermost ones, so a small
    // blob does not pass as text. A minSpread of 150 needs at least 76 pixels, reaching across 150
    // px or more.
    void ExpectReadable(const std::string& path, int minSpread) {
        int count = 0, spread = 0;
        Ink(PixelBox(path), count, spread);
        EXPECT_GT(count, minSpread / 2) << path;
        EXPECT_GE(spread, minSpread) << path;
    }

    /// Checks shared by every screen shape; returns how many list entries show whole.
    int CheckScreen() {
        const float s = canvas->scaleFactor();
        EXPECT_TRUE(ColorAt(3, 3, Color::FromBytes(22, 24, 31)));
        ExpectReadable("Title/Text", 150);
        ExpectReadable("Subtitle/Text", 150);
        ExpectReadable("Controls/OpenButton/Label", 80);
        ExpectReadable("ListCard/Viewport/Content/Entry1/TextArea/Name", 40);
        for (const char* size : {"Size24", "Size36", "Size48", "Size64"}) ExpectReadable(std::string("Controls/TextSizes/") + size, 15);

        // Controls sit where the layout put them: the button 40 units below the card's top.
        Box card = PixelBox("Controls"), button = PixelBox("Controls/OpenButton");
        // At a scale of 0.5 the 40 units are 20 px; the tolerance of 1 absorbs the rounding of
        // both edges.
        EXPECT_NEAR(button.y0 - card.y0, 40 * s, 1);
        EXPECT_TRUE(ColorAt(button.x0 + 12, button.cy(), Color::FromBytes(64, 140, 255)));
        Box check = PixelBox("Controls/Toggle/Box/Checkmark");
        EXPECT_TRUE(ColorAt(check.cx(), check.cy(), Color::FromBytes(64, 140, 255)));
        Box track = PixelBox("Controls/Slider/Track");
        // A track from 100 to 300 is sampled at 150 and 250: at half value the first is filled and
        // the second bare, with the handle centred on 200.
        int quarter = track.x0 + (track.x1 - track.x0) / 4, threeQ = track.x0 + 3 * (track.x1 - track.x0) / 4;
        EXPECT_TRUE(ColorAt(quarter, track.cy(), Color::FromBytes(64, 140, 255)));  // filled to 50
        EXPECT_TRUE(ColorAt(threeQ, track.cy() + 3, Color::FromBytes(50, 55, 70)));
        Box handle = PixelBox("Controls/Slider/Track/HandleArea/Handle");
        EXPECT_NEAR(handle.cx(), (track.x0 + track.x1) / 2, 1);

        // The list reaches 80 units above the bottom edge.
        Box list = PixelBox("ListCard"), view = PixelBox("ListCard/Viewport");
        EXPECT_NEAR(list.y1, shot.height - 80 * s, 1);
        int whole = 0;
        // An entry ending inside the viewport or exactly on its edge counts as whole and must show
        // its colour. One that crosses the edge must leave the card's colour 2 px below it.
        // Entries starting lower than that are not sampled.
        for (int i = 1; i <= 30; ++i) {
            Box e = PixelBox("ListCard/Viewport/Content/Entry" + std::to_string(i));
            if (e.y1 <= view.y1) {
                ++whole;
                EXPECT_TRUE(ColorAt(e.x0 + 10, e.cy(), Color::FromBytes(50, 55, 70))) << "entry " << i;
            } else if (e.y0 < view.y1 - 2) {
                // Cut by the viewport: nothing of it shows below.
                EXPECT_TRUE(ColorAt(e.x0 + 10, view.y1 + 2, Color::FromBytes(36, 39, 50))) << "entry " << i;
            }
        }
        return whole;
    }

    Image shot;
};

}  // namespace

// Eight entries take 8 * 96 + 7 * 12 = 852 units; a ninth would end at 960, past the 940
// available.
TEST_F(SandboxTest, PortraitNineBySixteen) {
    Open(540, 960);
    Save("ui_sandbox_9x16.png");
    // 940 units of viewport, entries 96 high with 12 between them.
    EXPECT_EQ(CheckScreen(), 8);
}

// At a scale of 0.5 the extra 240 px are 480 units. A viewport grown to 1420 units holds 13
// entries (13 * 96 + 12 * 12 = 1392), while a fourteenth would end at 1500.
TEST_F(SandboxTest, TallNineByTwentyShowsMoreOfTheList) {
    Open(540, 1200);
    Save("ui_sandbox_9x20.png");
    EXPECT_EQ(CheckScreen(), 13);
}

TEST_F(SandboxTest, PanelOpensAndClosesWithItsAnimation) {
    Open(540, 960);
    Box openBtn = PixelBox("Controls/OpenButton");
    auto* animator = Find("Panel")->gameObject()->GetComponent<Animator>();
    // The pointer is injected directly because PixelBox gives screen pixels, while the fixture's
    // Tap takes canvas units.
    input.InjectPointerDown({static_cast<float>(openBtn.cx()), static_cast<float>(openBtn.cy())});
    Step();
    input.InjectPointerUp({static_cast<float>(openBtn.cx()), static_cast<float>(openBtn.cy())});
    Step(2);
    EXPECT_EQ(animator->currentStateName(), "fade1");
    // Thirty ticks are half a second of engine time, which lets the fade finish before the pixels
    // are read.
    Step(30);
    shot = window->ReadPixels();
    Save("ui_sandbox_panel.png");
    // The dimmer darkens what is below; the card is opaque.
    const uint8_t* p = shot.At(3, 3);
    // Without the dimmer this pixel has a red of about 22, so a value under 14 shows the
    // darkening.
    EXPECT_LT(p[0], 14);
    Box card = PixelBox("Panel/Card");
    EXPECT_TRUE(ColorAt(card.x0 + 30, card.cy(), Color::FromBytes(36, 39, 50)));
    ExpectReadable("Panel/Card/Title/Text", 100);
    // The open button under the dimmer no longer takes clicks.
    EXPECT_TRUE(events->IsPointerOverInteractive({static_cast<float>(openBtn.cx()), static_cast<float>(openBtn.cy())}));

    Box close = PixelBox("Panel/Card/CloseButton");
    input.InjectPointerDown({static_cast<float>(close.cx()), static_cast<float>(close.cy())});
    Step();
    input.InjectPointerUp({static_cast<float>(close.cx()), static_cast<float>(close.cy())});
    Step(2);
    EXPECT_EQ(animator->currentStateName(), "fade1_backwards");
    Step(30);
    EXPECT_FALSE(Find("Panel")->gameObject()->activeSelf());
    // ColorAt reads `shot`, which still holds the open panel until it is taken again.
    shot = window->ReadPixels();
    EXPECT_TRUE(ColorAt(3, 3, Color::FromBytes(22, 24, 31)));
}

}  // namespace tv::test
