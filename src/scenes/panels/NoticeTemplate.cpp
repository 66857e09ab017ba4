/*
 * Turns a notice layout into a function that builds the notice's objects in whatever scene and
 * parent it is given. The card's fade and vertical offset are two tracks of one animator clip,
 * written back to the card through property bindings, and an event at the end of the clip marks
 * the notice as done. A panel receives one default template plus one for each named kind, all made
 * the same way.
 */
#include "scenes/panels/NoticeTemplate.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/UiKit.h"
#include "shell/Notification.h"
#include "shell/NotificationsPanel.h"

namespace tv {

Template NoticeTemplate(const UiTheme& theme, const NoticeLayout& layout) {
    // The returned function can run long after this call, so it captures copies of the theme and
    // layout, not the references passed in.
    const NoticeLayout l = layout;
    return [theme, l](Scene& s, Transform* parent) {
        UiKit kit(s, theme);
        UiCard card = kit.Card(parent, "Notification", l.card, l.cardStyle);
        GameObject* go = card.root->gameObject();
        auto* group = go->AddComponent<CanvasGroup>();
        group->blocksRaycasts = false;  // a notice never takes a touch meant for the game
        card.body->raycastTarget = false;
        Transform* c = card.root->transform();
        kit.Circle(c, "IconCircle", l.iconCircle, l.iconCircleColor);
        UiRect icon = l.iconCircle;
        // The icon reuses the circle's rectangle at 56% of its size: a circle of 100 gives an icon
        // of 56.
        icon.size = icon.size * 0.56f;
        kit.Icon(c, "Icon", icon, l.icon, l.iconColor);
        Text* header = kit.Label(c, "Header", l.header);
        Text* text = kit.Label(c, "Text", l.text);
        text->resizeTextForBestFit = true;
        text->resizeTextMaxSize = l.text.style.size;
        // Long text may shrink to two thirds of the styled size, from 30 down to 20 for example,
        // and no further.
        text->resizeTextMinSize = l.text.style.size * 2 / 3;

        // The lower bounds keep the fades from having zero or negative length. With 0.3, 2 and 0.5
        // seconds the keys fall at 0, 0.3, 2.3 and 2.8, and Complete is raised at 2.8.
        const float in = std::max(0.05f, l.inSeconds), hold = std::max(0.0f, l.holdSeconds),
                    out = std::max(0.05f, l.outSeconds);
        auto clip = std::make_shared<AnimationClip>("notice");
        clip->AddTrack("alpha", {{0, 0}, {in, 1}, {in + hold, 1}, {in + hold + out, 0}});
        // The value is an offset from the resting place: the card arrives from the full drop and
        // leaves towards half of it.
        clip->AddTrack("drop", {{0, l.drop}, {in, 0}, {in + hold, 0}, {in + hold + out, l.drop * 0.5f}});
        clip->AddEvent(in + hold + out, "Complete");
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddState("notice", clip);
        auto* a = go->AddComponent<Animator>();
        a->updateMode = AnimatorUpdateMode::UnscaledTime;  // notices come and go in a paused game too
        a->SetController(ctl);
        Ref<CanvasGroup> g(group);
        Ref<RectTransform> rt(card.root);
        // The laid-out position is captured once, so each frame's offset is added to a fixed point
        // and does not accumulate.
        const Vec2 home = l.card.pos;
        a->BindProperty("alpha", [g](float v) {
            if (g) g->alpha = v;
        });
        a->BindProperty("drop", [rt, home](float v) {
            if (rt) rt->SetAnchoredPosition({home.x, home.y + v});
        });
        a->SetEnabled(false);
        auto* n = go->AddComponent<Notification>();
        n->myAnimator = a;
        n->myText = text;
        n->myHeader = header;
        go->SetActive(false);
        return go;
    };
}

void SetUpNotices(NotificationsPanel& panel, const UiTheme& theme, const NoticeLayout& layout) {
    panel.notificationsPrefab = NoticeTemplate(theme, layout);
    // Entries with an empty kind are skipped, and a later entry of the same kind replaces an
    // earlier one.
    for (const NoticeKindLook& k : layout.kinds)
        if (!k.kind.empty()) panel.kindPrefabs[k.kind] = NoticeTemplate(theme, layout.OfKind(k));
}

}  // namespace tv
