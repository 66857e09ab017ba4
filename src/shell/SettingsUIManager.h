#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Animator;
class GameObject;
class Toggle;

/// The settings panel of the menus: it slides open and closed through its animator's
/// "open" and "close" and carries the sound and music switches, each with an "on" and
/// an "off" image that follow the sound manager's switches.
class SettingsUIManager : public Behaviour {
public:
    Ref<GameObject> soundOnImg, soundOffImg, musicOnImg, musicOffImg;
    Ref<Animator> settingsPanelAnim;
    /// The panel's switches, kept showing the sound manager's state (optional).
    Ref<Toggle> soundToggle, musicToggle;
    bool settingsPanelOpened = false;

    void ToggleSound();
    void ToggleMusic();
    void ToggleSettingsPanel();
    void OpenSettings();
    void CloseSettings();
    void SetCorrectSpriteSound();
    void SetCorrectSpriteMusic();

protected:
    void Start() override;

private:
    static void Show(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn);
    void Click();
};

}  // namespace tv
