/*
 * Raises the speed of the ball and the camera as the distance score grows. Initialize reads both
 * starting speeds once and derives the gain for one distance unit; Update adds that gain at each
 * new unit until the ball dies. AmplifySpeed instead computes both speeds directly from the
 * camera's height. The camera's speed is handled as a percentage of the ball's.
 */
#include "session/SpeedAmplifier.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "hud/ScoreManager.h"
#include "playfield/CameraMover.h"
#include "session/Dot.h"
#include "session/GlobalData.h"

namespace tv {

void SpeedAmplifier::Initialize() {
    if (inited) return;
    Dot* d = Dot::Instance.get();
    CameraMover* c = camMover.get();
    // Leaving before inited is set lets a later call try again. The length check also protects the
    // divisions below.
    if (!d || !c || L1DistLength <= 0) return;
    inited = true;
    baseCamSpeed = c->MoveSpeed();
    baseDotSpeed = d->velocity;
    baseCamSpeedPercE = d->velocity != 0 ? c->MoveSpeed() / d->velocity * 100.0f : 0;
    // With the default top speed 6 over 400 units, a ball starting at 4 gains (6 - 4) / 400 =
    // 0.005 per unit. A camera starting at 25 percent gains (55 - 25) / 400 = 0.075 points.
    eachUnitDotSpeedAdd = (dotSpeedMaxL1 - d->velocity) / L1DistLength;
    eachUnitCamSpeedPercAdd = (camSpeedMaxPercL1 - baseCamSpeedPercE) / L1DistLength;
}

void SpeedAmplifier::Start() {
    Initialize();
    SubscribeToDot();
}

// Also on every enable: the tutorial switches the amplifier off and on again.
void SpeedAmplifier::SubscribeToDot() {
    // OnEnable and Start both come here, and the check keeps the second from adding another
    // handler. If the Dot does not exist yet at OnEnable, Start gets another chance.
    if (dotDiedConn_.Connected()) return;
    if (Dot* d = Dot::Instance.get())
        dotDiedConn_ = d->SubscribeToOnDotDied(this, [this] { checkDistanceWorking = false; });
}

void SpeedAmplifier::Update() {
    if (!checkDistanceWorking) return;
    ScoreManager* sm = scoreManager ? scoreManager.get() : ScoreManager::Instance.get();
    Dot* d = Dot::Instance.get();
    CameraMover* c = camMover.get();
    if (!sm || !d || !c) return;
    const float dist = static_cast<float>(sm->GetDistanceScore());
    // Frames within the same unit add nothing. A drop or a jump of several units only moves
    // prevDist, and counting goes on from there.
    if (dist - prevDist == 1.0f) {
        d->GiveVelocity(std::min(std::max(d->velocity + eachUnitDotSpeedAdd, 0.0f), dotSpeedMaxL1));
        c->SetSpeedInPerc100(std::min(std::max(c->GetSpeedInPerc100() + eachUnitCamSpeedPercAdd, 0.0f), camSpeedMaxPercL1));
    }
    prevDist = dist;
}

void SpeedAmplifier::AmplifySpeed() {
    // Fetches the starting speeds if Start has not managed to, since the lower limit below uses
    // baseDotSpeed.
    Initialize();
    Dot* d = Dot::Instance.get();
    CameraMover* c = camMover.get();
    if (!d || !c || L1DistLength <= 0) return;
    const float h = c->GetCamPos().y;
    Log::Info("cam cur dist: " + std::to_string(h));
    const float p = std::clamp(h / L1DistLength, 0.0f, 1.0f);
    Log::Info("cur perc: " + std::to_string(p));
    // Never below the speed the ball starts a level at: near the start p is about 0, and
    // the camera takes its share of the ball's speed, so both would crawl.
    const float floor = baseDotSpeed > 0 ? baseDotSpeed : GlobalData::ballSpeed;
    // At height 300 of 400, p is 0.75 and the ball gets 4.5; at 200 the result 3 is raised to a
    // starting speed of 4. The inner min keeps the lower limit from passing the upper one, which
    // std::clamp does not allow.
    d->GiveVelocity(std::clamp(p * dotSpeedMaxL1, std::min(floor, dotSpeedMaxL1), dotSpeedMaxL1));
    Log::Info("glob dat cam speed: " + std::to_string(GlobalData::camSpeed));
    const float cur = std::min(c->GetSpeedInPerc100(), 100.0f);
    // The camera's present percentage is its lower limit, so a continue does not slow it unless it
    // is already above the maximum.
    c->SetSpeedInPerc100(std::clamp(p * camSpeedMaxPercL1, std::min(cur, camSpeedMaxPercL1), camSpeedMaxPercL1));
}

}  // namespace tv
