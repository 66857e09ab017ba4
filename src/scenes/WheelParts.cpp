/*
 * Builds the prize wheel from shared parts in the forms its callers need. BuildWheelParts creates
 * the face, pointer, spin buttons, countdown and odds panel and wires them to one WheelOfFortune
 * on the given owner; BuildWheelPanel wraps that in a hidden pop-up and adds opening and closing.
 * BuildWheelCountdown makes a separate pill that shows the countdown and runs a given action when
 * pressed. Esc is offered as a function in the returned parts that tells whether it used the
 * press, so a caller can pass an unused one on.
 */
#include "scenes/WheelParts.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelFace.h"
#include "rewards/WheelOdds.h"
#include "rewards/WheelOfFortune.h"
#include "rewards/WheelOfFortuneTicker.h"
#include "rewards/WheelTuning.h"
#include "scenes/kit/PanelShow.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiTurn.h"
#include "services/Videos.h"

namespace tv {

namespace {

using Icons = std::map<ResourceType, std::shared_ptr<Sprite>>;

// The map may lack entries: it is empty without a Resources service, and names that do not parse
// as a resource type are skipped. Readers therefore look icons up with find and leave the picture
// empty when there is none.
Icons LoadIcons(Engine& engine, const FortuneWheelLayout& l) {
    Icons out;
    Resources* res = engine.Get<Resources>();
    if (!res) return out;
    for (const auto& [type, sprite] : l.art.icons)
        if (auto t = ParseResourceType(type)) out[*t] = res->LoadSprite(sprite);
    return out;
}

// Positions count from the parent's middle, which lets the wheel place its icons by angle and
// distance.
UiRect Centred(Vec2 pos, Vec2 size) {
    return UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, pos, size};
}

// A kit panel that waits switched off and opens with its animation whenever it is shown.
UiPanel HiddenPanel(UiKit& kit, Transform* parent, const std::string& name, const UiRect& card,
                    const UiCardStyle& style, PanelShow** show) {
    // The panel goes inactive once its PanelShow has the animator and closing time, so showing it
    // needs no more setup. The out pointer may be null when the caller has no use for the
    // PanelShow.
    UiPanel p = kit.Panel(parent, name, card, style);
    auto* s = p.root->gameObject()->AddComponent<PanelShow>();
    s->animator = p.animator;
    s->closeSeconds = kit.theme().motion.panelCloseSeconds;
    p.root->gameObject()->SetActive(false);
    if (show) *show = s;
    return p;
}

// The template runs long after this call, so it owns what it needs: a shared pointer keeps the kit
// alive, and the layout and icons are copied. References to the caller's locals would dangle by
// then.
Template PrizePanelTemplate(std::shared_ptr<UiKit> kitPtr, const FortuneWheelLayout& l, const Icons& icons) {
    return [kitPtr, l, icons](Scene&, Transform* parent) {
        UiKit& kit = *kitPtr;
        PanelShow* show = nullptr;
        UiPanel p = HiddenPanel(kit, parent, "SpinPrizePnl", l.panels.prizeCard, l.panels.cardStyle, &show);
        Transform* card = p.card.root->transform();
        auto* prize = p.root->gameObject()->AddComponent<SpinPrizePnl>();
        kit.Label(card, "Title", l.panels.prizeTitle);
        kit.Image(card, "Glow", l.panels.prizeGlow, kit.art().glow(), l.panels.prizeGlowColor);
        // Starts without a picture; the prize component gets this image together with the icon
        // map, so it can fill in the prize that was won.
        UIImage* icon = kit.Image(card, "Icon", l.panels.prizeIcon, nullptr, Color::White());
        icon->preserveAspect = true;
        prize->myIcon = icon;
        prize->icons = icons;
        prize->myText = kit.Label(card, "Won", l.panels.prizeText);
        Ref<PanelShow> s(show);
        // Answers false once the PanelShow is gone.
        prize->playCloseAnimation = [s] { return s && s->Hide(true); };
        UiButton ok = kit.Button(card, "OkButton", l.panels.okButton);
        Ref<SpinPrizePnl> ref(prize);
        ok.button->onClick.AddBinding(prize, [ref] {
            if (ref) ref->Deactivate();
        });
        return p.root->gameObject();
    };
}

PanelShow* BuildOddsPanel(UiKit& kit, Transform* parent, const FortuneWheelLayout& l, const WheelTuning& t,
                          const Icons& icons, Button* opener) {
    const FortuneWheelLayout::Panels& pl = l.panels;
    PanelShow* show = nullptr;
    UiPanel p = HiddenPanel(kit, parent, "OddsPanel", pl.oddsCard, pl.cardStyle, &show);
    Transform* card = p.card.root->transform();
    kit.Label(card, "Title", pl.oddsTitle);
    kit.Label(card, "Note", pl.oddsNote);
    // Leaves 40 on either side of the rows: a card 900 wide gives rows of 820.
    const float w = pl.oddsCard.size.x - 80;
    const auto prizes = t.Prizes();
    // Worked out from the same weights the wheel receives in BuildWheelParts, so the listed
    // chances follow any change to the tuning.
    const auto odds = WheelOdds::Chances(t.Weights(), WheelOfFortune::kSectors);
    // Stops at the shorter of the two lists, so a prize without a chance, or a chance without a
    // prize, gets no row.
    for (size_t i = 0; i < prizes.size() && i < odds.size(); ++i) {
        // Rows are stacked downwards from the card's top. With a top of 200, a height of 100 and a
        // gap of 10, the third row (i = 2) sits at -200 - 220 = -420.
        const float y = -pl.oddsTop - (pl.oddsRowHeight + pl.oddsRowGap) * static_cast<float>(i);
        RectTransform* row =
            kit.Element(card, "Row" + std::to_string(i + 1),
                        UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, y}, {w, pl.oddsRowHeight}});
        kit.Rounded(row, pl.oddsRowColor, pl.oddsRowRadius);
        const float s = pl.oddsIconSize;
        // The icon's left edge is 30 in from the row's. At a size of 80 it spans 30 to 110, and
        // the description begins at 60 + 80 = 140, again 30 further on.
        UIImage* img = kit.Image(row->transform(), "Icon",
                                 UiRect{{0, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {30 + s * 0.5f, 0}, {s, s}},
                                 nullptr, Color::White());
        img->preserveAspect = true;
        if (auto it = icons.find(prizes[i].resourceType); it != icons.end()) img->SetSprite(it->second);
        kit.Label(row->transform(), "Description",
                  UiRect{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {60 + s, 0}, {w * 0.62f, pl.oddsRowHeight}},
                  prizes[i].description, pl.oddsText);
        kit.Label(row->transform(), "Chance",
                  UiRect{{1, 0.5f}, {-1, -1}, {1, 0.5f}, {-30, 0}, {w * 0.26f, pl.oddsRowHeight}},
                  WheelOdds::Percent(odds[i]), pl.oddsChance);
    }
    UiButton ok = kit.Button(card, "OddsOkButton", pl.oddsClose);
    Ref<PanelShow> ref(show);
    ok.button->onClick.AddBinding(show, [ref] {
        if (ref) ref->Hide();
    });
    opener->onClick.AddBinding(show, [ref] {
        if (ref) ref->Show();
    });
    return show;
}

// The face, and on it each sector's icon and count, turned to face outwards.
GameObject* BuildWheel(UiKit& kit, Transform* parent, const FortuneWheelLayout& l, const WheelTuning& t,
                       const Icons& icons) {
    const FortuneWheelLayout::Wheel& w = l.wheel;
    RectTransform* rt = kit.Element(parent, "Wheel", w.place);
    // Icons and counts are children of the face, so they start at this angle and turn with it.
    rt->transform()->SetLocalRotation(w.startAngle);
    auto* face = rt->gameObject()->AddComponent<WheelFace>();
    face->raycastTarget = false;
    // An empty list in the layout keeps the colours WheelFace already has.
    if (!w.sectorColors.empty()) face->colors = w.sectorColors;
    face->rimWidth = w.rimWidth;
    face->rimColor = w.rimColor;
    face->rimHighlight = w.rimHighlight;
    face->goldColor = w.goldColor;
    // The usable radius ends at the inner side of the rim: a face of 800 x 800 with a rim of 30
    // gives 370. Icon and count distances are fractions of this, so an icon radius of 0.7 puts the
    // icon's centre 259 from the middle.
    const float radius = std::min(w.place.size.x, w.place.size.y) * 0.5f - w.rimWidth;
    const auto prizes = t.Prizes();
    for (int i = 0; i < WheelOfFortune::kSectors && static_cast<size_t>(i) < prizes.size(); ++i) {
        const float a = WheelFace::SectorCentreAngle(i);
        // Sector angles are in degrees, while the cosine and sine take radians.
        const Vec2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        const float s = w.iconSize;
        UIImage* img = kit.Image(rt->transform(), "Icon" + std::to_string(i),
                                 Centred(dir * (radius * w.iconRadius), {s, s}), nullptr, Color::White());
        img->preserveAspect = true;
        // Turns the picture's top away from the hub. At 90 degrees, straight up, it needs no turn;
        // at 0 degrees, on the right, it is turned by -90 so that its top points right.
        img->transform()->SetLocalRotation(a - 90);
        if (auto it = icons.find(prizes[static_cast<size_t>(i)].resourceType); it != icons.end())
            img->SetSprite(it->second);
        Text* count = kit.Label(rt->transform(), "Count" + std::to_string(i),
                                Centred(dir * (radius * w.countRadius), {150, 70}),
                                "\u00D7" + std::to_string(prizes[static_cast<size_t>(i)].count), w.count);
        count->transform()->SetLocalRotation(a - 90);
    }
    return rt->gameObject();
}

WheelTuning LoadTuning(const Engine& engine) {
    const Paths* paths = engine.Get<Paths>();
    return WheelTuning::Load(
        WheelTuning::DefaultFile(paths ? paths->AssetDir() : std::filesystem::path("assets")));
}

}  // namespace

// The owner carries the components, `panel` holds the wheel's graphics, and `panels` holds what
// opens above them. Keeping the last two apart lets a caller scale the wheel without scaling its
// overlays.
WheelParts BuildWheelParts(const std::shared_ptr<UiKit>& kit, GameObject* owner, Transform* panel,
                           Transform* panels, const FortuneWheelLayout& l,
                           const FortuneWheelLayout::Screen& screen) {
    Engine& engine = kit->scene().engine();
    const WheelTuning t = LoadTuning(engine);
    const Icons icons = LoadIcons(engine, l);

    // The power resources last the whole run; a first scene may have to make them.
    if (!PlayerPowerResources::Instance.Alive()) {
        // Created in the persistent scene, not in the one being built, so it survives a scene
        // change. It needs its own pair of BeginBuild and EndBuild around the creation.
        Scene& keep = engine.scenes().persistentScene();
        keep.BeginBuild();
        keep.CreateGameObject("PlayerPowerResources")->AddComponent<PlayerPowerResources>();
        keep.EndBuild();
    }

    kit->Image(panel, "Glow", screen.glow, kit->art().glow(), screen.glowColor);
    kit->Label(panel, "Title", screen.title);
    kit->Label(panel, "Subtitle", screen.subtitle);

    auto* wheel = owner->AddComponent<WheelOfFortune>();
    wheel->myPanel = owner;
    // Prizes and weights share one index, the sector, and BuildWheel draws prize i on sector i.
    // Reordering one list alone would make the wheel show something other than what it awards.
    wheel->powerResPrizes = t.Prizes();
    wheel->sectorWeights = t.Weights();
    wheel->totalFullRounds = t.totalFullRounds;
    wheel->speed = t.speed;
    wheel->vidBtnElemsNormal = l.spin.enabledTint;
    wheel->vidBtnElemsDisabled = l.spin.disabledTint;

    GameObject* face = BuildWheel(*kit, panel, l, t, icons);
    wheel->spinningThing = face;
    Resources* res = engine.Get<Resources>();
    // Hub and pointer are children of the panel, not of the face, so they stand still while the
    // face turns. They are created after it and so lie on top. Without Resources both are made
    // with no sprite.
    UIImage* hub =
        kit->Image(panel, "Hub", l.wheel.hub, res ? res->LoadSprite(l.art.hub) : nullptr, Color::White());
    hub->preserveAspect = true;
    UIImage* pointer = kit->Image(panel, "Pointer", l.wheel.pointer,
                                  res ? res->LoadSprite(l.art.pointer) : nullptr, Color::White());
    pointer->preserveAspect = true;
    auto* ticker = owner->AddComponent<WheelOfFortuneTicker>();
    ticker->wheel = face;
    ticker->pointer = pointer->gameObject();
    ticker->kickDegrees = l.wheel.pointerKickDegrees;
    if (res) ticker->tickSound = res->LoadClip(l.art.tickSound);

    UiButton video = kit->Button(panel, "VideoSpinButton", l.spin.videoButton);
    wheel->vidSpinBtn = video.button;
    wheel->vidSpinText = video.label;
    wheel->vidSpinIcon = video.icon;
    UiButton free = kit->Button(panel, "FreeSpinButton", l.spin.freeButton);
    wheel->freeSpinBtn = free.button;
    wheel->freeSpinLbl = free.label;
    // Attached to the button's visual, so the pill belongs to the part of the button that is seen.
    RectTransform* pill = kit->Element(free.visual, "Count", l.spin.countPill);
    // Half the height as radius gives fully round ends: a pill 60 high gets 30.
    kit->Rounded(pill, l.spin.countPillColor, l.spin.countPill.size.y * 0.5f);
    wheel->freeSpinTxt =
        kit->Label(pill->transform(), "Text", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "+0",
                   l.spin.countText);

    // The countdown to the next timer spin, on a card under the spin button.
    UiCard timerCard = kit->Card(panel, "FreeSpinsTimeUI", l.spin.timerCard, l.spin.timerCardStyle);
    auto* timer = timerCard.root->gameObject()->AddComponent<FreeSpinsTimeUI>();
    timer->freeSpinLbl = kit->Label(timerCard.root->transform(), "Label", l.spin.timerLabel);
    timer->freeSpinTxt = kit->Label(timerCard.root->transform(), "Countdown", l.spin.timerText);
    // Handed over as an object and not as a text, so the ready notice can be switched on and off
    // as a whole.
    timer->gotSpinText = kit->Label(timerCard.root->transform(), "Ready", l.spin.timerReady)->gameObject();
    wheel->freeSpinTimeUI = timer;

    // No action is bound to this button here. The caller gets it back in the parts and must decide
    // what closing means, as BuildWheelPanel does.
    UiButton close = kit->Button(panel, "CloseButton", screen.backButton);
    wheel->closeButton = close.button;
    wheel->closeCross = close.icon;
    UiButton odds = kit->Button(panel, "OddsButton", screen.oddsButton);

    // Panels above the wheel, in this order: odds, prizes.
    PanelShow* oddsPanel = BuildOddsPanel(*kit, panels, l, t, icons, odds.button);
    // Videos come from the app's one host (made at start), with its own notices.
    wheel->videos = Videos::Instance.get();
    // Only the recipe is stored; a prize panel comes into being when it is run. The odds panel is
    // already a child of the same parent, so a prize added later lies above it.
    wheel->prizePanelPref = PrizePanelTemplate(kit, l, icons);
    wheel->prizePanelParent = panels->gameObject();

    Ref<WheelOfFortune> ref(wheel);
    video.button->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->PressStart();
    });
    free.button->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->UseFreeSpin();
    });

    WheelParts parts;
    parts.wheel = wheel;
    parts.closeButton = close.button;
    parts.oddsPanel = oddsPanel;
    Ref<PanelShow> oddsRef(oddsPanel);
    // Works from the top down and closes one overlay per press: an open prize first, then the
    // odds. An odds panel that is already hiding does not use the press, which is then free for
    // whatever lies below.
    parts.escape = [ref, oddsRef] {
        if (ref && ref->lastPrizePanel && ref->lastPrizePanel->gameObject()->activeInHierarchy()) {
            ref->lastPrizePanel->Deactivate();
            return true;
        }
        if (oddsRef && oddsRef->gameObject()->activeSelf() && !oddsRef->hiding()) {
            oddsRef->Hide();
            return true;
        }
        return false;
    };
    return parts;
}

WheelParts BuildWheelPanel(const std::shared_ptr<UiKit>& kit, Transform* canvas) {
    const FortuneWheelLayout l = FortuneWheelLayout::Load(kit->scene().engine());
    const FortuneWheelLayout::PanelForm& f = l.panelForm;
    PanelShow* show = nullptr;
    UiPanel p = HiddenPanel(*kit, canvas, "WheelPanel", f.card, f.cardStyle, &show);
    // The scene's layout, scaled onto the card.
    RectTransform* content =
        kit->Element(p.card.root->transform(), "Content",
                     UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, f.contentOffset, {1080, 1920}});
    // The content keeps the full 1080 x 1920 layout and is shrunk as one piece, so the places in
    // the layout stay in screen units. A scale of 0.8 shows it at 864 x 1536.
    content->transform()->SetLocalScale({f.contentScale, f.contentScale, 1});
    // A child of the root and not of the scaled content, so the odds and the prizes open at full
    // size.
    Transform* panels = kit->Fill(p.root->transform(), "Panels")->transform();
    WheelParts parts = BuildWheelParts(kit, p.root->gameObject(), content->transform(), panels, l, f.screen);

    WheelOfFortune* wheel = parts.wheel;
    Ref<PanelShow> s(show);
    // The wheel knows nothing of PanelShow; it opens and closes its surroundings through these two
    // hooks.
    wheel->showPanel = [s] {
        if (s) s->Show();
    };
    wheel->playCloseAnimation = [s] { return s && s->Hide(); };
    Ref<WheelOfFortune> ref(wheel);
    parts.closeButton->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->Close();
    });
    Ref<Button> close(parts.closeButton);
    // Copied before parts.escape is replaced, so the new handler can call the old one; calling
    // parts.escape itself would lead back into the new one.
    auto overlays = parts.escape;
    parts.escape = [ref, s, close, overlays] {
        // A panel that is closed or already closing leaves the press to others. Otherwise an open
        // overlay goes first, and the wheel itself closes only when none took the press.
        if (!ref || !s || !ref->gameObject()->activeSelf() || s->hiding()) return false;
        if (overlays()) return true;
        // Mid-spin the close button is blocked, and so is Esc; it still belongs to the panel.
        if (close && close->IsInteractable()) ref->Close();
        return true;
    };
    return parts;
}

FreeSpinsTimeUI* BuildWheelCountdown(UiKit& kit, Transform* parent, const WheelCountdownLook& look,
                                     UIImage* wheelIcon, std::function<void()> open) {
    UiCard pill = kit.Card(parent, "FreeSpinsTimeUI", look.rect, look.style);
    // The whole pill acts as the button, with the card's body as the graphic that reacts.
    auto* opener = pill.root->gameObject()->AddComponent<Button>();
    opener->targetGraphic = pill.body;
    opener->onClick.AddBinding(opener, std::move(open));
    auto* timer = pill.root->gameObject()->AddComponent<FreeSpinsTimeUI>();
    timer->freeSpinTxt = kit.Label(pill.root->transform(), "Countdown",
                                   UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "", look.text);
    timer->gotSpinText = kit.Label(pill.root->transform(), "Ready", look.ready)->gameObject();
    // The icon is optional; without one the countdown works with no turning picture.
    if (wheelIcon) {
        auto* turn = wheelIcon->gameObject()->AddComponent<UiTurn>();
        turn->degreesPerSecond = -look.iconTurn;
        // Starts switched off, and the countdown receives it so that it can set the icon turning.
        turn->SetEnabled(false);
        timer->freeSpinWheelAnim = turn;
    }
    return timer;
}

}  // namespace tv
