/*
 * Builds a swipeable introduction from a list of pages read from JSON. Each page becomes a
 * full-screen child of one scrolled content object, with a dot to match, and FullScreenScroll
 * receives the pages, the dots and the button's label to run them. Graphics on the pages let the
 * pointer through, so that a swipe begun on them reaches the scroll view. The page and dot lists
 * are filled in the same order, since an index has to mean the same page in both.
 */
#include "scenes/IntroScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/DotGameScene.h"
#include "scenes/kit/AutoPress.h"
#include "scenes/kit/UiKit.h"
#include "session/MusicName.h"
#include "shell/EscapeKey.h"
#include "shell/SoundManager.h"
#include "tutorial/FullScreenScroll.h"

namespace tv {

namespace {

/// One shape of a page's picture: a sprite of the game ("ball_cyan", "star", ...), a UI
/// shape ("ui/circle", "ui/ring", "ui/glow", "tutorial/hand", ...) or an icon
/// ("icon:play"); optionally a short text on it (a pickup's number).
struct IntroPiece {
    // Resolved by PieceSprite, which accepts the three kinds of name.
    std::string sprite;
    UiRect rect;
    Color color{1, 1, 1, 1};
    float rotation = 0;
    bool sliced = false;
    std::string text;
    UiTextStyle textStyle{44, true, {1, 1, 1, 1}, TextAnchor::MiddleCenter};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IntroPiece, sprite, rect, color, rotation, sliced, text,
                                                textStyle)

struct IntroPage {
    std::string title;
    std::string subtitle;
    std::vector<IntroPiece> pieces;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IntroPage, title, subtitle, pieces)

struct IntroLayout {
    // The one part with no built-in content: without pages in the JSON both page loops do nothing
    // and the scene has just its backdrop and button.
    std::vector<IntroPage> pages;
    /// The page's words sit on this plate, under its picture.
    UiRect plate{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -330}, {920, 330}};
    UiCardStyle plateStyle;
    UiLabelDef title{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -40}, {860, 120}}, {88, true}, ""};
    UiLabelDef subtitle{{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 40}, {860, 150}}, {48}, ""};
    UiRect picture{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 330}, {900, 800}};
    // The row's lower edge at 380 clears the Next button, which reaches up to 150 + 190 = 340, by
    // 40 units.
    UiRect dots{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 380}, {600, 40}};
    float dotSize = 28;
    float dotGap = 26;
    Color dotOn{0.27f, 0.64f, 1, 1};
    Color dotOff{1, 1, 1, 0.28f};
    UiButtonDef next{
        {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 150}, {620, 190}}, "Next", "play", "primary", true};
    std::string lastText = "Let's go!";
    float snapSeconds = 0.5f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IntroLayout, pages, plate, plateStyle, title, subtitle,
                                                picture, dots, dotSize, dotGap, dotOn, dotOff, next, lastText,
                                                snapSeconds)

std::shared_ptr<Sprite> PieceSprite(const UiKit& kit, const std::string& name) {
    // rfind with position 0 can match only at the start, so this is a prefix test: "icon:play"
    // asks for the icon "play", the five characters of the prefix being cut off.
    if (name.rfind("icon:", 0) == 0) return kit.art().Icon(name.substr(5));
    if (name == "ui/circle") return kit.art().circle();
    if (name == "ui/ring") return kit.art().ring();
    if (name == "ui/ringThin") return kit.art().ringThin();
    if (name == "ui/glow") return kit.art().glow();
    if (name == "ui/round") return kit.art().round();
    // Anything not matched above, such as "ball_cyan" or "tutorial/hand", is looked up by its full
    // name.
    return kit.art().Named(name);
}

void BuildPage(UiKit& kit, Transform* parent, const IntroLayout& l, const IntroPage& p, int index) {
    RectTransform* page = kit.Fill(parent, "Page" + std::to_string(index));
    RectTransform* picture = kit.Element(page->transform(), "Picture", l.picture);
    int n = 0;
    // Pieces are created in list order, so a later one lies over an earlier one where they
    // overlap.
    for (const IntroPiece& piece : p.pieces) {
        UIImage* img = kit.Image(picture->transform(), "Piece" + std::to_string(n++), piece.rect,
                                 PieceSprite(kit, piece.sprite), piece.color);
        img->raycastTarget = false;
        // Slicing keeps the sprite's borders unstretched when the piece is sized differently from
        // its art.
        if (piece.sliced) img->type = UIImage::Type::Sliced;
        img->transform()->SetLocalRotation(piece.rotation);
        // The label is a child of the piece, so it moves and turns with it.
        if (!piece.text.empty()) {
            UiRect full;
            // Anchors from corner to corner with zero extra size make the label exactly as large
            // as its piece.
            full.anchor = {0, 0};
            full.anchorMax = {1, 1};
            full.size = {0, 0};
            kit.Label(img->transform(), "Text", full, piece.text, piece.textStyle)->raycastTarget = false;
        }
    }
    UiCard plate = kit.Card(page->transform(), "Plate", l.plate, l.plateStyle);
    plate.body->raycastTarget = false;  // the swipe goes through to the scroll view
    // Copies, because the layout is shared by all pages: place and style stay common and only the
    // words are the page's own.
    UiLabelDef title = l.title, subtitle = l.subtitle;
    title.text = p.title;
    subtitle.text = p.subtitle;
    kit.Label(plate.root->transform(), "Title", title)->raycastTarget = false;
    kit.Label(plate.root->transform(), "Subtitle", subtitle)->raycastTarget = false;
}

}  // namespace

void BuildIntroScene(Scene& scene) {
    Engine& engine = scene.engine();
    IntroLayout l;
    SceneData::Load(SceneData::UiFile(engine, "intro"), l);
    // A local kit is enough here, as the handlers below capture only a Ref to the scroller and
    // don't use the kit after this function returns.
    UiKit kit(scene, UiTheme::Load(engine));
    Transform* root = kit.Canvas("Canvas");
    kit.Backdrop(root);

    // The scroll view over the whole screen: its image takes the swipes anywhere.
    RectTransform* view = kit.Fill(root, "ScrollView");
    auto* hit = view->gameObject()->AddComponent<UIImage>();
    hit->SetColor({0, 0, 0, 0});
    hit->raycastTarget = true;
    view->gameObject()->AddComponent<RectMask2D>();
    // Every page fills this object, so they all start in the same place. Nothing here spreads them
    // out; FullScreenScroll gets them through `elements`.
    RectTransform* content = kit.Fill(view->transform(), "Content");
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;  // the pages snap instead
    // The scroll view itself sets no limits at the first and last page; where the content comes to
    // rest is left to FullScreenScroll.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    auto* pages = view->gameObject()->AddComponent<FullScreenScroll>();
    pages->scrollRect = scroll;
    pages->scrollRectRT = view;
    pages->contentRT = content;
    pages->normalTimeToScroll = pages->timeToScroll = l.snapSeconds;
    for (size_t i = 0; i < l.pages.size(); ++i) {
        BuildPage(kit, content->transform(), l, l.pages[i], static_cast<int>(i));
        // Fetching child i relies on Content starting empty and on BuildPage adding exactly one
        // child to it. A second child per page would pair the wrong objects.
        pages->elements.emplace_back(RectTransform::Get(content->transform()->GetChild(i)->gameObject()));
    }

    // The dots, one per page, centred in their row.
    RectTransform* dots = kit.Element(root, "Indicators", l.dots);
    const float count = static_cast<float>(l.pages.size());
    // Width of all dots with the gaps between them. Four pages give 4 * 28 + 3 * 26 = 190, so the
    // first centre is at -95 + 14 = -81 and the next follow in steps of 54: -27, 27 and 81, even
    // about the middle.
    const float span = count * l.dotSize + (count - 1) * l.dotGap;
    for (size_t i = 0; i < l.pages.size(); ++i) {
        UiRect r;
        r.size = {l.dotSize, l.dotSize};
        r.pos = {-span * 0.5f + l.dotSize * 0.5f + static_cast<float>(i) * (l.dotSize + l.dotGap), 0};
        // The first dot is lit from the start, to match the page shown first.
        UIImage* dot =
            kit.Circle(dots->transform(), "Dot" + std::to_string(i), r, i == 0 ? l.dotOn : l.dotOff);
        dot->raycastTarget = false;
        pages->indics.emplace_back(dot);
    }
    // The same two colours used to build the dots, so recolouring on a page change matches the
    // initial state.
    pages->indicSelectedColor = l.dotOn;
    pages->indicUnselectedColor = l.dotOff;

    // Created after the scroll view, so it lies above the view's full-screen image and gets its
    // own presses.
    UiButton next = kit.Button(root, "NextButton", l.next);
    Ref<FullScreenScroll> ref(pages);
    next.button->onClick.AddBinding(pages, [ref] {
        if (ref) ref->NextButton();
    });
    // The unattended player (--autoplay) presses on, one page a second.
    if (DotGameSceneAutoplay())
        for (size_t i = 0; i < l.pages.size(); ++i) {
            // One AutoPress per page, each with its own delay. Four pages give presses at 1, 2, 3
            // and 4 seconds: three to reach the last page and one more on it.
            auto* press = next.root->gameObject()->AddComponent<AutoPress>();
            press->button = next.button;
            press->delay = 1.0f + static_cast<float>(i);
        }
    // The scroller holds the label and both wordings, so it can change the text when the last page
    // is reached.
    pages->nextLabel = next.label;
    pages->nextText = l.next.label;
    pages->lastText = l.lastText;

    // The intro has its own tune; Esc moves on as the button does.
    if (SoundManager* m = SoundManager::instance.get()) {
        m->ChangeMusic(MusicName::IntroMusic);
        m->PlayMusic();
    }
    // Esc goes to the home scene from whichever page is showing, while the button takes the pages
    // one at a time.
    scene.CreateGameObject("Keys")->AddComponent<EscapeKey>()->onEscape = [ref] {
        if (ref) ref->GoToHomeScene();
    };
}

}  // namespace tv
