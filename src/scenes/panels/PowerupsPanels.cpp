/*
 * Builds the power-up buttons and the video offers from layout data and stores the resulting
 * objects in a PowerupsManager, which answers their presses. BuildGamePowerups fills a manager it
 * is given and also links the pause manager and, when there is one, the drawers manager;
 * BuildMenuPowerups adds its own manager to the slot's object. Both make their buttons with
 * MakeButton and end with BuildOffers, which puts the dialogs on a canvas of their own.
 */
#include "scenes/panels/PowerupsPanels.h"

#include "drawing/SpriteDrawersManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/ExtraLinesButton.h"
#include "hud/PowerupsManager.h"
#include "hud/SlowdonwPowerUpIndic.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/PanelParts.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

namespace {

// What MakeButton hands back: the button and the text on its badge, which the builders pass on to
// the manager.
struct PowerupButton {
    UiButton ui;
    Text* count = nullptr;
};

// The badge sits under the button's visual and takes no raycasts, so it does not catch a press
// meant for the button. The count text is stretched over the whole badge and reads "0" until
// something else sets it.
PowerupButton MakeButton(UiKit& kit, Transform* parent, const std::string& name,
                         const PowerupButtonLook& look) {
    PowerupButton b;
    b.ui = kit.Button(parent, name, look.button);
    UiCard badge = kit.Card(b.ui.visual, "Count", look.badge, look.badgeStyle);
    badge.body->raycastTarget = false;
    b.count = kit.Label(badge.root->transform(), "CountText",
                        UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "0", look.badgeText);
    return b;
}

// Binds a press to a member function of `m`. The handler holds a Ref and tests it at each press,
// so a press after the manager is gone does nothing; a null button is skipped.
template <class M>
void OnClick(Button* b, PowerupsManager* m, M method) {
    if (!b) return;
    Ref<PowerupsManager> r(m);
    b->onClick.AddBinding(m, [r, method] {
        if (r) (r.get()->*method)();
    });
}

/// The backdrop and the four small panels: two offers of a video and two thank-yous.
void BuildOffers(UiKit& kit, const PowerupsLayout& l, const UiPopupMotion& motion, PowerupsManager& m) {
    Transform* canvas = kit.Canvas("PowerupsCanvas", 20);
    RectTransform* backdrop = kit.Fill(canvas, "PowerupsBackdrop");
    backdrop->gameObject()->AddComponent<UIImage>()->SetColor(l.backdrop);
    auto* close = backdrop->gameObject()->AddComponent<Button>();
    OnClick(close, &m, &PowerupsManager::ClickParentPanel);
    m.parentPanel = backdrop->gameObject();
    // The four dialogs share the one backdrop as parent, so each is built with `cover` false. This
    // lambda may capture by reference because it is used only within this function; the press
    // handlers outlive it and so carry their own Ref.
    auto dialog = [&](const char* name, const DialogLayout& layout) {
        panels::Dialog d = panels::BuildDialog(kit, backdrop->transform(), name, layout, motion, false);
        panels::Bind(d.buttons, "ok", &m, [r = Ref<PowerupsManager>(&m)] {
            if (r) r->CloseAll();
        });
        return d;
    };
    panels::Dialog life = dialog("VidForLifePanel", l.watchForHealth);
    panels::Bind(life.buttons, "watch", &m, [r = Ref<PowerupsManager>(&m)] {
        if (r) r->WatchForHealth();
    });
    panels::Dialog slow = dialog("VidForTimeSlowPanel", l.watchForSlowdown);
    panels::Bind(slow.buttons, "watch", &m, [r = Ref<PowerupsManager>(&m)] {
        if (r) r->WatchForTimeSlow();
    });
    m.vidForLifePnl = life.popup.root->gameObject();
    m.vidForTimeSlowPnl = slow.popup.root->gameObject();
    m.givenLifePnl = dialog("GivenLifePanel", l.givenHealth).popup.root->gameObject();
    m.givenTimeSlowPnl = dialog("GivenTimeSlowPanel", l.givenSlowdown).popup.root->gameObject();
    // Switched off last, which hides the dialogs under it too, whatever their own active state.
    backdrop->gameObject()->SetActive(false);
}

}  // namespace

// `drawers` may be null: the extra-lines button is still built, but its press is then bound to
// nothing here.
void BuildGamePowerups(UiKit& kit, Transform* hud, const PowerupsLayout& l, const UiPopupMotion& motion,
                       PowerupsManager& m, PauseAndTimeManager& pause, SpriteDrawersManager* drawers) {
    m.pauseManager = &pause;
    PowerupButton health = MakeButton(kit, hud, "HealthPowerUp", l.health);
    OnClick(health.ui.button, &m, &PowerupsManager::ClickHealthPU);
    m.healthButtonsGP_GO = health.ui.root->gameObject();
    m.healthHealersGPText = health.count;

    PowerupButton slow = MakeButton(kit, hud, "SlowdownPowerUp", l.slowdown);
    OnClick(slow.ui.button, &m, &PowerupsManager::ClikTimePU);
    m.timeButtonsGP_GO = slow.ui.root->gameObject();
    m.timeSloGPText = slow.count;
    // While a slowdown runs, a ring round the button empties; otherwise a quiet rim shows.
    UIImage* rim =
        kit.Ring(slow.ui.visual, "Rim", l.slowdown.ring,
                 {l.slowdown.ringColor.r, l.slowdown.ringColor.g, l.slowdown.ringColor.b, 0.25f}, true);
    // Same rectangle as the rim and made after it, so it draws over it. It starts inactive, which
    // leaves only the rim in view.
    UIImage* ring = kit.Ring(slow.ui.visual, "Left", l.slowdown.ring, l.slowdown.ringColor);
    ring->type = UIImage::Type::Filled;
    ring->fillMethod = UIImage::FillMethod::Radial360;
    ring->gameObject()->SetActive(false);
    // The link goes both ways: the indicator gets the pause manager, and the pause manager gets
    // the indicator.
    auto* indic = slow.ui.root->gameObject()->AddComponent<SlowdonwPowerUpIndic>();
    indic->myFillImage = ring;
    indic->myArrows = rim->gameObject();
    indic->pauseTimeManager = &pause;
    pause.slowdownPowerUpIndic = indic;

    PowerupButton lines = MakeButton(kit, hud, "ExtraLinesButton", l.lines);
    // Without an icon in the data there is no switch component and no toggle, yet the button and
    // its count are still handed to the manager below.
    if (lines.ui.icon) {
        // The "on" look: a lit disc behind the icon.
        RectTransform* iconRt = lines.ui.icon->rectTransform();
        // The disc is sized from the button: one 100 units wide gets a disc of 78.
        UIImage* filling =
            kit.Circle(lines.ui.visual, "Filling",
                       UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, l.lines.button.rect.size * 0.78f},
                       l.linesFilling);
        filling->transform()->SetSiblingIndex(1);  // over the card, under the icon row
        (void)iconRt;
        auto* elb = lines.ui.root->gameObject()->AddComponent<ExtraLinesButton>();
        elb->fillingImage = filling->gameObject();
        elb->linesImg = lines.ui.icon;
        elb->lightColor = l.linesLight;
        elb->darkColor = l.linesDark;
        elb->myButton = lines.ui.button;
        // This press belongs to the drawers manager, unlike the other buttons' presses, which go
        // to the power-ups manager.
        if (drawers) {
            drawers->extraLinesButton = elb;
            Ref<SpriteDrawersManager> d(drawers);
            lines.ui.button->onClick.AddBinding(drawers, [d] {
                if (d) d->ToggleSecondLine();
            });
        }
    }
    m.extraLinesCont = lines.ui.root->gameObject();
    m.extraLinesText = lines.count;
    BuildOffers(kit, l, motion, m);
}

// Fills the manager's menu fields (healthButtonsGO, timeButtonsGO and their texts), where the game
// form fills the GP ones. The pause manager and the extra-lines fields are not set here.
PowerupsManager* BuildMenuPowerups(UiKit& kit, Transform* slot, const PowerupsLayout& l,
                                   const UiPopupMotion& motion) {
    auto* m = slot->gameObject()->AddComponent<PowerupsManager>();
    PowerupButton health = MakeButton(kit, slot, "MenuHealthPowerUp", l.menuHealth);
    OnClick(health.ui.button, m, &PowerupsManager::ClickHealthPU);
    m->healthButtonsGO = health.ui.root->gameObject();
    m->healthHealersText = health.count;
    PowerupButton slow = MakeButton(kit, slot, "MenuSlowdownPowerUp", l.menuSlowdown);
    OnClick(slow.ui.button, m, &PowerupsManager::ClikTimePU);
    m->timeButtonsGO = slow.ui.root->gameObject();
    m->timeSloText = slow.count;
    // Outside play every count shows, so the player learns of the offers.
    m->healthEverShown = m->slowdownEverShown = true;
    BuildOffers(kit, l, motion, *m);
    return m;
}

}  // namespace tv
