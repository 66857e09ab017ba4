/*
 * Checks how pointer input finds its target and what the target is told. The path runs from
 * injected pointer or touch events through the raycast, which lists the hit graphics front to
 * back, to the handlers, buttons and scroll views. Each injected event is followed by a step,
 * because the event system works on input once per step. Positions are given in canvas units with
 * the origin in the centre, and the canvas is drawn at half size, so 2 units make one pixel.
 * Handlers and listeners write to logs, which makes the order of the calls part of the checks.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectNoMultiTouch.h"

namespace tv::test {

using EventsTest = UiFixture;

namespace {
/// Records what the event system sends to its object.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // A run of drag events is logged once, so the expected logs do not depend on how many
        // moves or steps a test makes.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};
}  // namespace

// Later siblings lie in front of earlier ones, and a higher canvas lies in front of them all. The
// elements overlap on purpose, so each probe point shows one reason for a hit or a miss.
TEST_F(EventsTest, RaycastReturnsTargetsFrontToBackAndSkipsWhatItShould) {
    ImageAt(root(), "back", {0, 0}, {400, 400});
    ImageAt(root(), "front", {100, 0}, {400, 400});
    UIImage* ghost = ImageAt(root(), "ghost", {0, 0}, {600, 600});
    // It covers x -300 to 300, more than any other element here, so it would turn up in every list
    // if the flag were ignored.
    ghost->raycastTarget = false;
    // Left half transparent: hits there fall through to what is below.
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    // Clears only the alpha byte, the fourth of each pixel, in columns 0 to 7. On a 160 unit image
    // that is the strip from x -80 to 0.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) px[(y * 16 + x) * 4 + 3] = 0;
    UIImage* holed = ImageAt(root(), "holed", {0, 0}, {160, 160});
    holed->SetSprite(Sprite::Create(Texture::FromPixels(16, 16, px.data(), true)));
    // Pixels with alpha 0 fall below the threshold and those with alpha 1 lie above it, so the two
    // halves behave differently.
    holed->alphaHitTestMinimumThreshold = 0.5f;
    // A group that lets the pointer through.
    UIImage* passed = ImageAt(root(), "passed", {0, 0}, {100, 100});
    // It covers x -50 to 50 in front of the holed image, so the probes at 40 and -40 would list it
    // first if the group blocked them.
    passed->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Canvas* top = MakeCanvas("Top", 5);
    ImageAt(top->gameObject(), "overlay", {150, 0}, {40, 40});
    Step();

    // Returns the names of the hits at a canvas point. ToScreen counts y from the top while the
    // raycast counts it from the bottom, hence the flip.
    auto names = [&](Vec2 canvasPos) {
        Vec2 s = ToScreen(canvasPos);
        std::vector<RaycastResult> hits;
        events->RaycastAll({s.x, static_cast<float>(window->drawableHeight()) - s.y}, hits);
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    };
    using V = std::vector<std::string>;
    // The holed image ends at x 80 and does not appear here, while front reaches to 300 and back
    // to 200.
    EXPECT_EQ(names({150, 0}), (V{"overlay", "front", "back"}));
    EXPECT_EQ(names({40, 0}), (V{"holed", "front", "back"}));   // opaque right half
    EXPECT_EQ(names({-40, 0}), (V{"front", "back"}));           // transparent left half falls through
    EXPECT_EQ(names({-250, 0}), (V{}));                         // only the ghost is there
    // Edges: the back image covers pixels 170 up to, not including, 370 (canvas -200..200).
    EXPECT_EQ(names({-199, 150}), (V{"back"}));
    // Half a pixel outside: -201 units is pixel 270 - 100.5 = 169.5, where -199 was 170.5.
    EXPECT_EQ(names({-201, 150}), (V{}));
    // Switching the top canvas off removes its hits.
    top->SetEnabled(false);
    Step();
    EXPECT_EQ(names({150, 0}), (V{"front", "back"}));
}

TEST_F(EventsTest, ElementScaledToNothingTakesNoHits) {
    // A panel about to grow in from scale 0 is on no pixel, not on every pixel near the origin.
    UIImage* popup = ImageAt(root(), "popup", {0, 0}, {300, 300});
    // A zero scale cannot be inverted, so a point cannot simply be taken back into the element's
    // own space; both kinds, flat in two axes and in one, must count as no hit.
    popup->transform()->SetLocalScale({0, 0, 1});
    UIImage* flat = ImageAt(root(), "flat", {0, 0}, {300, 300});
    flat->transform()->SetLocalScale({1, 0, 1});
    Step();
    const float h = static_cast<float>(window->drawableHeight());
    // Two points near the origin and the screen's centre, where the collapsed elements sit.
    for (Vec2 p : {Vec2{20, 20}, Vec2{100, 100}, Vec2{270, h * 0.5f}}) {
        std::vector<RaycastResult> hits;
        events->RaycastAll(p, hits);
        // The message reads the first hit, which is fine because it is only built when the list is
        // not empty.
        EXPECT_TRUE(hits.empty()) << "at " << p.x << ", " << p.y << ": " << hits.front().gameObject->name();
        EXPECT_FALSE(popup->rectTransform()->ContainsWorldPoint(p));
    }
    // Grown back, it is hit where it is drawn again.
    popup->transform()->SetLocalScale({1, 1, 1});
    Step();
    std::vector<RaycastResult> hits;
    events->RaycastAll({270, h * 0.5f}, hits);
    // The flat image is still squashed, so the popup must be the only hit; the assertion also
    // guards the index that follows.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "popup");
}

// The panel is created after the button and covers the whole canvas. Being half transparent does
// not let the press through.
TEST_F(EventsTest, OpenPanelBlocksTheButtonBelow) {
    UIImage* bg = ImageAt(root(), "button", {0, 0}, {300, 120});
    auto* button = bg->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    UIImage* panel = ImageAt(root(), "panel", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    Step();
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events->IsPointerOverInteractive(ToScreen({0, 0})));
    // An inactive panel takes no part in the raycast, so the same tap now reaches the button.
    panel->gameObject()->SetActive(false);
    Step();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // A press that slides off the button before release is no click; nor is a disabled button.
    input.InjectPointerDown(ToScreen({0, 0}));
    Step();
    // The button reaches only from y -60 to 60, so at 400 the pointer has left it before the
    // release.
    input.InjectPointerMove(ToScreen({0, 400}));
    Step();
    input.InjectPointerUp(ToScreen({0, 400}));
    Step();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // Nothing is drawn at y 500 now that the panel is hidden, so the pointer is over nothing
    // interactive.
    EXPECT_FALSE(events->IsPointerOverInteractive(ToScreen({0, 500})));
}

// Bindings survive RemoveAllListeners and go only with Reset. Listeners go with either, and a
// listener with an owner also goes when its owner is destroyed.
TEST_F(EventsTest, ButtonKeepsSceneBindingsApartFromRuntimeListeners) {
    UIImage* bg = ImageAt(root(), "button", {0, 0}, {300, 120});
    auto* button = bg->gameObject()->AddComponent<Button>();
    std::vector<std::string> calls;
    button->onClick.AddBinding([&] { calls.push_back("binding"); });
    button->onClick.AddListener([&] { calls.push_back("listener"); });
    GameObject* owner = scene().CreateGameObject("owner");
    button->onClick.AddListener(owner, [&] { calls.push_back("owned"); });
    Step();
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"binding", "listener", "owned"}));

    calls.clear();
    Destroy(owner);
    // Destruction is only requested by the call before; the step lets it take effect.
    Step();
    // Calls the button directly, so the remaining checks need no pointer and no layout.
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"binding", "listener"}));

    calls.clear();
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.bindingCount(), 1u);
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"binding"}));

    calls.clear();
    button->onClick.Reset();
    button->onClick.AddListener([&] { calls.push_back("fresh"); });
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
}

// Shows the order a handler can rely on: the drag begins before its first drag event, and on
// release the up comes before the end. A press that became a drag gives no click.
TEST_F(EventsTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    UIImage* img = ImageAt(root(), "pad", {0, 0}, {600, 600});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    Step();
    input.InjectPointerDown(ToScreen({0, 0}));
    Step();
    input.InjectPointerMove(ToScreen({0, 8}));  // 4 px: under the threshold
    Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down"}));
    // 60 units are 30 pixels, past the threshold, so the drag begins here.
    input.InjectPointerMove(ToScreen({0, 60}));
    Step();
    input.InjectPointerMove(ToScreen({0, 120}));
    Step();
    input.InjectPointerUp(ToScreen({0, 120}));
    Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

namespace {
// Both pointers are borrowed from the scene and stay good only while its objects live.
struct ScrollSetup {
    ScrollRect* scroll;
    RectTransform* content;
};
// Builds an 800 unit high view over 3000 units of content, which leaves 2200 to scroll. T is the
// scroll class under test and must convert to ScrollRect.
template <class T>
ScrollSetup MakeScroll(UiFixture& f, GameObject* parent) {
    RectTransform* view = UiFixture::Rect(parent, "view", {0, 0}, {600, 800});
    view->gameObject()->AddComponent<UIImage>()->SetColor(Color(0.1f, 0.1f, 0.1f));
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = UiFixture::Rect(view->gameObject(), "content", {0, 0}, {600, 3000});
    // With anchors and pivot at the top centre, y 0 shows the start of the content and y grows as
    // it scrolls towards the end.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<T>();
    scroll->content = content;
    scroll->horizontal = false;
    (void)f;
    return {scroll, content};
}
}  // namespace

TEST_F(EventsTest, ReleasedDragScrollsOnWithInertiaAndStops) {
    auto [scroll, content] = MakeScroll<ScrollRect>(*this, root());
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vec2) { ++changes; });
    Step();
    Vec2 p{0, -300};
    input.InjectPointerDown(ToScreen(p));
    Step();
    // One move per step gives the view a speed to measure: 40 units in 1/60 s is about 2400 units
    // a second, 320 units in all.
    for (int i = 0; i < 8; ++i) {
        p.y += 40;
        input.InjectPointerMove(ToScreen(p));
        Step();
    }
    input.InjectPointerUp(ToScreen(p));
    Step();
    float atRelease = content->anchoredPosition().y;
    // Below the 320 units the pointer moved, to leave room for what is lost around the start of
    // the drag.
    EXPECT_GT(atRelease, 250);
    EXPECT_GT(scroll->velocity().y, 1000);
    Step(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, atRelease + 100);  // keeps going on its own
    // Six seconds, enough for the glide to die out; the speed must then be exactly 0, not just
    // small.
    Step(60 * 6);
    float rest = content->anchoredPosition().y;
    EXPECT_EQ(scroll->velocity().y, 0);
    Step(30);
    EXPECT_EQ(content->anchoredPosition().y, rest);  // and has stopped
    EXPECT_GT(rest, later);
    // 3000 units of content less the 800 of the view, plus a little for rounding.
    EXPECT_LE(rest, 2200.01f);  // never past the end of the content
    EXPECT_GT(changes, 10);
    // The normalized position runs the other way, from 1 at the start to 0 at the end; a rest at
    // 1100 would give 0.5.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - rest / 2200, 1e-3f);
}

TEST_F(EventsTest, ElasticContentSpringsBackAndTwoFingersDoNotMoveTheNoMultiTouchView) {
    auto [scroll, content] = MakeScroll<ScrollRectNoMultiTouch>(*this, root());
    Step();
    // Two fingers dragging together: nothing moves.
    Vec2 a{-100, -200}, b{100, -200};
    input.InjectTouch(0, TouchPhase::Began, ToScreen(a));
    input.InjectTouch(1, TouchPhase::Began, ToScreen(b));
    Step();
    // Both fingers travel 320 units, a distance that scrolls the view well along with one finger.
    for (int i = 0; i < 8; ++i) {
        a.y += 40;
        b.y += 40;
        input.InjectTouch(0, TouchPhase::Moved, ToScreen(a));
        input.InjectTouch(1, TouchPhase::Moved, ToScreen(b));
        Step();
    }
    EXPECT_EQ(content->anchoredPosition().y, 0);
    input.InjectTouch(0, TouchPhase::Ended, ToScreen(a));
    input.InjectTouch(1, TouchPhase::Ended, ToScreen(b));
    // Half a second after the release nothing may have moved either, so the two fingers left no
    // speed behind.
    Step(30);
    EXPECT_EQ(content->anchoredPosition().y, 0);

    // One finger drags it, past the start (elastic), and it springs back.
    Vec2 f{0, 0};
    // A new finger id, put down after the other two have ended, so the view must accept a single
    // touch again.
    input.InjectTouch(2, TouchPhase::Began, ToScreen(f));
    Step();
    for (int i = 0; i < 5; ++i) {
        f.y -= 40;
        input.InjectTouch(2, TouchPhase::Moved, ToScreen(f));
        Step();
    }
    // Negative means pulled beyond the start. The finger moved 200 units down, and the content
    // must follow by less.
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -200);  // rubber band: less than the finger moved
    input.InjectTouch(2, TouchPhase::Ended, ToScreen(f));
    Step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

}  // namespace tv::test
