// Every scene on the screens a player brings: a 9:16 phone, a 1:2 phone with a notch, the
// 1125 x 2436 phone and a 3:4 tablet. On each, whatever a player reads or presses lies on
// the screen and clear of its unsafe strips, no text is cut, and nothing covers a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "host/TestHost.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelOfFortune.h"
#include "services/Videos.h"
#include "session/NoVideoPanel.h"
#include "session/PauseAndTimeManager.h"
#include "shell/DeveloperSettings.h"
#include "shell/ScreenFit.h"
#include "shell/SettingsUIManager.h"

namespace tv::test {
namespace {

// An element's rectangle on the screen (pixels, y up): its four corners, turned as it is
// turned, and the box around them.
struct Box {
    // The upright box around the corners, used for the test against the safe area; Overlap works
    // on the corners alone.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Kept in order around the rectangle, so that c[0] to c[1] and c[1] to c[2] are neighbouring
    // edges. Overlap relies on this.
    Vec2 c[4];
    /// How deep two rectangles run into each other (separating axes); 0 or less: apart.
    float Overlap(const Box& o) const {
        // Larger than any screen, so the first axis measured replaces it.
        float depth = 1e9f;
        // Opposite edges are parallel, so two edge directions from each rectangle, four in all,
        // are enough to find a gap between them.
        for (const Box* b : {this, &o})
            for (int k = 0; k < 2; ++k) {
                Vec2 axis = b->c[k + 1] - b->c[k];
                const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
                // An edge without length has no direction and would divide by zero below.
                if (len <= 0) continue;
                axis = axis * (1 / len);
                // Projects the four corners onto the axis and keeps the range they cover.
                auto span = [&](const Box& r, float& lo, float& hi) {
                    lo = 1e9f, hi = -1e9f;
                    for (const Vec2& p : r.c) {
                        const float d = p.x * axis.x + p.y * axis.y;
                        lo = std::min(lo, d), hi = std::max(hi, d);
                    }
                };
                float a0, a1, b0, b1;
                span(*this, a0, a1);
                span(o, b0, b1);
                // Ranges 0..10 and 8..20 overlap by 10 - 8 = 2; 0..10 and 12..20 give 10 - 12 =
                // -2, a gap. The smallest value over the axes wins, so one axis with a gap is
                // enough to call the rectangles apart.
                depth = std::min(depth, std::min(a1, b1) - std::max(a0, b0));
            }
        return depth;
    }
};

struct Item {
    std::string name;
    Box box;
    // Borrowed from the scene, so an item is good only until the scene changes.
    const GameObject* go = nullptr;
    bool button = false;
    // Set for plain texts only; for a button it stays null.
    const Text* text = nullptr;
};

std::string PathOf(const GameObject* go) {
    std::string p = go->name();
    // Walks up to the root and puts each parent in front, so a failure names the whole path.
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

bool Inside(const GameObject* go, const GameObject* ancestor) {
    // Starts at the object itself, so an object counts as inside itself.
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

Box BoxOf(const Canvas::Entry& e, const Rect& r) {
    // The bounds start inside out, so the first corner sets all four.
    Box b{1e9f, 1e9f, -1e9f, -1e9f, {}};
    // Listed around the rectangle, as Overlap needs them, and then taken from the element's own
    // space to the screen.
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = e.world.Apply(corners[i]);
        b.c[i] = w;
        b.x0 = std::min(b.x0, w.x);
        b.y0 = std::min(b.y0, w.y);
        b.x1 = std::max(b.x1, w.x);
        b.y1 = std::max(b.y1, w.y);
    }
    return b;
}

// Where a label's letters are: its box narrowed to the text's own size, as it is aligned.
Rect GlyphRect(const Text& t, const Rect& r) {
    // A text that wraps or runs long may want more than its box; it is then taken to fill the box.
    const float w = std::min(r.width, t.preferredWidth());
    const float h = std::min(r.height, t.preferredHeight());
    const int a = static_cast<int>(t.alignment);  // rows of three: upper, middle, lower
    // Alignment 5 gives 5 % 3 = 2, so fx = 1 (right), and 5 / 3 = 1, so fy = 0.5 (middle). Since y
    // points up, the upper row gets fy = 1. Letters 40 wide in a box of 100 then start 60 to the
    // right of its left edge.
    const float fx = (a % 3) * 0.5f, fy = 1 - (a / 3) * 0.5f;
    return {r.x + (r.width - w) * fx, r.y + (r.height - h) * fy, w, h};
}

struct Shape {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int w, h;
    float top, bottom;  // what the platform reports
};

class FitLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    // What is on the screen now and can be read or pressed: buttons and texts drawn
    // unclipped (a scroll view's content comes and goes at its edges by design), and not
    // under a panel's dimming cover (drawn after them over the whole screen).
    std::vector<Item> Collect(TestHost& host) {
        const Screen& screen = *host.engine().Get<Screen>();
        const float area = static_cast<float>(screen.width()) * static_cast<float>(screen.height());
        std::vector<Item> items;
        // Relies on canvases and entries coming in drawing order, back to front: a cover can only
        // hide what was collected before it.
        for (Canvas* c : host.engine().Get<UiSystem>()->SortedCanvases())
            for (const Canvas::Entry& e : c->entries()) {
                const Graphic* g = e.graphic.get();
                if (!g || e.alpha < 0.05f || e.clipped) continue;
                const GameObject* go = g->gameObject();
                const Box all = BoxOf(e, e.rect);
                // A cover takes presses, is at least 0.3 opaque and has a box of at least 95% of
                // the screen's area. A colour alpha of 0.8 under an entry alpha of 0.5 gives 0.4
                // and counts; 0.5 under 0.5 gives 0.25 and does not.
                if (g->raycastTarget && g->color().a * e.alpha >= 0.3f &&
                    (all.x1 - all.x0) * (all.y1 - all.y0) >= 0.95f * area) {
                    // Drops all that lies under the cover. The cover itself is not collected
                    // either, even if it is a button.
                    items.clear();
                    continue;
                }
                Item it;
                it.go = go;
                it.name = PathOf(go);
                // A button counts with its whole rectangle, because all of it can be pressed. This
                // is asked first, so a text that is itself a button is not treated as a label.
                if (go->GetComponent<Button>()) {
                    it.button = true;
                    it.box = BoxOf(e, e.rect);
                    items.push_back(it);
                } else if (auto* t = dynamic_cast<const Text*>(g);
                           t && !t->text().empty() && t->color().a > 0.05f) {
                    it.text = t;
                    // Only the letters count; a label's box is often much larger and would report
                    // overlaps nobody sees.
                    it.box = BoxOf(e, GlyphRect(*t, e.rect));
                    items.push_back(it);
                }
            }
        return items;
    }

    static TestHost::Options Options() {
        TestHost::Options o;
        o.width = GetParam().w;
        o.height = GetParam().h;
        // The checks work on the layout alone; a window is needed only when frames are to be
        // saved.
        o.window = std::getenv("TOVANEL_TEST_SHOTS") != nullptr;
        return o;
    }

    void Check(TestHost& host, const std::string& what) {
        SCOPED_TRACE(what);
        // With TOVANEL_TEST_SHOTS set, the frame itself for a person to judge.
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS")) {
            // With pictures on, the checks look at the scene one frame later than without.
            host.Step();
            std::string file = std::string(dir) + "/fit_" + GetParam().name + "_" + what + ".png";
            // The panel names hold spaces: "the odds" on the first phone becomes
            // fit_Phone9x16_the_odds.png.
            std::replace(file.begin(), file.end(), ' ', '_');
            ImageCodec::Save(host.Capture(), file);
        }
        const Screen& screen = *host.engine().Get<Screen>();
        // Both stay 0 on a screen that is not tall, and the whole screen then counts as safe.
        float top = 0, bottom = 0;
        if (ScreenFit::IsTall(screen.width(), screen.height()))
            ScreenFit::Strips(screen.width(), screen.height(), screen.safeArea(), top, bottom);
        // With y up, the bottom strip raises the lower edge and the top strip lowers the upper
        // one: strips of 132 and 102 on a height of 2436 leave y 102 to 2304. The corners stay
        // empty, as only the bounds are used.
        const Box safe{
            0, bottom, static_cast<float>(screen.width()), static_cast<float>(screen.height()) - top, {}};
        const std::vector<Item> items = Collect(host);
        // Without this, a blank screen would pass every check below.
        EXPECT_FALSE(items.empty()) << "nothing to look at";
        const float tol = 1.5f;
        for (const Item& it : items) {
            EXPECT_TRUE(it.box.x0 >= safe.x0 - tol && it.box.x1 <= safe.x1 + tol &&
                        it.box.y0 >= safe.y0 - tol && it.box.y1 <= safe.y1 + tol)
                << it.name << " at x " << it.box.x0 << ".." << it.box.x1 << ", y " << it.box.y0 << ".."
                << it.box.y1 << " leaves the safe part of the screen (y " << safe.y0 << ".." << safe.y1
                << ")";
            // Only wrapped text of a fixed size is measured, since best fit adapts the size to the
            // box. Both heights are in the text's own units, not screen pixels, with 2 to spare.
            if (it.text && it.text->horizontalOverflow == Text::HorizontalWrapMode::Wrap &&
                !it.text->resizeTextForBestFit)
                EXPECT_LE(it.text->preferredHeight(), it.text->rectTransform()->rect().height + 2)
                    << it.name << " \"" << it.text->text()
                    << "\" is cut: it needs more lines than its box holds";
        }
        // Nothing covers a button: no other button, no text but its own label. Letters of two
        // texts do not run into each other (their line boxes may touch by a few pixels).
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                // The second index starts after the first, so each pair is looked at once.
                const Item &a = items[i], &b = items[j];
                if (!a.button && !b.button) {
                    EXPECT_LT(a.box.Overlap(b.box), 6) << a.name << " \"" << a.text->text() << "\" and "
                                                       << b.name << " \"" << b.text->text() << "\" overlap";
                    continue;
                }
                // At least one of the two is a button from here on; if both are, a is the button
                // and b the other.
                const Item& button = a.button ? a : b;
                const Item& other = a.button ? b : a;
                if (!other.button && Inside(other.go, button.go)) continue;  // its own label
                // A button placed within another overlaps it on purpose, whichever of them comes
                // first.
                if (other.button && (Inside(other.go, button.go) || Inside(button.go, other.go))) continue;
                // Less than a pixel is let through, so neighbours may touch.
                EXPECT_LT(a.box.Overlap(b.box), 1) << a.name << " and " << b.name << " overlap";
            }
    }
};

TEST_P(FitLayoutTest, EveryScreenIsClearOfTheStripsUncutAndUncovered) {
    TestHost host(Options());
    // Set before the first load, so each scene is laid out with the strips already known.
    host.engine().Get<Screen>()->SetSafeAreaInsets(GetParam().top, GetParam().bottom, 0, 0);
    const struct {
        const char* scene;
        int frames;
    } scenes[] = {{"Splash", 20},       {"Home", 60},         {"LevelSelection", 60},
                  {"DotGameScene", 30}, {"FortuneWheel", 30}, {"About", 30},
                  {"Loading", 10},      {"LevelGrid", 30},    {"LevelList", 30},
                  {"Intro", 30},        {"Tutorial", 60},     {"ColorizerScene", 60},
                  {"Gallery", 60},      {"ColoringTest", 30}};
    for (const auto& s : scenes) {
        // A scene the engine does not know is passed over, not failed.
        if (!host.engine().scenes().Has(s.scene)) continue;
        ASSERT_TRUE(host.Load(s.scene));
        // Gives the scene time to set itself up and settle before it is looked at.
        host.Step(s.frames);
        Check(host, s.scene);
    }
}

TEST_P(FitLayoutTest, EveryPanelIsClearOfTheStripsUncutAndUncovered) {
    TestHost host(Options());
    host.engine().Get<Screen>()->SetSafeAreaInsets(GetParam().top, GetParam().bottom, 0, 0);
    auto press = [&](const char* name) {
        GameObject* go = host.scene().Find(name);
        ASSERT_TRUE(go) << name;
        go->GetComponent<Button>()->Press();
        host.AdvanceRealtime(0.5);
    };

    ASSERT_TRUE(host.Load("Home"));
    host.Step(30);
    press("SettingsButton");
    Check(host, "the settings panel");
    // Closed first, so that the developer panel is looked at on its own.
    host.scene().FindObjectOfType<SettingsUIManager>()->ToggleSettingsPanel();
    host.scene().FindObjectOfType<DeveloperSettings>(true)->Open();
    host.AdvanceRealtime(0.5);
    Check(host, "the developer panel");

    ASSERT_TRUE(host.Load("FortuneWheel"));
    press("OddsButton");
    Check(host, "the odds");
    press("OddsOkButton");
    // A free spin in stock and a fresh CheckButton are what bring up the button pressed below.
    PlayerPowerResources::Instance->AddFreeSpins(1);
    auto* wheel = host.scene().FindObjectOfType<WheelOfFortune>();
    wheel->CheckButton();
    host.Step();
    press("FreeSpinButton");
    // Steps until the wheel stops, but for 60 * 30 = 1800 frames at most, so a wheel that never
    // stops cannot hang the test.
    for (int i = 0; i < 60 * 30 && wheel->isSpinning; ++i) host.Step();
    // Shows that the spin ended in a prize; the panel is also used below to close it.
    ASSERT_TRUE(wheel->lastPrizePanel);
    host.AdvanceRealtime(0.5);
    Check(host, "the prize");
    wheel->lastPrizePanel->Deactivate();
    host.AdvanceRealtime(0.5);
    // Opened directly with a callback that does nothing, since only its layout matters here.
    wheel->videos->noVideoPanel->Activate([] {});
    host.AdvanceRealtime(0.5);
    Check(host, "no video");

    ASSERT_TRUE(host.Load("DotGameScene"));
    host.Step(30);
    host.scene().FindObjectOfType<PauseAndTimeManager>()->TogglePause();
    // Waits in real time, which runs on whatever the pause does to the game's clock.
    host.AdvanceRealtime(0.5);
    Check(host, "the pause panel");
}

// Both tests run once on each of the four shapes, eight runs in all. Two shapes report strips and
// two report none, so both sides of the safe-area rule are covered.
INSTANTIATE_TEST_SUITE_P(Screens, FitLayoutTest,
                         ::testing::Values(Shape{"Phone9x16", 540, 960, 0, 0},
                                           Shape{"Phone1x2WithANotch", 1080, 2160, 90, 60},
                                           Shape{"Phone1125x2436", 1125, 2436, 132, 102},
                                           Shape{"Tablet3x4", 1536, 2048, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::test
