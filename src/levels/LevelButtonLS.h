#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Button;
class GameObject;
class Sprite;
class Text;
class UIImage;

/// One level button of the path: the picture and stage it starts, its label ("2.3"),
/// the locked or unlocked tint, and the current-level indicator, which is made once
/// and then only switched between its "act" and "deact" animations.
class LevelButtonLS : public Behaviour {
public:
    Ref<Text> myLvlText;
    int myIndex = 0;
    int myLevelIndex = 0;
    int myStageIndex = 0;
    Ref<UIImage> myInnerImage;
    Ref<Button> meAsButton;
    /// Shown over the label while the level is locked (optional).
    Ref<GameObject> lockIcon;
    /// The label's colour on a locked and on an unlocked button.
    Color lockedTextColor{0.55f, 0.6f, 0.74f, 1};
    Color unlockedTextColor{1, 1, 1, 1};
    Template currentIndicPref;
    Ref<GameObject> currentIndic;

    bool IsCurrentLevel() const { return isCurrentLevel_; }

    void SetMyLevelText(int levelIndex, int stageIndex);
    void SetMyIndex(int index) { myIndex = index; }
    void SetLockedAppearance(Color color);
    void SetUnlockedAppearance(Color color);
    /// Marks the current level at once (the sprite is not used).
    void SetCurrentAppearance(const std::shared_ptr<Sprite>& sprite = nullptr);
    /// Marks it with the indicator's "act" animation (nothing more when it has one).
    void MakeCurrentActive();
    /// No longer current; the indicator plays "deact" and stays.
    void MakeCurrentInactive();

    /// The label of a level: picture index, a point, the stage counted from 1.
    static std::string LevelName(int levelIndex, int stageIndex);

private:
    void SetClickable(bool on);
    GameObject* MakeIndicator();
    bool isCurrentLevel_ = false;
};

}  // namespace tv
