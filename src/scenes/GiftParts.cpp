/*
 * Turns the gift layout into scene objects in two ways. The gifter, the prize popup and the
 * sparks' layer are built at once, while the gift button, its sparks and the prize lines become
 * templates: closures that make a fresh object each time they run. Since a template can run long
 * after the call that made it, it owns what it needs: a shared kit, copies of layout values and
 * sprites loaded beforehand. Components are wired here by plain assignment, and click handlers go
 * through a Ref that is tested first.
 */
#include "scenes/GiftParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "gallery/GiftButton.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "rewards/PrizeDescriptionLine.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SceneData.h"
#include "scenes/kit/UiBurst.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/AppPanels.h"
#include "scenes/panels/PanelParts.h"
#include "shell/BigPanelsAnims.h"
#include "shell/MessageBox.h"

namespace tv {

GiftsLayout GiftsLayout::Load(const Engine& engine) {
    // The struct starts with its in-code defaults, and the WITH_DEFAULT macros in the header give
    // a key absent from the JSON its default, so the file needs only the values that differ.
    GiftsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "gifts"), l);
    return l;
}

namespace {

UiRect Centred(Vec2 size) {
    return UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, size};
}

// Null when the engine has no Resources or the layout names no sprite, so callers must accept an
// image without art.
std::shared_ptr<Sprite> Art(UiKit& kit, const std::string& name) {
    Resources* res = kit.scene().engine().Get<Resources>();
    return res && !name.empty() ? res->LoadSprite(name) : nullptr;
}

Template PrizeLineTemplate(const std::shared_ptr<UiKit>& kit, const GiftsLayout::Panel& l) {
    // Loaded once here, so all rows made by the template share the same three sprites.
    auto lines = Art(*kit, l.extraLinesIcon), slow = Art(*kit, l.slowdownIcon), up = Art(*kit, l.upgradeIcon);
    // Captures by value: `l` is a reference into the caller's layout and may be gone when the
    // template runs.
    return [kit, l, lines, slow, up](Scene&, Transform* parent) -> GameObject* {
        UiCard row = kit->Card(parent, "PrizeLine", l.line, l.lineStyle);
        UIImage* icon = kit->Image(row.root->transform(), "Icon", l.lineIcon, nullptr, l.lineIconColor);
        Text* text = kit->Label(row.root->transform(), "Description", l.lineText);
        auto* line = row.root->gameObject()->AddComponent<PrizeDescriptionLine>();
        line->myIconImage = icon;
        line->myDescriptionText = text;
        line->extraLinesIcon = lines;
        line->slowdownsIcon = slow;
        line->upgradesIcon = up;
        // The row is handed back inactive, so an unfilled line doesn't show; whoever uses the
        // template has to switch it on.
        row.root->gameObject()->SetActive(false);
        return row.root->gameObject();
    };
}

}  // namespace

MessageBox* BuildGiftMessage(UiKit& kit, Transform* parent, const GiftsLayout& layout) {
    return BuildMessageBox(kit, parent, layout.lockedMessage, layout.motion);
}

GiftParts BuildGiftParts(UiKit& kit, Transform* root, const GiftsLayout& layout) {
    const GiftsLayout::Panel& l = layout.panel;
    // The prize line template keeps its kit beyond this call, but `kit` is only borrowed from the
    // caller. A second kit on the same scene and theme gives the template one it can own.
    auto shared = std::make_shared<UiKit>(kit.scene(), kit.theme());
    GiftParts parts;
    GameObject* holder = kit.scene().CreateGameObject("PictureGifter");
    parts.gifter = holder->AddComponent<PictureGifter>();

    UiPopup popup = MakePopup(kit, root, "GiftPrizePanel", l.card, l.cardStyle, layout.motion);
    Transform* card = popup.card.root->transform();
    kit.Image(card, "Glow", l.glow, kit.art().glow(), l.glowColor);
    UIImage* gift = kit.Image(card, "Gift", l.icon, Art(kit, layout.button.colouredSprite), Color::White());
    // The three icons share the gift's rectangle and start inactive. The panel receives their
    // objects along with the gift's, so one picture can stand in for another without moving
    // anything.
    auto icon = [&](const char* name, const std::string& sprite) {
        UIImage* img = kit.Image(card, name, l.icon, Art(kit, sprite), l.lineIconColor);
        img->gameObject()->SetActive(false);
        return img->gameObject();
    };
    RectTransform* content = kit.Element(card, "Content", l.content);
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = l.spacing;
    column->childAlignment = TextAnchor::UpperCenter;
    // The column only places its children; with control and expansion off they keep the sizes
    // given by their own rectangles.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The heading is the content's first two children; the prize lines follow them.
    kit.Label(content->transform(), "Title", l.title);
    kit.Label(content->transform(), "Subtitle", l.subtitle);
    UiButton ok = kit.Button(card, "OkButton", l.okButton);

    auto* panel = popup.root->gameObject()->AddComponent<GiftPrizePanel>();
    // This is the object the component itself sits on, so deactivating the panel deactivates
    // GiftPrizePanel with it.
    panel->prizePanel = popup.root->gameObject();
    panel->contentPanel = content;
    panel->prizeDescLinePref = PrizeLineTemplate(shared, l);
    panel->okButton = ok.root->gameObject();
    panel->giftIcon = gift->gameObject();
    panel->extraLinesIcon = icon("ExtraLinesIcon", l.extraLinesIcon);
    panel->slowdownIcon = icon("SlowdownIcon", l.slowdownIcon);
    panel->upgradeIcon = icon("UpgradeIcon", l.upgradeIcon);
    if (Resources* res = kit.scene().engine().Get<Resources>()) panel->sound = res->LoadClip(l.sound);
    panel->panelAnims = popup.anims;
    panel->panelGroup = popup.group;
    panel->card = popup.card.root;
    panel->cardBaseHeight = l.cardBaseHeight;
    // The default of 132 equals one row's 118 units plus the column's spacing of 14, so a change
    // to either in the layout calls for a matching change here.
    panel->lineHeight = l.lineHeight;
    Ref<GiftPrizePanel> p(panel);
    ok.button->onClick.AddBinding(panel, [p] {
        if (p) p->CloseThePanel();
    });
    parts.prizePanel = panel;

    // The sparks of an opened gift fly over everything, the panel included.
    RectTransform* sparks = kit.Fill(root, "UIParticlePanel");
    // The layer isn't returned in GiftParts; the tag is what identifies it to code that needs it.
    sparks->gameObject()->SetTag("UIParticlePanel");
    return parts;
}

Template GiftButtonTemplate(const std::shared_ptr<UiKit>& kit, const GiftsLayout& layout,
                            MessageBox* lockedMessage) {
    // A copy of the button's section, because both closures below outlive the reference to
    // `layout`.
    const GiftsLayout::Button l = layout.button;
    auto coloured = Art(*kit, l.colouredSprite), white = Art(*kit, l.whiteSprite),
         spark = Art(*kit, l.sparkSprite);
    Ref<MessageBox> message(lockedMessage);
    // A template inside a template: the button's closure carries this one by value and passes it
    // to every GiftButton it makes.
    const Template burst = [kit, l, spark](Scene&, Transform* parent) -> GameObject* {
        RectTransform* rt = kit->Element(parent, "GiftSparks", Centred({l.size, l.size}));
        auto* b = rt->gameObject()->AddComponent<UiBurst>();
        b->sprite = spark;
        b->colours = l.sparkColours;
        b->count = l.sparkCount;
        b->radius = l.sparkRadius;
        b->size = l.sparkSize;
        b->seconds = l.sparkSeconds;
        return rt->gameObject();
    };
    return [kit, l, coloured, white, message, burst](Scene&, Transform* parent) -> GameObject* {
        RectTransform* root = kit->Element(parent, "GiftButton", Centred({l.size, l.size}));
        // A fully transparent circle on the root takes the presses. It stays still while the
        // objects below it are scaled, so the press area doesn't change with the animation.
        auto* hit = root->gameObject()->AddComponent<UIImage>();
        hit->SetSprite(kit->art().circle());
        hit->SetColor(Color::Clear());
        // Two nested levels keep two animations apart: PressFeedback drives Visual and the
        // attention pulse drives Box. On a single transform they would overwrite each other. The
        // glow is outside Box, so it follows the press but not the pulse.
        RectTransform* visual = kit->Fill(root->transform(), "Visual");
        // With the defaults the glow is 120 * 1.7 = 204 units across. It is created before Box and
        // so lies behind the gift.
        UIImage* glow = kit->Image(
            visual->transform(), "Glow",
            UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {l.size * l.glowScale, l.size * l.glowScale}},
            kit->art().glow(), l.glowColor);
        RectTransform* box = kit->Fill(visual->transform(), "Box");
        // Two copies of the gift fill the same box: the white one tinted with the locked colour,
        // and over it the coloured one at alpha 0. Raising the upper alpha fades the colours in
        // without swapping a sprite.
        UIImage* plain =
            kit->Image(box->transform(), "Gift", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, white,
                       l.lockedColor);
        UIImage* colour =
            kit->Image(box->transform(), "GiftColour", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                       coloured, Color::White().WithAlpha(0));
        auto* button = root->gameObject()->AddComponent<tv::Button>();
        button->targetGraphic = plain;
        // White as a tint changes nothing, so a disabled button doesn't alter the gift's own
        // locked colour.
        button->colors.disabledColor = Color::White();
        auto* press = root->gameObject()->AddComponent<PressFeedback>();
        press->control = button;
        press->visual = visual->transform();
        auto* g = root->gameObject()->AddComponent<GiftButton>();
        g->messageBox = message;
        g->myButton = button;
        g->myImage = plain;
        g->myColorImage = colour;
        g->coloredSprite = coloured;
        g->whiteSprite = white;
        g->colorForLocked = l.lockedColor;
        g->particleUIPref = burst;
        g->attention =
            panels::AttentionPulse(root->gameObject(), box->transform(), l.pulseScale, l.pulseSeconds);
        g->unlockedGlow = glow->gameObject();
        g->unlockSeconds = l.unlockSeconds;
        g->unlockedGrowth = l.unlockedGrowth;
        glow->gameObject()->SetActive(false);
        // While the gift is locked a press only says what opens it.
        Ref<GiftButton> me(g);
        button->onClick.AddBinding(g, [me] {
            if (me) me->PressButton();
        });
        return root->gameObject();
    };
}

}  // namespace tv
