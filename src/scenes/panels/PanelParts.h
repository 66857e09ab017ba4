#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiPopup.h"
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class ColorIndicsPanel;
class ColorNumberIndic;
class GameObject;
class ScrollShowLong;
class Text;
class UiCounter;

/// Pieces the level's and the app's panels share, each built from its data.
namespace panels {

/// Makes one numbered ring (a UIStageIndic) of `size` canvas units, hidden.
Template IndicatorTemplate(UiKit& kit, const IndicatorLook& look, float size);

/// A row of rings in a clipped area that slides (ScrollShowLong) when too long.
struct ColourRow {
    RectTransform* area = nullptr;
    GameObject* content = nullptr;
    ScrollShowLong* scroller = nullptr;
};
ColourRow BuildColourRow(UiKit& kit, Transform* parent, const std::string& name, const ColourRowDef& def);

/// The counter of paintable colours.
ColorNumberIndic* BuildCounter(UiKit& kit, Transform* parent, const CounterDef& def);
/// Where collected colours fly to on that counter (its icon).
Transform* CounterTarget(ColorNumberIndic* counter);

struct Scores {
    Text* score = nullptr;
    Text* best = nullptr;
};
Scores BuildScores(UiKit& kit, Transform* parent, const ScoresDef& def);

/// A panel button as the data describes it, named as the data names it.
struct BuiltButton {
    std::string action;
    UiButton ui;
};
std::vector<BuiltButton> BuildButtons(UiKit& kit, Transform* parent, const std::vector<PanelButton>& list);
/// The first button of `action`, or an empty one.
UiButton Find(const std::vector<BuiltButton>& buttons, const std::string& action);
/// Binds every button of `action` to `fn`, kept while `owner` lives.
void Bind(const std::vector<BuiltButton>& buttons, const std::string& action, const Object* owner,
          std::function<void()> fn);

/// What a message card holds (icon, title, text, buttons), put on an existing card.
struct DialogContents {
    Text* title = nullptr;
    Text* text = nullptr;
    std::vector<BuiltButton> buttons;
};
DialogContents FillDialog(UiKit& kit, Transform* card, const DialogLayout& layout);

/// A small message panel (icon, title, text, buttons) as a pop-up.
struct Dialog {
    UiPopup popup;
    Text* title = nullptr;
    Text* text = nullptr;
    std::vector<BuiltButton> buttons;
};
Dialog BuildDialog(UiKit& kit, Transform* parent, const std::string& name, const DialogLayout& layout,
                   const UiPopupMotion& motion, bool cover = true);

/// A label, when its def has a text or may get one (size > 0); null otherwise.
Text* OptionalLabel(UiKit& kit, Transform* parent, const std::string& name, const UiLabelDef& def);

/// A looping gentle pulse on `target` (an attention animation), its animator off until enabled.
Animator* AttentionPulse(GameObject* owner, Transform* target, float scale, float seconds);

}  // namespace panels
}  // namespace tv
