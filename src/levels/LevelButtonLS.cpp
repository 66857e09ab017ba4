/*
 * Paints one button of the level path as locked, unlocked or current, and keeps the numbers that
 * tell which picture and stage it starts. The two tint methods also decide whether it can be
 * pressed. The current mark is separate from the tint: a flag, plus an indicator object
 * instantiated under the button and then kept in currentIndic. References are tested before use,
 * so a button lacking one part still takes the rest of a change.
 */
#include "levels/LevelButtonLS.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

// Only the stage is shifted to count from 1, so picture 0 with stage 0 reads "0.1".
std::string LevelButtonLS::LevelName(int levelIndex, int stageIndex) {
    return std::to_string(levelIndex) + "." + std::to_string(stageIndex + 1);
}

void LevelButtonLS::SetMyLevelText(int levelIndex, int stageIndex) {
    myLevelIndex = levelIndex;
    myStageIndex = stageIndex;
    if (Text* t = myLvlText.get()) t->SetText(LevelName(levelIndex, stageIndex));
}

void LevelButtonLS::SetClickable(bool on) {
    if (Button* b = meAsButton.get()) b->SetInteractable(on);
}

void LevelButtonLS::SetLockedAppearance(Color color) {
    if (UIImage* i = myInnerImage.get()) i->SetColor(color);
    if (GameObject* l = lockIcon.get()) l->SetActive(true);
    if (Text* t = myLvlText.get()) t->SetColor(lockedTextColor);
    SetClickable(false);
}

void LevelButtonLS::SetUnlockedAppearance(Color color) {
    if (UIImage* i = myInnerImage.get()) i->SetColor(color);
    if (GameObject* l = lockIcon.get()) l->SetActive(false);
    if (Text* t = myLvlText.get()) t->SetColor(unlockedTextColor);
    SetClickable(true);
}

// Gives null when the template, the button or the new object is lacking; currentIndic is then left
// as it was, and a later call can try again.
GameObject* LevelButtonLS::MakeIndicator() {
    Button* b = meAsButton.get();
    if (!currentIndicPref || !b) return nullptr;
    GameObject* go = gameObject()->scene()->Instantiate(currentIndicPref, b->transform());
    if (!go) return nullptr;
    // First child: drawn behind the button's own disc and label.
    go->transform()->SetAsFirstSibling();
    currentIndic = go;
    return go;
}

void LevelButtonLS::SetCurrentAppearance(const std::shared_ptr<Sprite>&) {
    SetClickable(true);
    // Set even when no indicator can be made, so IsCurrentLevel() does not depend on the artwork.
    isCurrentLevel_ = true;
    if (!currentIndic) MakeIndicator();
}

void LevelButtonLS::MakeCurrentActive() {
    SetClickable(true);
    isCurrentLevel_ = true;
    if (currentIndic) return;
    GameObject* go = MakeIndicator();
    if (!go) return;
    if (Animator* a = go->GetComponent<Animator>()) {
        a->SetEnabled(true);
        a->SetTrigger("act");
    }
}

void LevelButtonLS::MakeCurrentInactive() {
    isCurrentLevel_ = false;
    GameObject* go = currentIndic.get();
    if (!go) return;
    if (Animator* a = go->GetComponent<Animator>()) {
        a->SetEnabled(true);
        a->SetTrigger("deact");
    }
}

}  // namespace tv
