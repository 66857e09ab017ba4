/*
 * Runs the about page from the lists held by forAbout: each frame it adds at most one application,
 * reads the pointer for a swipe and eases both rows toward their targets. Two kinds of index are
 * in play. `number` walks the whole list, while `count` and `poscount` refer to shown applications
 * only, and shownApps leads from the second kind back to the first.
 */
#include "services/Aboutnew.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AboutSwipe.h"
#include "services/forAbout.h"
#include "session/ISoundPlayer.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {
namespace {

RectTransform* RectOf(const Ref<GameObject>& go) {
    return go ? RectTransform::Get(go.get()) : nullptr;
}

// Covers the share `k` of the way left: 0 stays put, 1 lands on the target.
Vec2 Follow(Vec2 position, Vec2 target, float k) {
    return position + (target - position) * k;
}

}  // namespace

void Aboutnew::Start() {
    if (RectTransform* r = RectOf(panel)) bannerBase_ = r->anchoredPosition();
    if (RectTransform* r = RectOf(panelicon)) iconBase_ = r->anchoredPosition();
    // The targets come in as offsets and become positions here: with the default offset of -15, an
    // icon strip placed at x 100 rests at 85. Swipe then moves them by whole steps.
    finishpos += bannerBase_;
    finishpos1 += iconBase_;
    if (GameObject* b = blackPanel.get()) b->SetActive(count > 0);
    UpdateStatus();
}

void Aboutnew::Update() {
    ShowArrived();
    if (const Input* input = engine().Get<Input>()) {
        if (input->GetPointerDown()) pos1 = input->pointerPosition().x;
        if (input->GetPointerUp()) {
            pos2 = input->pointerPosition().x;
            Swipe(pos1, pos2);
        }
    }
    // At the default rate of 15, a frame of 1/60 s covers a quarter of the distance left. The
    // clamp makes a frame longer than 1/15 s land on the target instead of overshooting it.
    const float k = std::clamp(time().deltaTime * followRate, 0.0f, 1.0f);
    if (RectTransform* r = RectOf(panel)) r->SetAnchoredPosition(Follow(r->anchoredPosition(), finishpos, k));
    if (RectTransform* r = RectOf(panelicon))
        r->SetAnchoredPosition(Follow(r->anchoredPosition(), finishpos1, k));
    for (int i = 0; i < count; ++i)
        if (GameObject* icon = img[static_cast<size_t>(i)].get())
            icon->transform()->SetLocalScale(Vec3::One() * (i == poscount ? frontIconScale : 1.0f));
}

void Aboutnew::ShowArrived() {
    using PS = forAbout::PictureState;
    // The smaller of the two, so that banerState is not read past its end when the count is ahead
    // of it.
    const int listed = std::min(forAbout::count, static_cast<int>(forAbout::banerState.size()));
    // One application a frame, in list order; those without a banner are passed over.
    while (number < listed && count < kMaxApps) {
        const auto i = static_cast<size_t>(number);
        const PS banner = forAbout::banerState[i];
        const PS icon = i < forAbout::iconState.size() ? forAbout::iconState[i] : PS::Missing;
        if (banner == PS::Missing) {
            Log::Info("about page: application " + std::to_string(number + 1) + " has no banner; left out");
            ++number;
            continue;
        }
        // A picture still on its way stops the queue here, which keeps the list order. A missing
        // icon does not: the application then shows without its own icon texture.
        if (banner == PS::Pending || icon == PS::Pending) break;
        ShowApp(number);
        ++number;
        break;
    }
    UpdateStatus();
}

// `count` is the new application's slot until the last line raises it. With the default steps the
// fourth one (count 3) gets its banner at x 990 and its icon at 135. ShowArrived checks kMaxApps
// first, which keeps the write to `img` in range.
void Aboutnew::ShowApp(int index) {
    const auto i = static_cast<size_t>(index);
    Scene* scene = gameObject()->scene();
    if (GameObject* b = blackPanel.get()) b->SetActive(true);
    if (elementicon && Panelicon) {
        GameObject* go = scene->Instantiate(elementicon, Panelicon->transform());
        if (RectTransform* rt = RectTransform::Get(go))
            rt->SetAnchoredPosition({iconStep * static_cast<float>(count), 0});
        if (auto* raw = go->GetComponentInChildren<RawImage>(true); raw && forAbout::icon_tex[i])
            raw->SetTexture(forAbout::icon_tex[i]);
        img[static_cast<size_t>(count)] = go;
    }
    if (element && Panelbaner) {
        GameObject* go = scene->Instantiate(element, Panelbaner->transform());
        if (RectTransform* rt = RectTransform::Get(go))
            rt->SetAnchoredPosition({bannerStep * static_cast<float>(count), 0});
        if (auto* raw = go->GetComponentInChildren<RawImage>(true)) raw->SetTexture(forAbout::baner_tex[i]);
    }
    shownApps.push_back(index);
    ++count;
}

void Aboutnew::UpdateStatus() {
    if (GameObject* d = downloadButton.get()) d->SetActive(count > 0);
    Text* t = statusText.get();
    if (!t) return;
    // Entries of the list not yet passed also count as waiting, so the empty text appears only
    // once the list has been gone through with nothing shown.
    const bool waiting = forAbout::listState == forAbout::ListState::NotStarted ||
                         forAbout::listState == forAbout::ListState::Loading || number < forAbout::count;
    const bool show = count == 0;
    t->gameObject()->SetActive(show);
    if (show) t->SetText(waiting ? loadingText : emptyText);
}

void Aboutnew::Swipe(float pressX, float releaseX) {
    const int step = AboutSwipe::Step(pressX, releaseX, poscount, count);
    if (step == 0) return;
    poscount += step;
    // The rows move against the step: going to the next application shifts the banner target 330
    // to the left by default. Only targets change here; Update does the moving.
    finishpos.x -= bannerStep * static_cast<float>(step);
    finishpos1.x -= iconStep * static_cast<float>(step);
    ISoundPlayer::Play(engine(), scroll);
}

void Aboutnew::PressBack() {
    SceneManager& scenes = engine().scenes();
    std::string target = SceneLoading::lastSceneName;
    // Home stands in when the last scene is unknown, is this page itself or cannot be loaded.
    if (target.empty() || target == SceneNames::About || !scenes.Has(target)) target = SceneNames::Home;
    if (!scenes.Has(target)) {
        Log::Warning("about page: no scene to go back to");
        return;
    }
    SceneLoading::LoadAsync(engine(), target, scenes.ActiveSceneName());
}

void Aboutnew::PessClose() {
    gameObject()->SetActive(false);
}

void Aboutnew::PressDownload() {
    // Also covers a press before anything is shown, when shownApps is empty.
    if (poscount < 0 || static_cast<size_t>(poscount) >= shownApps.size()) return;
    const auto app = static_cast<size_t>(shownApps[static_cast<size_t>(poscount)]);
    if (app >= forAbout::linkabout.size()) return;
    PlatformServices* ps = engine().Get<PlatformServices>();
    if (ps && ps->urls) ps->urls->OpenURL(forAbout::linkabout[app]);
}

}  // namespace tv
