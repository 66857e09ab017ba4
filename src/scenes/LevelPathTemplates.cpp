/*
 * Turns the level path's layout into templates, each a lambda that builds one fresh object under
 * the parent it is given. Make goes in order of dependency, since later templates hold copies of
 * earlier ones: the level button takes the indicator, the picture display takes the colour dot,
 * both stick fills and the caller's gift button. The lambdas share ownership of the kit and copy
 * the layout values they need, so they stay usable after Make returns. An animator controller is
 * built once and shared by all objects of its template, while its property bindings are made anew
 * for each object.
 */
#include "scenes/LevelPathTemplates.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelButtonLS.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/UiKit.h"
#include "shell/AnimationEvents.h"

namespace tv {

namespace {

// Places a rect of a fixed size by its parent's middle, with pos as the offset from there.
UiRect Centred(Vec2 size, Vec2 pos = {0, 0}) {
    return UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, pos, size};
}

// "Idle" breathes; "act" pops the indicator in, "deact" shrinks it away (it then stays hidden).
std::shared_ptr<const AnimatorController> IndicatorController(const LevelPathLayout& l) {
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    // The peak falls halfway: with the default 1.3 s and 1.07 the scale is 1 at 0, 1.07 at 0.65
    // and 1 again at 1.3. Equal ends let the clip repeat without a jump.
    const float half = l.indicatorPulseSeconds * 0.5f;
    idle->AddTrack("scale", {{0, 1}, {half, l.indicatorPulse}, {l.indicatorPulseSeconds, 1}});
    // A single key holds alpha at 1 for the whole clip.
    idle->AddTrack("alpha", {{0, 1}});
    auto act = std::make_shared<AnimationClip>("Act");
    // Overshoots before it settles: with the default 0.45 s the scale runs from 0.2 to 1.15 at
    // 0.315 s, then back to 1. It ends on the scale and alpha that Idle starts with, so the change
    // of state does not show.
    act->AddTrack("scale", {{0, 0.2f}, {l.actSeconds * 0.7f, 1.15f}, {l.actSeconds, 1}});
    // Fully opaque at half the time, before the scale reaches its peak.
    act->AddTrack("alpha", {{0, 0}, {l.actSeconds * 0.5f, 1}});
    auto deact = std::make_shared<AnimationClip>("Deact");
    deact->AddTrack("scale", {{0, 1}, {l.deactSeconds, 0.5f}});
    deact->AddTrack("alpha", {{0, 1}, {l.deactSeconds, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState("Act", act);
    c->AddState("Deact", deact);
    c->AddTrigger("act");
    c->AddTrigger("deact");
    // Transitions from any state let a trigger cut in at any moment, for example "act" while Deact
    // is still playing.
    c->AddAnyStateTransition("Act").If("act");
    c->AddAnyStateTransition("Deact").If("deact");
    // Exit time 1 is the clip's full length, so Act plays through once before Idle takes over.
    // Deact has no such way out.
    c->AddTransition("Act", "Idle").ExitTime(1);
    return c;
}

// A stick's fill grows from its start to its end; the bended one raises "event1" when full.
std::shared_ptr<const AnimatorController> FillController(float seconds, bool withEvent) {
    auto grow = std::make_shared<AnimationClip>("Fill");
    grow->AddTrack("fill", {{0, 0}, {seconds, 1}});
    // Placed at the time of the last key, so the event comes when the fill reaches 1.
    if (withEvent) grow->AddEvent(seconds, "event1");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fill", grow);
    return c;
}

// The vertical flag decides two things at once: the axis along which the fill grows and whether
// its clip carries "event1".
Template StickFill(const std::shared_ptr<UiKit>& kit, const LevelPathLayout& l, bool vertical) {
    auto controller = FillController(l.stickFillSeconds, vertical);
    const Color color = l.unlockedColor;
    const float width = l.stickWidth;
    return [kit, controller, color, width, vertical](Scene&, Transform* parent) -> GameObject* {
        RectTransform* rt = kit->Fill(parent, "Fill");
        // A corner radius of half the width gives the bar round ends.
        kit->Rounded(rt, color, width * 0.5f);
        auto* a = rt->gameObject()->AddComponent<Animator>();
        // Unscaled time keeps the animation running at its normal speed even when the game's time
        // scale is 0.
        a->updateMode = AnimatorUpdateMode::UnscaledTime;
        a->SetController(controller);
        Ref<RectTransform> self(rt);
        a->BindProperty("fill", [self, vertical](float f) {
            if (!self) return;
            // The fill is sized by its anchor, as a share of the stick: at f = 0.25 a horizontal
            // one reaches a quarter of the way along, whatever the stick's length.
            self->SetAnchorMax(vertical ? Vec2{1, f} : Vec2{f, 1});
            // A zero offset keeps the far corner exactly on the anchor, so no fixed amount is
            // added to that share.
            self->SetOffsetMax({0, 0});
        });
        // The bended stick's fill tells when it is full (a gift on it then opens up).
        auto* events = rt->gameObject()->AddComponent<AnimationEvents>();
        Ref<AnimationEvents> e(events);
        // Bound for both kinds of stick, but the straight one's clip has no event, so there it is
        // not called.
        a->BindEvent("event1", [e] {
            if (e) e->Event1();
        });
        return rt->gameObject();
    };
}

}  // namespace

// The templates are filled in top to bottom, and each one that another needs must be set before
// the copy for that other is taken.
LevelPathTemplates LevelPathTemplates::Make(const std::shared_ptr<UiKit>& kit, const LevelPathLayout& l,
                                            const Template& giftButton) {
    LevelPathTemplates t;
    auto indicator = IndicatorController(l);
    t.currentIndicator = [kit, l, indicator](Scene&, Transform* parent) -> GameObject* {
        RectTransform* rt =
            kit->Element(parent, "CurrentIndicator", Centred({l.indicatorSize, l.indicatorSize}));
        auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
        // The indicator is 236 wide by default and its glow about 319, against 150 for the button,
        // so it must let taps through to what lies beneath.
        group->blocksRaycasts = false;
        kit->Image(rt->transform(), "Glow", Centred({l.indicatorSize * 1.35f, l.indicatorSize * 1.35f}),
                   kit->art().glow(), l.indicatorGlow);
        kit->Ring(rt->transform(), "Ring", Centred({l.indicatorSize, l.indicatorSize}), l.indicatorColor);
        auto* a = rt->gameObject()->AddComponent<Animator>();
        a->updateMode = AnimatorUpdateMode::UnscaledTime;
        a->SetController(indicator);
        Ref<Transform> tr(rt->transform());
        Ref<CanvasGroup> g(group);
        // Drives both axes of the plane and leaves z at 1.
        a->BindProperty("scale", [tr](float s) {
            if (tr) tr->SetLocalScale({s, s, 1});
        });
        a->BindProperty("alpha", [g](float v) {
            if (g) g->alpha = v;
        });
        return rt->gameObject();
    };

    // A local copy, because the lambda below must hold the template itself and not refer to t,
    // which is local to this call.
    const Template indicatorTemplate = t.currentIndicator;
    // The root takes the taps and everything seen hangs under "Visual", so shrinking the visual on
    // a press leaves the tappable area as it was.
    t.levelButton = [kit, l, indicatorTemplate](Scene&, Transform* parent) -> GameObject* {
        const float s = l.buttonSize;
        RectTransform* root = kit->Element(parent, "LevelButton", Centred({s, s}));
        auto* hit = root->gameObject()->AddComponent<UIImage>();
        hit->SetSprite(kit->art().circle());
        // Fully transparent: this image is there to be hit, not seen.
        hit->SetColor(Color::Clear());
        RectTransform* visual = kit->Fill(root->transform(), "Visual");
        kit->Image(visual->transform(), "Shadow", Centred({s * 1.3f, s * 1.3f}, {0, -10}), kit->art().glow(),
                   kit->theme().palette.shadow);
        kit->Circle(visual->transform(), "Rim", Centred({s, s}), l.buttonRim);
        // 16 smaller than the rim below it: at the default 150 the disc is 134 wide and 8 of the
        // rim shows all round.
        UIImage* disc = kit->Circle(visual->transform(), "Disc", Centred({s - 16, s - 16}), l.lockedColor);
        kit->Ring(visual->transform(), "Shine", Centred({s - 16, s - 16}), Color(1, 1, 1, 0.12f), true);
        Text* label =
            kit->Label(visual->transform(), "Label", Centred({s, s * 0.5f}, {0, 4}), "", l.buttonLabel);
        // Sits below the number: with the default 150 its centre is 45 under the button's middle.
        UIImage* lock =
            kit->Icon(visual->transform(), "Lock", Centred({l.lockIconSize, l.lockIconSize}, {0, -s * 0.3f}),
                      "lock", l.lockIcon);
        auto* button = root->gameObject()->AddComponent<Button>();
        // The button's state colours go to the disc, as tinting the transparent hit image would
        // show nothing.
        button->targetGraphic = disc;
        button->colors.pressedColor = kit->theme().Button("primary").pressedTint;
        button->colors.disabledColor = Color::White();  // a locked level keeps its own tint
        auto* press = root->gameObject()->AddComponent<PressFeedback>();
        press->control = button;
        press->visual = visual->transform();
        press->pressScale = kit->theme().motion.pressScale;
        auto* b = root->gameObject()->AddComponent<LevelButtonLS>();
        b->myLvlText = label;
        b->myInnerImage = disc;
        b->meAsButton = button;
        b->lockIcon = lock->gameObject();
        b->lockedTextColor = l.lockedLabel;
        b->unlockedTextColor = l.buttonLabel.color;
        // Only the template is handed over; no indicator is made along with the button.
        b->currentIndicPref = indicatorTemplate;
        return root->gameObject();
    };

    t.colourDot = [kit, l](Scene&, Transform* parent) -> GameObject* {
        return kit->Circle(parent, "Colour", Centred({l.colourDotSize, l.colourDotSize}), Color::White())
            ->gameObject();
    };
    t.straightStickFill = StickFill(kit, l, false);
    t.bendedStickFill = StickFill(kit, l, true);

    // Copies again, for the same reason as the indicator's: the picture's lambda outlives t.
    const Template dot = t.colourDot, fillH = t.straightStickFill, fillV = t.bendedStickFill;
    // Children are added from back to front: ring, body, image, plain card, lock badge. As with
    // the level button, the root is hit and "Visual" is what a press moves.
    t.galleryPicture = [kit, l, dot, fillH, fillV, giftButton](Scene&, Transform* parent) -> GameObject* {
        const float s = l.pictureSize;
        RectTransform* root = kit->Element(parent, "Picture", Centred({s, s}));
        auto* hit = root->gameObject()->AddComponent<UIImage>();
        hit->SetColor(Color::Clear());
        RectTransform* visual = kit->Fill(root->transform(), "Visual");
        // The ring's corners are rounder by exactly its width, 44 + 10 = 54 by default, so the
        // band is equally wide round the corners.
        const float ringR = l.pictureRadius + l.ringWidth;
        // Not a hollow shape but a bigger card behind the body: by default 300 + 2 * 10 = 320
        // wide, of which the body leaves a band of 10 uncovered.
        UiCard ringCard =
            kit->Card(visual->transform(), "Ring",
                      UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2 * l.ringWidth, 2 * l.ringWidth}},
                      UiCardStyle{l.lockedColor, ringR, true, {1, 1, 1, 0}});
        // The decorations ignore raycasts, which leaves the taps to the root's transparent image.
        ringCard.body->raycastTarget = false;
        UiCard body =
            kit->Card(visual->transform(), "Body", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                      UiCardStyle{l.pictureCard, l.pictureRadius, false, {1, 1, 1, 0}});
        body.body->raycastTarget = false;
        // Inset on all sides: with the defaults the image is 300 - 2 * 22 = 256 wide.
        RectTransform* imgRt = kit->Element(
            visual->transform(), "Image",
            UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * l.imageInset, -2 * l.imageInset}});
        auto* raw = imgRt->gameObject()->AddComponent<RawImage>();
        raw->raycastTarget = false;
        // A new display starts with the image off and the plain card on.
        imgRt->gameObject()->SetActive(false);
        // The plain card: the picture's name over a row of its colours.
        RectTransform* card = kit->Fill(visual->transform(), "Placeholder");
        Text* name = kit->Label(card->transform(), "Name", Centred({s - 40, 70}, {0, 40}), "", l.pictureName);
        // A long name shrinks to fit, down to half the style's size, so from 40 to 20 by default.
        name->resizeTextForBestFit = true;
        name->resizeTextMaxSize = l.pictureName.size;
        name->resizeTextMinSize = l.pictureName.size / 2;
        RectTransform* row =
            kit->Element(card->transform(), "Colours", Centred({s - 40, l.colourDotSize}, {0, -40}));
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->spacing = l.colourDotGap;
        h->childAlignment = TextAnchor::MiddleCenter;
        // The group only places the dots; neither their size nor the spare room is shared out, so
        // they keep the size their template gave them.
        h->childControlWidth = h->childControlHeight = false;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        // A lock badge on the top corner while the picture is not reached.
        RectTransform* badge = kit->Element(visual->transform(), "LockBadge",
                                            UiRect{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-34, -34}, {76, 76}});
        kit->Circle(badge->transform(), "Disc", Centred({76, 76}), l.lockedColor);
        kit->Icon(badge->transform(), "Icon", Centred({40, 40}), "lock", l.lockIcon);
        GameObject* lock = badge->gameObject();

        auto* button = root->gameObject()->AddComponent<Button>();
        button->targetGraphic = body.body;
        button->colors.disabledColor = Color::White();
        auto* press = root->gameObject()->AddComponent<PressFeedback>();
        press->control = button;
        press->visual = visual->transform();
        // Hands the parts built above to the component, with the templates it needs for dots,
        // fills and the gift button.
        auto* g = root->gameObject()->AddComponent<GalleryPicLS>();
        g->meAsButton = button;
        g->myGalRawImage = raw;
        g->myPaperImg = body.body;
        g->paperColor = l.paperColor;
        g->lockedPaperColor = l.lockedPaperColor;
        g->imageInset = l.imageInset;
        g->myPlaceholder = card->gameObject();
        g->myNameText = name;
        g->myLockIcon = lock;
        g->myRingImg = ringCard.body;
        g->myColourRow = row->transform();
        g->colourDotPref = dot;
        g->coloursShown = l.coloursShown;
        g->unpaintedColor = l.unpaintedColor;
        g->lockedColor = l.lockedColor;
        g->unlockedColor = l.unlockedColor;
        g->stickFillPref = fillH;
        g->bendStickFillPref = fillV;
        // Only the slot's position is used here, not its size.
        g->posForGiftButton = l.giftSlot.pos;
        g->posForGiftWithoutStick = l.giftWithoutStick;
        g->giftButtonPref = giftButton;
        // Looked up once, when the display is made: it is false in a build without that scene.
        g->canOpen = kit->scene().engine().scenes().Has("ColorizerScene");
        Ref<GalleryPicLS> me(g);
        // The binding holds a Ref and tests it, so a click does nothing once the component is
        // gone.
        button->onClick.AddBinding(g, [me] {
            if (me) me->OpenColorizerScene();
        });
        return root->gameObject();
    };

    t.straightStick = [kit, l](Scene&, Transform* parent) -> GameObject* {
        RectTransform* rt = kit->Element(parent, "Stick", Centred({l.straightStickLength, l.stickWidth}));
        kit->Rounded(rt, l.lockedColor, l.stickWidth * 0.5f);
        return rt->gameObject();
    };
    t.bendedStick = [kit, l](Scene&, Transform* parent) -> GameObject* {
        // Anchored and pivoted at the bottom middle, so a change of height makes the stick grow
        // upwards from its start.
        RectTransform* rt = kit->Element(parent, "BendedStick",
                                         UiRect{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 0}, {l.stickWidth, 100}});
        kit->Rounded(rt, l.lockedColor, l.stickWidth * 0.5f);
        return rt->gameObject();
    };
    return t;
}

}  // namespace tv
