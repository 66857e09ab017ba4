/*
 * Assembles the painting screen: camera, canvas and the picture's scrolling frame here, then the
 * bars, panels, hints and notices through ColorizerSceneKit, and the gifts last.
 * ColorizerSceneManager is the hub: it is made early, and the later steps store their widgets in
 * its fields and bind callbacks that reach it through a Ref. Siblings created later are drawn on
 * top, so the order of the steps decides what covers what.
 */
#include "scenes/ColorizerScene.h"

#include <string>

#include "colouring/view/AutoplayColouring.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerFinishedPanel.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/FinishSparkles.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "colouring/view/OverlapCast.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/PictureZoom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRectNoMultiTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/DownloadPictButtonTemplate.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "scenes/ColorizerSceneKit.h"
#include "scenes/ColorizerSceneLook.h"
#include "scenes/GiftParts.h"
#include "shell/ContentFitSafeArea.h"
#include "scenes/DotGameScene.h"

namespace tv {

namespace {

using Kit = ColorizerSceneKit;

// One palette swatch: shadow, glow and ring of the selected look, the disc, the number,
// the dark cover of a colour not collected yet, and the pip under the selected one.
Template SwatchTemplate(const ColorizerSceneLook& look) {
    // The look is captured by copy, because the template is kept by the palette and runs after
    // this function has returned.
    return [look](Scene& scene, Transform* parent) -> GameObject* {
        Kit kit(scene, look);
        const float s = look.swatchSize;
        RectTransform* root = kit.Box(parent, "PaletteColor", {0.5f, 0.5f}, {0, 0}, {s, s});
        GameObject* go = root->gameObject();
        // A clear image over the whole swatch takes the touches; the kit's pictures on top of it
        // let them through.
        auto* hit = go->AddComponent<UIImage>();
        hit->SetColor(Color::Clear());
        auto* button = go->AddComponent<Button>();
        button->transition = Selectable::Transition::None;
        auto* pc = go->AddComponent<PaletteColor>();
        pc->button = button;
        pc->longPressSeconds = look.longPressSeconds;
        pc->selectedScale = look.swatchLift;
        pc->background = kit.Picture(root->transform(), "Glow", s * look.swatchGlowScale,
                                     "colouring/swatch_glow", Color(1, 1, 1, 0.45f));
        // The last factor, 1.28 / 1.22, draws the ring about 5 percent larger than swatchRingScale
        // alone would.
        pc->layerRing = kit.Picture(root->transform(), "Ring", s * look.swatchRingScale * 1.28f / 1.22f,
                                    "colouring/swatch_ring", Color::White());
        UIImage* disc = kit.Swatch(root->transform(), "Disc", s * look.swatchDisc, Color::White());
        pc->myImage = disc;
        pc->black = kit.Swatch(disc->transform(), "Locked", s * look.swatchDisc, look.swatchLocked);
        // Swatch moves its picture down to centre the disc inside the art. The parent disc has
        // already been moved that way, so the cover goes back to zero; otherwise it would sit too
        // low by the same shift again.
        pc->black->transform()->SetLocalPosition({0, 0, 0});
        kit.Picture(pc->black->transform(), "Lock", s * 0.3f, "colouring/icon_lock", look.swatchLockIcon,
                    {s * 0.27f, -s * 0.27f});
        // Added to the disc after the cover, so the number stays readable on a locked colour.
        Text* number = kit.Label(disc->transform(), "Number", {0, 0}, {s, s}, "", look.swatchNumberSize,
                                 Color::Black(), true);
        pc->myText = number;
        // Its middle is 0.62 of the swatch's size below the centre, past the lower edge at 0.5, so
        // it shows under the swatch and not on it.
        pc->copyOfmain =
            kit.Picture(root->transform(), "Pip", s * 0.2f, "colouring/pip", Color::White(), {0, -s * 0.62f});
        return go;
    };
}

}  // namespace

void BuildColorizerScene(Scene& scene) {
    Engine& engine = scene.engine();
    const ColorizerSceneLook look = ColorizerSceneLook::Load(engine);
    Kit kit(scene, look);

    GameObject* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->SetBackgroundColor(look.background);

    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // Zero matches the width: the canvas stays 1080 units wide on every screen and only its height
    // varies, so fixed widths hold and vertical room must not be taken for granted.
    scaler->matchWidthOrHeight = 0;
    auto* raycaster = canvasGo->AddComponent<GraphicRaycaster>();
    auto* helper = canvasGo->AddComponent<GraphicRaycasterHelper>();
    helper->m_Raycaster = raycaster;
    auto* overlap = canvasGo->AddComponent<OverlapCast>();
    overlap->m_Raycaster = raycaster;
    overlap->clickSizePerc = look.tapShare;
    Transform* canvas = canvasGo->transform();
    // The bar, the picture and the palette keep clear of a phone's notch and home bar (the
    // panels' covers still dim the whole screen).
    RectTransform* safe = kit.Stretch(canvas, "SafeArea", 0, 0);
    safe->gameObject()->AddComponent<ContentFitSafeArea>()->vertCutPanels = {safe};
    Transform* content = safe->transform();

    // Has to exist before the kit's parts are built, because they write their widgets into its
    // fields.
    auto* manager = canvasGo->AddComponent<ColorizerSceneManager>();
    manager->graphicRaycasterHelper = helper;
    manager->overlapCast = overlap;
    manager->standardPicValues = look.pictureBox;
    manager->taggedAreaColor = look.taggedArea;
    manager->taggedTextColor = look.taggedText;
    manager->normalTextColor = look.normalText;
    manager->flashColor = look.flash;
    manager->hintShare = look.hintShare;
    manager->hintSeconds = look.hintSeconds;
    manager->pictureBackdrop = look.background;
    manager->picturePaper = look.paper;
    manager->pictureShadowMargin = look.pictureShadowMargin;
    manager->pictureShadowColor = look.pictureShadow;
    // Without a Resources service the shadow texture is left unset.
    if (Resources* res = engine.Get<Resources>())
        manager->pictureShadow = res->LoadTexture("colouring/shadow");
    Ref<ColorizerSceneManager> m = manager;

    // The picture's frame between the bar and the palette: it clips, scrolls and zooms.
    RectTransform* frame = kit.Stretch(content, "picScrollParent", look.paletteHeight, look.topBarHeight);
    frame->gameObject()->AddComponent<RectMask2D>();
    auto* catcher = frame->gameObject()->AddComponent<UIImage>();
    catcher->SetColor(Color::Clear());  // drags beside a small picture still pan it
    auto* scroll = frame->gameObject()->AddComponent<ScrollRectNoMultiTouch>();
    scroll->viewport = frame;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    RectTransform* picturePanel = kit.Stretch(frame->transform(), "picturePanel", 0, 0);
    // Zoom and scroll share the frame as their viewport, so both judge the picture against the
    // same visible area.
    auto* zoom = frame->gameObject()->AddComponent<PictureZoom>();
    zoom->viewport = frame;
    zoom->scroll = scroll;
    zoom->wheelStep = look.wheelStep;
    manager->picScrollParent = frame;
    manager->picturePanel = picturePanel;
    manager->pictureScrollRectMT = scroll;
    manager->pictureZoom = zoom;

    // A painted picture, opened again: shown in its frame, coloured once more.
    {
        // Uses the same insets as the picture's frame, so it lies exactly over that area, and
        // comes after it to be drawn on top. It stays off until a painted picture is opened.
        RectTransform* over = kit.Stretch(content, "AllPaintedOver", look.paletteHeight, look.topBarHeight);
        RectTransform* box = kit.Box(over->transform(), "Frame", {0.5f, 0.5f}, {0, 0}, look.pictureBox);
        auto* panel = over->gameObject()->AddComponent<ColorizerFinishedPanel>();
        panel->colorPictureParent = box;
        over->gameObject()->SetActive(false);
        manager->allPaintedOverPanel = panel;
    }

    // The order matters: the bar and the palette go into the safe area, then the panels and hints
    // onto the full canvas, so that their covers lie over both. Notices takes no parent because it
    // makes its own canvas.
    kit.TopBar(content, m, *manager);
    kit.Palette(content, SwatchTemplate(look), m, *manager);
    kit.Panels(canvas, m, *manager);
    kit.Hints(canvas, *manager);
    kit.Notices(*manager);
    {
        // The control sits on a light card here: its percentage in the card's ink.
        const Paths* paths = engine.Get<Paths>();
        const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path();
        DownloadPictButtonLook control =
            DownloadPictButtonLook::Load(DownloadPictButtonLook::DefaultFile(assets));
        // Changed on this local copy, so other screens that load the same look keep their own text
        // colour.
        control.text = look.cardText;
        manager->downloadPictButtonPref = DownloadPictButtonTemplate::Make(
            control, PictureServerTuning::Load(PictureServerTuning::DefaultFile(assets)));
    }

    // Gifts last: a just finished picture's gift on its finished card, and the prize panel
    // with its sparks over everything.
    const GiftsLayout giftLook = GiftsLayout::Load(engine);
    // Shared, so that the gift button template can hold on to the kit after this function ends. It
    // is built with the menus' plain theme, not the light one inside ColorizerSceneKit.
    auto giftKit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));
    // The finished panel was stored by kit.Panels above, so this cannot move ahead of that call.
    // With no panel, no gift slot is made.
    if (ColorizerFinishedPanel* finished = manager->colorizerFinishedPanel.get())
        manager->posForGift = giftKit->Element(finished->transform(), "GiftSlot", giftLook.finishedSlot);
    manager->giftButtonPref = GiftButtonTemplate(giftKit, giftLook, nullptr);
    const GiftParts gifts = BuildGiftParts(*giftKit, canvas, giftLook);
    manager->pictureGifter = gifts.gifter;
    manager->giftPrizePanel = gifts.prizePanel;

    if (DotGameSceneAutoplay()) {
        auto* bot = scene.CreateGameObject("AutoplayColouring")->AddComponent<AutoplayColouring>();
        // Assigns through the base type, so only the tuning values are copied from the look and
        // the bot's other members stay as they are.
        static_cast<AutoplayColouringValues&>(*bot) = look.autoplay;
        bot->manager = m;
    }
}

}  // namespace tv
