#include "scenes/ColorizerSceneKit.h"

#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerFinishedPanel.h"
#include "colouring/view/ColorizerNotice.h"
#include "colouring/view/ColorizerPanelAnim.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/ColorizerShareNotice.h"
#include "colouring/view/FinishSparkles.h"
#include "colouring/view/RatePrompt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
#include "scenes/kit/PressFeedback.h"
#include "services/ShareManager.h"

namespace tv {

namespace {}  // namespace

namespace {
// The menus' theme with this screen's softer shadow.
UiTheme LightTheme(Engine& engine, const ColorizerSceneLook& look) {
    UiTheme theme = UiTheme::Load(engine);
    theme.palette.shadow = look.paletteShadow;
    return theme;
}
}  // namespace

ColorizerSceneKit::ColorizerSceneKit(Scene& scene, const ColorizerSceneLook& look)
    : scene_(scene),
      look_(look),
      res_(scene.engine().Get<Resources>()),
      kit_(scene, LightTheme(scene.engine(), look)) {}

std::shared_ptr<Sprite> ColorizerSceneKit::SpriteOf(const std::string& name, float border) {
    if (!res_) return nullptr;
    return border > 0 ? res_->LoadSprite(name, 100, {0.5f, 0.5f}, {border, border, border, border})
                      : res_->LoadSprite(name);
}

RectTransform* ColorizerSceneKit::Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                      Vec2 size) {
    return kit_.Element(parent, name, At(anchor, position, size));
}

RectTransform* ColorizerSceneKit::Stretch(Transform* parent, const std::string& name, float bottom,
                                          float top) {
    return kit_.Element(parent, name,
                        UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2}, {0, -(bottom + top)}});
}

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
    return Picture(parent, name, disc * kArt, "colouring/swatch", colour, {0, -disc * kLift});
}

UIImage* ColorizerSceneKit::Sliced(RectTransform* rt, const std::string& sprite, float border, Color colour) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(SpriteOf(sprite, border));
    img->type = UIImage::Type::Sliced;
    img->SetColor(colour);
    return img;
}

Text* ColorizerSceneKit::Label(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& text, int px, Color colour, bool bold) {
    return kit_.Label(parent, name, At({0.5f, 0.5f}, position, size), text,
                      UiTextStyle{px, bold, colour, TextAnchor::MiddleCenter});
}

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

Button* ColorizerSceneKit::TextButton(Transform* parent, const std::string& name, Vec2 position,
                                      const std::string& text, bool primary, std::function<void()> onClick) {
    UiButton b = kit_.Button(parent, name, At({0.5f, 0.5f}, position, look_.panelButton),
                             primary ? look_.styles.primaryButton : look_.styles.secondaryButton, text, "");
    b.button->clickSound = false;  // the scene's handlers click themselves
    b.button->onClick.AddBinding(std::move(onClick));
    return b.button;
}

RectTransform* ColorizerSceneKit::Card(Transform* parent, const std::string& name, Vec2 position, Vec2 size) {
    return kit_.Card(parent, name, At({0.5f, 0.5f}, position, size), look_.styles.cardStyle).root;
}

RectTransform* ColorizerSceneKit::Popup(Transform* parent, const std::string& name, Vec2 size,
                                        ColorizerPanelAnim** anim) {
    RectTransform* root = Stretch(parent, name, 0, 0);
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    auto* dim = root->gameObject()->AddComponent<UIImage>();
    dim->SetColor(look_.dim);  // catches every touch while the panel is up
    RectTransform* holder = Box(root->transform(), "Holder", {0.5f, 0.5f}, {0, 0}, size);
    RectTransform* card = Card(holder->transform(), "Card", {0, 0}, size);
    auto* a = root->gameObject()->AddComponent<ColorizerPanelAnim>();
    a->group = group;
    a->card = holder->transform();
    if (anim) *anim = a;
    root->gameObject()->SetActive(false);
    return card;
}

void ColorizerSceneKit::TopBar(Transform* canvas, const Ref<ColorizerSceneManager>& m,
                               ColorizerSceneManager& manager) {
    // The bar changes only when a button is pressed: kept as one picture.
    RectTransform* top = RectTransform::Of(scene_.CreateGameObject("TopBar", canvas));
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, look_.topBarHeight});
    top->SetAnchoredPosition({0, 0});
    auto* ground = top->gameObject()->AddComponent<UIImage>();
    ground->SetColor(look_.background);
    top->gameObject()->AddComponent<CachedLayer>();
    canvas = top->transform();
    const float y = 0;
    const float x = look_.topButtonInset + look_.topButtonSize / 2;
    IconButton(canvas, "BackButton", {0, 0.5f}, {x, y}, "colouring/icon_back", [m] {
        if (ColorizerSceneManager* s = m.get()) s->Return();
    });
    RectTransform* bar = Box(canvas, "Title", {0.5f, 0.5f}, {0, y}, {600, look_.topBarHeight});
    auto* title = bar->gameObject()->AddComponent<Text>();
    title->fontSize = look_.titleSize;
    title->fontStyle = FontStyle::Bold;
    title->alignment = TextAnchor::MiddleCenter;
    title->SetColor(look_.titleColor);
    title->raycastTarget = false;
    manager.levelIndicTxt = title;
    UIImage* hint = nullptr;
    IconButton(
        canvas, "HintButton", {1, 0.5f}, {-x, y}, "colouring/icon_hint",
        [m] {
            if (ColorizerSceneManager* s = m.get()) s->ShowHint();
        },
        &hint);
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
    shadow->SetAnchors({0, 0}, {1, 0});
    shadow->SetPivot({0.5f, 0});
    shadow->SetSizeDelta({0, look_.paletteShadowHeight});
    shadow->SetAnchoredPosition({0, h});
    RectTransform* bar = RectTransform::Of(scene_.CreateGameObject("Palette", canvas));
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetOffsetMin({0, 0});
    bar->SetOffsetMax({0, h});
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
    viewport->gameObject()->AddComponent<RectMask2D>();
    viewport->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());
    RectTransform* content = Box(viewport->transform(), "PaletteContent", {0.5f, 0.5f}, {0, 0}, {1080, h});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->vertical = false;
    auto* palette = bar->gameObject()->AddComponent<ColorPalette>();
    palette->paletteColorPref = std::move(swatch);
    palette->colorPalettePanel = content->transform();
    palette->buttonSpacing = look_.swatchGap;
    palette->sidePadding = look_.swatchPadding;
    manager.colorPalette = palette;
    manager.paletteRoot = bar->gameObject();
}

void ColorizerSceneKit::Panels(Transform* canvas, const Ref<ColorizerSceneManager>& m,
                               ColorizerSceneManager& manager) {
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
        RectTransform* strip = Box(canvas, "AllPainted", {0.5f, 0}, {0, h / 2}, {1080, h});
        strip->gameObject()->AddComponent<UIImage>()->SetColor(look_.paletteBar);
        Label(strip->transform(), "Text", {0, h * 0.2f}, {1000, 80}, "All painted!", look_.panelTitleSize,
              look_.cardText, true);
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
        TextButton(strip->transform(), "Play", {0, -h * 0.18f}, "Play", true,
                   call(&ColorizerSceneManager::Return));
        strip->gameObject()->SetActive(false);
        manager.noColorsPanel = strip->gameObject();
    }

    // Over the picture: opening, downloading, or a picture that cannot be opened.
    {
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
        const Vec2 size{look_.noticeCard.x, look_.noticeCard.y * 1.6f};
        RectTransform* card = Card(canvas, "Download", {0, (h - look_.topBarHeight) / 2}, size);
        Label(card->transform(), "Title", {0, size.y * 0.32f}, {size.x - 80, 80}, "Download this picture",
              look_.panelTitleSize * 4 / 5, look_.cardText, true);
        Label(card->transform(), "Text", {0, -size.y * 0.36f}, {size.x - 80, 60}, "It takes a moment",
              look_.panelTextSize, look_.cardSubtext, false);
        card->gameObject()->SetActive(false);
        manager.downloadImgPnl = card->gameObject();
    }
    {
        // What the download control says when a download does not work out.
        RectTransform* toast =
            Card(canvas, "DownloadNotice", {0, 0}, {look_.noticeCard.x, look_.toastSize.y});
        toast->SetAnchors({0.5f, 0}, {0.5f, 0});
        toast->SetAnchoredPosition({0, look_.toastBottom});
        Text* text = Label(toast->transform(), "Text", {0, 0}, {look_.noticeCard.x - 60, look_.toastSize.y},
                           "", look_.panelTextSize, look_.cardText, true);
        toast->gameObject()->SetActive(false);
        auto* notice = canvas->gameObject()->AddComponent<ColorizerNotice>();
        notice->card = toast->gameObject();
        notice->label = text;
        manager.downloadNotice = notice;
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
        ColorizerPanelAnim* anim = nullptr;
        const Vec2 size = look_.finishedCard;
        RectTransform* card = Popup(canvas, "PictureColored", size, &anim);
        const float top = size.y / 2;
        Label(card->transform(), "Title", {0, top - 110}, {size.x - 80, 90}, "Picture complete!",
              look_.panelTitleSize, look_.cardText, true);
        Label(card->transform(), "Text", {0, top - 185}, {size.x - 80, 60}, "Here is how you painted it",
              look_.panelTextSize, look_.cardSubtext, false);
        RectTransform* sparkRoot = Box(card->transform(), "Sparkles", {0.5f, 0.5f},
                                       {0, top - 230 - look_.finishedFrame.y / 2}, {10, 10});
        auto* sparkles = sparkRoot->gameObject()->AddComponent<FinishSparkles>();
        sparkles->radius = look_.finishedFrame.x * 0.62f;
        sparkles->seconds = look_.sparkleSeconds;
        for (int i = 0; i < look_.sparkles; ++i)
            sparkles->sparkles.push_back(Picture(sparkRoot->transform(), "Sparkle", look_.sparkleSize,
                                                 "colouring/sparkle", Color::Clear()));
        RectTransform* frame = Box(card->transform(), "Frame", {0.5f, 0.5f},
                                   {0, top - 230 - look_.finishedFrame.y / 2}, look_.finishedFrame);
        auto* placeholder = frame->gameObject()->AddComponent<RawImage>();
        placeholder->raycastTarget = false;
        RectTransform* cover = Stretch(frame->transform(), "White", 0, 0);
        cover->gameObject()->AddComponent<UIImage>()->SetColor(look_.paper);
        cover->gameObject()->SetActive(false);
        auto* panel = card->gameObject()->AddComponent<ColorizerFinishedPanel>();
        panel->colorPictureParent = frame;
        panel->whiteBlockAllPanel = cover->gameObject();
        panel->panelAnim = anim;
        panel->frameGround = look_.styles.cardStyle.fill;
        const float by = -top + 110;
        TextButton(card->transform(), "Share", {-(bw.x + gap), by}, "Share", false,
                   call(&ColorizerSceneManager::ShareColoredImageCaller));
        TextButton(card->transform(), "Save", {0, by}, "Save", false,
                   call(&ColorizerSceneManager::SaveColoredImageCaller));
        TextButton(card->transform(), "Continue", {bw.x + gap, by}, "Continue", true,
                   call(&ColorizerSceneManager::Return));
        manager.pictureColoredPanel = anim->gameObject();
        manager.pictureColoredAnim = anim;
        manager.pictureColoredImage = placeholder;
        manager.colorizerFinishedPanel = panel;
        Ref<FinishSparkles> sp = sparkles;
        anim->SetAnimationOpenEvent([sp] {
            if (FinishSparkles* s = sp.get()) s->Play();
        });
    }

    // Hints and prompts.
    {
        ColorizerPanelAnim* anim = nullptr;
        RectTransform* card = Popup(canvas, "ZoomHint", look_.noticeCard, &anim);
        Label(card->transform(), "Text", {0, look_.noticeCard.y * 0.17f}, {look_.noticeCard.x - 80, 150},
              "Pinch with two fingers to zoom in,\ndrag to move around", look_.panelTextSize, look_.cardText,
              true);
        TextButton(card->transform(), "GotIt", {0, -look_.noticeCard.y * 0.24f}, "Got it", true,
                   call(&ColorizerSceneManager::CloseTutorialZoomMessage));
        manager.zoomTutorialMessage = anim;
    }
    {
        ColorizerPanelAnim* anim = nullptr;
        RectTransform* card = Popup(canvas, "RatePanel", look_.noticeCard, &anim);
        auto* rate = anim->gameObject()->AddComponent<RatePrompt>();
        rate->parentPanel = anim->gameObject();
        rate->anim = anim;
        rate->storeLink = ColorizerSceneManager::GetShareLink();
        Ref<RatePrompt> r = rate;
        Label(card->transform(), "Title", {0, look_.noticeCard.y * 0.27f}, {look_.noticeCard.x - 80, 80},
              "Enjoying Tovanel?", look_.panelTitleSize * 4 / 5, look_.cardText, true);
        Label(card->transform(), "Text", {0, look_.noticeCard.y * 0.07f}, {look_.noticeCard.x - 80, 60},
              "A rating in the store helps us a lot", look_.panelTextSize, look_.cardSubtext, false);
        TextButton(card->transform(), "Later", {-(bw.x + gap) / 2, -look_.noticeCard.y * 0.26f}, "Later",
                   false, [r] {
                       if (RatePrompt* p = r.get()) p->Hide();
                   });
        TextButton(card->transform(), "Rate", {(bw.x + gap) / 2, -look_.noticeCard.y * 0.26f}, "Rate", true,
                   [r] {
                       if (RatePrompt* p = r.get()) p->Rate();
                   });
        manager.ratePanel = rate;
    }
    {
        // What sharing and saving the finished picture say: done, where to, or what failed.
        RectTransform* toast = Card(canvas, "SavedToast", {0, 0}, look_.shareToast);
        toast->SetAnchors({0.5f, 0}, {0.5f, 0});
        toast->SetAnchoredPosition({0, look_.toastBottom});
        Text* text = Label(toast->transform(), "Text", {0, 0}, {look_.shareToast.x - 60, look_.shareToast.y},
                           "", look_.panelTextSize, look_.cardText, true);
        toast->gameObject()->SetActive(false);
        manager.gallerySavedPnl = toast->gameObject();
        auto* notice = canvas->gameObject()->AddComponent<ColorizerNotice>();
        notice->card = toast->gameObject();
        notice->label = text;
        notice->seconds = look_.savedNoticeSeconds;
        auto* said = canvas->gameObject()->AddComponent<ColorizerShareNotice>();
        said->notice = notice;
        auto* share = canvas->gameObject()->AddComponent<ShareManager>();
        share->notices = said;
        manager.shareManager = share;
    }
    {
        // The tutorial picture's three hints: choose a colour, paint its areas, done.
        const float y = h + 90;
        RectTransform* pick = Card(canvas, "TutSelect", {0, 0}, {760, 110});
        pick->SetAnchors({0.5f, 0}, {0.5f, 0});
        pick->SetAnchoredPosition({0, y});
        Label(pick->transform(), "Text", {0, 0}, {740, 100}, "Choose a colour below", look_.panelTextSize,
              look_.cardText, true);
        pick->gameObject()->SetActive(false);
        manager.tutSelectButton = pick->gameObject();
        RectTransform* paint = Card(canvas, "TutPaint", {0, 0}, {760, 110});
        paint->SetAnchors({0.5f, 0}, {0.5f, 0});
        paint->SetAnchoredPosition({0, y});
        Label(paint->transform(), "Text", {0, 0}, {740, 100}, "Tap the areas with its number",
              look_.panelTextSize, look_.cardText, true);
        paint->gameObject()->SetActive(false);
        manager.tutBlockAll = paint->gameObject();
        ColorizerPanelAnim* anim = nullptr;
        RectTransform* done = Popup(canvas, "TutDone", look_.noticeCard, &anim);
        Label(done->transform(), "Text", {0, look_.noticeCard.y * 0.17f}, {look_.noticeCard.x - 80, 150},
              "Your first picture is painted!\nNow the real levels", look_.panelTextSize, look_.cardText,
              true);
        TextButton(done->transform(), "Play", {0, -look_.noticeCard.y * 0.24f}, "Play", true,
                   call(&ColorizerSceneManager::CloseTutorialFinishedPanle));
        manager.tutBlockAllFinished = anim->gameObject();
    }
}

}  // namespace tv
