/*
 * Builds a pop-up whose opening and closing are steered by one bool on its animator, with
 * BigPanelsAnims attached to the same root. PopupController turns the motion numbers into three
 * clips and the transitions between them, and MakePopup creates the objects and binds the clips'
 * tracks to the group and the card. The popup is returned inactive, so the caller has to activate
 * its root before anything shows.
 */
#include "scenes/kit/UiPopup.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "shell/BigPanelsAnims.h"

namespace tv {

// Fields not set here, such as drop and overshoot, keep the defaults of UiPopupMotion.
UiPopupMotion PopupMotionOf(const UiTheme& theme) {
    UiPopupMotion m;
    m.openSeconds = theme.motion.panelOpenSeconds;
    m.closeSeconds = theme.motion.panelCloseSeconds;
    m.startScale = theme.motion.panelStartScale;
    return m;
}

namespace {

std::shared_ptr<AnimatorController> PopupController(const UiPopupMotion& m) {
    // The floor keeps the keys of a clip apart in time even if the theme gives a duration of 0.
    const float o = std::max(0.05f, m.openSeconds), c = std::max(0.05f, m.closeSeconds);
    auto entry = std::make_shared<AnimationClip>("ENTRY");
    entry->AddTrack("alpha", {{0, 0}});
    entry->AddTrack("slide", {{0, -m.drop}});
    entry->AddTrack("scale", {{0, m.startScale}});
    auto open = std::make_shared<AnimationClip>("fade1");
    open->AddTrack("alpha", {{0, 0}, {o * 0.6f, 1}});
    open->AddTrack("slide", {{0, -m.drop}, {o * 0.7f, 8}, {o, 0}});
    open->AddTrack("scale", {{0, m.startScale}, {o * 0.7f, m.overshoot}, {o, 1}});
    // Events sit at half and at full length in both directions; with openSeconds at 0.4 they come
    // at 0.2 s and 0.4 s.
    open->AddEvent(o * 0.5f, "MidEvent");
    open->AddEvent(o, "OpenAnimationFinished");
    auto close = std::make_shared<AnimationClip>("fade1_backwards");
    close->AddTrack("alpha", {{0, 1}, {c, 0}});
    close->AddTrack("slide", {{0, 0}, {c, -m.drop * 0.5f}});
    close->AddTrack("scale", {{0, 1}, {c, m.startScale}});
    close->AddEvent(c * 0.5f, "MidEvent");
    close->AddEvent(c, "CloseAnimationFinished");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("ENTRY", entry);
    ctl->AddState("fade1", open);
    ctl->AddState("fade1_backwards", close);
    ctl->AddBool(BigPanelsAnims::toCloseTransit, false);
    // The bool starts false, so ENTRY passes on to fade1 without any call. Afterwards its value
    // picks the direction, and flipping it back and forth moves between the two fades.
    ctl->AddTransition("ENTRY", "fade1").IfNot(BigPanelsAnims::toCloseTransit);
    ctl->AddTransition("fade1", "fade1_backwards").If(BigPanelsAnims::toCloseTransit);
    ctl->AddTransition("fade1_backwards", "fade1").IfNot(BigPanelsAnims::toCloseTransit);
    return ctl;
}

}  // namespace

UiPopup MakePopup(UiKit& kit, Transform* parent, const std::string& name, const UiRect& cardRect,
                  const UiCardStyle& style, const UiPopupMotion& motion, bool cover) {
    UiPopup p;
    p.root = kit.Fill(parent, name);
    p.group = p.root->gameObject()->AddComponent<CanvasGroup>();
    if (cover) {
        auto* img = p.root->gameObject()->AddComponent<UIImage>();
        img->SetColor(kit.theme().palette.overlay);
    }
    p.card = kit.Card(p.root->transform(), "Card", cardRect, style);

    p.animator = p.root->gameObject()->AddComponent<Animator>();
    p.animator->updateMode = AnimatorUpdateMode::UnscaledTime;  // panels move while the game is frozen
    p.animator->SetController(PopupController(motion));
    Ref<CanvasGroup> group = p.group;
    Ref<RectTransform> card = p.card.root;
    const Vec2 home = cardRect.pos;
    // Named lambdas, because the animator bindings and restLook below share them.
    auto alpha = [group](float a) {
        if (!group) return;
        group->alpha = a;
        group->blocksRaycasts = a > 0.01f;
    };
    auto slide = [card, home](float y) {
        if (card) card->SetAnchoredPosition({home.x, home.y + y});
    };
    auto scale = [card](float s) {
        if (card) card->transform()->SetLocalScale({s, s, 1});
    };
    p.animator->BindProperty("alpha", alpha);
    p.animator->BindProperty("slide", slide);
    p.animator->BindProperty("scale", scale);

    p.anims = p.root->gameObject()->AddComponent<BigPanelsAnims>();
    p.anims->myAnimator = p.animator;
    // Puts the popup straight into the pose in which fade1 ends: opaque, at home and at full
    // scale.
    p.anims->restLook = [alpha, slide, scale] {
        alpha(1);
        slide(0);
        scale(1);
    };
    // Deactivated last, when all components are wired up.
    p.root->gameObject()->SetActive(false);
    return p;
}

}  // namespace tv
