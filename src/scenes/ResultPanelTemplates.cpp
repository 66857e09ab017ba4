/*
 * Makes the templates from which stage and bonus-level buttons are created. Each maker returns a
 * function that builds a new button under a given parent and hands its parts to the StageButton or
 * BonusLevelButton component. The layout is loaded once and copied into those functions, so later
 * changes to the caller's layout don't reach them.
 */
#include "scenes/ResultPanelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "levels/BonusLevelButton.h"
#include "levels/StageButton.h"
#include "scenes/GameSceneHud.h"
#include "scenes/kit/UiKit.h"

namespace tv {

ResultButtonsLayout ResultButtonsLayout::Load(const Engine& engine) {
    // Starts from the struct's defaults, over which Load lays the file's values.
    ResultButtonsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "result_buttons"), l);
    return l;
}

Template MakeStageButtonTemplate(const std::shared_ptr<UiKit>& kit, const ResultButtonsLayout& l,
                                 const ColorNumberStyle& numbers) {
    // Made once, outside the function, and shared by all the buttons it creates.
    const Template indicator = MakeColorIndicatorTemplate(kit, l.indicator, numbers);
    // Captures by value: the kit stays alive through its shared pointer, and the template can be
    // used after the arguments are gone.
    return [kit, l, indicator](Scene&, Transform* parent) -> GameObject* {
        UiButton b = kit->Button(parent, "StageButton",
                                 UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, l.stageButtonSize},
                                 kit->theme().Button(l.stageStyle), "", "");
        auto* sb = b.root->gameObject()->AddComponent<StageButton>();
        Transform* visual = b.visual;
        sb->myLevelNameTxt = kit->Label(visual, "LevelName", l.stageLabel);
        RectTransform* rows = kit->Element(visual, "Rows", l.rows);
        auto* v = rows->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->spacing = l.rowGap;
        v->childAlignment = TextAnchor::MiddleCenter;
        // The groups only position their children; rows and indicators keep the sizes they were
        // given.
        v->childControlWidth = v->childControlHeight = false;
        v->childForceExpandWidth = v->childForceExpandHeight = false;
        sb->stageIndPanelsParent = rows->gameObject();
        for (int r = 0; r < l.rowCount; ++r) {
            // As wide as the whole block and as high as one indicator.
            RectTransform* row = kit->Element(
                rows->transform(), "Row" + std::to_string(r + 1),
                UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {l.rows.size.x, l.indicator.size}});
            auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            h->spacing = l.indicatorGap;
            h->childAlignment = TextAnchor::MiddleCenter;
            h->childControlWidth = h->childControlHeight = false;
            h->childForceExpandWidth = h->childForceExpandHeight = false;
            // The first row alone starts visible. All rows go into stageIndPanels from first to
            // last, so the component can reach the hidden ones by index.
            row->gameObject()->SetActive(r == 0);
            sb->stageIndPanels.emplace_back(row->gameObject());
        }
        // The component receives the template, not finished indicators; the rows are empty at this
        // point.
        sb->stageIndicPref = indicator;
        sb->indicsLayout1 = l.layout1;
        sb->indicsLayout2 = l.layout2;
        sb->indicsLayout3 = l.layout3;
        return b.root->gameObject();
    };
}

Template MakeBonusLevelButtonTemplate(const std::shared_ptr<UiKit>& kit, const ResultButtonsLayout& l) {
    return [kit, l](Scene&, Transform* parent) -> GameObject* {
        UiButton b = kit->Button(parent, "BonusLevelButton", l.bonusButton);
        auto* bonus = b.root->gameObject()->AddComponent<BonusLevelButton>();
        RectTransform* badge = kit->Element(b.visual, "VideoIcon", l.videoIcon);
        // Anchored corner to corner, so the disc fills the badge, while the icon takes 0.6 of its
        // size: 72 gives 43.2.
        kit->Circle(badge->transform(), "Disc", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                    kit->theme().palette.accent);
        kit->Icon(badge->transform(), "Icon",
                  UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, l.videoIcon.size * 0.6f}, "video",
                  Color::White());
        // Refers to the whole badge, so hiding it hides disc and icon together.
        bonus->videoIcon = badge->gameObject();
        return b.root->gameObject();
    };
}

}  // namespace tv
