/*
 * Runs a wheel whose speed, not a precomputed path, decides when it stops. A stored free spin or a
 * finished video calls Restart, which draws the sector, and then raises isrotation. From there
 * FixedUpdate lowers the speed while Update turns the wheel; once it coasts, Update waits for the
 * drawn sector to come round, raises stoping and gives the prize, and FixedUpdate brakes the wheel
 * to rest.
 */
#include "rewards/SpinerController.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/SpinPrizePnl.h"
#include "services/Videos.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {

namespace {
constexpr float kStartSpeed = 500;
constexpr float kStartDrag = 0.01f;
constexpr float kDragStep = 0.5f;
constexpr float kMaxDrag = 2;
constexpr float kCoastSpeed = 30;  ///< at or below it the wheel looks for its sector
constexpr float kBrake = 5;        ///< per step once stopping
}  // namespace

void SpinerController::OnEnable() {
    Restart();
}

void SpinerController::Start() {
    // Each sector covers 36 degrees of wheel angle: sector 3 runs from 108 to 144.
    for (int i = 0; i < kSectors; ++i) {
        rotationstart[static_cast<size_t>(i)] = 36 * i;
        rotationfinish[static_cast<size_t>(i)] = 36 * i + 36;
    }
    CheckButtons();
}

// Clears isrotation, so a caller that wants a spin must raise the flag after this call, not
// before.
void SpinerController::Restart() {
    finishNumber = engine().random().Range(0, kSectors);
    speed = kStartSpeed;
    d = kStartDrag;
    if (GameObject* w = baraban.get()) w->transform()->SetLocalRotation(0);
    isrotation = false;
    stoping = false;
}

float SpinerController::WheelAngle() const {
    const GameObject* w = baraban.get();
    float z = w ? std::fmod(w->transform()->localRotation(), 360.0f) : 0.0f;
    // fmod keeps the sign and the wheel turns towards negative angles: -390 becomes -30 and then
    // 330, which the sector table can be compared with.
    if (z < 0) z += 360;
    return z;
}

void SpinerController::FixedUpdate() {
    if (!isrotation) return;
    if (speed > kCoastSpeed) {
        // The drag grows 0.51, 1.01, 1.51, 2.01 and then stays, so the speed goes 499.49, 498.48,
        // 496.97, 494.96 and falls by 2.01 a step. After some 236 steps it is near 28.6, and from
        // there it is held, so the wheel cannot come to rest before its sector is found.
        if (d < kMaxDrag) d += kDragStep;
        speed -= d;
    }
    // From about 28.6 the brake needs six steps; the speed is set to exactly 0 so that it never
    // turns the wheel back.
    if (stoping) {
        speed -= kBrake;
        if (speed <= 0) {
            speed = 0;
            isrotation = false;
        }
    }
}

void SpinerController::Update() {
    if (!isrotation) return;
    // Turned about the backward axis: clockwise on the screen, the angle going down.
    if (GameObject* w = baraban.get()) {
        Transform* t = w->transform();
        t->SetLocalRotation(t->localRotation() - speed * time().fixedDeltaTime);
    }
    // The test of stoping lets the prize be given once per spin, although the wheel still moves
    // over the sector while braking.
    if (stoping || speed > kCoastSpeed) return;
    const float z = WheelAngle();
    const auto i = static_cast<size_t>(finishNumber);
    // Both borders are excluded, so an angle of exactly 108 belongs to neither sector 2 nor sector
    // 3 and the search goes on next frame.
    if (z > static_cast<float>(rotationstart[i]) && z < static_cast<float>(rotationfinish[i])) {
        stoping = true;
        Log::Debug("Finish!!!");
        GivePrize();
    }
}

void SpinerController::GivePrize() {
    // The prize list is a scene value and may be shorter than the ten sectors; such a sector gives
    // nothing, but the buttons are still refreshed.
    if (static_cast<size_t>(finishNumber) >= powerResPrizes.size()) {
        Log::Warning("coasting wheel: no prize for sector " + std::to_string(finishNumber));
        CheckButtons();
        return;
    }
    const PowerResourcePrize& prize = powerResPrizes[static_cast<size_t>(finishNumber)];
    if (prizePanelPref) {
        Transform* parent = prizePanelParent ? prizePanelParent->transform() : nullptr;
        if (GameObject* go = gameObject()->scene()->Instantiate(prizePanelPref, parent))
            if (auto* panel = go->GetComponent<SpinPrizePnl>()) panel->Activate(prize);
    }
    CheckButtons();
    if (PlayerPowerResources* res = PlayerPowerResources::Instance.get())
        res->AddByType(prize.resourceType, prize.count);
}

void SpinerController::CheckButtons() {
    const PlayerPowerResources* res = PlayerPowerResources::Instance.get();
    // Without a resources object the player counts as having no free spins: the video button shows
    // and the text reads "+0".
    const bool free = res && res->HasFreeSpins();
    if (Button* b = freeSpinBtn.get()) b->gameObject()->SetActive(free);
    if (Button* b = vidSpinBtn.get()) b->gameObject()->SetActive(!free);
    if (Text* t = freeSpinTxt.get()) t->SetText("+" + std::to_string(res ? res->freeSpins : 0));
}

void SpinerController::FreeSpin() {
    PlayerPowerResources* res = PlayerPowerResources::Instance.get();
    // UseFreeSpin comes last because it takes the spin; the earlier tests make sure that nothing
    // is spent while the wheel turns.
    if (isrotation || !res || !res->HasFreeSpins() || !res->UseFreeSpin()) return;
    Restart();
    isrotation = true;
    res->SaveResourses();
    if (Text* t = freeSpinTxt.get()) t->SetText("+" + std::to_string(res->freeSpins));
}

void SpinerController::VideoSpin() {
    if (isrotation || spinPressed) return;
    spinPressed = true;
    Videos* v = videos.get();
    if (!v) {
        OnVideo(AdShowResult::NotFound);
        return;
    }
    // The answer may come after this controller is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<SpinerController> self(this);
    v->ShowAdvertisement([self](AdShowResult r) {
        if (SpinerController* s = self.get()) s->OnVideo(r);
    });
}

void SpinerController::OnVideo(AdShowResult result) {
    Ref<SpinerController> self(this);
    // Runs when the notice is closed, which keeps further video requests blocked while it is open.
    // Without a video service it is called directly, or spinPressed would stay set.
    auto closed = [self] {
        if (SpinerController* s = self.get()) s->spinPressed = false;
    };
    Videos* v = videos.get();
    switch (result) {
        case AdShowResult::Finished:
            // The request is answered: a later video may be asked for once this spin ends.
            spinPressed = false;
            Restart();
            isrotation = true;
            break;
        case AdShowResult::Skipped:
            if (v)
                v->ShowGenericVideoSkipped(closed);
            else
                closed();
            break;
        case AdShowResult::Failed:
        case AdShowResult::NotFound:
            if (v)
                v->ShowGenericNoVideo(closed);
            else
                closed();
            break;
    }
}

void SpinerController::Quit() {
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::Home), gameObject()->scene()->name());
}

}  // namespace tv
