/*
 * Passes the panel's switches on to the sound manager and shows the state it reports back. The
 * manager holds the sound and music state, so each toggle changes it there first and then
 * refreshes the images and Toggles from it; only the panel's open flag is kept here.
 */
#include "shell/SettingsUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "shell/SoundManager.h"

namespace tv {

namespace {
// Without a manager both switches show as on.
bool SoundOn() {
    return !SoundManager::instance || SoundManager::instance->SoundEnabled();
}
bool MusicOn() {
    return !SoundManager::instance || SoundManager::instance->MusicEnabled();
}
}  // namespace

void SettingsUIManager::Start() {
    SetCorrectSpriteSound();
    SetCorrectSpriteMusic();
}

void SettingsUIManager::Click() {
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySingle();
}

void SettingsUIManager::ToggleSound() {
    if (SoundManager* s = SoundManager::instance.get()) s->ToggleSound();
    // After the switch: turning sound on is heard, turning it off is not.
    Click();
    SetCorrectSpriteSound();
    // Music is refreshed too, in case the sound switch changes what the manager reports for it.
    SetCorrectSpriteMusic();
}

void SettingsUIManager::ToggleMusic() {
    if (SoundManager* s = SoundManager::instance.get()) s->ToggleMusic();
    Click();
    SetCorrectSpriteMusic();
}

void SettingsUIManager::ToggleSettingsPanel() {
    if (settingsPanelOpened)
        CloseSettings();
    else
        OpenSettings();
    // The click belongs to the toggle: OpenSettings and CloseSettings called directly are silent.
    Click();
}

void SettingsUIManager::OpenSettings() {
    if (Animator* a = settingsPanelAnim.get()) a->SetTrigger("open");
    // Set as the slide starts, not when it ends, so a toggle in mid-slide asks for the other
    // direction.
    settingsPanelOpened = true;
}

void SettingsUIManager::CloseSettings() {
    if (Animator* a = settingsPanelAnim.get()) a->SetTrigger("close");
    settingsPanelOpened = false;
}

void SettingsUIManager::Show(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn) {
    if (GameObject* g = on.get()) g->SetActive(isOn);
    if (GameObject* g = off.get()) g->SetActive(!isOn);
}

void SettingsUIManager::SetCorrectSpriteSound() {
    Show(soundOnImg, soundOffImg, SoundOn());
    // Set without notifying, so showing the state cannot set off the Toggle's own change handler
    // and switch the sound again.
    if (Toggle* t = soundToggle.get()) t->SetIsOnWithoutNotify(SoundOn());
}

void SettingsUIManager::SetCorrectSpriteMusic() {
    Show(musicOnImg, musicOffImg, MusicOn());
    if (Toggle* t = musicToggle.get()) t->SetIsOnWithoutNotify(MusicOn());
}

}  // namespace tv
