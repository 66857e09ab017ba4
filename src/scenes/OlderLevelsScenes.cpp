/*
 * Builds two level pickers in code from one shared layout: a grid whose cells each get a stage
 * panel of their own, and a list whose buttons share a single detail view. Both start from the
 * same private picture copies, create a manager object first, and then build buttons whose click
 * handlers call back into that manager. Handlers hold a Ref and test it before each call. Panels
 * are built up front and left inactive; their active state also tells the Escape handler whether
 * to close something or go home.
 */
#include "scenes/OlderLevelsScenes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/UIStageIndic.h"
#include "levels/LevelPictureView.h"
#include "levels/LevelSelectButton.h"
#include "levels/LevelSelectionManager.h"
#include "levels/StageColorIndicator.h"
#include "levels/StageInLevel.h"
#include "levels/StageSelectionPanel.h"
#include "levels/UILevelButton.h"
#include "levels/UILevelDetail.h"
#include "levels/UILevelPanel.h"
#include "levels/UILevelsScene.h"
#include "levels/UIStage.h"
#include "levels/UIStageList.h"
#include "scenes/OlderLevelsLayout.h"
#include "scenes/kit/PanelShow.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/UiKit.h"
#include "session/GameSceneTuning.h"
#include "shell/EscapeKey.h"

namespace tv {

// Starts from the struct's defaults and lets the JSON override them, so keys left out of the file
// keep their default values.
OlderLevelsLayout OlderLevelsLayout::Load(const Engine& engine) {
    OlderLevelsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "older_levels"), l);
    return l;
}

namespace {

// The pictures as the pickers show them: copies of the templates with their saved state.
std::vector<std::shared_ptr<const Colorizer>> Pictures() {
    // Without a progression instance the result is empty, and the pickers come up with no buttons.
    // Null templates are skipped, so a position in this list can differ from the position in the
    // progression's own list.
    std::vector<std::shared_ptr<const Colorizer>> out;
    if (ColorizersProgression* p = ColorizersProgression::Instance.get())
        for (const auto& t : p->colorizers)
            if (t) {
                // The saved state is read into a copy, which leaves the shared template as it was.
                auto copy = std::make_shared<Colorizer>(*t);
                copy->LoadStateFromXml();
                out.push_back(copy);
            }
    return out;
}

// Anchor and pivot are both the parent's top-left corner, so x grows to the right and rows further
// down need a negative y.
UiRect TopLeft(Vec2 pos, Vec2 size) {
    return UiRect{{0, 1}, {-1, -1}, {0, 1}, pos, size};
}

// Anchors at opposite corners with zero size and offset make the element exactly as large as its
// parent.
UiRect Stretched() {
    return UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// A pressable element whose look shrinks while pressed, like the kit's buttons.
Button* Pressable(UiKit& kit, RectTransform* root, Transform* visual, Graphic* target) {
    // The clear image sits on the root while the press effect scales the visual child, so the area
    // that takes the press keeps its full size as the look shrinks.
    auto* hit = root->gameObject()->AddComponent<UIImage>();
    hit->SetColor(Color::Clear());
    auto* b = root->gameObject()->AddComponent<Button>();
    b->targetGraphic = target;
    // White adds no tint of its own when the button is disabled, which leaves the locked look to
    // the level buttons' own colours.
    b->colors.disabledColor = Color::White();
    auto* press = root->gameObject()->AddComponent<PressFeedback>();
    press->control = b;
    press->visual = visual;
    press->pressScale = kit.theme().motion.pressScale;
    return b;
}

// The picture on its paper, as the path shows it.
void PictureOnPaper(UiKit& kit, Transform* parent, const UiRect& rect, float radius, float inset, Color paper,
                    const std::shared_ptr<const Colorizer>& picture, UIImage** paperOut) {
    RectTransform* p = kit.Element(parent, "Paper", rect);
    UIImage* img = kit.Rounded(p, paper, radius);
    // With stretched anchors the size is a difference from the parent, so twice the inset is taken
    // off each dimension: an inset of 14 on a 252 wide paper leaves a picture 224 wide.
    RectTransform* pic = kit.Element(p->transform(), "Picture",
                                     UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}});
    auto* raw = pic->gameObject()->AddComponent<RawImage>();
    raw->raycastTarget = false;
    auto* view = p->gameObject()->AddComponent<LevelPictureView>();
    view->image = raw;
    // The picture may be null: the paper and view are still made, and a colorizer can be set on
    // the view later. The list's fallback view relies on this.
    if (picture) view->SetColorizer(picture);
    if (paperOut) *paperOut = img;
}

// The stage comes in counted from zero and is shown counted from one: index 3 with stage 0 gives
// "3.1".
std::string LevelName(const Colorizer& c, int stage) {
    return std::to_string(c.myIndex) + "." + std::to_string(stage + 1);
}

// The older pickers' way home (without the loading scene), by button and by Esc.
UILevelsScene* HomeWay(UiKit& kit, Transform* parent, const OlderLevelsLayout& l) {
    // The component gets an object of its own, and the builders keep the returned pointer so that
    // Escape can take the same way home as the button.
    auto* scene = kit.scene().CreateGameObject("UILevelsScene")->AddComponent<UILevelsScene>();
    Ref<UILevelsScene> ref(scene);
    kit.Button(parent, "HomeButton", l.homeButton).button->onClick.AddBinding(scene, [ref] {
        if (ref) ref->GoHome();
    });
    return scene;
}

}  // namespace

// One manager serves the whole grid. It has to exist before the cells, because the dark panel, the
// stage rows and the close buttons all bind their clicks to it.
void BuildLevelGridScene(Scene& scene) {
    Engine& engine = scene.engine();
    const OlderLevelsLayout l = OlderLevelsLayout::Load(engine);
    UiKit kit(scene, UiTheme::Load(engine));
    Transform* canvas = kit.Canvas("Canvas");
    kit.Backdrop(canvas);
    Transform* root = kit.SafeArea(canvas)->transform();
    Ref<UILevelsScene> home(HomeWay(kit, root, l));
    kit.Label(root, "Title", l.gridTitle);

    auto* manager = scene.CreateGameObject("LevelSelectionManager")->AddComponent<LevelSelectionManager>();
    manager->lastUnlockedLevel = l.lastUnlockedLevel;
    Ref<LevelSelectionManager> m(manager);
    // Made under the canvas rather than the safe area, so it also covers the screen's edges. It is
    // created after the grid's root and before the stage panels, which places it between the two;
    // moving it would change what it covers.
    RectTransform* dark = kit.Fill(canvas, "DarkPanel");
    dark->gameObject()->AddComponent<UIImage>()->SetColor(l.darkPanel);
    // A tap on the darkened area beside an open stage panel closes that panel.
    dark->gameObject()->AddComponent<Button>()->onClick.AddBinding(manager, [m] {
        if (m) m->CloseStagePanel();
    });
    // The Escape handler below reads this object's active state as the sign that a stage panel is
    // open, so it must start inactive.
    dark->gameObject()->SetActive(false);
    manager->darkPanel = dark->gameObject();

    const auto pictures = Pictures();
    RectTransform* grid = kit.Element(root, "Grid", l.gridArea);
    // A column count of zero or less in the JSON would break the modulo and division below, so at
    // least one column is used.
    const int columns = std::max(1, l.gridColumns);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Colorizer& c = *pictures[i];
        // Cells fill row by row. With three columns, 300 by 360 cells and gaps of 30, picture 4
        // lands in column 1 of row 1, at x 330 and y -390.
        const float x = static_cast<float>(static_cast<int>(i) % columns) * (l.cellSize.x + l.cellGap.x);
        const float y = -static_cast<float>(static_cast<int>(i) / columns) * (l.cellSize.y + l.cellGap.y);
        RectTransform* cell =
            kit.Element(grid->transform(), "Level" + std::to_string(i), TopLeft({x, y}, l.cellSize));
        RectTransform* visual = kit.Fill(cell->transform(), "Visual");
        UiCard card = kit.Card(visual->transform(), "Card", Stretched(), l.cellCard);
        // The card must not take the press itself; the clear image on the cell does that.
        card.body->raycastTarget = false;
        UIImage* paper = nullptr;
        PictureOnPaper(kit, visual->transform(), l.cellPaper, l.cellPaperRadius, l.pictureInset, l.paperColor,
                       pictures[i], &paper);
        kit.Label(visual->transform(), "Name", l.cellName.rect, c.name, l.cellName.style);
        RectTransform* badge = kit.Element(visual->transform(), "LockBadge", l.lockBadge);
        kit.Circle(badge->transform(), "Disc", Stretched(), l.lockBadgeColor);
        kit.Icon(badge->transform(), "Icon",
                 UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, l.lockBadge.size * 0.55f}, "lock",
                 l.lockIcon);
        auto* b = cell->gameObject()->AddComponent<LevelSelectButton>();
        b->meAsButton = Pressable(kit, cell, visual->transform(), card.body);
        b->myIcon = paper;
        b->lockedTint = l.lockedTint;
        b->lockBadge = badge->gameObject();
        b->myColorizer = pictures[i];
        manager->levelButtons.emplace_back(b);

        // Its stage panel: a row per stage, each with the dots of its colours.
        const int stages = static_cast<int>(c.stages.size());
        UiRect cardRect = l.stageCard;
        // The height set in the layout is replaced here. Each row brings its gap along, the last
        // one too: three stages give 170 + 3 * (130 + 20) + 230 = 850.
        cardRect.size.y =
            l.stageTop + static_cast<float>(stages) * (l.stageRow.y + l.stageGap) + l.stageBottom;
        UiCard panel = kit.Card(canvas, "StagePanel" + std::to_string(i), cardRect, l.stageCardStyle);
        Transform* pt = panel.root->transform();
        kit.Label(pt, "Title", l.stageTitle.rect, c.name, l.stageTitle.style);
        auto* stagesPanel = panel.root->gameObject()->AddComponent<StageSelectionPanel>();
        for (int s = 0; s < stages; ++s) {
            // The rows hang from the card's top edge and use the same step as the height above, so
            // stage index 2 starts at -170 - 2 * 150 = -470. Change both sums together.
            const float ry = -l.stageTop - static_cast<float>(s) * (l.stageRow.y + l.stageGap);
            RectTransform* row = kit.Element(pt, "Stage" + std::to_string(s + 1),
                                             UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, ry}, l.stageRow});
            RectTransform* rowVisual = kit.Fill(row->transform(), "Visual");
            UiCard rowCard = kit.Card(rowVisual->transform(), "Card", Stretched(), l.stageRowStyle);
            rowCard.body->raycastTarget = false;
            kit.Label(rowVisual->transform(), "Label",
                      UiRect{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {40, 0}, {300, l.stageRow.y}},
                      "Level " + LevelName(c, s), l.stageLabel);
            auto* entry = row->gameObject()->AddComponent<StageInLevel>();
            entry->stageIndex = s;
            const std::vector<int>& indexes = c.stages[static_cast<size_t>(s)].indexes;
            for (size_t k = 0; k < indexes.size(); ++k) {
                // Dots are aligned to the right: the last sits 40 from the row's edge and earlier
                // ones step left. Three dots at the default size and gap land at -140, -90 and
                // -40. The unsigned subtraction cannot wrap, since k stays below the size.
                const float dx = -40 - static_cast<float>(indexes.size() - 1 - k) * (l.dotSize + l.dotGap);
                UIImage* dot =
                    kit.Ring(rowVisual->transform(), "Dot" + std::to_string(k + 1),
                             UiRect{{1, 0.5f}, {-1, -1}, {1, 0.5f}, {dx, 0}, {l.dotSize, l.dotSize}},
                             Color::White(), true);
                auto* ind = dot->gameObject()->AddComponent<StageColorIndicator>();
                // The indicator stores the colour's index from the stage, not the dot's place in
                // the row.
                ind->index = indexes[k];
                ind->myImage = dot;
                ind->finishedSprite = kit.art().circle();
                ind->notFinishedSprite = kit.art().ringThin();
                entry->colorIndicators.emplace_back(ind);
            }
            stagesPanel->levelStages.emplace_back(entry);
            // Just the stage number is passed on. As the one manager serves every panel, it must
            // already know which picture was opened, so a row's click depends on the panel having
            // been opened through its level button.
            Pressable(kit, row, rowVisual->transform(), rowCard.body)->onClick.AddBinding(manager, [m, s] {
                if (m) m->PlayGame(s);
            });
        }
        kit.Button(pt, "CloseButton", l.stageClose).button->onClick.AddBinding(manager, [m] {
            if (m) m->CloseStagePanel();
        });
        // Each picture has its own panel, hidden until its level button opens it; the button keeps
        // the panel's object for that.
        panel.root->gameObject()->SetActive(false);
        b->myStagesPnl = panel.root->gameObject();
        Ref<LevelSelectButton> br(b);
        b->meAsButton->onClick.AddBinding(b, [br] {
            if (br) br->OpenStagePanel();
        });
    }

    // Escape undoes one step at a time: an open stage panel is closed first, and a further press
    // goes home.
    scene.CreateGameObject("Escape")->AddComponent<EscapeKey>()->onEscape = [m, home] {
        if (m && m->darkPanel && m->darkPanel->activeSelf())
            m->CloseStagePanel();
        else if (home)
            home->GoHome();
    };
}

void BuildLevelListScene(Scene& scene) {
    Engine& engine = scene.engine();
    const OlderLevelsLayout l = OlderLevelsLayout::Load(engine);
    // The kit is shared, not a local as in the grid, because the fallback view's function keeps it
    // and can run after this builder has returned.
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));
    Transform* canvas = kit->Canvas("Canvas");
    kit->Backdrop(canvas);
    Transform* root = kit->SafeArea(canvas)->transform();
    Ref<UILevelsScene> home(HomeWay(*kit, root, l));
    kit->Label(root, "Title", l.listTitle);

    const auto pictures = Pictures();
    auto* panel = scene.CreateGameObject("UILevelPanel")->AddComponent<UILevelPanel>();
    panel->lastUnlockedLevel = l.lastUnlockedLevel;
    // The buttons below are made from this same list in the same order, so the index a button
    // sends to OpenPanel matches a colorizer here. Filtering or sorting one side alone would open
    // the wrong picture.
    panel->colorizers = pictures;
    panel->activeBtnColor = l.activeBtnColor;
    panel->inactiveBtnColor = l.inactiveBtnColor;
    panel->activeTextColor = l.activeTextColor;
    panel->inactiveTextColor = l.inactiveTextColor;
    panel->activeOutlineColor = l.activeOutlineColor;
    panel->inactiveOutlineColor = l.inactiveOutlineColor;
    Ref<UILevelPanel> pr(panel);

    RectTransform* list = kit->Element(root, "Levels", l.listArea);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The two columns are fixed in the code. With 460 by 130 buttons and gaps of 40 and 30,
        // picture 3 goes to x 500 and y -160.
        const float x = static_cast<float>(i % 2) * (l.listButton.x + l.listGap.x);
        const float y = -static_cast<float>(i / 2) * (l.listButton.y + l.listGap.y);
        RectTransform* cell =
            kit->Element(list->transform(), "Level" + std::to_string(i), TopLeft({x, y}, l.listButton));
        RectTransform* visual = kit->Fill(cell->transform(), "Visual");
        UIImage* body =
            kit->Rounded(kit->Fill(visual->transform(), "Body"), Color::White(), l.listButtonRadius);
        RectTransform* o = kit->Fill(visual->transform(), "Outline");
        auto* outline = o->gameObject()->AddComponent<UIImage>();
        outline->SetSprite(kit->art().roundOutline());
        outline->type = UIImage::Type::Sliced;
        // Dividing the sprite's own corner radius by the wanted one scales the sliced corners so
        // that the outline follows the rounded body beneath it.
        outline->pixelsPerUnitMultiplier = kit->art().roundRadiusPx() / l.listButtonRadius;
        outline->raycastTarget = false;
        Text* text = kit->Label(visual->transform(), "Text", Stretched(),
                                std::to_string(pictures[i]->myIndex) + "  " + pictures[i]->name, l.listText);
        auto* b = cell->gameObject()->AddComponent<UILevelButton>();
        b->meAsButton = Pressable(*kit, cell, visual->transform(), body);
        b->myOutlineImg = outline;
        b->myText = text;
        panel->levelButtons.emplace_back(b);
        // Copied into the handler by value, so each button keeps its own number after the loop
        // moves on.
        const int index = static_cast<int>(i);
        b->meAsButton->onClick.AddBinding(panel, [pr, index] {
            if (pr) pr->OpenPanel(index);
        });
    }

    // The detail view: the picture over its stages, each with its colours.
    UiPanel detailPanel = kit->Panel(canvas, "UILevelDetail", l.detailCard, l.detailCardStyle);
    auto* show = detailPanel.root->gameObject()->AddComponent<PanelShow>();
    show->animator = detailPanel.animator;
    Transform* card = detailPanel.card.root->transform();
    auto* detail = detailPanel.root->gameObject()->AddComponent<UILevelDetail>();
    detail->titleText = kit->Label(card, "Title", l.detailTitle);
    detail->viewParent = kit->Element(card, "View", l.detailPicture)->gameObject();
    const float radius = 40, inset = 18;
    const Color paper = l.paperColor;
    // Supplies a blank paper without a picture, filling the parent it is given, and returns the
    // paper's object. The radius, inset and colour are captured by value because the layout is
    // gone once the builder returns.
    detail->fallbackView = [kit, radius, inset, paper](Scene&, Transform* parent) {
        UIImage* img = nullptr;
        PictureOnPaper(*kit, parent, Stretched(), radius, inset, paper, nullptr, &img);
        return img->gameObject();
    };
    auto* stageList = detailPanel.root->gameObject()->AddComponent<UIStageList>();
    detail->uiStageList = stageList;
    // The detail view's rows are shared by all pictures, so they are made for the largest case: as
    // many rows as the longest picture has stages, and as many colour widgets as the fullest stage
    // needs. The layout's count is a lower limit: with 6 set, a stage of 8 colours raises every
    // row to 8, while smaller stages leave it at 6.
    size_t slots = 0, widgets = static_cast<size_t>(std::max(0, l.widgetsPerStage));
    for (const auto& p : pictures) {
        slots = std::max(slots, p->stages.size());
        for (const ColorizerStage& st : p->stages) widgets = std::max(widgets, st.indexes.size());
    }
    // Without a Paths service the tuning is looked up under a relative "assets" folder.
    const GameSceneTuning tuning = GameSceneTuning::Load(GameSceneTuning::DefaultFile(
        engine.Get<Paths>() ? engine.Get<Paths>()->AssetDir() : std::filesystem::path("assets")));
    const Template indicator = MakeColorIndicatorTemplate(kit, l.indicator, tuning.colorNumbers);
    for (size_t j = 0; j < slots; ++j) {
        // Rows step down by height plus gap from the start below the picture: the second one is at
        // -740 - (110 + 14) = -864.
        const float ry = -l.detailStageTop - static_cast<float>(j) * (l.detailStageRow.y + l.detailStageGap);
        UiCard row =
            kit->Card(card, "Stage" + std::to_string(j + 1),
                      UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, ry}, l.detailStageRow}, l.stageRowStyle);
        kit->Label(row.root->transform(), "Label",
                   UiRect{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {36, 0}, {260, l.detailStageRow.y}},
                   "Stage " + std::to_string(j + 1), l.detailStageLabel);
        auto* slot = row.root->gameObject()->AddComponent<UIStage>();
        slot->stageIndicInactiveColor = l.stageIndicInactiveColor;
        for (size_t k = 0; k < widgets; ++k) {
            GameObject* go = indicator(scene, row.root->transform());
            go->SetName("Colour" + std::to_string(k + 1));
            // In a row after the label, so the colours of a short stage stay beside its name.
            RectTransform* rt = RectTransform::Of(go);
            // Anchor and pivot are set again after the template made the object, so that the
            // offset below counts from the row's left edge to the widget's left edge, centred
            // vertically.
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            rt->SetPivot({0, 0.5f});
            rt->SetAnchoredPosition(
                {l.detailColoursX + static_cast<float>(k) * (l.indicator.size + l.indicatorGap), 0});
            // The slot finds its widgets by position, so they are added in the order they stand in
            // the row.
            slot->uiStageIndics.emplace_back(go->GetComponent<UIStageIndic>());
        }
        stageList->uiStages.emplace_back(slot);
    }
    Ref<UILevelDetail> d(detail);
    kit->Button(card, "CloseButton", l.detailClose).button->onClick.AddBinding(detail, [d] {
        if (d) d->CloseButton();
    });
    // Hidden once its parts are wired. Escape reads this same active state to choose between
    // closing the view and going home.
    detailPanel.root->gameObject()->SetActive(false);
    // The panel and its buttons exist before the detail view does, so the link is made here, at
    // the end; OpenPanel has no view to work with until then.
    panel->uiLevelDetail = detail;

    scene.CreateGameObject("Escape")->AddComponent<EscapeKey>()->onEscape = [d, home] {
        if (d && d->gameObject()->activeSelf())
            d->CloseButton();
        else if (home)
            home->GoHome();
    };
}

}  // namespace tv
