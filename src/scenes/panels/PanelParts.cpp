/*
 * Builds the pieces that panels are put together from: colour indicators, a scrolling colour row,
 * a counter, scores, buttons, dialogs and an attention pulse. Each builder creates its objects
 * under the parent it is given and returns pointers to the parts a caller still has to fill, wire
 * or animate. Buttons are kept as a list paired with action names, so a panel builds them from its
 * layout first and attaches behaviour by name afterwards. Several pieces start switched off and
 * stay so until other code turns them on.
 */
#include "scenes/panels/PanelParts.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/ColorNumberIndic.h"
#include "hud/ScrollShowLong.h"
#include "hud/UIStageIndic.h"

namespace tv::panels {

// Sprites, look and size are captured by value, so the returned function no longer needs the kit.
// The children are created from back to front: plate, ring, filling, number.
Template IndicatorTemplate(UiKit& kit, const IndicatorLook& look, float size) {
    // The kit lives as long as the scene's build; the template copies what it needs.
    auto ring = look.thinRing ? kit.art().ringThin() : kit.art().ring();
    auto disc = kit.art().circle();
    const IndicatorLook l = look;
    return [ring, disc, l, size](Scene& s, Transform* parent) {
        RectTransform* rt = RectTransform::Of(s.CreateGameObject("UIStageIndic", parent));
        rt->SetSizeDelta({size, size});
        // A light plate under the ring keeps dark colours readable on a dark card.
        RectTransform* plate = RectTransform::Of(s.CreateGameObject("Plate", rt->transform()));
        plate->Stretch();
        auto* plateImg = plate->gameObject()->AddComponent<UIImage>();
        plateImg->SetSprite(disc);
        plateImg->SetColor(l.plate);
        plateImg->raycastTarget = false;
        RectTransform* ringRt = RectTransform::Of(s.CreateGameObject("Ring", rt->transform()));
        ringRt->Stretch();
        auto* img = ringRt->gameObject()->AddComponent<UIImage>();
        img->SetSprite(ring);
        img->raycastTarget = false;
        // Anchored by fractions, so the filling follows when a layout resizes the ring.
        RectTransform* in = RectTransform::Of(s.CreateGameObject("Inside", rt->transform()));
        // Half the filling's share of the ring, measured out from the centre. An insideScale of
        // 0.6 gives 0.3, so the anchors run from 0.2 to 0.8; with a zero size delta the filling
        // matches that area exactly.
        const float k = l.insideScale * 0.5f;
        in->SetAnchors({0.5f - k, 0.5f - k}, {0.5f + k, 0.5f + k});
        in->SetSizeDelta({0, 0});
        in->SetAnchoredPosition({0, 0});
        auto* fill = in->gameObject()->AddComponent<UIImage>();
        fill->SetSprite(disc);
        fill->raycastTarget = false;
        in->gameObject()->SetActive(false);
        RectTransform* nr = RectTransform::Of(s.CreateGameObject("Number", rt->transform()));
        nr->Stretch();
        auto* num = nr->gameObject()->AddComponent<Text>();
        // The number's font is designed for an indicator of l.size and scales with the requested
        // one: 24 at a design size of 60 becomes 36 at 90. The floor of 1 avoids dividing by zero,
        // and the cast drops any fraction.
        const int fontSize = static_cast<int>(l.number.size * size / std::max(1.0f, l.size));
        num->fontSize = fontSize;
        num->fontStyle = l.number.bold ? FontStyle::Bold : FontStyle::Normal;
        num->alignment = TextAnchor::MiddleCenter;
        num->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        num->raycastTarget = false;
        auto* ind = rt->gameObject()->AddComponent<UIStageIndic>();
        ind->myImage = img;
        ind->myInside = fill;
        ind->myNumber = num;
        // The style carries the same scaled font size as the label, so the two agree when the
        // indicator works from its style.
        ind->numberStyle.indicatorFontSize = fontSize;
        ind->numberStyle.lightInk = l.lightInk;
        ind->numberStyle.darkInk = l.darkInk;
        rt->gameObject()->SetActive(false);
        return rt->gameObject();
    };
}

// The outer area clips and takes drags, while an inner object holds the colours and grows with
// them. The caller adds colours under the returned content; the scroller has references to both
// rectangles and to the layout group.
ColourRow BuildColourRow(UiKit& kit, Transform* parent, const std::string& name, const ColourRowDef& def) {
    ColourRow row;
    row.area = kit.Element(parent, name, def.rect);
    row.area->gameObject()->AddComponent<RectMask2D>();
    auto* hit = row.area->gameObject()->AddComponent<UIImage>();
    hit->SetColor(Color::Clear());  // drags on the row scroll it
    // The width of 10 is a starting value that the size fitter replaces with the width of the
    // children plus spacing and padding. The height is the row's own and is not fitted.
    RectTransform* content =
        kit.Element(row.area->transform(), "Row",
                    UiRect{{0.5f, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {0, 0}, {10, def.rect.size.y}});
    auto* h = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = def.spacing;
    h->padding.left = h->padding.right = def.padding;
    h->childAlignment = TextAnchor::MiddleCenter;
    // Children keep the size they were made with; the group places them without stretching them.
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = row.area->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->horizontal = true;
    // Clamped stops the content at its ends, with no elastic overshoot.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* show = row.area->gameObject()->AddComponent<ScrollShowLong>();
    show->scrollRect = scroll;
    show->contentRT = content;
    show->parentRT = row.area;
    show->layoutGroup = h;
    show->timeToLerp = def.slideSeconds;
    show->waitBeforeSlide = def.slideWait;
    row.content = content->gameObject();
    row.scroller = show;
    return row;
}

// The root carries the counter component and stays active, while the badge and the full badge
// under it are switched separately. Both fill the root, so one can stand in for the other without
// a shift in layout.
ColorNumberIndic* BuildCounter(UiKit& kit, Transform* parent, const CounterDef& def) {
    RectTransform* root = kit.Element(parent, "ColorNumberIndic", def.rect);
    const UiRect whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // The badge (icon, count, caption) hides as one; the full badge takes its place at the end.
    UiCard badge = kit.Card(root->transform(), "CounterBadge", whole, def.style);
    Transform* b = badge.root->transform();
    UIImage* icon = kit.Icon(b, "CounterIcon", def.iconRect, def.icon, def.iconColor);
    Text* number = kit.Label(b, "Count", def.number);
    // A count wider than its rectangle runs past the edge and does not wrap onto a second line.
    number->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    if (!def.caption.text.empty()) kit.Label(b, "Caption", def.caption);
    // What the colours fly to: in the icon's place, and never hidden with the badge, so
    // it is laid out (and so in the right place) even while the count is not shown yet.
    kit.Element(root->transform(), "FlightTarget", def.iconRect);
    UiCard full = kit.Card(root->transform(), "AllIn", whole, def.fullStyle);
    kit.Icon(full.root->transform(), "AllInIcon", def.iconRect, def.fullIcon, def.fullColor);
    kit.Label(full.root->transform(), "AllInText", def.fullText);
    full.root->gameObject()->SetActive(false);
    auto* counter = root->gameObject()->AddComponent<ColorNumberIndic>();
    counter->myCounterText = number;
    counter->myCounterImg = badge.root->gameObject();
    counter->myFullImage = full.root->gameObject();
    counter->popScale = def.popScale;
    counter->popSeconds = def.popSeconds;
    (void)icon;
    return counter;
}

/// Where the colours fly to: the counter's icon.
Transform* CounterTarget(ColorNumberIndic* counter) {
    // A null counter gives null. The search covers direct children, where BuildCounter puts the
    // target, and falls back to the counter's own transform if none has that name.
    if (!counter) return nullptr;
    for (Transform* c : counter->transform()->children())
        if (c->gameObject()->name() == "FlightTarget") return c;
    return counter->transform();
}

// Returns the two value labels for the caller to update; the captions keep their layout text.
Scores BuildScores(UiKit& kit, Transform* parent, const ScoresDef& def) {
    Scores s;
    UiCard card = kit.Card(parent, "Scores", def.rect, def.style);
    Transform* c = card.root->transform();
    kit.Label(c, "ScoreCaption", def.scoreCaption);
    s.score = kit.Label(c, "Score", def.score);
    kit.Label(c, "BestCaption", def.bestCaption);
    s.best = kit.Label(c, "Best", def.best);
    return s;
}

// The result keeps the order of the layout list, which decides the match Find returns when an
// action appears twice.
std::vector<BuiltButton> BuildButtons(UiKit& kit, Transform* parent, const std::vector<PanelButton>& list) {
    std::vector<BuiltButton> out;
    for (const PanelButton& b : list) out.push_back({b.action, kit.Button(parent, b.name, b.button)});
    return out;
}

// Returns the first match, or an empty UiButton when the action is not in the layout, so callers
// must check its button before use.
UiButton Find(const std::vector<BuiltButton>& buttons, const std::string& action) {
    for (const BuiltButton& b : buttons)
        if (b.action == action) return b.ui;
    return {};
}

// Unlike Find, this binds every button with the action, so two buttons sharing one both run the
// handler. An action the layout lacks is passed over silently.
void Bind(const std::vector<BuiltButton>& buttons, const std::string& action, const Object* owner,
          std::function<void()> fn) {
    for (const BuiltButton& b : buttons)
        if (b.action == action && b.ui.button) b.ui.button->onClick.AddBinding(owner, fn);
}

// Empty text alone does not drop the label: with a positive font size it is still built, ready for
// text set later. It is left out, and null returned, when the size is also zero or less.
Text* OptionalLabel(UiKit& kit, Transform* parent, const std::string& name, const UiLabelDef& def) {
    if (def.text.empty() && def.style.size <= 0) return nullptr;
    return kit.Label(parent, name, def);
}

// Without an icon name neither the circle nor the icon is made. The icon is a child of the circle
// and sized from its width, so a width of 100 gives a 56 by 56 icon that moves with the circle.
DialogContents FillDialog(UiKit& kit, Transform* card, const DialogLayout& l) {
    DialogContents d;
    if (!l.icon.empty()) {
        UIImage* circle = kit.Circle(card, "IconCircle", l.iconCircle, l.iconCircleColor);
        const float inner = l.iconCircle.size.x * 0.56f;
        kit.Icon(circle->transform(), "Icon",
                 UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {inner, inner}}, l.icon, l.iconColor);
    }
    d.title = kit.Label(card, "Title", l.title);
    d.text = kit.Label(card, "Text", l.text);
    d.buttons = BuildButtons(kit, card, l.buttons);
    return d;
}

Dialog BuildDialog(UiKit& kit, Transform* parent, const std::string& name, const DialogLayout& l,
                   const UiPopupMotion& motion, bool cover) {
    Dialog d;
    // The popup comes first because its card is the parent of all the contents.
    d.popup = MakePopup(kit, parent, name, l.card, l.cardStyle, motion, cover);
    DialogContents c = FillDialog(kit, d.popup.card.root->transform(), l);
    d.title = c.title;
    d.text = c.text;
    d.buttons = std::move(c.buttons);
    return d;
}

// Returns the animator disabled; the caller enables it to start the pulse. It sits on an object of
// its own under the owner, while the scale it drives is the target's, which may be elsewhere.
Animator* AttentionPulse(GameObject* owner, Transform* target, float scale, float seconds) {
    auto clip = std::make_shared<AnimationClip>("pulse", true);
    const float t = std::max(0.1f, seconds);
    // Starts and ends at 1, so repeats join without a jump. A scale of 1.1 over 0.8 seconds peaks
    // at 0.4 and is back to 1 at 0.8; the floor of 0.1 keeps the keys apart.
    clip->AddTrack("pulse", {{0, 1}, {t * 0.5f, scale}, {t, 1}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("pulse", clip);
    GameObject* host = owner->scene()->CreateGameObject("Attention", owner->transform());
    auto* a = host->AddComponent<Animator>();
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->SetController(ctl);
    Ref<Transform> tr(target);
    a->BindProperty("pulse", [tr](float s) {
        if (tr) tr->SetLocalScale({s, s, 1});
    });
    a->SetEnabled(false);
    return a;
}

}  // namespace tv::panels
