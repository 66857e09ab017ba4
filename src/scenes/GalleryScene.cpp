/*
 * Builds the gallery scene: a scrolling grid of picture cards, a header, the first picture's hint
 * and the gift panels. The cards are not made here directly; PictureTemplate returns a function
 * that makes one, and GalleryManager receives it together with the grid it fills. Creation order
 * decides what covers what, so the list comes first, then the header, the messages, the hint and
 * the gifts. The manager's fields are all set before the build step registered at the end calls
 * SetupTheScene on it.
 */
#include "scenes/GalleryScene.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryPicture.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "scenes/GiftParts.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/RectBoxCollider.h"
#include "scenes/kit/SceneData.h"
#include "scenes/kit/UiKit.h"
#include "session/SceneNames.h"
#include "shell/EscapeKey.h"
#include "tutorial/GalleryHint.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

namespace {

/// Everything a designer tunes in the gallery.
struct GalleryLayout {
    // Stretched over the full width and 250 high; scrollView's offsets are derived from that
    // height.
    UiRect header{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 250}};
    UiCardStyle headerCard{{0.09f, 0.11f, 0.19f, 0.95f}, 1, true, {1, 1, 1, 0}};
    UiButtonDef backButton{
        {{0, 0.5f}, {-1, -1}, {0, 0.5f}, {40, -20}, {140, 140}}, "", "back", "round", true};
    UiButtonDef levelsButton{
        {{1, 0.5f}, {-1, -1}, {1, 0.5f}, {-40, -20}, {140, 140}}, "", "levels", "round", true};
    UiLabelDef title{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 8}, {700, 90}}, {58, true}, "Gallery"};
    // The text is a format, handed to GalleryManager as progressFormat, so a changed wording has
    // to keep {0} and {1}.
    UiLabelDef progress{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -60}, {700, 56}}, {36}, "{0} of {1} finished"};
    // Stretched over the parent but 250 shorter and moved down by half of that, 125, so its top
    // meets the header's lower edge and its bottom stays at the parent's. A new header height
    // needs both numbers changed.
    UiRect scrollView{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -125}, {0, -250}};
    /// How far beyond the view the zone reaches in which pictures draw, so a picture
    /// scrolling in is already drawn when it shows.
    float visibilityMargin = 320;

    // The grid.
    int columns = 2;
    // Two columns fill the 1080 reference width exactly: 2 * 460 + 40 spacing + 2 * 60 padding =
    // 1080. A wider cell or a third column needs the others reduced.
    Vec2 cell{460, 660};
    Vec2 spacing{40, 44};
    float paddingTop = 56, paddingBottom = 140, paddingSide = 60;

    // A card.
    UiCardStyle card{{0.15f, 0.17f, 0.28f, 1}, 44, true, {1, 1, 1, 0.06f}};
    // The size of the paper and the image inside the thumb; it matches thumb's own size, and the
    // manager receives it too.
    Vec2 standardRTimgSize{400, 500};
    // Placed by its centre: 280 down with a height of 500 it spans 30 to 530 from the card's top,
    // with 30 left at each side, so 130 units remain below for name and status.
    UiRect thumb{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -280}, {400, 500}};
    float thumbRadius = 30;
    Color paperColor{0.97f, 0.96f, 0.93f, 1};
    Color lockedPaperColor{0.33f, 0.36f, 0.49f, 1};
    Color lockedColor{0.42f, 0.46f, 0.6f, 0.55f};
    Color unlockedColor{0.93f, 0.95f, 1, 1};
    UiRect lockBadge{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-58, -58}, {84, 84}};
    Color lockBadgeColor{0.2f, 0.23f, 0.34f, 1};
    Color lockIconColor{0.7f, 0.75f, 0.88f, 1};
    // Shares the lock badge's distance from the right edge but sits at the picture's lower end:
    // its disc reaches down to 470 + 42 = 512, inside the thumb's 530.
    UiRect downloadBadge{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-58, -470}, {84, 84}};
    Color downloadBadgeColor{0.27f, 0.64f, 1, 1};
    std::string downloadIcon = "picture_download/icon_download";
    // Anchored to the card's lower left and placed by its middle height: the name's box covers 74
    // to 134 from the bottom and the status below it 31 to 77.
    UiLabelDef name{{{0, 0}, {-1, -1}, {0, 0.5f}, {36, 104}, {390, 60}}, {44, true}, ""};
    UiLabelDef status{{{0, 0}, {-1, -1}, {0, 0.5f}, {36, 54}, {390, 46}}, {32}, ""};
    Color paintedStatusColor{0.45f, 0.9f, 0.55f, 1};
    UiRect posForGift{{0, 1}, {-1, -1}, {0.5f, 0.5f}, {44, -44}, {10, 10}};
    std::string openText = "Tap to colour";
    std::string paintedText = "Finished";
    std::string lockedText = "Reach level {0}.1";
    std::string lockedFirstText = "Win the first level";

    std::string sound = "gallery";
};
// Has to stay in the same unnamed namespace as GalleryLayout, where argument-dependent lookup
// finds the conversions. A field missing from the list cannot be set from JSON.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    GalleryLayout, header, headerCard, backButton, levelsButton, title, progress, scrollView,
    visibilityMargin, columns, cell, spacing, paddingTop, paddingBottom, paddingSide, card, standardRTimgSize,
    thumb, thumbRadius, paperColor, lockedPaperColor, lockedColor, unlockedColor, lockBadge, lockBadgeColor,
    lockIconColor, downloadBadge, downloadBadgeColor, downloadIcon, name, status, paintedStatusColor,
    posForGift, openText, paintedText, lockedText, lockedFirstText, sound)

UiRect Centred(Vec2 size) {
    // For children that share their parent's middle, such as a badge's disc and icon, so just the
    // size has to be given.
    return UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, size};
}

// Returns a function that builds one picture card under a given parent. The gift template is
// passed on to the card, which gets it as giftButtonPref.
Template PictureTemplate(const std::shared_ptr<UiKit>& kit, const GalleryLayout& l, const Template& gift) {
    // Loaded once here and shared by the cards, instead of once for each card. It stays null
    // without a Resources service.
    std::shared_ptr<Sprite> download;
    if (Resources* res = kit->scene().engine().Get<Resources>()) download = res->LoadSprite(l.downloadIcon);
    // Captured by value, because the function is kept by the manager and runs after the builder's
    // locals are gone; the shared pointer keeps the kit alive that long.
    return [kit, l, gift, download](Scene&, Transform* parent) -> GameObject* {
        RectTransform* root = kit->Element(parent, "GalleryPicture", Centred(l.cell));
        // A clear image over the whole cell takes the presses for the button. It sits on the root,
        // outside Visual, so the area that can be hit does not shrink with the press effect.
        auto* hit = root->gameObject()->AddComponent<UIImage>();
        hit->SetColor(Color::Clear());
        RectTransform* visual = kit->Fill(root->transform(), "Visual");
        UiCard card = kit->Card(visual->transform(), "Card",
                                UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, l.card);
        // Leaves the root's clear image as the one that receives the press.
        card.body->raycastTarget = false;
        // The picture on its paper, its corners rounded into the card.
        RectTransform* thumb = kit->Element(card.root->transform(), "Thumb", l.thumb);
        RectTransform* paperRt = kit->Element(thumb->transform(), "Paper", Centred(l.standardRTimgSize));
        UIImage* paper = kit->Rounded(paperRt, l.paperColor, l.thumbRadius);
        RectTransform* imageRt = kit->Element(thumb->transform(), "Image", Centred(l.standardRTimgSize));
        auto* raw = imageRt->gameObject()->AddComponent<RawImage>();
        raw->raycastTarget = false;
        // The corners are given the card's fill colour, so they blend into the card around the
        // picture; a card of another colour needs the same change here.
        kit->RoundCorners(imageRt, l.card.fill, l.thumbRadius);
        // Starts hidden, so the paper alone shows until the image is switched on.
        imageRt->gameObject()->SetActive(false);

        RectTransform* lock = kit->Element(card.root->transform(), "LockBadge", l.lockBadge);
        kit->Circle(lock->transform(), "Disc", Centred(l.lockBadge.size), l.lockBadgeColor);
        kit->Icon(lock->transform(), "Icon", Centred(l.lockBadge.size * 0.5f), "lock", l.lockIconColor);
        RectTransform* cloud = kit->Element(card.root->transform(), "DownloadBadge", l.downloadBadge);
        kit->Circle(cloud->transform(), "Disc", Centred(l.downloadBadge.size), l.downloadBadgeColor);
        kit->Image(cloud->transform(), "Icon", Centred(l.downloadBadge.size * 0.58f), download,
                   Color::White());
        cloud->gameObject()->SetActive(false);
        Text* name = kit->Label(card.root->transform(), "Name", l.name);
        // Long names shrink to fit the box instead of running out of it, from the style's size
        // down to half of it: 44 to 22 by default.
        name->resizeTextForBestFit = true;
        name->resizeTextMaxSize = l.name.style.size;
        name->resizeTextMinSize = l.name.style.size / 2;
        Text* status = kit->Label(card.root->transform(), "Status", l.status);
        RectTransform* giftAt = kit->Element(card.root->transform(), "PosForGift", l.posForGift);

        auto* button = root->gameObject()->AddComponent<Button>();
        // The button's state colours act on the visible card, not on the clear image that takes
        // the press.
        button->targetGraphic = card.body;
        button->colors.disabledColor = Color::White();  // a closed picture keeps its own look
        auto* press = root->gameObject()->AddComponent<PressFeedback>();
        press->control = button;
        // Scaling applies to Visual alone, so the root's size, which the grid and the collider
        // depend on, stays the same while pressed.
        press->visual = visual->transform();
        press->pressScale = kit->theme().motion.pressScale;
        // Its collider meets the scene's visibility zone.
        root->gameObject()->AddComponent<BoxCollider2D>();
        root->gameObject()->AddComponent<RectBoxCollider>();

        // The card's behaviour is added last, when the parts it refers to exist; the colours and
        // texts are copied in from the layout.
        auto* g = root->gameObject()->AddComponent<GalleryPicture>();
        g->myRawImage = raw;
        g->myRawImageRT = imageRt;
        g->meAsButton = button;
        g->posForGift = giftAt;
        g->giftButtonPref = gift;
        g->lockedColor = l.lockedColor;
        g->unlockedColor = l.unlockedColor;
        g->myPaper = paper;
        g->paperColor = l.paperColor;
        g->lockedPaperColor = l.lockedPaperColor;
        g->lockBadge = lock->gameObject();
        g->downloadBadge = cloud->gameObject();
        g->nameText = name;
        g->statusText = status;
        g->openText = l.openText;
        g->paintedText = l.paintedText;
        g->lockedText = l.lockedText;
        g->lockedFirstText = l.lockedFirstText;
        return root->gameObject();
    };
}

}  // namespace

// The order of the blocks matters twice: later siblings cover earlier ones, and the card template
// needs the locked gift's message box, which therefore comes before the manager.
void BuildGalleryScene(Scene& scene) {
    Engine& engine = scene.engine();
    GalleryLayout l;
    SceneData::Load(SceneData::UiFile(engine, "gallery"), l);
    const GiftsLayout giftLook = GiftsLayout::Load(engine);
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));
    Transform* canvas = kit->Canvas("Canvas");
    kit->Backdrop(canvas);
    // The list and its header keep clear of a phone's notch and home bar; the covers of the
    // hint and the panels dim the whole screen.
    Transform* root = kit->SafeArea(canvas)->transform();

    // The list: a clipped view, its content sized by the grid, and the zone in which
    // pictures draw (a kinematic trigger that follows the view).
    RectTransform* view = kit->Element(root, "ScrollView", l.scrollView);
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());  // catches drags between cards
    // Fixed to the view's top edge with its pivot there, so the content grows downwards as its
    // height increases and the first row stays at the top.
    RectTransform* content =
        kit->Element(view->transform(), "Content", UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = l.cell;
    grid->spacing = l.spacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // A column count of zero or less in the JSON still gives one column.
    grid->constraintCount = std::max(1, l.columns);
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = l.paddingTop;
    grid->padding.bottom = l.paddingBottom;
    grid->padding.left = grid->padding.right = l.paddingSide;
    // The height follows the grid, which is what makes the list scrollable. Five pictures in two
    // columns make three rows: 56 + 3 * 660 + 2 * 44 + 140 = 2264 units.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // A child of the view and not of the content, so it stays in place while the cards scroll
    // through it.
    RectTransform* zone = kit->Fill(view->transform(), "VisibilityZone");
    zone->gameObject()->SetTag(GalleryPicture::kVisibilityZoneTag);
    // The cards have colliders without a body of their own, so the zone brings the body;
    // kinematic, it is not moved by gravity or contacts.
    zone->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    zone->gameObject()->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // Extends the zone 320 units beyond the view by default, which is where a card's picture
    // starts to be drawn ahead of showing.
    zone->gameObject()->AddComponent<RectBoxCollider>()->margin = l.visibilityMargin;

    // The header: back to the menu, the title, on to the level path.
    UiCard header = kit->Card(root, "Header", l.header, l.headerCard);
    UiButton back = kit->Button(header.root->transform(), "BackButton", l.backButton);
    UiButton levels = kit->Button(header.root->transform(), "HomeButton", l.levelsButton);
    kit->Label(header.root->transform(), "Title", l.title);
    Text* progress = kit->Label(header.root->transform(), "Progress", l.progress);

    // Made before the card template, because each gift button made from that template refers to
    // this one box.
    MessageBox* lockedGift = BuildGiftMessage(*kit, canvas, giftLook);
    GameObject* go = scene.CreateGameObject("GalleryManager");
    auto* gallery = go->AddComponent<GalleryManager>();
    gallery->galleryPicturePref = PictureTemplate(kit, l, GiftButtonTemplate(kit, giftLook, lockedGift));
    gallery->galleryContentPnl = content;
    gallery->standardRTimgSize = l.standardRTimgSize;
    gallery->picturesScrollView = content;
    gallery->scrollParent = view;
    gallery->scrollLayoutGroup = grid;
    if (Resources* res = engine.Get<Resources>()) gallery->gallerySnd = res->LoadClip(l.sound);
    // Tells the manager whether the colouring scene is registered in this build, so it can know
    // before trying to open it.
    gallery->canOpenColorizer = engine.scenes().Has(std::string(SceneNames::ColorizerScene));
    gallery->progressText = progress;
    gallery->progressFormat = l.progress.text;

    // The handlers hold a Ref and test it on use, so a press after the manager is gone does
    // nothing.
    Ref<GalleryManager> g(gallery);
    back.button->onClick.AddBinding(gallery, [g] {
        if (g) g->BackButton();
    });
    levels.button->onClick.AddBinding(gallery, [g] {
        if (g) g->HomeButton();
    });
    // Esc takes the same path as the header's back button.
    go->AddComponent<EscapeKey>()->onEscape = [g] {
        if (g) g->BackButton();
    };

    // The first picture's hint, over the list and the header.
    const TutorialHighlightLook look = TutorialHighlightLook::Load(*kit);
    auto* hint = go->AddComponent<GalleryHint>();
    hint->gallery = gallery;
    hint->highlight = BuildTutorialHighlight(*kit, canvas, look);
    hint->text = look.galleryText;
    // The header's two buttons, which lie outside the highlighted picture, are handed over so the
    // hint can deal with them while it shows.
    hint->otherButtons = {back.button, levels.button};

    // Gifts last: the prize panel and its sparks over everything.
    const GiftParts gifts = BuildGiftParts(*kit, canvas, giftLook);
    // Set after the manager was created because the gift parts have to be built last to lie on
    // top; the cards are made later still, in the build step below.
    gallery->pictureGifter = gifts.gifter;
    gallery->giftPrizePanel = gifts.prizePanel;

    // The cards are made while the loading screen is up, so their pictures decode meanwhile.
    scene.AddBuildStep([g](Scene&) {
        if (g) g->SetupTheScene();
    });
}

}  // namespace tv
