/*
 * Helpers that create ready-made UI objects for scenes whose layout comes from data. Element and
 * Stretched make the bare rectangles, Rounded and Picture add an image to an existing one, and
 * Label puts text on a stretched one. TextButton combines Element, Rounded and Label under a
 * Button. Colours arrive as text and go through Hex, so an unreadable colour shows as white
 * instead of failing.
 */
#include "scenes/PlainUi.h"

#include "colouring/HtmlColor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv::plain_ui {
namespace {

// The generated rounded square: 64 px, corners of 12 px plus a 1 px margin.
constexpr float kSquareBorderPx = 13;

}  // namespace

Color Hex(const std::string& text, Color fallback) {
    return HtmlColor::Parse(text).value_or(fallback);
}

GameObject* MakeCanvas(Scene& scene, std::array<float, 2> reference, float match, int sortingOrder) {
    GameObject* go = scene.CreateGameObject("Canvas");
    go->AddComponent<tv::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {reference[0], reference[1]};
    scaler->matchWidthOrHeight = match;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// Both anchors are the same point, so the size is absolute and doesn't follow the parent's size;
// pos is then the offset from that point.
RectTransform* Element(Scene& scene, Transform* parent, const std::string& name, const UiPlace& place) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    const Vec2 a{place.anchor[0], place.anchor[1]};
    rt->SetAnchors(a, a);
    rt->SetSizeDelta({place.size[0], place.size[1]});
    rt->SetAnchoredPosition({place.pos[0], place.pos[1]});
    return rt;
}

RectTransform* Stretched(Scene& scene, Transform* parent, const std::string& name) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->Stretch();
    return rt;
}

// The multiplier turns the sprite's fixed 13 px border into the wanted size: radius 26 gives 13 /
// 26 = 0.5, so each pixel draws 2 units wide and the border 26. A radius of zero or less uses 1, a
// 13-unit border, and avoids dividing by zero. Without Resources the image has its colour but no
// sprite.
UIImage* Rounded(Engine& engine, RectTransform* rt, const std::string& colour, float radius) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    if (Resources* res = engine.Get<Resources>()) {
        const float b = kSquareBorderPx;
        img->SetSprite(res->LoadSprite("square", 100, {0.5f, 0.5f}, {b, b, b, b}));
        img->type = UIImage::Type::Sliced;
        // Sliced borders draw at 100 / ppu / multiplier units per texture pixel.
        img->pixelsPerUnitMultiplier = radius > 0 ? kSquareBorderPx / radius : 1;
    }
    img->SetColor(Hex(colour));
    return img;
}

UIImage* Picture(Engine& engine, RectTransform* rt, const std::string& sprite, const std::string& colour) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    // An empty name skips the load and leaves an image with just its colour.
    if (Resources* res = engine.Get<Resources>(); res && !sprite.empty())
        img->SetSprite(res->LoadSprite(sprite));
    img->preserveAspect = true;
    img->SetColor(Hex(colour));
    img->raycastTarget = false;
    return img;
}

Text* Label(Scene& scene, Transform* parent, const std::string& name, const std::string& text, int size,
            const std::string& colour, TextAnchor align, bool bold) {
    RectTransform* rt = Stretched(scene, parent, name);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = align;
    t->SetColor(Hex(colour));
    // Keeps the text out of pointer hits, so a press on a button's label reaches the background
    // behind it.
    t->raycastTarget = false;
    return t;
}

Button* TextButton(Scene& scene, Transform* parent, const std::string& name, const UiPlace& place,
                   const std::string& colour, float radius, const std::string& text, int fontSize,
                   Text** label) {
    RectTransform* rt = Element(scene, parent, name, place);
    UIImage* bg = Rounded(scene.engine(), rt, colour, radius);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    // Tints for the background: factors above 1 brighten it under the pointer, those below 1
    // darken it while pressed.
    b->colors.highlightedColor = {1.06f, 1.06f, 1.06f, 1};
    b->colors.pressedColor = {0.8f, 0.8f, 0.85f, 1};
    Text* t =
        Label(scene, rt->transform(), "Label", text, fontSize, "#FFFFFF", TextAnchor::MiddleCenter, true);
    // Callers that won't change the text later can pass null.
    if (label) *label = t;
    return b;
}

}  // namespace tv::plain_ui
