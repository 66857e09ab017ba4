/*
 * Assembles UI elements from game objects, rectangles and components, coloured and timed by the
 * theme and drawn with the sprites of UiArt. The larger builders rest on the smaller ones: Element
 * and Fill create the rectangle, Place applies the caller's numbers, and Card, Button, Switch,
 * Slider and Panel stack images on top. Sibling order is drawing order, so the sequence in which
 * children are created decides what covers what. The returned structs hold plain pointers to
 * objects that belong to the scene, and optional parts stay null when they were not built.
 */
#include "scenes/kit/UiKit.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SwitchLook.h"
#include "scenes/kit/UiCounter.h"
#include "shell/ContentFitSafeArea.h"

namespace tv {

UiKit::UiKit(Scene& scene, UiTheme theme) : scene_(scene), theme_(std::move(theme)), art_(scene.engine()) {}

Transform* UiKit::Canvas(const std::string& name, int sortingOrder) {
    GameObject* go = scene_.CreateGameObject(name);
    auto* canvas = go->AddComponent<tv::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The whole reference always fits: the width is kept on taller screens, the height on
    // wider ones (a tablet gets room at the sides, a tall phone above and below).
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    go->AddComponent<GraphicRaycaster>();
    return go->transform();
}

RectTransform* UiKit::SafeArea(Transform* canvas) {
    RectTransform* rt = Fill(canvas, "SafeArea");
    auto* fit = rt->gameObject()->AddComponent<ContentFitSafeArea>();
    // The fitter is told to trim the same rectangle it sits on, so whatever is parented to the
    // returned element is inset with it.
    fit->vertCutPanels = {rt};
    return rt;
}

UIImage* UiKit::Backdrop(Transform* parent) {
    RectTransform* rt = Fill(parent, "Backdrop");
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->raycastTarget = false;
    // The starry night is opaque: it is the whole backdrop, drawn once per frame.
    if (auto stars = art_.Named("background"))
        img->SetSprite(stars);
    else
        img->SetColor(theme_.palette.background);
    return img;
}

// Negative components are markers for "not given". A negative anchorMax collapses the anchors to
// the single point r.anchor, and a negative pivot becomes the midpoint of the anchors: {0, 0.5} to
// {1, 0.5} gives {0.5, 0.5}. One negative component is enough to replace the whole vector. Anchors
// go first because size and position are measured against them; where the anchors span the parent,
// size is added to that span, so {0, 0} means an exact fit.
void UiKit::Place(RectTransform* rt, const UiRect& r) {
    const Vec2 amax = r.anchorMax.x < 0 || r.anchorMax.y < 0 ? r.anchor : r.anchorMax;
    rt->SetAnchors(r.anchor, amax);
    rt->SetPivot(r.pivot.x < 0 || r.pivot.y < 0 ? (r.anchor + amax) * 0.5f : r.pivot);
    rt->SetSizeDelta(r.size);
    rt->SetAnchoredPosition(r.pos);
}

RectTransform* UiKit::Element(Transform* parent, const std::string& name, const UiRect& rect) {
    RectTransform* rt = RectTransform::Of(scene_.CreateGameObject(name, parent));
    Place(rt, rect);
    return rt;
}

RectTransform* UiKit::Fill(Transform* parent, const std::string& name) {
    RectTransform* rt = RectTransform::Of(scene_.CreateGameObject(name, parent));
    rt->Stretch();
    return rt;
}

// The pointer passes through by default, so a picture laid over a control does not steal its
// presses. A caller that wants hits must turn raycastTarget on afterwards.
UIImage* UiKit::Image(Transform* parent, const std::string& name, const UiRect& rect,
                      std::shared_ptr<Sprite> sprite, Color color) {
    RectTransform* rt = Element(parent, name, rect);
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

UIImage* UiKit::Icon(Transform* parent, const std::string& name, const UiRect& rect, const std::string& icon,
                     Color color) {
    // An empty icon name yields a null sprite, but the image element is still created and
    // returned.
    UIImage* img = Image(parent, name, rect, art_.Icon(icon), color);
    img->preserveAspect = true;
    return img;
}

UIImage* UiKit::Ring(Transform* parent, const std::string& name, const UiRect& rect, Color color, bool thin) {
    return Image(parent, name, rect, thin ? art_.ringThin() : art_.ring(), color);
}

UIImage* UiKit::Circle(Transform* parent, const std::string& name, const UiRect& rect, Color color) {
    return Image(parent, name, rect, art_.circle(), color);
}

UIImage* UiKit::Rounded(RectTransform* rt, Color color, float radius) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(art_.round());
    img->type = UIImage::Type::Sliced;
    // The texture's corner has a fixed radius in pixels, so the multiplier scales it to the wanted
    // one: 48 px for a radius of 24 gives 2, which draws the corner at half size. The floor of 1
    // prevents a division by zero. The shadow, outline and corner cover use the same formula, and
    // must keep doing so for their curves to line up with the body.
    img->pixelsPerUnitMultiplier = art_.roundRadiusPx() / std::max(1.0f, radius);
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

// Call this after the other children of rt exist, since a child added later would be drawn over
// the cover and show square corners again.
UIImage* UiKit::RoundCorners(RectTransform* rt, Color ground, float radius) {
    RectTransform* cover = Fill(rt->transform(), "Corners");
    auto* img = cover->gameObject()->AddComponent<UIImage>();
    img->SetSprite(art_.corners());
    img->type = UIImage::Type::Sliced;
    img->pixelsPerUnitMultiplier = art_.roundRadiusPx() / std::max(1.0f, radius);
    img->SetColor(ground);
    img->raycastTarget = false;
    return img;
}

float UiKit::ShadowOutset(float radius) const {
    // The shadow texture is scaled like the round shape, so its inset shrinks with the radius: 44
    // px at a radius of 24 against 48 px becomes 22 units. Pushed out by that much, with a spread
    // of 1, the shadowed edge falls on the card's own edge.
    return art_.shadowInsetPx() * std::max(1.0f, radius) / art_.roundRadiusPx() * theme_.shadow.spread;
}

UiCard UiKit::Card(Transform* parent, const std::string& name, const UiRect& rect, const UiCardStyle& style) {
    UiCard card;
    card.root = Element(parent, name, rect);
    // With the style's shadow off or the sprite missing, card.shadow stays null. The shadow is
    // made before the body so that the body covers its middle.
    if (style.shadow && art_.shadow()) {
        RectTransform* s = Fill(card.root->transform(), "Shadow");
        const float out = ShadowOutset(style.radius);
        const Vec2 off = theme_.shadow.offset;
        // Adding the offset to both corners moves the shadow without resizing it. With out = 22
        // and an offset of {0, -8} the corners are {-22, -30} and {22, 14}, still 44 units larger
        // than the card each way.
        s->SetOffsetMin({-out + off.x, -out + off.y});
        s->SetOffsetMax({out + off.x, out + off.y});
        card.shadow = s->gameObject()->AddComponent<UIImage>();
        card.shadow->SetSprite(art_.shadow());
        card.shadow->type = UIImage::Type::Sliced;
        card.shadow->pixelsPerUnitMultiplier = art_.roundRadiusPx() / std::max(1.0f, style.radius);
        card.shadow->SetColor(theme_.palette.shadow);
        card.shadow->raycastTarget = false;
    }
    RectTransform* body = Fill(card.root->transform(), "Body");
    card.body = Rounded(body, style.fill, style.radius);
    card.body->raycastTarget = true;  // a card stops the pointer from reaching what lies under it
    // A fully transparent outline colour means no outline. It is created after the body so that it
    // draws over the body's edge.
    if (style.outline.a > 0) {
        RectTransform* o = Fill(card.root->transform(), "Outline");
        auto* img = o->gameObject()->AddComponent<UIImage>();
        img->SetSprite(art_.roundOutline());
        img->type = UIImage::Type::Sliced;
        img->pixelsPerUnitMultiplier = art_.roundRadiusPx() / std::max(1.0f, style.radius);
        img->SetColor(style.outline);
        img->raycastTarget = false;
    }
    return card;
}

Text* UiKit::Label(Transform* parent, const std::string& name, const UiRect& rect, const std::string& text,
                   const UiTextStyle& style) {
    RectTransform* rt = Element(parent, name, rect);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = style.size;
    t->fontStyle = style.bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = style.align;
    t->SetColor(style.color);
    t->raycastTarget = false;
    return t;
}

Text* UiKit::Label(Transform* parent, const std::string& name, const UiLabelDef& def) {
    return Label(parent, name, def.rect, def.text, def.style);
}

// The root holds the hit image, the Button and the PressFeedback, while everything visible hangs
// below "Visual", so that scaling that one transform moves shadow, body, icon and label together.
UiButton UiKit::Button(Transform* parent, const std::string& name, const UiRect& rect,
                       const UiButtonStyle& style, const std::string& label, const std::string& icon) {
    UiButton b;
    b.root = Element(parent, name, rect);
    auto* hit = b.root->gameObject()->AddComponent<UIImage>();
    // Transparent but still a raycast target, which makes the whole root rectangle pressable.
    hit->SetColor(Color::Clear());
    RectTransform* visual = Fill(b.root->transform(), "Visual");
    b.visual = visual->transform();
    UiCard card =
        Card(visual->transform(), "Card", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, style.body);
    card.body->raycastTarget = false;  // the hit area takes the pointer
    b.body = card.body;

    RectTransform* row = Fill(visual->transform(), "Content");
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = style.gap;
    h->childAlignment = TextAnchor::MiddleCenter;
    // The row sets the widths, so icon and label sit centred as one group whatever the text
    // length. Heights are left alone, which is why the icon and the label are given theirs
    // explicitly.
    h->childControlWidth = true;
    h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    if (auto sprite = art_.Icon(icon)) {
        RectTransform* irt =
            Element(row->transform(), "Icon",
                    UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {style.iconSize, style.iconSize}});
        auto* le = irt->gameObject()->AddComponent<LayoutElement>();
        // Equal minimum and preferred widths hold the icon at its set size, so a long label cannot
        // squeeze it.
        le->preferredWidth = le->minWidth = style.iconSize;
        b.icon = irt->gameObject()->AddComponent<UIImage>();
        b.icon->SetSprite(sprite);
        b.icon->preserveAspect = true;
        b.icon->SetColor(style.icon);
        b.icon->raycastTarget = false;
    }
    if (!label.empty()) {
        UiTextStyle ls = style.label;
        b.label = Label(row->transform(), "Label",
                        UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {10, rect.size.y}}, label, ls);
        b.label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    }

    b.button = b.root->gameObject()->AddComponent<tv::Button>();
    // State tints act on the card body alone, not on icon or label. White leaves the fill as it
    // is, so hovering and selecting show no change; only pressing and disabling do.
    b.button->targetGraphic = card.body;
    b.button->colors.normalColor = Color::White();
    b.button->colors.highlightedColor = Color::White();
    b.button->colors.selectedColor = Color::White();
    b.button->colors.pressedColor = style.pressedTint;
    b.button->colors.disabledColor = style.disabledTint;
    auto* press = b.root->gameObject()->AddComponent<PressFeedback>();
    press->control = b.button;
    press->visual = b.visual;
    press->pressScale = theme_.motion.pressScale;
    press->pressSeconds = theme_.motion.pressSeconds;
    press->releaseSeconds = theme_.motion.releaseSeconds;
    return b;
}

UiButton UiKit::Button(Transform* parent, const std::string& name, const UiButtonDef& def) {
    // A copy, so the label size override below touches this button and not the theme. A labelSize
    // of 0 or less keeps the theme's size.
    UiButtonStyle style = theme_.Button(def.style);
    if (def.labelSize > 0) style.label.size = def.labelSize;
    UiButton b = Button(parent, name, def.rect, style, def.label, def.icon);
    // Hidden only once fully built, so the returned pointers are all filled in and the caller can
    // simply activate the root later.
    if (!def.visible) b.root->gameObject()->SetActive(false);
    return b;
}

UiCounter* UiKit::Counter(Transform* parent, const std::string& name, const UiRect& rect,
                          const UiTextStyle& style, int value) {
    // The "0" matches the counter's initial shown value.
    Text* t = Label(parent, name, rect, "0", style);
    auto* c = t->gameObject()->AddComponent<UiCounter>();
    c->text = t;
    c->seconds = theme_.motion.countSeconds;
    // Must follow the text assignment, because Show writes the number straight into it when not
    // animating.
    c->Show(value, false);
    return c;
}

UiSwitch UiKit::Switch(Transform* parent, const std::string& name, const UiRect& rect, bool on) {
    UiSwitch s;
    s.root = Element(parent, name, rect);
    auto* hit = s.root->gameObject()->AddComponent<UIImage>();
    hit->SetColor(Color::Clear());
    const float h = rect.size.y;
    RectTransform* track = Fill(s.root->transform(), "Track");
    // Half the height as radius turns the track into a pill.
    s.track = Rounded(track, theme_.palette.locked, h * 0.5f);
    // Leaves a gap of 6 units above and below the knob.
    const float knobSize = h - 12;
    RectTransform* knob = Element(s.root->transform(), "Knob",
                                  UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {knobSize, knobSize}});
    s.knob = knob->gameObject()->AddComponent<UIImage>();
    s.knob->SetSprite(art_.circle());
    s.knob->SetColor(Color::White());
    s.knob->raycastTarget = false;
    s.toggle = s.root->gameObject()->AddComponent<tv::Toggle>();
    s.toggle->targetGraphic = s.track;
    s.toggle->colors.pressedColor = {0.85f, 0.87f, 0.92f, 1};
    // The state is set without raising a change event, so building the switch does not count as
    // the user flipping it.
    s.toggle->SetIsOnWithoutNotify(on);
    auto* look = s.root->gameObject()->AddComponent<SwitchLook>();
    look->toggle = s.toggle;
    look->knob = knob;
    look->track = s.track;
    look->onColor = theme_.palette.accent;
    look->offColor = theme_.palette.locked;
    // Half of what the width leaves beside a square of the track's height. A 140 by 72 switch
    // gives 34; a 60-unit knob centred that far from the middle ends at 64, 6 units short of the
    // edge at 70, the same gap as above and below.
    look->travel = (rect.size.x - h) * 0.5f;
    return s;
}

UiSlider UiKit::Slider(Transform* parent, const std::string& name, const UiRect& rect, float min, float max,
                       bool wholeNumbers, float value) {
    UiSlider s;
    s.root = Element(parent, name, rect);
    auto* hit = s.root->gameObject()->AddComponent<UIImage>();
    hit->SetColor(Color::Clear());
    // The bar is much thinner than the touchable root: a height of 60 gives 16.8, and a height of
    // 20 would give 5.6 and is raised to 8.
    const float thick = std::max(8.0f, rect.size.y * 0.28f);
    RectTransform* track =
        Element(s.root->transform(), "Track", UiRect{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, thick}});
    Rounded(track, theme_.palette.locked, thick * 0.5f);
    // Fill and handle each get a parent as large as the track, so they are placed relative to the
    // bar and not to the taller root. The handle's parent comes second, which draws the knob over
    // the fill.
    RectTransform* fillArea = Fill(track->transform(), "FillArea");
    RectTransform* fill = Fill(fillArea->transform(), "Fill");
    Rounded(fill, theme_.palette.accent, thick * 0.5f);
    RectTransform* handleArea = Fill(track->transform(), "HandleArea");
    const float knob = rect.size.y * 0.9f;
    RectTransform* handle = Element(handleArea->transform(), "Handle",
                                    UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {knob, knob}});
    auto* hImg = handle->gameObject()->AddComponent<UIImage>();
    hImg->SetSprite(art_.circle());
    hImg->SetColor(Color::White());
    s.slider = s.root->gameObject()->AddComponent<tv::Slider>();
    s.slider->fillRect = fill;
    s.slider->handleRect = handle;
    s.slider->targetGraphic = hImg;
    s.slider->minValue = min;
    s.slider->maxValue = max;
    s.slider->wholeNumbers = wholeNumbers;
    // Set after the limits and the whole-number rule, so the value meets the final range and not
    // the defaults, and without a change event.
    s.slider->SetValueWithoutNotify(value);
    return s;
}

// The panel is built closed and is driven from then on by the animator's "open" and "close"
// triggers. The clips contain only numbers named "alpha", "slide" and "scale"; the bindings at the
// end turn these into changes on the group and the card, so the names must match on both sides.
UiPanel UiKit::Panel(Transform* parent, const std::string& name, const UiRect& cardRect,
                     const UiCardStyle& style) {
    UiPanel p;
    p.root = Fill(parent, name);
    p.group = p.root->gameObject()->AddComponent<CanvasGroup>();
    // Same state as the Closed clip, so the panel is neither visible nor in the pointer's way
    // before the animator first runs.
    p.group->alpha = 0;
    p.group->blocksRaycasts = false;
    auto* cover = p.root->gameObject()->AddComponent<UIImage>();
    cover->SetColor(theme_.palette.overlay);
    p.card = Card(p.root->transform(), "Card", cardRect, style);

    // "open" slides the card up into place and fades the cover in; "close" the reverse.
    const UiTheme::Motion& m = theme_.motion;
    const float drop = 160;
    auto closed = std::make_shared<AnimationClip>("Closed");
    closed->AddTrack("alpha", {{0, 0}});
    closed->AddTrack("slide", {{0, -drop}});
    auto open = std::make_shared<AnimationClip>("Open");
    open->AddTrack("alpha", {{0, 0}, {m.panelOpenSeconds * 0.7f, 1}});
    // The card rises past its place and settles back. With panelOpenSeconds at 0.4 the fade is
    // complete at 0.28 s, the card is 10 units too high and 2 percent too large at 0.3 s, and it
    // rests at 0.4 s.
    open->AddTrack("slide", {{0, -drop}, {m.panelOpenSeconds * 0.75f, 10}, {m.panelOpenSeconds, 0}});
    open->AddTrack("scale",
                   {{0, m.panelStartScale}, {m.panelOpenSeconds * 0.75f, 1.02f}, {m.panelOpenSeconds, 1}});
    auto close = std::make_shared<AnimationClip>("Close");
    close->AddTrack("alpha", {{0, 1}, {m.panelCloseSeconds, 0}});
    // Closing drops the card only 96 of the 160 units, since it fades out on the way.
    close->AddTrack("slide", {{0, 0}, {m.panelCloseSeconds, -drop * 0.6f}});
    close->AddTrack("scale", {{0, 1}, {m.panelCloseSeconds, m.panelStartScale}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Closed", closed);
    c->AddState("Open", open);
    c->AddState("Close", close);
    c->AddTrigger("open");
    c->AddTrigger("close");
    c->AddTransition("Closed", "Open").If("open");
    // Lets a panel be opened again while it is still closing, without waiting for Closed.
    c->AddTransition("Close", "Open").If("open");
    c->AddTransition("Open", "Close").If("close");
    // Needs no trigger: once the Close clip has played through its full length the machine returns
    // to Closed, ready for the next "open".
    c->AddTransition("Close", "Closed").ExitTime(1);

    p.animator = p.root->gameObject()->AddComponent<Animator>();
    // Unscaled time keeps the panel moving while the game's time is stopped.
    p.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    p.animator->SetController(c);
    // The bindings capture Refs and test them, so they do nothing once the group or card is gone.
    Ref<CanvasGroup> group = p.group;
    Ref<RectTransform> card = p.card.root;
    // The slide value is an offset from this position, so the clips work for a card placed
    // anywhere: with a home y of 40, a slide of -160 puts it at -120.
    const Vec2 home = cardRect.pos;
    p.animator->BindProperty("alpha", [group](float a) {
        if (!group) return;
        group->alpha = a;
        // The panel takes the pointer almost from the start of the fade in and gives it up only at
        // the very end of the fade out.
        group->blocksRaycasts = a > 0.01f;
    });
    p.animator->BindProperty("slide", [card, home](float y) {
        if (card) card->SetAnchoredPosition({home.x, home.y + y});
    });
    p.animator->BindProperty("scale", [card](float s) {
        if (card) card->transform()->SetLocalScale({s, s, 1});
    });
    return p;
}

}  // namespace tv
