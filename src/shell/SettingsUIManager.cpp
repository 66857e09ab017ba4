#include "shell/SettingsUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#if __has_include("shell/SoundManager.h")
#include "shell/SoundManager.h"
#define TOVANEL_HAS_SOUND 1
#endif

namespace tv {

namespace {
bool SoundOn() {
#ifdef TOVANEL_HAS_SOUND
    return !SoundManager::instance || SoundManager::instance->SoundEnabled();
#else
    return true;
#endif
}
bool MusicOn() {
#ifdef TOVANEL_HAS_SOUND
    return !SoundManager::instance || SoundManager::instance->MusicEnabled();
#else
    return true;
#endif
}
}  // namespace

void SettingsUIManager::Start() {
    SetCorrectSpriteSound();
    SetCorrectSpriteMusic();
}

void SettingsUIManager::Click() {
#ifdef TOVANEL_HAS_SOUND
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySingle();
#endif
}

void SettingsUIManager::ToggleSound() {
#ifdef TOVANEL_HAS_SOUND
    if (SoundManager* s = SoundManager::instance.get()) s->ToggleSound();
#endif
    // After the switch: turning sound on is heard, turning it off is not.
    Click();
    SetCorrectSpriteSound();
    SetCorrectSpriteMusic();
}

void SettingsUIManager::ToggleMusic() {
#ifdef TOVANEL_HAS_SOUND
    if (SoundManager* s = SoundManager::instance.get()) s->ToggleMusic();
#endif
    Click();
    SetCorrectSpriteMusic();
}

void SettingsUIManager::ToggleSettingsPanel() {
    if (settingsPanelOpened)
        CloseSettings();
    else
        OpenSettings();
    Click();
}

void SettingsUIManager::OpenSettings() {
    if (Animator* a = settingsPanelAnim.get()) a->SetTrigger("open");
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
    if (Toggle* t = soundToggle.get()) t->SetIsOnWithoutNotify(SoundOn());
}

void SettingsUIManager::SetCorrectSpriteMusic() {
    Show(musicOnImg, musicOffImg, MusicOn());
    if (Toggle* t = musicToggle.get()) t->SetIsOnWithoutNotify(MusicOn());
}

}  // namespace tv
