/*
 * Builds the panels of a level scene and connects them to its managers: start, pause, stage
 * passed, game over, the two picture results, messages, notices and the best score.
 * BuildLevelPanels runs the builders in a fixed order on one canvas, since later panels lie over
 * earlier ones and some builders need what others left behind. Each builder reads its part of the
 * layout, fills the fields of a panel behaviour, binds buttons by their action names and registers
 * the panel with the manager that shows it. Buttons that other code must reach are gathered in
 * LevelPanelsBuilt along the way.
 */
#include "scenes/panels/LevelPanels.h"

#include <memory>
#include <string>

#include "colouring/ColorInGameManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/BestScorePanel.h"
#include "hud/CheckFreeContinue.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/HeaderLevelPassed.h"
#include "hud/LevelsPassedCompletePanel.h"
#include "hud/LevelsPassedIncompletePanel.h"
#include "hud/ObjectivesPanel2.h"
#include "hud/PowerupsManager.h"
#include "hud/ScoreManager.h"
#include "hud/ScrollShowLong.h"
#include "hud/UIManager.h"
#include "hud/UIStageIndic.h"
#include "levels/BonusLevelButton.h"
#include "levels/StageButton.h"
#include "scenes/ResultPanelTemplates.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/BalancedGrid.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SceneData.h"
#include "scenes/kit/ShiftWhenHidden.h"
#include "scenes/kit/ShrinkToFit.h"
#include "scenes/kit/UiCounter.h"
#include "scenes/panels/NoticeTemplate.h"
#include "scenes/panels/PanelParts.h"
#include "services/GooglePlayMy.h"
#include "services/PlatformLeaderboardsHelper.h"
#include "services/ShareManager.h"
#include "session/GameSceneManager.h"
#include "session/PauseAndTimeManager.h"
#include "shell/BigPanelsAnims.h"
#include "shell/NotificationsPanel.h"
#include "shell/PlatformButtons.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

constexpr int kNoticesOrder = 30;     // over the panels (10) and the power-ups (20)
constexpr int kResultHintOrder = 15;  // over the panels, under the power-ups and notices

// Starts from the struct's own defaults and hands them to the loader together with the
// "level_panels" UI file.
LevelPanelsLayout LevelPanelsLayout::Load(const Engine& engine) {
    LevelPanelsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "level_panels"), l);
    return l;
}

namespace {

using panels::BuiltButton;

// Wraps a member function as a button handler. The handler holds a Ref instead of the bare pointer
// and does nothing when the Ref is empty, so a click cannot reach a target that has gone.
template <class T, class M>
std::function<void()> Call(T* target, M method) {
    Ref<T> r(target);
    return [r, method] {
        if (r) (r.get()->*method)();
    };
}

/// A layer over the card's contents where flying indicators travel.
Transform* FlightsLayer(UiKit& kit, Transform* card) {
    RectTransform* layer = kit.Fill(card, "Flights");
    return layer->transform();
}

// What BuildObjectives hands back so the caller can finish the panel: the buttons are built but
// not yet bound, and the title may be null when the layout has none.
struct ObjectivesParts {
    ObjectivesPanel2* panel = nullptr;
    UiPopup popup;
    Text* title = nullptr;
    std::vector<BuiltButton> buttons;
    GameObject* continueGroup = nullptr;
    GameObject* regularGroup = nullptr;
};

// Builds the panel that start, pause, stage passed and game over have in common; the layout
// decides which pieces appear. Objects go into activateInSimple or activateInBonus according to
// the kind of level they belong to. The caller binds the buttons, because their meaning differs
// between the four.
ObjectivesParts BuildObjectives(UiKit& kit, Transform* parent, const std::string& name,
                                const ObjectivesLayout& l, const LevelPanelsLayout& all,
                                const LevelPanelsTargets& t) {
    ObjectivesParts o;
    o.popup = MakePopup(kit, parent, name, l.card, l.cardStyle, all.motion);
    Transform* card = o.popup.card.root->transform();
    auto* p = o.popup.root->gameObject()->AddComponent<ObjectivesPanel2>();
    o.panel = p;
    p->panelAnims = o.popup.anims;
    o.title = panels::OptionalLabel(kit, card, "Title", l.title);

    // A label missing from the layout comes back as null and is then left out of the panel's
    // fields and lists, so the lists hold only objects that exist.
    if (Text* s = panels::OptionalLabel(kit, card, "LevelText", l.level)) {
        p->levelIndicTextS = s;
        p->activateInSimple.emplace_back(s->gameObject());
    }
    if (Text* b = panels::OptionalLabel(kit, card, "BonusLevelText", l.bonusLevel)) {
        p->levelIndicTextB = b;
        p->activateInBonus.emplace_back(b->gameObject());
    }
    UiCard chip = kit.Card(card, "Goal", l.goalChip, l.goalChipStyle);
    Transform* c = chip.root->transform();
    panels::OptionalLabel(kit, c, "GoalCaption", l.goalCaption);
    if (Text* s = panels::OptionalLabel(kit, c, "ObjectiveText", l.objective)) {
        // A long objective shrinks to fit its box, down to two thirds of the styled size. Integer
        // division rounds down: a size of 44 gives a minimum of 29.
        s->resizeTextForBestFit = true;
        s->resizeTextMaxSize = l.objective.style.size;
        s->resizeTextMinSize = l.objective.style.size * 2 / 3;
        p->objectiveTextS = s;
        p->activateInSimple.emplace_back(s->gameObject());
    }
    if (Text* b = panels::OptionalLabel(kit, c, "BonusObjectiveText", l.bonusObjective)) {
        p->objectiveTextB = b;
        p->activateInBonus.emplace_back(b->gameObject());
    }
    if (Text* cap = panels::OptionalLabel(kit, card, "ProgressCaption", l.progressCaption))
        p->activateInSimple.emplace_back(cap->gameObject());
    if (Text* s = panels::OptionalLabel(kit, card, "ProgressText", l.progress)) {
        p->progressionTextS = s;
        p->activateInSimple.emplace_back(s->gameObject());
    }
    if (Text* cap = panels::OptionalLabel(kit, card, "ColoursCaption", l.coloursCaption))
        p->allCollectedTurnOffs.emplace_back(cap->gameObject());

    panels::ColourRow row = panels::BuildColourRow(kit, card, "ColorRow", l.row);
    p->colorIndicsSimple = row.content;
    p->activateInSimple.emplace_back(row.area->gameObject());
    RectTransform* grid = kit.Element(card, "BonusColors", l.bonusGrid);
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = l.bonusCell;
    g->spacing = l.bonusSpacing;
    g->childAlignment = TextAnchor::UpperCenter;
    auto* balance = grid->gameObject()->AddComponent<BalancedGrid>();
    balance->grid = g;
    // The number of columns that fit: n cells need n widths and n - 1 gaps, hence the one spacing
    // added to the row width. A 900 wide grid with 100 wide cells and a spacing of 20 gives 920 /
    // 120, so 7 columns taking 820. The inner max avoids dividing by zero and the outer one keeps
    // at least one column.
    balance->maxColumns = std::max(1, static_cast<int>((l.bonusGrid.size.x + l.bonusSpacing.x) /
                                                       std::max(1.0f, l.bonusCell.x + l.bonusSpacing.x)));
    p->colorIndicsBonus = grid->gameObject();
    p->activateInBonus.emplace_back(grid->gameObject());
    // The assignment inside the condition is meant: the field takes the label, or null, and the
    // label is listed only when there is one.
    if ((p->colorProgressionS = panels::OptionalLabel(kit, card, "ColorProgressText", l.colourProgress)))
        p->activateInSimple.emplace_back(p->colorProgressionS->gameObject());
    if ((p->colorProgressionB =
             panels::OptionalLabel(kit, card, "BonusColorProgressText", l.bonusColourProgress)))
        p->activateInBonus.emplace_back(p->colorProgressionB->gameObject());

    if (l.hasCounter) p->colorNumberIndic = panels::BuildCounter(kit, card, l.counter);
    if (l.hasScores) {
        panels::Scores s = panels::BuildScores(kit, card, l.scores);
        p->currentScoreTxt = s.score;
        p->bestScoreTxt = s.best;
    }

    // Continue buttons in one group, the rest in another (the game-over canvas switches them).
    o.continueGroup = kit.Fill(card, "ContinueGroup")->gameObject();
    o.regularGroup = kit.Fill(card, "RegularGroup")->gameObject();
    for (const PanelButton& b : l.buttons) {
        // The group is chosen by the button's action, not by its place in the layout, so continue
        // buttons may stand anywhere in the list. Both groups exist even when one stays empty.
        const bool cont = b.action == "freeContinue" || b.action == "videoContinue";
        o.buttons.push_back(
            {b.action, kit.Button((cont ? o.continueGroup : o.regularGroup)->transform(), b.name, b.button)});
    }

    // One flight component on the root serves the simple row and the bonus grid alike; both panel
    // fields below point at it.
    auto* flight = o.popup.root->gameObject()->AddComponent<ColorIndicsPanel>();
    flight->sendInterval = l.sendInterval;
    flight->destHierarchyCloseParent = FlightsLayer(kit, card);
    // The counter is optional. Without one the flights are given no destination object here.
    if (ColorNumberIndic* counter = p->colorNumberIndic.get())
        flight->destObject = panels::CounterTarget(counter);
    p->colorIndicsPanel = flight;
    p->colorIndicsBonusPanel = flight;

    // The rings' size is the shared indicator size times the row's own scale, so a panel can show
    // smaller rings without a second indicator layout.
    p->uiStageIndicPref =
        panels::IndicatorTemplate(kit, all.indicator, all.indicator.size * l.row.indicatorScale);
    // The layout's number is cast without a check, so it has to be the value of one of the enum's
    // members.
    p->colorShowMode = static_cast<ObjectivesPanel2::ColorShowMode>(l.colorShowMode);
    p->dropCIs = l.dropCIs;
    p->hideDropped = l.hideDropped;
    p->hideOnRepeatedLoad = l.hideOnRepeatedLoad;
    p->gameSceneManager = t.driver;
    p->scoreManager = t.score;
    p->colorInGameManager = t.colors;
    return o;
}

// Binds the four ways out that the pause panel and the result panels share, each to the scene's
// driver. Actions special to one panel, such as "next" or "videoContinue", are bound by that
// panel's builder.
void BindCommon(const std::vector<BuiltButton>& b, const LevelPanelsTargets& t) {
    panels::Bind(b, "replay", t.driver, Call(t.driver, &GameSceneManager::ReplayButton));
    panels::Bind(b, "levels", t.driver, Call(t.driver, &GameSceneManager::GoToLevelSelection));
    panels::Bind(b, "home", t.driver, Call(t.driver, &GameSceneManager::GoHome));
    panels::Bind(b, "colour", t.driver, Call(t.driver, &GameSceneManager::GoToGallerPicture));
}

// Gathers replay buttons for the caller. It is used for the stage-passed panel; the game-over
// replay goes into a field of its own, replayButton.
void CollectReplay(const std::vector<BuiltButton>& b, LevelPanelsBuilt& out) {
    for (const BuiltButton& x : b)
        if (x.action == "replay" && x.ui.button) out.replayButtons.push_back(x.ui.button);
}

/// The result panels' other ways out, for the unattended player.
void CollectWaysOut(const std::vector<BuiltButton>& b, LevelPanelsBuilt& out) {
    // Sorts the buttons by action into colour, continue and onward lists. The order within a list
    // follows the order in which the panels are built, then the order in the layout. Replay and
    // home belong to none of them.
    for (const BuiltButton& x : b) {
        if (!x.ui.button) continue;
        if (x.action == "colour") out.colourButtons.push_back(x.ui.button);
        if (x.action == "freeContinue" || x.action == "videoContinue")
            out.continueButtons.push_back(x.ui.button);
        if (x.action == "next" || x.action == "nextPicture" || x.action == "levels")
            out.onwardButtons.push_back(x.ui.button);
    }
}

/// Rows of slots stacked from the top of `rect`, each holding `slots` rings.
std::vector<GameObject*> SlotRows(UiKit& kit, Transform* card, const CompleteLayout& l, const Template& slot,
                                  int rows, int slots, std::vector<std::vector<Ref<UIStageIndic>>*> lists) {
    // The returned rows and `lists` run in parallel: the rings of row r are added to lists[r]. The
    // index is not checked, so the caller must pass at least `rows` lists.
    std::vector<GameObject*> out;
    RectTransform* area = kit.Element(card, "Rows", l.rows);
    auto* v = area->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = l.rowGap;
    v->childAlignment = TextAnchor::MiddleCenter;  // rows, counter and scores sit in the middle
    // The layout group places the rows but leaves their sizes alone, so the width and height given
    // to each row below stand.
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    for (int r = 0; r < rows; ++r) {
        RectTransform* row =
            kit.Element(area->transform(), "Row" + std::to_string(r + 1),
                        UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, 0}, {l.rows.size.x, l.rowHeight}});
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->spacing = l.slotSpacing;
        h->childAlignment = TextAnchor::MiddleCenter;
        h->childControlWidth = h->childControlHeight = false;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        for (int k = 0; k < slots; ++k) {
            GameObject* go = kit.scene().Instantiate(slot, row->transform());
            // A slot counts only if the template gave an object with a UIStageIndic on it; others
            // are left out of the list, which may then be shorter than `slots`.
            if (auto* ind = go ? go->GetComponent<UIStageIndic>() : nullptr)
                lists[static_cast<size_t>(r)]->emplace_back(ind);
        }
        // Rows start hidden, so the panel can switch on just as many as the result needs.
        row->gameObject()->SetActive(false);
        out.push_back(row->gameObject());
    }
    return out;
}

// Builds the result panel for a picture finished with all its colours and stores it in the colour
// manager. BuildBestScore reads it from there, so this has to run first.
void BuildComplete(UiKit& kit, Transform* parent, const LevelPanelsLayout& all, const LevelPanelsTargets& t,
                   LevelPanelsBuilt& out) {
    const CompleteLayout& l = all.complete;
    UiPopup popup = MakePopup(kit, parent, "AllColorsPanel", l.card, l.cardStyle, all.motion);
    Transform* card = popup.card.root->transform();
    auto* p = popup.root->gameObject()->AddComponent<LevelsPassedCompletePanel>();
    p->panelAnims = popup.anims;
    kit.Label(card, "Title", l.title);
    kit.Label(card, "Subtitle", l.subtitle);
    const Template slot = panels::IndicatorTemplate(kit, all.indicator, all.indicator.size * l.slotScale);
    // The four lists are given in row order, which makes four the largest kRows this call can
    // serve.
    const auto rows = SlotRows(
        kit, card, l, slot, LevelsPassedCompletePanel::kRows, LevelsPassedCompletePanel::kSlotsPerRow,
        {&p->colorIndsList1, &p->colorIndsList2, &p->colorIndsList3, &p->colorIndsList4});
    // The counter and the scores follow the rows in use.
    Transform* rowsArea = rows.empty() ? card : rows.front()->transform()->parent();
    // Counter and scores become children of the rows' own vertical group, after the rows, so
    // hiding a row moves them up. If there are no rows at all, they go straight on the card.
    p->colorNumberIndic = panels::BuildCounter(kit, rowsArea, l.counter);
    panels::Scores scores = panels::BuildScores(kit, rowsArea, l.scores);
    p->currentScoreTxt = scores.score;
    p->bestScoreTxt = scores.best;

    std::vector<BuiltButton> buttons = panels::BuildButtons(kit, card, l.buttons);
    BindCommon(buttons, t);
    panels::Bind(buttons, "nextPicture", t.driver, Call(t.driver, &GameSceneManager::NextLevelAllColors));
    CollectWaysOut(buttons, out);
    // Find is used for buttons the layout may leave out; the checks on root and button below cover
    // that case.
    const UiButton colour = panels::Find(buttons, "colour");
    const UiButton next = panels::Find(buttons, "nextPicture");
    p->colorItNowButton = colour.button;
    if (colour.root)
        p->colorButtonAnimator = panels::AttentionPulse(popup.root->gameObject(), colour.root->transform(),
                                                        l.attentionScale, l.attentionSeconds);
    if (next.root)
        p->nextLevelButtonAnimator = panels::AttentionPulse(popup.root->gameObject(), next.root->transform(),
                                                            l.attentionScale, l.attentionSeconds);
    // The first-time hint: the tutorials' highlight (its own hand and light) on a canvas
    // over the panels, lifting the colour-it-now button out of the dark.
    Transform* hintCanvas = kit.Canvas("ResultHintCanvas", kResultHintOrder);
    // The highlight's look is loaded on its own, apart from the panel layout, and the finished
    // highlight is left to the panel to start.
    TutorialUIHighlight* hint = BuildTutorialHighlight(kit, hintCanvas, TutorialHighlightLook::Load(kit));
    p->uiHighlight = hint;

    Transform* layer = FlightsLayer(kit, card);
    // Every row gets a flight component of its own, unlike the objectives panels with their single
    // one. The two lists filled here stay in step: entry i of both belongs to row i. The flights
    // share one layer and, if there is a counter, one destination.
    for (GameObject* row : rows) {
        auto* f = row->AddComponent<ColorIndicsPanel>();
        f->destHierarchyCloseParent = layer;
        if (ColorNumberIndic* counter = p->colorNumberIndic.get())
            f->destObject = panels::CounterTarget(counter);
        p->colorIndicsPanels.emplace_back(f);
        p->colorIndsPanelList.emplace_back(row);
    }
    // A fully transparent image across the card, switched off at first. It is built after the
    // buttons so that it lies over them when the panel turns it on to hold back touches.
    RectTransform* block = kit.Fill(card, "BlockRaycasts");
    block->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());
    block->gameObject()->SetActive(false);
    p->blockRaycasts = block->gameObject();
    p->gameSceneManager = t.driver;
    p->scoreManager = t.score;
    p->colorInGameManager = t.colors;
    t.colors->allStagesAllColorsPanel = p;
}

// Builds the result panel for a picture with colours still to collect. It takes the kit as a
// shared pointer because the stage and bonus button templates made here are given it to build
// with.
void BuildIncomplete(const std::shared_ptr<UiKit>& kitPtr, Transform* parent, const LevelPanelsLayout& all,
                     const LevelPanelsTargets& t, LevelPanelsBuilt& out) {
    UiKit& kit = *kitPtr;
    const IncompleteLayout& l = all.incomplete;
    UiPopup popup = MakePopup(kit, parent, "AllStagesPanel", l.card, l.cardStyle, all.motion);
    Transform* card = popup.card.root->transform();
    auto* p = popup.root->gameObject()->AddComponent<LevelsPassedIncompletePanel>();
    p->panelAnims = popup.anims;
    kit.Label(card, "Title", l.title);
    kit.Label(card, "Subtitle", l.subtitle);
    panels::ColourRow row = panels::BuildColourRow(kit, card, "ColorRow", l.row);
    p->colorIndicsPanel = row.content;
    p->scrollShowLong = row.scroller;
    p->colorIndicPrefab =
        panels::IndicatorTemplate(kit, all.indicator, all.indicator.size * l.row.indicatorScale);
    p->colorNumbersIndic = panels::BuildCounter(kit, card, l.counter);
    kit.Label(card, "StagesCaption", l.stagesCaption);
    // The stage buttons: the level path's StageButton from the result panel's templates,
    // in a row as wide as they need, shrunk to the panel when there are many.
    RectTransform* area = kit.Element(card, "StageButtonsArea", l.stages);
    // The width of 10 is only a start value, as the fitter below sets the width from the row's
    // contents. The height stays that of the stages area.
    RectTransform* stages =
        kit.Element(area->transform(), "StageButtons",
                    UiRect{{0.5f, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {0, 0}, {10, l.stages.size.y}});
    auto* h = stages->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = l.stagesSpacing;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    stages->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // ShrinkToFit measures against the surrounding area, not against the row itself, whose width
    // grows with the number of stage buttons.
    stages->gameObject()->AddComponent<ShrinkToFit>()->area = area;
    p->stageButtonsPanel = stages->gameObject();
    const ResultButtonsLayout resultButtons = ResultButtonsLayout::Load(kit.scene().engine());
    p->stageButtonPrefab = MakeStageButtonTemplate(kitPtr, resultButtons, t.numbers);
    // The panel gets a function for filling in a new stage button, which passes on the colours,
    // stage number and name. An object without a StageButton is left as it is.
    p->setUpStageButton = [](GameObject* button, const std::vector<ColorIndex>& list, int stage,
                             const std::string& name) {
        if (auto* sb = button->GetComponent<StageButton>()) {
            sb->SetMyIndics(list, stage, name);
            sb->SetMyOriginalScale();
        }
    };
    panels::Scores scores = panels::BuildScores(kit, card, l.scores);
    p->currentScoreTxt = scores.score;
    p->bestScoreTxt = scores.best;
    std::vector<BuiltButton> buttons = panels::BuildButtons(kit, card, l.buttons);
    BindCommon(buttons, t);
    CollectWaysOut(buttons, out);
    // The bonus level's button, its template's look in this panel's place.
    if (GameObject* go = kit.scene().Instantiate(MakeBonusLevelButtonTemplate(kitPtr, resultButtons), card)) {
        // The button arrives with the rectangle from its template, so it is placed again after it
        // is made; the other way round this panel's position would be lost.
        UiKit::Place(RectTransform::Of(go), l.bonusButton);
        if (auto* b = go->GetComponent<Button>()) {
            out.bonusButton = b;
            Ref<GameSceneManager> d(t.driver);
            b->onClick.AddBinding(t.driver, [d] {
                if (d) d->GoBonusLevel();
            });
        }
        // The Ref may be empty if the template has no BonusLevelButton. The test inside the hook
        // covers that, so the panel can call it either way.
        Ref<BonusLevelButton> br(go->GetComponent<BonusLevelButton>());
        p->bonusLevelButtonDisableVideoIcon = [br] {
            if (br) br->DisableVideoIcon();
        };
    }
    auto* flight = popup.root->gameObject()->AddComponent<ColorIndicsPanel>();
    flight->destHierarchyCloseParent = FlightsLayer(kit, card);
    if (ColorNumberIndic* counter = p->colorNumbersIndic.get())
        flight->destObject = panels::CounterTarget(counter);
    p->colorIndicsPanelScr = flight;
    p->gameSceneManager = t.driver;
    p->scoreManager = t.score;
    p->colorInGameManager = t.colors;
    t.colors->allStagesPanel = p;
}

std::shared_ptr<AnimatorController> BestScoreController(const BestScoreLayout& l) {
    const float o = std::max(0.05f, l.openSeconds), c = std::max(0.05f, l.closeSeconds);
    auto open = std::make_shared<AnimationClip>("open");
    open->AddTrack("alpha", {{0, 0}, {o * 0.6f, 1}});
    open->AddTrack("scale", {{0, 0.7f}, {o * 0.7f, 1.06f}, {o, 1}});
    open->AddEvent(o, "OpenAnimFinished");
    auto close = std::make_shared<AnimationClip>("close");
    close->AddTrack("alpha", {{0, 1}, {c, 0}});
    close->AddTrack("scale", {{0, 1}, {c, 0.85f}});
    close->AddEvent(c, "ClosePanel");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("open", open);
    ctl->AddState("close", close);
    ctl->AddBool("close", false);
    ctl->AddTransition("open", "close").If("close");
    // Clearing the bool leads back to "open", so the panel can be shown again with the same
    // controller.
    ctl->AddTransition("close", "open").IfNot("close");
    return ctl;
}

// Builds the full-screen best-score panel on a dimmed root. It needs out.notices and the colour
// manager's complete panel to be set already, which is why BuildLevelPanels calls it after both.
void BuildBestScore(UiKit& kit, Transform* parent, const LevelPanelsLayout& all, const LevelPanelsTargets& t,
                    LevelPanelsBuilt& out) {
    const BestScoreLayout& l = all.bestScore;
    RectTransform* root = kit.Fill(parent, "BestScorePanel");
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    root->gameObject()->AddComponent<UIImage>()->SetColor(kit.theme().palette.overlay);
    UiCard card = kit.Card(root->transform(), "Card", l.card, l.cardStyle);
    Transform* c = card.root->transform();
    kit.Image(c, "Glow", l.glow, kit.art().glow(), l.glowColor);
    kit.Icon(c, "Trophy", l.trophy, "trophy", l.trophyColor);
    kit.Label(c, "Title", l.title);
    UiCounter* score = kit.Counter(c, "BestScore", l.score.rect, l.score.style, 0);
    score->seconds = l.countSeconds;
    Text* previous = kit.Label(c, "Previous", l.previous);
    std::vector<BuiltButton> buttons = panels::BuildButtons(kit, c, l.buttons);

    auto* p = root->gameObject()->AddComponent<BestScorePanel>();
    auto* a = root->gameObject()->AddComponent<Animator>();
    // Unscaled time keeps the animation running while the game's own time is stopped.
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->SetController(BestScoreController(l));
    Ref<CanvasGroup> g(group);
    Ref<RectTransform> cardRt(card.root);
    a->BindProperty("alpha", [g](float v) {
        if (!g) return;
        g->alpha = v;
        // A panel that has all but faded out lets touches through to what is under it.
        g->blocksRaycasts = v > 0.01f;
    });
    a->BindProperty("scale", [cardRt](float v) {
        if (cardRt) cardRt->transform()->SetLocalScale({v, v, 1});
    });
    p->myAnimator = a;
    p->bestScoreTxt = score->text;
    p->pauseAndTimeManager = t.pause;
    Ref<UiCounter> counter(score);
    Ref<Text> prev(previous);
    const std::string previousFormat = l.previous.text;
    p->countUp = [counter, prev, previousFormat](int best, int oldBest) {
        if (counter) {
            // The counter is first put at the old best without counting and then counts from
            // there. With an old best of 120 and a new one of 150 it runs from 120 to 150 in
            // l.countSeconds.
            counter->Show(oldBest, false);
            counter->Show(best, true);
        }
        if (Text* x = prev.get()) {
            std::string s = previousFormat;
            // Only the first "{0}" is replaced, three characters long; a text without it is shown
            // unchanged. The format is a copy from the layout, because the label's own text is
            // overwritten each time. "Before: {0}" with an old best of 120 becomes "Before: 120".
            if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, std::to_string(oldBest));
            x->SetText(s);
        }
    };
    p->platformButtons = [](GameObject* googlePlay, GameObject* gameCenter) {
        ApplyPlatformButtons(CurrentDevicePlatform(), googlePlay, gameCenter);
    };
    for (const BuiltButton& b : buttons) {
        if (b.action != "leaderboard") continue;
        // The leaderboard buttons have the same action, so the object's name tells them apart: one
        // containing "GameCenter" goes to the first field and any other to the second. Renaming
        // the button in the layout therefore changes which field it fills. If two names fall on
        // the same side, the later button wins.
        if (b.ui.root->gameObject()->name().find("GameCenter") != std::string::npos)
            p->gameCenterButton = b.ui.root->gameObject();
        else
            p->googlePlayButton = b.ui.root->gameObject();
    }
    // The share button: the whole screen, through the share manager of the scene.
    auto* share = root->gameObject()->AddComponent<ShareManager>();
    // The pointer is copied at this moment, so the notices panel has to be built before this
    // function is called.
    share->notices = out.notices;
    Ref<ShareManager> sm(share);
    Ref<GameObject> panelGo(root->gameObject());
    p->shareScreen = [sm, panelGo] {
        if (sm) sm->ShareScreen(panelGo.get());
    };
    panels::Bind(buttons, "share", p, Call(p, &BestScorePanel::Share));
    panels::Bind(buttons, "ok", p, Call(p, &BestScorePanel::ClosePanelButton));
    if (UiButton ok = panels::Find(buttons, "ok"); ok.button) out.goOnButtons.push_back(ok.button);
    // The leaderboard button: the games service's board (it signs in first when it must).
    panels::Bind(buttons, "leaderboard", p, [] {
        // Both steps may come up empty, and then the click does nothing. The handler captures
        // nothing and looks the helper up anew on each click.
        if (PlatformLeaderboardsHelper* h = PlatformLeaderboardsHelper::Instance.get())
            if (GooglePlayMy* g = h->googlePlayMy.get()) g->ShowLeaderboard();
    });
    root->gameObject()->SetActive(false);
    // The complete panel's hint waits for it: the best score comes up over that panel.
    if (LevelsPassedCompletePanel* complete = t.colors->allStagesAllColorsPanel.get())
        complete->panelAbove = root->gameObject();
    Ref<BestScorePanel> pr(p);
    // The score manager gets a function instead of the panel, and the Ref inside makes the call
    // harmless once the panel is gone.
    t.score->bestScorePanel = [pr](int best, int oldBest) {
        if (pr) pr->Activate(best, oldBest);
    };
}

// Builds a plain message dialog and returns its root. `buttons` is replaced, not added to, so a
// caller who reuses one vector must bind its buttons before building the next message.
GameObject* BuildMessage(UiKit& kit, Transform* parent, const std::string& name, const DialogLayout& l,
                         const UiPopupMotion& motion, std::vector<BuiltButton>& buttons) {
    panels::Dialog d = panels::BuildDialog(kit, parent, name, l, motion);
    buttons = d.buttons;
    return d.popup.root->gameObject();
}

}  // namespace

// Builds everything in the order in which it should lie on screen and returns the buttons and
// notices others need. The managers in `t` are used directly, without null checks, so they must be
// there before the call.
LevelPanelsBuilt BuildLevelPanels(const std::shared_ptr<UiKit>& kitPtr, const LevelPanelsLayout& l,
                                  const LevelPanelsTargets& t) {
    UiKit& kit = *kitPtr;
    LevelPanelsBuilt out;
    Transform* canvas = kit.Canvas("PanelsCanvas", 10);
    // Notices over every panel (the best score's and the power-ups' included): they tell
    // of what a panel's button just did, and never take a touch.
    Transform* noticesCanvas = kit.Canvas("NoticesCanvas", kNoticesOrder);

    // Start of the level.
    ObjectivesParts start = BuildObjectives(kit, canvas, "ObjectivesPanel", l.start, l, t);
    panels::Bind(start.buttons, "play", t.colors, Call(t.colors, &ColorInGameManager::CloseObjectivesPanel));
    // The manager gets the panel in the same step that binds its play button to it: the manager
    // opens the panel and the button asks the manager to close it.
    t.colors->objPanel2 = start.panel;

    // Pause.
    ObjectivesParts pause = BuildObjectives(kit, canvas, "PausePanel", l.pause, l, t);
    panels::Bind(pause.buttons, "resume", t.pause, Call(t.pause, &PauseAndTimeManager::TogglePause));
    BindCommon(pause.buttons, t);
    t.colors->pauseObjPanel2 = pause.panel;
    // The pause manager is given the root object as well as the animations, while the colour
    // manager gets the behaviour that fills in the contents.
    t.pause->pausePanel = pause.popup.root->gameObject();
    t.pause->pausePanelAnims = pause.popup.anims;

    // The results, the picture's panels above the stage's.
    ObjectivesParts passed = BuildObjectives(kit, canvas, "StagePassedPanel", l.stagePassed, l, t);
    BindCommon(passed.buttons, t);
    panels::Bind(passed.buttons, "next", t.driver, Call(t.driver, &GameSceneManager::NextLevelButton));
    CollectReplay(passed.buttons, out);
    CollectWaysOut(passed.buttons, out);
    // The stage-passed panel's levels button is also kept by itself, in addition to its place
    // among the onward buttons.
    if (UiButton levels = panels::Find(passed.buttons, "levels"); levels.button)
        out.levelPathButton = levels.button;
    t.colors->stagePassedObjPanel = passed.panel;
    // The header behaviour changes the title text, so it is added only when the layout has a
    // title. Without one the manager's headerLevelPassed is not set here.
    if (passed.title) {
        auto* header = passed.popup.root->gameObject()->AddComponent<HeaderLevelPassed>();
        header->myText = passed.title;
        header->passedWithAllColors = l.passedWithAllColors;
        header->passedWithoutAllColrs = l.passedWithoutAllColrs;
        t.colors->headerLevelPassed = header;
    }

    ObjectivesParts over = BuildObjectives(kit, canvas, "GameOverPanel", l.gameOver, l, t);
    BindCommon(over.buttons, t);
    panels::Bind(over.buttons, "freeContinue", t.driver,
                 Call(t.driver, &GameSceneManager::FreeContinueButton));
    panels::Bind(over.buttons, "videoContinue", t.driver, Call(t.driver, &GameSceneManager::ContinueButton));
    if (UiButton replay = panels::Find(over.buttons, "replay"); replay.button)
        out.replayButton = replay.button;
    CollectWaysOut(over.buttons, out);
    t.colors->gameOverObjPanel2 = over.panel;
    {
        // The check sits on the game-over root and gets just those continue buttons the layout
        // has; the fields of missing ones are left alone.
        auto* check = over.popup.root->gameObject()->AddComponent<CheckFreeContinue>();
        check->gameSceneManager = t.driver;
        if (UiButton v = panels::Find(over.buttons, "videoContinue"); v.root)
            check->vidContinueButton = v.root->gameObject();
        if (UiButton f = panels::Find(over.buttons, "freeContinue"); f.root) {
            check->freeContinueButton = f.root->gameObject();
            UiCard badge = kit.Card(f.visual, "FreeCount", l.gameOver.freeContinueBadge,
                                    l.gameOver.freeContinueBadgeStyle);
            // The label fills the badge by anchoring to all four sides with no extra size. "+0" is
            // a first text, and the check holds the label so that it can write the real count.
            check->freeContText = kit.Label(badge.root->transform(), "Count",
                                            UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "+0",
                                            l.gameOver.freeContinueBadgeText);
        }
        // Without a continue to offer, replay and levels move up into its room.
        auto* closeUp = over.regularGroup->AddComponent<ShiftWhenHidden>();
        closeUp->target = RectTransform::Get(over.regularGroup);
        closeUp->shift = l.gameOver.regularShiftWithoutContinue;
        // Only buttons that were built are watched, so a layout with one kind of continue reacts
        // to that one alone.
        if (check->vidContinueButton) closeUp->watched.push_back(check->vidContinueButton);
        if (check->freeContinueButton) closeUp->watched.push_back(check->freeContinueButton);
        t.ui->gameOverPanel = over.popup.root->gameObject();
        t.ui->gameOverContObjs.emplace_back(over.continueGroup);
        t.ui->gameOverRegObjs.emplace_back(over.regularGroup);
    }
    // The incomplete panel comes before the complete one, and both come before the best score,
    // which must cover them and looks up the complete panel.
    BuildIncomplete(kitPtr, canvas, l, t, out);
    BuildComplete(kit, canvas, l, t, out);

    // The tutorial's explanation and question, and the developer alert.
    std::vector<BuiltButton> b;
    // `b` is used for three messages in turn, and each call overwrites it. The bindings for one
    // dialog therefore have to stand before the next is built.
    GameObject* explanation = BuildMessage(kit, canvas, "ExplanationPanel", l.explanation, l.motion, b);
    panels::Bind(b, "ok", t.colors, Call(t.colors, &ColorInGameManager::CloseExplanationPanel));
    if (UiButton ok = panels::Find(b, "ok"); ok.button) out.goOnButtons.push_back(ok.button);
    // Two managers hold the same explanation object: the colour manager, whose method closes it,
    // and the UI manager.
    t.colors->panelExplanation = explanation;
    t.ui->colorExplanation = explanation;
    GameObject* ask = BuildMessage(kit, canvas, "TutorialAskPanel", l.tutorialAsk, l.motion, b);
    Ref<UIManager> ui(t.ui);
    // Yes and no lead to the same method with a different argument, which Call cannot pass along,
    // so these handlers are written out.
    panels::Bind(b, "yes", t.ui, [ui] {
        if (ui) ui->TutorialAskDecisionMade(true);
    });
    panels::Bind(b, "no", t.ui, [ui] {
        if (ui) ui->TutorialAskDecisionMade(false);
    });
    t.ui->tutorialAskPanel = ask;
    t.ui->devSettingsOffedAlert =
        BuildMessage(kit, canvas, "DevSettingsOffPanel", l.devSettingsOff, l.motion, b);
    t.ui->pauseManager = t.pause;
    t.ui->powerupsManager = t.powerups;

    // Notices, one after another, over the game.
    RectTransform* area = kit.Element(noticesCanvas, "NotificationsPanel", l.notice.area);
    auto* notices = area->gameObject()->AddComponent<NotificationsPanel>();
    SetUpNotices(*notices, kit.theme(), l.notice);
    // This has to be set before BuildBestScore, whose share manager copies it.
    out.notices = notices;

    // On top of everything: the new best score.
    BuildBestScore(kit, canvas, l, t, out);
    // The play button is added last, so goOnButtons holds the explanation's ok, the best score's
    // ok and then play, leaving out any the layouts lack.
    if (UiButton play = panels::Find(start.buttons, "play"); play.button)
        out.goOnButtons.push_back(play.button);
    return out;
}

}  // namespace tv
