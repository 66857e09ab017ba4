/*
 * Builds the dialogs that belong to the app rather than to one level: the video host with its two
 * notices, the message box and the rate panel. The notices and the message box take their pop-up
 * from BuildDialog and close through its BigPanelsAnims; the rate panel fills a plain card instead
 * and gets two animators from TriggerFade. Button handlers keep a Ref to their panel and test it
 * before the call. CreateVideos hands back a host that already exists, while the other two
 * builders make a new panel on every call.
 */
#include "scenes/panels/AppPanels.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/BuildConfig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/SceneData.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/PanelParts.h"
#include "services/Videos.h"
#include "shell/BigPanelsAnims.h"
#include "shell/MessageBox.h"
#include "shell/MessageBoxCanvas.h"
#include "shell/NoVidPnl.h"
#include "shell/RatePanel.h"

namespace tv {

AppPanelsLayout AppPanelsLayout::Load(const Engine& engine) {
    AppPanelsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "app_panels"), l);
    return l;
}

namespace {

constexpr int kVideoNoticesOrder = 25000;  // over every scene's canvases, under the video itself
constexpr int kMessageBoxOrder = 24000;

// Builds one notice from a dialog layout and puts the NoVidPnl behaviour on the pop-up's root.
// Both notices share this class and differ only in name and layout.
NoVidPnl* MakeNotice(UiKit& kit, Transform* canvas, const char* name, const DialogLayout& layout,
                     const UiPopupMotion& motion) {
    panels::Dialog d = panels::BuildDialog(kit, canvas, name, layout, motion);
    auto* panel = d.popup.root->gameObject()->AddComponent<NoVidPnl>();
    panel->panelAnims = d.popup.anims;
    Ref<NoVidPnl> r(panel);
    panels::Bind(d.buttons, "ok", panel, [r] {
        if (r) r->Close();
    });
    return panel;
}

}  // namespace

Videos* CreateVideos(Engine& engine) {
    // This check comes before the layout is read, so a repeated call costs nothing and adds no
    // second host.
    if (Videos* v = Videos::Instance.get()) return v;
    Scene& keep = engine.scenes().persistentScene();
    const AppPanelsLayout l = AppPanelsLayout::Load(engine);
    Videos* made = nullptr;
    // The maker writes its result through a reference to `made`, so the host is known here once
    // Instantiate has run it.
    keep.Instantiate([&](Scene& scene, Transform* parent) {
        UiKit kit(scene, UiTheme::Load(engine));
        GameObject* go = scene.CreateGameObject("Videos", parent);
        made = go->AddComponent<Videos>();
        Transform* canvas = kit.Canvas("VideoNoticesCanvas", kVideoNoticesOrder);
        // The canvas goes under the host's own object, so the notices live in the persistent scene
        // together with the host that points at them.
        canvas->SetParent(go->transform(), false);
        made->noVideoPanel = MakeNotice(kit, canvas, "NoVideoPanel", l.noVideo, l.motion);
        made->vidSkippedPnl = MakeNotice(kit, canvas, "VideoSkippedPanel", l.videoSkipped, l.motion);
        return go;
    });
    return made;
}

MessageBox* BuildMessageBox(UiKit& kit, Transform* parent, const DialogLayout& layout,
                            const UiPopupMotion& motion) {
    // Theme, layout and motion are copied because the templates below outlive this call and its
    // reference parameters.
    const UiTheme theme = kit.theme();
    const DialogLayout l = layout;
    const UiPopupMotion m = motion;
    // One copy: the pop-up on whatever canvas it is attached to.
    auto copy = std::make_shared<Template>();
    *copy = [theme, l, m](Scene& s, Transform* at) {
        // A fresh kit is made for the scene passed in, which need not be the one the original was
        // built in.
        UiKit k(s, theme);
        panels::Dialog d = panels::BuildDialog(k, at, "MessageBox", l, m);
        auto* box = d.popup.root->gameObject()->AddComponent<MessageBox>();
        box->myText = d.text;
        box->myAnims = d.popup.anims;
        Ref<MessageBox> r(box);
        panels::Bind(d.buttons, "ok", box, [r] {
            if (r) r->Ok();
        });
        return d.popup.root->gameObject();
    };
    Template canvasPref = [theme](Scene& s, Transform*) {
        UiKit k(s, theme);
        Transform* c = k.Canvas("MessageBoxCanvas", kMessageBoxOrder);
        c->gameObject()->AddComponent<MessageBoxCanvas>();
        return c->gameObject();
    };
    // The original comes from the same maker as its later copies, so they look and behave alike.
    // Only the original gets the two templates below; a copy has its text, animations and button
    // but nothing to make further copies from.
    GameObject* go = (*copy)(kit.scene(), parent);
    auto* box = go->GetComponent<MessageBox>();
    // The copies are made from the same template (it does not hold itself, only a copy of its maker).
    const Template maker = *copy;
    box->myPrefab = maker;
    box->msgBoxCanvasPref = canvasPref;
    go->SetActive(false);
    return box;
}

namespace {

/// Fades `group` (and grows `scale`, when given) in on "open" and out on "close";
/// `closed` runs at the end of the closing. With `autoOpen` it opens as soon as it is shown.
Animator* TriggerFade(GameObject* on, CanvasGroup* group, Transform* scale, const UiPopupMotion& m,
                      bool autoOpen, std::function<void()> closed) {
    // The floor of 0.05 s keeps the key times apart when a layout asks for zero. With the default
    // 0.32 s opening, alpha is full at 0.192 s, the scale peaks at 0.224 s and settles at 1 at
    // 0.32 s.
    const float o = std::max(0.05f, m.openSeconds), c = std::max(0.05f, m.closeSeconds);
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->AddTrack("alpha", {{0, 0}});
    idle->AddTrack("scale", {{0, m.startScale}});
    auto open = std::make_shared<AnimationClip>("open");
    open->AddTrack("alpha", {{0, 0}, {o * 0.6f, 1}});
    open->AddTrack("scale", {{0, m.startScale}, {o * 0.7f, m.overshoot}, {o, 1}});
    auto close = std::make_shared<AnimationClip>("close");
    close->AddTrack("alpha", {{0, 1}, {c, 0}});
    close->AddTrack("scale", {{0, 1}, {c, m.startScale}});
    close->AddEvent(c, "Closed");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("idle", idle);
    ctl->AddState("open", open);
    ctl->AddState("close", close);
    ctl->AddTrigger("open");
    ctl->AddTrigger("close");
    // Without a condition the idle state gives way by itself; otherwise it holds alpha 0 and the
    // start scale until the "open" trigger is set.
    if (autoOpen)
        ctl->AddTransition("idle", "open");
    else
        ctl->AddTransition("idle", "open").If("open");
    ctl->AddTransition("open", "close").If("close");
    // The way back from "close" lets the same animator serve again without passing through "idle".
    ctl->AddTransition("close", "open").If("open");
    auto* a = on->AddComponent<Animator>();
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->SetController(ctl);
    Ref<CanvasGroup> g(group);
    a->BindProperty("alpha", [g](float v) {
        if (!g) return;
        g->alpha = v;
        // Touches are blocked only while the group can be seen, so a faded-out panel does not
        // swallow input meant for what lies behind it.
        g->blocksRaycasts = v > 0.01f;
    });
    if (scale) {
        Ref<Transform> t(scale);
        a->BindProperty("scale", [t](float v) {
            if (t) t->SetLocalScale({v, v, 1});
        });
    }
    if (closed) a->BindEvent("Closed", std::move(closed));
    return a;
}

}  // namespace

RatePanel* BuildRatePanel(UiKit& kit, Transform* parent, const DialogLayout& layout,
                          const UiPopupMotion& motion) {
    RectTransform* root = kit.Fill(parent, "RatePanelParent");
    auto* cover = root->gameObject()->AddComponent<CanvasGroup>();
    root->gameObject()->AddComponent<UIImage>()->SetColor(kit.theme().palette.overlay);
    UiCard card = kit.Card(root->transform(), "RatePanel", layout.card, layout.cardStyle);
    auto* cardGroup = card.root->gameObject()->AddComponent<CanvasGroup>();
    panels::DialogContents d = panels::FillDialog(kit, card.root->transform(), layout);
    auto* rate = root->gameObject()->AddComponent<RatePanel>();
    rate->parentPanel = root->gameObject();
    Ref<RatePanel> r(rate);
    // The cover opens by itself when the root is shown, and the end of its closing deactivates the
    // panel. RatePanel has to exist before this line because the callback holds a Ref to it.
    rate->parentPanelAnimator = TriggerFade(root->gameObject(), cover, nullptr, motion, true, [r] {
        if (r) r->Deactivate();
    });
    // The card has its own animator, which waits for the "open" trigger and is the one that also
    // scales. It has no closing callback, as the cover's already ends the panel.
    rate->myAnimator =
        TriggerFade(card.root->gameObject(), cardGroup, card.root->transform(), motion, false, nullptr);
    panels::Bind(d.buttons, "ok", rate, [r] {
        if (r) r->Rate();
    });
    panels::Bind(d.buttons, "no", rate, [r] {
        if (r) r->Hide();
    });
    // Without a BuildConfig the panel keeps the store address it was constructed with.
    if (const BuildConfig* config = kit.scene().engine().Get<BuildConfig>())
        rate->storeUrl = config->Get("share_link_android").value_or("");
    root->gameObject()->SetActive(false);
    return rate;
}

}  // namespace tv
