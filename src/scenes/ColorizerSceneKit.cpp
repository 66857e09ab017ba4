/*
 * Builds the painting screen's parts on top of UiKit. Small helpers place boxes, pictures,
 * swatches, labels and buttons; TopBar, Palette, Panels, Hints and Notices combine them into whole
 * areas and hand the pieces to ColorizerSceneManager's fields, through which the manager later
 * shows, hides and fills them. Click handlers hold the manager as a Ref and test it at each press.
 * Strips and cards that wait for their moment are switched off as soon as they are built.
 */
#include "scenes/ColorizerSceneKit.h"

#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerFinishedPanel.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/DownloadNotices.h"
#include "colouring/view/FinishSparkles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/BuildConfig.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/panels/AppPanels.h"
#include "scenes/panels/NoticeTemplate.h"
#include "shell/BigPanelsAnims.h"
#include "shell/EscapeKey.h"
#include "shell/NotificationsPanel.h"
#include "shell/RatePanel.h"
#include "services/ShareManager.h"
#include "shell/SaveProblemNotice.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

namespace {
constexpr int kNoticesOrder = 30;  // over the scene's one canvas

// The menus' theme in this screen's light look: its softer shadow, its dimming behind a
// pop-up and its buttons (what the shared panels are made of takes them from here).
UiTheme LightTheme(Engine& engine, const ColorizerSceneLook& look) {
    // A loaded copy is changed, so the menus' own theme keeps its colours and buttons.
    UiTheme theme = UiTheme::Load(engine);
    theme.palette.shadow = look.paletteShadow;
    theme.palette.overlay = look.dim;
    theme.buttons.primary = look.styles.primaryButton;
    theme.buttons.secondary = look.styles.secondaryButton;
    return theme;
}
}  // namespace

// The engine may have no Resources service; res_ is then null, SpriteOf returns no sprite, and the
// parts are still built, only without their art.
ColorizerSceneKit::ColorizerSceneKit(Scene& scene, const ColorizerSceneLook& look)
    : scene_(scene),
      look_(look),
      res_(scene.engine().Get<Resources>()),
      kit_(scene, LightTheme(scene.engine(), look)) {}

// Gives null without a Resources service. A border above zero loads the sprite with that same
// border on all four sides, ready for slicing; zero or less leaves pivot and borders to the
// loader's defaults.
std::shared_ptr<Sprite> ColorizerSceneKit::SpriteOf(const std::string& name, float border) {
    if (!res_) return nullptr;
    return border > 0 ? res_->LoadSprite(name, 100, {0.5f, 0.5f}, {border, border, border, border})
                      : res_->LoadSprite(name);
}

// Places an element of fixed size by its offset from a single anchor point of the parent, so it
// keeps its size when the parent grows.
RectTransform* ColorizerSceneKit::Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                      Vec2 size) {
    return kit_.Element(parent, name, At(anchor, position, size));
}

// Fills the parent except for a strip at the bottom and one at the top. The height shrinks by both
// insets and the middle moves by half their difference: in a parent 1000 high, a bottom of 300 and
// a top of 100 give a height of 600 with its middle 100 higher, so it covers 300 to 900.
RectTransform* ColorizerSceneKit::Stretch(Transform* parent, const std::string& name, float bottom,
                                          float top) {
    return kit_.Element(parent, name,
                        UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2}, {0, -(bottom + top)}});
}

// Makes a square image centred on the parent, moved by the given position. It takes no touches, so
// it can lie over a button without blocking it.
UIImage* ColorizerSceneKit::Picture(Transform* parent, const std::string& name, float size,
                                    const std::string& sprite, Color colour, Vec2 position) {
    RectTransform* rt = Box(parent, name, {0.5f, 0.5f}, position, {size, size});
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(SpriteOf(sprite));
    img->SetColor(colour);
    img->raycastTarget = false;
    return img;
}

UIImage* ColorizerSceneKit::Swatch(Transform* parent, const std::string& name, float disc, Color colour) {
    // The art is a disc of 132 px in 160, sitting 4 px above its middle over its shadow.
    constexpr float kArt = 160.0f / 132.0f, kLift = 4.0f / 132.0f;
    // The size asked for is the disc's, not the image's. For a disc of 132 the image becomes 160
    // wide and moves down by 4, which brings the disc itself onto the parent's middle.
    return Picture(parent, name, disc * kArt, "colouring/swatch", colour, {0, -disc * kLift});
}

// Puts a nine-slice image on an existing rect, so the corners keep their shape while the rest
// stretches. Unlike Picture it leaves raycastTarget alone, so touches are not switched off here.
UIImage* ColorizerSceneKit::Sliced(RectTransform* rt, const std::string& sprite, float border, Color colour) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(SpriteOf(sprite, border));
    img->type = UIImage::Type::Sliced;
    img->SetColor(colour);
    return img;
}

// The position is the text's own middle, because the box is anchored to the parent's centre and
// the words are centred inside the box.
Text* ColorizerSceneKit::Label(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& text, int px, Color colour, bool bold) {
    return kit_.Label(parent, name, At({0.5f, 0.5f}, position, size), text,
                      UiTextStyle{px, bold, colour, TextAnchor::MiddleCenter});
}

// Builds a round button in layers: a clear image of full size that takes the touches, and a child
// holding the disc and the glyph, which shrinks on its own. When iconOut is given it receives the
// glyph, so that the caller can recolour it later; null means the caller has no need of it.
Button* ColorizerSceneKit::IconButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                      const std::string& icon, std::function<void()> onClick,
                                      UIImage** iconOut) {
    const float s = look_.topButtonSize;
    RectTransform* rt = Box(parent, name, anchor, position, {s, s});
    auto* hit = rt->gameObject()->AddComponent<UIImage>();
    hit->SetColor(Color::Clear());
    // The hit area stays where it is; what is seen shrinks a little while pressed.
    Transform* visual = kit_.Fill(rt->transform(), "Visual")->transform();
    UIImage* disc = Swatch(visual, "Disc", s * look_.swatchDisc, look_.buttonDisc);
    UIImage* glyph = Picture(visual, "Icon", look_.topIconSize, icon, look_.buttonIcon);
    if (iconOut) *iconOut = glyph;
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The button's state colours go to the visible disc, since on the clear hit image they would
    // not be seen.
    b->targetGraphic = disc;
    b->clickSound = false;  // the scene's handlers click themselves
    b->onClick.AddBinding(std::move(onClick));
    auto* press = rt->gameObject()->AddComponent<PressFeedback>();
    press->control = b;
    press->visual = visual;
    press->pressScale = kit_.theme().motion.pressScale;
    press->pressSeconds = kit_.theme().motion.pressSeconds;
    press->releaseSeconds = kit_.theme().motion.releaseSeconds;
    return b;
}

// Every button made here has the size look_.panelButton, so callers can set them side by side by
// stepping one button width plus panelButtonGap.
Button* ColorizerSceneKit::TextButton(Transform* parent, const std::string& name, Vec2 position,
                                      const std::string& text, bool primary, std::function<void()> onClick) {
    UiButton b = kit_.Button(parent, name, At({0.5f, 0.5f}, position, look_.panelButton),
                             primary ? look_.styles.primaryButton : look_.styles.secondaryButton, text, "");
    b.button->clickSound = false;  // the scene's handlers click themselves
    b.button->onClick.AddBinding(std::move(onClick));
    return b.button;
}

// Returns only the card's root rect, which is all that callers need to hang their contents on.
RectTransform* ColorizerSceneKit::Card(Transform* parent, const std::string& name, Vec2 position, Vec2 size) {
    return kit_.Card(parent, name, At({0.5f, 0.5f}, position, size), look_.styles.cardStyle).root;
}

// Returns the whole pop-up, not just its card: contents go on the card's root, while the manager
// needs the outer root or the animations to open and close it.
UiPopup ColorizerSceneKit::Popup(Transform* parent, const std::string& name, Vec2 size) {
    // The dimmed screen catches every touch while the card is up.
    return MakePopup(kit_, parent, name, At({0.5f, 0.5f}, {0, 0}, size), look_.styles.cardStyle,
                     look_.motion);
}

void ColorizerSceneKit::TopBar(Transform* canvas, const Ref<ColorizerSceneManager>& m,
                               ColorizerSceneManager& manager) {
    // The bar changes only when a button is pressed: kept as one picture.
    RectTransform* top = RectTransform::Of(scene_.CreateGameObject("TopBar", canvas));
    // Pinned to the parent's top edge over its full width. A size of 0 across means no difference
    // from the anchors' width, and the pivot at the top lets the height reach downwards.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, look_.topBarHeight});
    top->SetAnchoredPosition({0, 0});
    auto* ground = top->gameObject()->AddComponent<UIImage>();
    ground->SetColor(look_.background);
    top->gameObject()->AddComponent<CachedLayer>();
    // From here on the name stands for the bar, so the buttons and the title become its children
    // and belong to its cached picture.
    canvas = top->transform();
    const float y = 0;
    // Middle of a button that keeps topButtonInset free at the edge: an inset of 30 and a size of
    // 100 give 80. The back button uses it from the left edge, the hint button as -x from the
    // right.
    const float x = look_.topButtonInset + look_.topButtonSize / 2;
    Button* back = IconButton(canvas, "BackButton", {0, 0.5f}, {x, y}, "colouring/icon_back", [m] {
        if (ColorizerSceneManager* s = m.get()) s->Return();
    });
    // Esc goes back as the button does, while the button could be pressed: not through a
    // panel or a hint over it.
    Ref<Button> backRef(back);
    Engine* engine = &scene_.engine();
    scene_.CreateGameObject("Escape")->AddComponent<EscapeKey>()->onEscape = [backRef, engine, m] {
        Button* b = backRef.get();
        if (!b || !EscapeKey::WouldTakeATap(*engine, *b)) return;
        if (ColorizerSceneManager* s = m.get()) s->Return();
    };
    RectTransform* bar = Box(canvas, "Title", {0.5f, 0.5f}, {0, y}, {600, look_.topBarHeight});
    auto* title = bar->gameObject()->AddComponent<Text>();
    title->fontSize = look_.titleSize;
    title->fontStyle = FontStyle::Bold;
    title->alignment = TextAnchor::MiddleCenter;
    title->SetColor(look_.titleColor);
    title->raycastTarget = false;
    // No words are set here; the manager is given the label to write the title into.
    manager.levelIndicTxt = title;
    UIImage* hint = nullptr;
    IconButton(
        canvas, "HintButton", {1, 0.5f}, {-x, y}, "colouring/icon_hint",
        [m] {
            if (ColorizerSceneManager* s = m.get()) s->ShowHint();
        },
        &hint);
    // IconButton has filled this pointer by now, so the line must stay after the call. The manager
    // also gets both colours, to switch the icon between them.
    manager.hintIcon = hint;
    manager.hintOn = look_.buttonIcon;
    manager.hintOff = look_.hintIconOff;
}

void ColorizerSceneKit::Palette(Transform* canvas, Template swatch, const Ref<ColorizerSceneManager>& m,
                                ColorizerSceneManager& manager) {
    (void)m;
    const float h = look_.paletteHeight;
    // A soft shade along the bar's top, then the bar: a flat fill and its swatches, kept as
    // one picture that changes only when a swatch does.
    RectTransform* shadow = RectTransform::Of(scene_.CreateGameObject("PaletteShadow", canvas));
    // The shade hangs from the parent's bottom edge with its pivot on its own lower side. Placed
    // at height h, it begins exactly where the bar ends and reaches up over the picture.
    shadow->SetAnchors({0, 0}, {1, 0});
    shadow->SetPivot({0.5f, 0});
    shadow->SetSizeDelta({0, look_.paletteShadowHeight});
    shadow->SetAnchoredPosition({0, h});
    RectTransform* bar = RectTransform::Of(scene_.CreateGameObject("Palette", canvas));
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // Both anchors lie on the parent's bottom edge, so offsets of 0 and h make the bar span the
    // full width, h units high.
    bar->SetOffsetMin({0, 0});
    bar->SetOffsetMax({0, h});
    // Only the bar and its children are cached; the shade is a sibling and stays outside this
    // picture.
    bar->gameObject()->AddComponent<CachedLayer>();
    auto* shade = shadow->gameObject()->AddComponent<UIImage>();
    shade->SetSprite(SpriteOf("colouring/shadow_edge"));
    shade->SetColor(look_.paletteShadow);
    shade->raycastTarget = false;
    RectTransform* body = Stretch(bar->transform(), "Body", 0, 0);
    body->gameObject()->AddComponent<UIImage>()->SetColor(look_.paletteBar);
    RectTransform* viewport = RectTransform::Of(scene_.CreateGameObject("PaletteScroll", bar->transform()));
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetOffsetMin({0, 0});
    viewport->SetOffsetMax({0, 0});
    // Cuts off swatches that scroll past the sides.
    viewport->gameObject()->AddComponent<RectMask2D>();
    // A clear image gives the scroll area something to touch, so a drag that starts between two
    // swatches moves the palette too.
    viewport->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());
    RectTransform* content = Box(viewport->transform(), "PaletteContent", {0.5f, 0.5f}, {0, 0}, {1080, h});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->vertical = false;
    auto* palette = bar->gameObject()->AddComponent<ColorPalette>();
    // The template was passed by value, so moving it away leaves the caller's own untouched.
    palette->paletteColorPref = std::move(swatch);
    palette->colorPalettePanel = content->transform();
    palette->buttonSpacing = look_.swatchGap;
    palette->sidePadding = look_.swatchPadding;
    manager.colorPalette = palette;
    // The bar's object goes to the manager beside the palette component, so that the whole bar can
    // be switched off when a strip from Panels takes its place.
    manager.paletteRoot = bar->gameObject();
}

void ColorizerSceneKit::Panels(Transform* canvas, const Ref<ColorizerSceneManager>& m,
                               ColorizerSceneManager& manager) {
    // Wraps a manager method as a click handler that does nothing once the manager is gone.
    auto call = [m](void (ColorizerSceneManager::*fn)()) {
        return [m, fn] {
            if (ColorizerSceneManager* s = m.get()) (s->*fn)();
        };
    };
    const float h = look_.paletteHeight;
    const Vec2 bw = look_.panelButton;
    const float gap = look_.panelButtonGap;

    // In place of the palette: every area painted / no colour to paint with.
    {
        // Anchored to the canvas's bottom edge with its middle at h / 2, so it fills the lowest h
        // units, the same height as the palette bar.
        RectTransform* strip = Box(canvas, "AllPainted", {0.5f, 0}, {0, h / 2}, {1080, h});
        strip->gameObject()->AddComponent<UIImage>()->SetColor(look_.paletteBar);
        Label(strip->transform(), "Text", {0, h * 0.2f}, {1000, 80}, "All painted!", look_.panelTitleSize,
              look_.cardText, true);
        // Moving each middle by half of width plus gap leaves exactly one gap between the two
        // buttons: with a width of 300 and a gap of 20 they stand at -160 and 160, and their inner
        // edges at -10 and 10.
        TextButton(strip->transform(), "Share", {-(bw.x + gap) / 2, -h * 0.18f}, "Share", false,
                   call(&ColorizerSceneManager::ShareColoredImageCaller));
        TextButton(strip->transform(), "Save", {(bw.x + gap) / 2, -h * 0.18f}, "Save", true,
                   call(&ColorizerSceneManager::SaveColoredImageCaller));
        strip->gameObject()->SetActive(false);
        manager.allPaintedPanel = strip->gameObject();
    }
    {
        RectTransform* strip = Box(canvas, "NoColors", {0.5f, 0}, {0, h / 2}, {1080, h});
        strip->gameObject()->AddComponent<UIImage>()->SetColor(look_.paletteBar);
        Label(strip->transform(), "Text", {0, h * 0.2f}, {1000, 70}, "Collect more colours in the levels",
              look_.panelTextSize, look_.cardText, true);
        // Runs Return, the same way out as the back button in the top bar.
        TextButton(strip->transform(), "Play", {0, -h * 0.18f}, "Play", true,
                   call(&ColorizerSceneManager::Return));
        strip->gameObject()->SetActive(false);
        manager.noColorsPanel = strip->gameObject();
    }

    // Over the picture: opening, downloading, or a picture that cannot be opened.
    {
        // Centred on the space between the palette and the top bar, not on the screen. With a
        // palette of 400 and a bar of 200 the middle of that space is (400 - 200) / 2 = 100 above
        // the canvas's centre. The two cards below use the same place.
        RectTransform* loading =
            Box(canvas, "Loading", {0.5f, 0.5f}, {0, (h - look_.topBarHeight) / 2}, {800, 100});
        Text* t = loading->gameObject()->AddComponent<Text>();
        t->SetText("Opening the picture...");
        t->fontSize = look_.panelTextSize;
        t->alignment = TextAnchor::MiddleCenter;
        t->SetColor(look_.cardSubtext);
        t->raycastTarget = false;
        loading->gameObject()->SetActive(false);
        manager.loadImgLocalPnl = loading->gameObject();
    }
    {
        // Room under the control for its percentage, then the line below it.
        const Vec2 size{look_.noticeCard.x, look_.noticeCard.y * 1.8f};
        RectTransform* card = Card(canvas, "Download", {0, (h - look_.topBarHeight) / 2}, size);
        // The title at 0.32 of the height above the middle and the line at 0.4 below leave the
        // centre free for the download control. On a card 900 high that is 288 up and 360 down.
        Label(card->transform(), "Title", {0, size.y * 0.32f}, {size.x - 80, 80}, "Download this picture",
              look_.panelTitleSize * 4 / 5, look_.cardText, true);
        Label(card->transform(), "Text", {0, -size.y * 0.4f}, {size.x - 80, 60}, "It takes a moment",
              look_.panelTextSize, look_.cardSubtext, false);
        card->gameObject()->SetActive(false);
        manager.downloadImgPnl = card->gameObject();
    }
    {
        RectTransform* card =
            Card(canvas, "DownloadError", {0, (h - look_.topBarHeight) / 2}, look_.noticeCard);
        Label(card->transform(), "Text", {0, look_.noticeCard.y * 0.18f}, {look_.noticeCard.x - 80, 120},
              "This picture can't be opened right now", look_.panelTextSize, look_.cardText, true);
        TextButton(card->transform(), "Back", {0, -look_.noticeCard.y * 0.2f}, "Back", true,
                   call(&ColorizerSceneManager::Return));
        card->gameObject()->SetActive(false);
        manager.downloadErrorPnl = card->gameObject();
    }

    // The finished display: the picture coloured again as it was painted, with a sparkle.
    {
        const Vec2 size = look_.finishedCard;
        UiPopup popup = Popup(canvas, "PictureColored", size);
        RectTransform* card = popup.card.root;
        // Distance from the card's middle to its top edge; the parts are placed downwards from it.
        // The frame's middle is 230 plus half its own height below the edge, so the frame starts
        // 230 under the top at any height and the two text lines keep their room.
        const float top = size.y / 2;
        Label(card->transform(), "Title", {0, top - 110}, {size.x - 80, 90}, "Picture complete!",
              look_.panelTitleSize, look_.cardText, true);
        Label(card->transform(), "Text", {0, top - 185}, {size.x - 80, 60}, "Here is how you painted it",
              look_.panelTextSize, look_.cardSubtext, false);
        RectTransform* sparkRoot = Box(card->transform(), "Sparkles", {0.5f, 0.5f},
                                       {0, top - 230 - look_.finishedFrame.y / 2}, {10, 10});
        auto* sparkles = sparkRoot->gameObject()->AddComponent<FinishSparkles>();
        // The sparkles share the frame's centre but are created before it, so the frame is drawn
        // over them. The radius is 0.62 of the frame's width, more than the half width: for a
        // frame 700 wide, 434 against 350.
        sparkles->radius = look_.finishedFrame.x * 0.62f;
        sparkles->seconds = look_.sparkle.seconds;
        // Made fully clear, so none is seen before the sparkle is played.
        for (int i = 0; i < look_.sparkle.count; ++i)
            sparkles->sparkles.push_back(Picture(sparkRoot->transform(), "Sparkle", look_.sparkle.size,
                                                 "colouring/sparkle", Color::Clear()));
        RectTransform* frame = Box(card->transform(), "Frame", {0.5f, 0.5f},
                                   {0, top - 230 - look_.finishedFrame.y / 2}, look_.finishedFrame);
        auto* placeholder = frame->gameObject()->AddComponent<RawImage>();
        placeholder->raycastTarget = false;
        // A paper-coloured sheet over the whole frame, off at first; the finished panel gets it to
        // hide the picture when it needs to.
        RectTransform* cover = Stretch(frame->transform(), "White", 0, 0);
        cover->gameObject()->AddComponent<UIImage>()->SetColor(look_.paper);
        cover->gameObject()->SetActive(false);
        auto* panel = card->gameObject()->AddComponent<ColorizerFinishedPanel>();
        panel->colorPictureParent = frame;
        panel->whiteBlockAllPanel = cover->gameObject();
        panel->frameGround = look_.styles.cardStyle.fill;
        // The button row's middle is 110 above the card's lower edge, which is at -top. The three
        // buttons stand one width plus one gap apart, with Save in the middle.
        const float by = -top + 110;
        TextButton(card->transform(), "Share", {-(bw.x + gap), by}, "Share", false,
                   call(&ColorizerSceneManager::ShareColoredImageCaller));
        TextButton(card->transform(), "Save", {0, by}, "Save", false,
                   call(&ColorizerSceneManager::SaveColoredImageCaller));
        Button* goOn = TextButton(card->transform(), "Continue", {bw.x + gap, by}, "Continue", true,
                                  call(&ColorizerSceneManager::Return));
        // After the tutorial picture, once, the way on leads to the first real level.
        Button* playOn = TextButton(card->transform(), "PlayOn", {bw.x + gap, by}, look_.tutorial.doneButton,
                                    true, call(&ColorizerSceneManager::CloseTutorialFinishedPanle));
        // Continue and PlayOn occupy the same spot, so only one may be active at a time. PlayOn
        // starts off, and the manager gets both to swap them after the tutorial.
        playOn->gameObject()->SetActive(false);
        manager.finishedContinueButton = goOn->gameObject();
        manager.tutFinishedButton = playOn;
        panel->panelAnim = popup.anims;
        // The manager keeps the pop-up's outer root, not the card, and shares its animations with
        // the finished panel, so both steer the same opening and closing.
        manager.pictureColoredPanel = popup.root->gameObject();
        manager.pictureColoredAnim = popup.anims;
        manager.pictureColoredImage = placeholder;
        manager.colorizerFinishedPanel = panel;
        // The sparkle comes with the card; it is played anew each time the panel opens.
        Ref<FinishSparkles> sp = sparkles;
        popup.anims->SetAnimationOpenEvent([sp] {
            if (FinishSparkles* s = sp.get()) s->Play();
        });
    }

    // Hints and prompts.
    {
        // The manager is given just the animations of this one, which are enough to open it and to
        // close it from the button.
        UiPopup popup = Popup(canvas, "ZoomHint", look_.noticeCard);
        RectTransform* card = popup.card.root;
        Label(card->transform(), "Text", {0, look_.noticeCard.y * 0.17f}, {look_.noticeCard.x - 80, 150},
              "Pinch with two fingers to zoom in,\ndrag to move around", look_.panelTextSize, look_.cardText,
              true);
        TextButton(card->transform(), "GotIt", {0, -look_.noticeCard.y * 0.24f}, "Got it", true,
                   call(&ColorizerSceneManager::CloseTutorialZoomMessage));
        manager.zoomTutorialMessage = popup.anims;
    }
    {
        // Takes only the rating part of the shared panels' layout but this screen's own motion.
        // When the build's settings hold no share_link, the panel keeps the store address it
        // already had.
        RatePanel* rate =
            BuildRatePanel(kit_, canvas, AppPanelsLayout::Load(scene_.engine()).rate, look_.motion);
        // The store page the share texts name.
        if (const BuildConfig* config = scene_.engine().Get<BuildConfig>())
            rate->storeUrl = config->Get("share_link").value_or(rate->storeUrl);
        manager.ratePanel = rate;
    }
}

void ColorizerSceneKit::Hints(Transform* canvas, ColorizerSceneManager& manager) {
    // The tutorial picture's three hints, each the tutorials' highlight over the scene.
    const TutorialHighlightLook look = TutorialHighlightLook::Load(kit_);
    // The three hints are separate objects built from one look, because each has its own words and
    // the painting hint is rearranged below without touching the others.
    TutorialUIHighlight* select = BuildTutorialHighlight(kit_, canvas, look);
    select->SetText(look_.tutorial.selectText);
    manager.tutSelectButton = select;

    TutorialUIHighlight* paint = BuildTutorialHighlight(kit_, canvas, look);
    // The picture and the palette are lifted: no light and no hand over them, and the
    // words wait under the dimmed top bar, clear of the picture.
    paint->placeAroundControl = false;
    for (Ref<RectTransform>* part : {&paint->spot, &paint->hand})
        if (RectTransform* rt = part->get()) {
            // The loop goes over pointers to the highlight's own Refs, so clearing one here
            // empties the field itself and the highlight no longer refers to the object being
            // destroyed.
            Destroy(rt->gameObject());
            part->Reset();
        }
    if (GameObject* plate = paint->defaultPlate.get())
        if (RectTransform* rt = RectTransform::Get(plate)) {
            // Pins the plate to the middle of its parent's top edge. With the pivot on the plate's
            // own top, the negative offset is exactly the free space above it: 250 puts its upper
            // edge 250 below the parent's.
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta(look_.tutorial.paintPlate);
            rt->SetAnchoredPosition({0, -look_.tutorial.paintPlateTop});
        }
    if (Text* words = paint->defaultLbl.get()) {
        // Its words change with the colour's number: they shrink rather than run out.
        words->resizeTextForBestFit = true;
        // The size the label was built with is the upper limit, so short words look as usual and
        // long ones shrink to two thirds of it at most.
        words->resizeTextMaxSize = words->fontSize;
        words->resizeTextMinSize = words->fontSize * 2 / 3;
    }
    // Unlike the other two hints this one gets no words here: the manager receives the text
    // separately and can put it together once the colour's number is known.
    manager.tutBlockAll = paint;
    manager.tutPaintText = look_.tutorial.paintText;

    TutorialUIHighlight* done = BuildTutorialHighlight(kit_, canvas, look);
    done->SetText(look_.tutorial.doneText);
    manager.tutBlockAllFinished = done;
    manager.finishedHintDelay = look_.tutorial.doneDelay;
}

void ColorizerSceneKit::Notices(ColorizerSceneManager& manager) {
    // On a canvas of their own over everything, pop-ups and highlights included: a picture
    // saved from the finished display, a download that did not work out.
    Transform* canvas = kit_.Canvas("NoticesCanvas", kNoticesOrder);
    // The notice layout of the level panels is used again, so messages have the same place and
    // look here as there.
    const NoticeLayout layout = LevelPanelsLayout::Load(scene_.engine()).notice;
    RectTransform* area = kit_.Element(canvas, "NotificationsPanel", layout.area);
    // One panel shows all messages. The save, download and sharing components below sit on the
    // same object and point to it, so they come and go together and none can outlive the panel it
    // writes to.
    auto* notices = area->gameObject()->AddComponent<NotificationsPanel>();
    SetUpNotices(*notices, kit_.theme(), layout);
    // Painting is saved as it goes; a spell of failed saves is told here too.
    area->gameObject()->AddComponent<SaveProblemNotice>()->panel = notices;
    auto* downloads = area->gameObject()->AddComponent<DownloadNotices>();
    downloads->panel = notices;
    manager.notificationsPanel = notices;
    // Sharing and saving the finished picture say here where it went, or what failed.
    auto* share = area->gameObject()->AddComponent<ShareManager>();
    // Must be set for sharing to have a place to report its result; the manager then reaches
    // sharing and saving through this component.
    share->notices = notices;
    manager.shareManager = share;
    manager.downloadNotice = downloads;
}

}  // namespace tv
