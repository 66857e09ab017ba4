#include "scenes/FortuneWheelScene.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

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
#include "scenes/FortuneWheelLayout.h"
#include "scenes/PlainUi.h"
#include "services/Videos.h"

namespace tv {
namespace {

using namespace plain_ui;
using Icons = std::map<ResourceType, std::shared_ptr<Sprite>>;

Icons LoadIcons(Engine& engine, const FortuneWheelLayout& l) {
    Icons out;
    Resources* res = engine.Get<Resources>();
    if (!res) return out;
    for (const auto& [type, sprite] : l.art.icons)
        if (auto t = ParseResourceType(type)) out[*t] = res->LoadSprite(sprite);
    return out;
}

UiPlace Centred(float w, float h, float x = 0, float y = 0) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}

// A full-screen dimmer with a card in it; the card is returned.
RectTransform* Card(Scene& scene, Transform* parent, const std::string& name, const FortuneWheelLayout& l,
                    const UiPlace& place, GameObject** panel) {
    RectTransform* dim = Stretched(scene, parent, name);
    dim->gameObject()->AddComponent<UIImage>()->SetColor(Hex(l.panels.dimColor));
    RectTransform* card = Element(scene, dim->transform(), "Card", place);
    Rounded(scene.engine(), card, l.panels.cardColor, l.panels.cardRadius);
    *panel = dim->gameObject();
    return card;
}

Template PrizePanelTemplate(const FortuneWheelLayout& l, const Icons& icons) {
    return [l, icons](Scene& scene, Transform* parent) {
        GameObject* panel = nullptr;
        RectTransform* card = Card(scene, parent, "SpinPrizePnl", l, l.panels.prizeCard, &panel);
        auto* prize = panel->AddComponent<SpinPrizePnl>();
        const float h = l.panels.prizeCard.size[1];
        Label(
            scene, Element(scene, card->transform(), "Title", {{0.5f, 1}, {0, -90}, {760, 90}})->transform(),
            "Text", l.panels.prizeTitle, l.panels.prizeTitleSize, "#FFD166", TextAnchor::MiddleCenter, true);
        const float s = l.panels.prizeIconSize;
        RectTransform* icon = Element(scene, card->transform(), "Icon", Centred(s, s, 0, h * 0.5f - 250));
        prize->myIcon = Picture(scene.engine(), icon, "");
        prize->icons = icons;
        prize->myText =
            Label(scene,
                  Element(scene, card->transform(), "Won", Centred(760, 90, 0, -h * 0.5f + 250))->transform(),
                  "Text", "", l.panels.prizeTextSize, "#FFFFFF");
        Button* ok = TextButton(scene, card->transform(), "OkButton", l.panels.okButton, l.panels.okColor,
                                l.panels.okButton.size[1] * 0.5f, l.panels.okText, 52);
        Ref<SpinPrizePnl> ref(prize);
        ok->onClick.AddBinding(prize, [ref] {
            if (ref) ref->Deactivate();
        });
        panel->SetActive(false);
        return panel;
    };
}

void BuildOddsPanel(Scene& scene, Transform* parent, const FortuneWheelLayout& l, const WheelTuning& t,
                    const Icons& icons, Button* opener) {
    GameObject* panel = nullptr;
    RectTransform* card = Card(scene, parent, "OddsPanel", l, l.panels.oddsCard, &panel);
    const float w = l.panels.oddsCard.size[0];
    Label(scene, Element(scene, card->transform(), "Title", {{0.5f, 1}, {0, -80}, {w - 80, 90}})->transform(),
          "Text", l.panels.oddsTitle, l.panels.oddsTitleSize, "#FFFFFF", TextAnchor::MiddleCenter, true);
    Label(scene, Element(scene, card->transform(), "Note", {{0.5f, 1}, {0, -150}, {w - 80, 50}})->transform(),
          "Text", l.panels.oddsNote, l.panels.oddsNoteSize, "#FFFFFFAA");
    const auto prizes = t.Prizes();
    const auto odds = WheelOdds::Chances(t.Weights(), WheelOfFortune::kSectors);
    for (size_t i = 0; i < prizes.size() && i < odds.size(); ++i) {
        const float y = -l.panels.oddsTop - l.panels.oddsRowHeight * static_cast<float>(i);
        RectTransform* row = Element(scene, card->transform(), "Row" + std::to_string(i + 1),
                                     {{0.5f, 1}, {0, y}, {w - 80, l.panels.oddsRowHeight - 10}});
        Rounded(scene.engine(), row, l.panels.oddsRowColor, 24)->raycastTarget = false;
        const float s = l.panels.oddsRowHeight - 30;
        RectTransform* icon = Element(scene, row->transform(), "Icon", {{0, 0.5f}, {50, 0}, {s, s}});
        UIImage* img = Picture(scene.engine(), icon, "");
        if (auto it = icons.find(prizes[i].resourceType); it != icons.end()) img->SetSprite(it->second);
        RectTransform* text = Element(scene, row->transform(), "Description",
                                      {{0, 0.5f}, {100 + (w - 80) * 0.3f, 0}, {(w - 80) * 0.6f, s}});
        Label(scene, text->transform(), "Text", prizes[i].description, l.panels.oddsFontSize, "#FFFFFF",
              TextAnchor::MiddleLeft);
        RectTransform* chance = Element(scene, row->transform(), "Chance", {{1, 0.5f}, {-110, 0}, {180, s}});
        Label(scene, chance->transform(), "Text", WheelOdds::Percent(odds[i]), l.panels.oddsFontSize,
              l.panels.oddsChanceColor, TextAnchor::MiddleRight, true);
    }
    Button* ok = TextButton(scene, card->transform(), "CloseButton", l.panels.okButton, l.panels.okColor,
                            l.panels.okButton.size[1] * 0.5f, l.panels.okText, 52);
    Ref<GameObject> ref(panel);
    ok->onClick.AddBinding(panel, [ref] {
        if (ref) ref->SetActive(false);
    });
    opener->onClick.AddBinding(opener, [ref] {
        if (ref) ref->SetActive(true);
    });
    panel->SetActive(false);
}

// The face, and on it each sector's icon and count, turned to face outwards.
GameObject* BuildWheel(Scene& scene, Transform* parent, const FortuneWheelLayout& l, const WheelTuning& t,
                       const Icons& icons) {
    RectTransform* rt = Element(scene, parent, "Wheel", l.wheel.place);
    rt->transform()->SetLocalRotation(l.wheel.startAngle);
    auto* face = rt->gameObject()->AddComponent<WheelFace>();
    face->raycastTarget = false;
    face->colors.clear();
    for (const std::string& c : l.wheel.sectorColors) face->colors.push_back(Hex(c));
    face->rimWidth = l.wheel.rimWidth;
    face->rimColor = Hex(l.wheel.rimColor);
    face->rimHighlight = Hex(l.wheel.rimHighlight);
    face->goldColor = Hex(l.wheel.goldColor);
    const float radius = std::min(l.wheel.place.size[0], l.wheel.place.size[1]) * 0.5f - l.wheel.rimWidth;
    const auto prizes = t.Prizes();
    for (int i = 0; i < WheelOfFortune::kSectors && static_cast<size_t>(i) < prizes.size(); ++i) {
        const float a = WheelFace::SectorCentreAngle(i);
        const Vec2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        const float s = l.wheel.iconSize;
        RectTransform* icon =
            Element(scene, rt->transform(), "Icon" + std::to_string(i),
                    Centred(s, s, dir.x * radius * l.wheel.iconRadius, dir.y * radius * l.wheel.iconRadius));
        icon->transform()->SetLocalRotation(a - 90);
        UIImage* img = Picture(scene.engine(), icon, "");
        if (auto it = icons.find(prizes[static_cast<size_t>(i)].resourceType); it != icons.end())
            img->SetSprite(it->second);
        RectTransform* count = Element(
            scene, rt->transform(), "Count" + std::to_string(i),
            Centred(150, 70, dir.x * radius * l.wheel.countRadius, dir.y * radius * l.wheel.countRadius));
        count->transform()->SetLocalRotation(a - 90);
        Label(scene, count->transform(), "Text",
              "\u00D7" + std::to_string(prizes[static_cast<size_t>(i)].count), l.wheel.countFontSize,
              l.wheel.countColor, TextAnchor::MiddleCenter, true);
    }
    return rt->gameObject();
}

}  // namespace

void BuildFortuneWheelScene(Scene& scene) {
    Engine& engine = scene.engine();
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path("assets");
    const FortuneWheelLayout l = FortuneWheelLayout::Load(FortuneWheelLayout::DefaultFile(assets));
    const WheelTuning t = WheelTuning::Load(WheelTuning::DefaultFile(assets));
    const Icons icons = LoadIcons(engine, l);

    // The power resources last the whole run; a first scene may have to make them.
    if (!PlayerPowerResources::Instance.Alive()) {
        Scene& keep = engine.scenes().persistentScene();
        keep.BeginBuild();
        keep.CreateGameObject("PlayerPowerResources")->AddComponent<PlayerPowerResources>();
        keep.EndBuild();
    }

    Transform* root = MakeCanvas(scene, l.screen.referenceResolution, l.screen.match)->transform();
    Stretched(scene, root, "Background")
        ->gameObject()
        ->AddComponent<UIImage>()
        ->SetColor(Hex(l.screen.background));
    Picture(engine, Element(scene, root, "Glow", l.screen.glowPlace), "particle", l.screen.glow);
    RectTransform* panelRt = Stretched(scene, root, "WheelPanel");
    Transform* panel = panelRt->transform();
    Label(scene, Element(scene, panel, "Title", l.screen.title)->transform(), "Text", l.screen.titleText,
          l.screen.titleSize, "#FFFFFF", TextAnchor::MiddleCenter, true);

    auto* wheel = panelRt->gameObject()->AddComponent<WheelOfFortune>();
    wheel->myPanel = panelRt->gameObject();
    wheel->powerResPrizes = t.Prizes();
    wheel->sectorWeights = t.Weights();
    wheel->totalFullRounds = t.totalFullRounds;
    wheel->speed = t.speed;
    wheel->vidBtnElemsNormal = Hex(l.spin.enabledTint);
    wheel->vidBtnElemsDisabled = Hex(l.spin.disabledTint);

    GameObject* face = BuildWheel(scene, panel, l, t, icons);
    wheel->spinningThing = face;
    Picture(engine, Element(scene, panel, "Hub", l.wheel.hub), l.art.hub);
    RectTransform* pointer = Element(scene, panel, "Pointer", l.wheel.pointer);
    Picture(engine, pointer, l.art.pointer);
    auto* ticker = panelRt->gameObject()->AddComponent<WheelOfFortuneTicker>();
    ticker->wheel = face;
    ticker->pointer = pointer->gameObject();
    ticker->kickDegrees = l.wheel.pointerKickDegrees;
    if (Resources* res = engine.Get<Resources>()) ticker->tickSound = res->LoadClip(l.art.tickSound);

    const float r = l.spin.button.size[1] * 0.5f;
    Text* label = nullptr;
    Button* video = TextButton(scene, panel, "VideoSpinButton", l.spin.button, l.spin.videoSpinColor, r,
                               l.spin.videoSpinLabel, l.spin.fontSize, &label);
    wheel->vidSpinBtn = video;
    wheel->vidSpinText = label;
    Button* free = TextButton(scene, panel, "FreeSpinButton", l.spin.button, l.spin.freeSpinColor, r,
                              l.spin.freeSpinLabel, l.spin.fontSize, &label);
    label->rectTransform()->SetOffsetMax({-150, 0});
    wheel->freeSpinBtn = free;
    wheel->freeSpinLbl = label;
    RectTransform* countPill = Element(scene, free->transform(), "Count", {{1, 0.5f}, {-100, 0}, {130, 100}});
    Rounded(engine, countPill, "#00000033", 50)->raycastTarget = false;
    wheel->freeSpinTxt = Label(scene, countPill->transform(), "Text", "+0", l.spin.countFontSize, "#FFFFFF",
                               TextAnchor::MiddleCenter, true);

    GameObject* timerGo = Element(scene, panel, "FreeSpinsTimeUI", l.spin.timer)->gameObject();
    auto* timer = timerGo->AddComponent<FreeSpinsTimeUI>();
    RectTransform* timerTop = Element(scene, timerGo->transform(), "Label", {{0.5f, 1}, {0, -25}, {800, 50}});
    timer->freeSpinLbl = Label(scene, timerTop->transform(), "Text", l.spin.timerLabel, l.spin.timerLabelSize,
                               l.spin.timerColor);
    RectTransform* timerLow =
        Element(scene, timerGo->transform(), "Countdown", {{0.5f, 0}, {0, 34}, {800, 68}});
    timer->freeSpinTxt = Label(scene, timerLow->transform(), "Text", "", l.spin.timerSize, "#FFFFFF",
                               TextAnchor::MiddleCenter, true);
    timer->gotSpinText = Label(scene, timerGo->transform(), "Ready", l.spin.timerReady, l.spin.timerSize,
                               l.spin.readyColor, TextAnchor::MiddleCenter, true)
                             ->gameObject();
    wheel->freeSpinTimeUI = timer;

    Button* close = TextButton(scene, panel, "CloseButton", l.screen.closeButton, l.screen.roundButtonColor,
                               l.screen.closeButton.size[1] * 0.5f, l.screen.closeText,
                               l.screen.roundButtonFontSize, &label);
    wheel->closeButton = close;
    wheel->closeCross = label;
    Button* oddsButton =
        TextButton(scene, panel, "OddsButton", l.screen.oddsButton, l.screen.roundButtonColor,
                   l.screen.oddsButton.size[1] * 0.5f, l.screen.oddsText, l.screen.roundButtonFontSize);

    // Panels above everything, in this order: odds, no video, prizes.
    Transform* panels = Stretched(scene, root, "Panels")->transform();
    BuildOddsPanel(scene, panels, l, t, icons, oddsButton);
    // Videos come from the app's one host (made at start), with its own notices.
    wheel->videos = Videos::Instance.get();
    wheel->prizePanelPref = PrizePanelTemplate(l, icons);
    wheel->prizePanelParent = panels->gameObject();

    Ref<WheelOfFortune> ref(wheel);
    video->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->PressStart();
    });
    free->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->UseFreeSpin();
    });
    close->onClick.AddBinding(wheel, [ref] {
        if (ref) ref->Quit();
    });
}

}  // namespace tv
