/*
 * Builds the in-game display: the score texts, the colour row, the bonus level's slots, the time
 * and the pause button. Most parts are returned in GameHud for the caller to drive, while the
 * bonus slots and their rows are put straight into ColorInGameManager's lists. The colour row and
 * the bonus rows use the same indicator template, but the row receives the template itself and the
 * bonus slots are created here at once.
 */
#include "scenes/GameSceneHud.h"

#include "colouring/ColorInGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HudText.h"
#include "hud/UIStageIndic.h"
#include "scenes/kit/UiKit.h"

namespace tv {

GameHudLayout GameHudLayout::Load(const Engine& engine) {
    GameHudLayout l;
    SceneData::Load(SceneData::UiFile(engine, "game_scene"), l);
    return l;
}

namespace {

// Adds HudText to the label's own object and sets the layout's text through it, so callers change
// the text through the returned component.
HudText* HudLabel(UiKit& kit, Transform* parent, const std::string& name, const UiLabelDef& def) {
    Text* t = kit.Label(parent, name, def);
    auto* h = t->gameObject()->AddComponent<HudText>();
    h->SetText(def.text);
    return h;
}

// Stacks its rows from the top. Control and expansion are both off, so the rows keep the size
// given in the layout.
RectTransform* Column(UiKit& kit, Transform* parent, const std::string& name, const GameHudLayout::Rows& r) {
    RectTransform* pnl = kit.Element(parent, name, r.panel);
    auto* v = pnl->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = r.rowSpacing;
    v->childAlignment = TextAnchor::UpperCenter;
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    return pnl;
}

RectTransform* Row(UiKit& kit, Transform* parent, const std::string& name, const GameHudLayout::Rows& r) {
    RectTransform* row = kit.Element(parent, name, UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, 0}, r.rowSize});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = r.spacing;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // Rows start hidden; whoever fills one has to activate it.
    row->gameObject()->SetActive(false);
    return row;
}

}  // namespace

GameHud BuildGameHud(const std::shared_ptr<UiKit>& kitPtr, Transform* root, const GameHudLayout& l,
                     const ColorNumberStyle& numbers, ColorInGameManager& colors) {
    UiKit& kit = *kitPtr;
    GameHud h;
    h.distance = HudLabel(kit, root, "DistanceText", l.distance);
    h.score = HudLabel(kit, root, "ScoreText", l.score);
    h.stars = HudLabel(kit, root, "StarCountText", l.stars);
    h.scoreTarget = HudLabel(kit, root, "ScoreTargetText", l.scoreTarget);
    h.scoreTarget->gameObject()->SetActive(false);

    // The colour row: up to two rows of indicators under the top texts.
    const Template indicator = MakeColorIndicatorTemplate(kitPtr, l.indicator, numbers);
    RectTransform* pnl = Column(kit, root, "PnlColorIndics", l.colorRow);
    h.colorRow = pnl->gameObject()->AddComponent<GameColorIndics>();
    h.colorRow->stageIndPanelsParent = pnl->gameObject();
    // The rows are added top first, so index 0 of stageIndPanels is the upper row.
    for (int r = 0; r < 2; ++r)
        h.colorRow->stageIndPanels.emplace_back(
            Row(kit, pnl->transform(), r ? "Row2" : "Row1", l.colorRow)->gameObject());
    // Copies as many entries as both lists have: a shorter list in the layout leaves the row's
    // remaining defaults in place, and surplus entries are ignored.
    for (size_t i = 0; i < h.colorRow->countLayouts.size() && i < l.countLayouts.size(); ++i)
        h.colorRow->countLayouts[i] = l.countLayouts[i];
    for (size_t i = 0; i < h.colorRow->indicsLayouts.size() && i < l.indicsLayouts.size(); ++i)
        h.colorRow->indicsLayouts[i] = l.indicsLayouts[i];
    h.colorRow->stageIndicPref = indicator;

    // The bonus level's fixed slots: three rows that together hold any picture's colours.
    RectTransform* bonus = Column(kit, root, "BonusColorIndics", l.bonusRows);
    for (int r = 0; r < 3; ++r) {
        RectTransform* row = Row(kit, bonus->transform(), "BonusRow" + std::to_string(r + 1), l.bonusRows);
        // A reference to the manager's own list for this row, so the slots below land there.
        // Nothing is cleared first: building the display twice for one manager would add the slots
        // twice.
        std::vector<Ref<UIStageIndic>>& slots = *colors.SelectIndicsList(r);
        // The count is per row, so the three rows hold three times bonusSlots: 6 gives 18.
        for (int k = 0; k < l.bonusSlots; ++k) {
            GameObject* go = indicator(kit.scene(), row->transform());
            go->transform()->SetLocalScale({l.bonusScale, l.bonusScale, 1});
            slots.emplace_back(go->GetComponent<UIStageIndic>());
        }
        // Added in the same order as the slot lists, so panel r belongs to list r when the
        // manager's panel list was empty before.
        colors.bonusIndsPanelList.emplace_back(row->gameObject());
    }
    h.time = HudLabel(kit, root, "TimeText", l.time);

    h.pauseButton = kit.Button(root, "PauseButton", l.pauseButton).button;
    return h;
}

}  // namespace tv
