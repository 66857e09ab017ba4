/*
 * Switches a display between a running countdown and a ready spin, with counting holding which one
 * is shown. Start picks the state, and Update moves to ready when the wait runs out, or back to
 * counting after the spin is used. The static hasFreeSpin carries that use between the timer and
 * its displays.
 */
#include "rewards/FreeSpinsTimeUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "rewards/FreeSpinTimeManager.h"

namespace tv {
namespace {

void Show(Text* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void FreeSpinsTimeUI::Start() {
    CheckState();
}

void FreeSpinsTimeUI::CheckState() {
    FreeSpinTimeManager* timer = FreeSpinTimeManager::instance.get();
    if (!timer) {
        // No clock, no timer spins: show neither the countdown nor a ready spin.
        counting = false;
        Show(freeSpinTxt.get(), false);
        Show(freeSpinLbl.get(), false);
        if (GameObject* got = gotSpinText.get()) got->SetActive(false);
        return;
    }
    if (timer->HasFreeSpin())
        SetReady();
    else
        SetCounting();
}

void FreeSpinsTimeUI::Update() {
    FreeSpinTimeManager* timer = FreeSpinTimeManager::instance.get();
    if (!timer) return;
    if (!counting) {
        // The ready spin was used (on a wheel beside this display): count to the next one.
        if (!FreeSpinTimeManager::hasFreeSpin && !timer->HasFreeSpin()) SetCounting();
        return;
    }
    const auto left = timer->GetLeft();
    if (left.count() <= 0) {
        SetReady();
        return;
    }
    if (Text* t = freeSpinTxt.get()) t->SetText(FreeSpinTimeManager::FormatLeft(left));
}

void FreeSpinsTimeUI::SetReady() {
    Show(freeSpinLbl.get(), false);
    Show(freeSpinTxt.get(), false);
    if (GameObject* got = gotSpinText.get()) got->SetActive(true);
    if (Behaviour* anim = freeSpinWheelAnim.get()) anim->SetEnabled(true);
    counting = false;
    // Raised for code outside this display too; it stays up until the timer's UsedFreeDailySpin
    // lowers it.
    FreeSpinTimeManager::hasFreeSpin = true;
}

void FreeSpinsTimeUI::SetCounting() {
    Show(freeSpinLbl.get(), true);
    Show(freeSpinTxt.get(), true);
    if (GameObject* got = gotSpinText.get()) got->SetActive(false);
    if (Behaviour* anim = freeSpinWheelAnim.get()) anim->SetEnabled(false);
    counting = true;
    // Filling the text now avoids showing an old time until the next Update.
    if (FreeSpinTimeManager* timer = FreeSpinTimeManager::instance.get())
        if (Text* t = freeSpinTxt.get()) t->SetText(FreeSpinTimeManager::FormatLeft(timer->GetLeft()));
}

void FreeSpinsTimeUI::ShowGotSpin() {
    gameObject()->SetActive(false);
}

}  // namespace tv
