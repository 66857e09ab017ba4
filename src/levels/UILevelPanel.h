#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class UILevelButton;
class UILevelDetail;

/// The older level panel: a button per picture, unlocked up to the persisted number of
/// unlocked pictures (the key the level grid reads too); a button opens the picture's
/// detail view.
class UILevelPanel : public Behaviour {
public:
    static constexpr const char* lastUnlockedLvlPPS = "lastUnlcokedLevel";

    int lastUnlockedLevel = 1;
    Ref<UILevelDetail> uiLevelDetail;
    std::vector<std::shared_ptr<const Colorizer>> colorizers;
    Color activeBtnColor{1, 1, 1, 1}, inactiveBtnColor{1, 1, 1, 1}, inactiveTextColor{1, 1, 1, 1},
        activeTextColor{1, 1, 1, 1}, inactiveOutlineColor{1, 1, 1, 1}, activeOutlineColor{1, 1, 1, 1};
    std::vector<Ref<UILevelButton>> levelButtons;

    /// The detail view of picture `index`; nothing for an index there is no picture at.
    void OpenPanel(int index);

protected:
    void Start() override;
};

}  // namespace tv
