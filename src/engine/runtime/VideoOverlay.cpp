/*
 * Builds a full-screen overlay from ordinary UI objects and plays a clip on it that is computed
 * pixel by pixel on the CPU. Begin creates the tree and stores the listener, Tick repaints the
 * clip and sets the bar, countdown and skip button from the elapsed time it is given, and End
 * clears the listener and destroys the tree. No clock is kept here and Tick does not stop at the
 * full duration: the caller ends the run, and hears of skips and a lost overlay through the
 * listener.
 */
#include "engine/runtime/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

namespace {

constexpr int kOverlaySortingOrder = 30000;  // above every game canvas

// Equal anchors pin the child to one point of its parent, with `size` as its size; anchors (0,0)
// to (1,1) with zero `pos` and `size` make it cover the parent.
RectTransform* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    GameObject* go = parent->scene()->CreateGameObject(name, parent->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

Text* AddText(RectTransform* rt, const std::string& s, int size, TextAnchor align, Color c) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->alignment = align;
    t->SetColor(c);
    // Text takes no clicks, so the pointer finds the graphic behind it, such as the skip button's
    // image under its label.
    t->raycastTarget = false;
    return t;
}

}  // namespace

// End uses engine_, so the overlay must be destroyed before the engine it refers to.
VideoOverlay::~VideoOverlay() { End(); }

GameObject* VideoOverlay::root() const { return root_.get(); }
Button* VideoOverlay::skipButton() const { return skip_.get(); }

bool VideoOverlay::Begin(float durationSeconds, Listener& listener) {
    // Clears away a run that is still up, so a second Begin does not leave two trees.
    End();
    listener_ = &listener;
    // Tick divides by the duration, so it is kept above zero: a request for 0 becomes 0.1.
    duration_ = std::max(0.1f, durationSeconds);
    Scene& scene = engine_.scenes().persistentScene();
    Resources* res = engine_.Get<Resources>();
    std::shared_ptr<Sprite> white = res ? res->LoadSprite("white") : nullptr;

    scene.BeginBuild();
    GameObject* rootGo = scene.CreateGameObject("RewardedVideoOverlay");
    auto* canvas = rootGo->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    rootGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    rootGo->AddComponent<GraphicRaycaster>();

    // The dark backdrop catches every click meant for the game underneath.
    RectTransform* shade = Child(rootGo, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* shadeImg = shade->gameObject()->AddComponent<UIImage>();
    shadeImg->SetSprite(white);
    shadeImg->SetColor({0.01f, 0.01f, 0.03f, 0.96f});

    RectTransform* label = Child(rootGo, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {1000, 80});
    AddText(label, "Rewarded video", 52, TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.95f, 1});

    clip_ = Texture::FromPixels(kClipWidth, kClipHeight, std::vector<uint8_t>(kClipWidth * kClipHeight * 4, 0).data(), true);
    // The height follows the clip's shape: 1000 * 108 / 192 = 562.5 units.
    RectTransform* screen = Child(rootGo, "Clip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 1000.0f * kClipHeight / kClipWidth});
    auto* clipImg = screen->gameObject()->AddComponent<RawImage>();
    clipImg->SetTexture(clip_);
    clipImg->raycastTarget = false;

    RectTransform* barBack = Child(rootGo, "ProgressBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -270}, {1000, 18});
    auto* back = barBack->gameObject()->AddComponent<UIImage>();
    back->SetSprite(white);
    back->SetColor({1, 1, 1, 0.15f});
    back->raycastTarget = false;
    RectTransform* barFill = Child(barBack->gameObject(), "Progress", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fill = barFill->gameObject()->AddComponent<UIImage>();
    fill->SetSprite(white);
    fill->type = UIImage::Type::Filled;
    fill->fillMethod = UIImage::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->SetColor({0.35f, 0.85f, 1.0f, 1});
    fill->raycastTarget = false;
    progress_ = fill;

    RectTransform* count = Child(rootGo, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {1000, 70});
    countdown_ = AddText(count, "", 40, TextAnchor::MiddleCenter, {0.75f, 0.8f, 0.9f, 1});

    RectTransform* skipRt = Child(rootGo, "Skip", {1, 0}, {1, 0}, {-200, 160}, {300, 120});
    auto* skipImg = skipRt->gameObject()->AddComponent<UIImage>();
    skipImg->SetSprite(white);
    skipImg->SetColor({0.2f, 0.22f, 0.3f, 0.95f});
    auto* skip = skipRt->gameObject()->AddComponent<Button>();
    skip->targetGraphic = skipImg;
    RectTransform* skipLabel = Child(skipRt->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(skipLabel, "Skip  \xE2\x80\xBA", 46, TextAnchor::MiddleCenter, Color::White());
    // listener_ is looked up at the moment of the click, so a click that arrives after End finds
    // null and does nothing.
    skip->onClick.AddBinding(rootGo, [this] {
        if (listener_) listener_->OnSkipPressed();
    });
    skipRt->gameObject()->SetActive(false);
    skip_ = skip;
    scene.EndBuild();

    root_ = rootGo;
    // Paints the first picture now, or the clip would be all zero bytes until the first Tick.
    PaintClip(0);
    return true;
}

void VideoOverlay::Tick(float, float elapsed, bool skipAllowed) {
    if (!root_) {
        // Someone tore the overlay down under us: the video cannot go on.
        if (listener_) listener_->OnPresenterFailed();
        // Nothing is touched after the callback, which leaves the listener free to call End from
        // it. Until End clears listener_, each further Tick reports the failure again.
        return;
    }
    PaintClip(elapsed);
    if (UIImage* p = progress_.get()) p->fillAmount = std::clamp(elapsed / duration_, 0.0f, 1.0f);
    if (Text* t = countdown_.get()) {
        // Rounds up, so the text reaches zero only when the time is really over: of 5 s, 4.2
        // elapsed leaves 0.8 and shows 1, and 5 elapsed shows the reward text.
        int left = static_cast<int>(std::ceil(std::max(0.0f, duration_ - elapsed)));
        t->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned");
    }
    if (Button* b = skip_.get(); b && b->gameObject()->activeSelf() != skipAllowed) b->gameObject()->SetActive(skipAllowed);
}

// May be called at any time, also twice or before Begin. The listener goes first, so nothing done
// while the tree is destroyed can call it.
void VideoOverlay::End() {
    listener_ = nullptr;
    if (GameObject* r = root_.get()) engine_.Destroy(r);
    root_.Reset();
    skip_.Reset();
    progress_.Reset();
    countdown_.Reset();
}

void VideoOverlay::PaintClip(float t) {
    if (!clip_) return;
    std::vector<uint8_t> px(static_cast<size_t>(kClipWidth) * kClipHeight * 4);
    // A ball on a bouncing path, leaving a glow, over a slowly shifting sky.
    float bx = kClipWidth * (0.5f + 0.38f * std::sin(t * 1.3f));
    // The absolute sine makes the bounce: by turns sharply at 0.85 * 108 = 91.8 and smoothly at
    // 0.2 * 108 = 21.6.
    float by = kClipHeight * (0.85f - 0.65f * std::fabs(std::sin(t * 2.1f)));
    float hue = 0.6f + 0.08f * std::sin(t * 0.4f);
    for (int y = 0; y < kClipHeight; ++y) {
        Color sky = Color::FromHSV(hue, 0.7f, 0.12f + 0.25f * y / kClipHeight);
        for (int x = 0; x < kClipWidth; ++x) {
            float d = std::hypot(x - bx, y - by);
            float glow = std::exp(-d * d / 60.0f) + 0.35f * std::exp(-d / 9.0f);
            // Twinkling stars on a fixed grid.
            unsigned h = static_cast<unsigned>(x * 73856093u ^ y * 19349663u);
            // The hash depends on x and y alone, so stars stay in place while the sine changes
            // their brightness between 0 and 1. Roughly one pixel in 211 is a star, and h % 7
            // shifts the phase so they do not all twinkle together.
            float star = (h % 211 == 0) ? 0.5f + 0.5f * std::sin(t * 3 + static_cast<float>(h % 7)) : 0.0f;
            uint8_t* p = &px[(static_cast<size_t>(y) * kClipWidth + x) * 4];
            p[0] = Color::ToByte(sky.r + glow * 0.55f + star);
            p[1] = Color::ToByte(sky.g + glow * 0.95f + star);
            p[2] = Color::ToByte(sky.b + glow * 1.0f + star);
            p[3] = 255;
        }
    }
    clip_->SetPixels(px.data());
}

}  // namespace tv
